// The shipped start-up wiring, run in this process up to the lobby: every seam a later
// layer fills in is filled in, except the ones waiting for a later subsystem.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "data/content/AppearanceData.h"
#include "data/content/CharacterCard.h"
#include "data/content/GameData.h"
#include "data/content/UnitStats.h"
#include "data/content/WeaponCard.h"
#include "data/content/WeaponStats.h"
#include "e2e/WaitingSeams.h"
#include "platform/assets/ResourceAssets.h"
#include "platform/core/Log.h"
#include "framework/app/AppFlow.h"
#include "framework/audio/AudioManager.h"
#include "framework/ui/UISFX.h"
#include "platform/core/SeamList.h"
#include "platform/engine/SceneManager.h"
#include "support/fs/TempDir.h"
#include "wiring/GameWiring.h"

namespace {

using bagfire::GameWiring;
using bagfire::platform::SeamList;

// Each test boots the whole game against its own data directory, steps it to the lobby and then
// works on the live singletons. The seam list is taken once, at the lobby, so it shows what
// start-up had installed by then. TearDown stops the game and also fails the test on a non-zero
// exit status.
class ShippedWiring : public testing::Test {
protected:
    void SetUp() override {
        bagfire::GameOptions options;
        options.headless = true;
        options.allowWindow = false;
        options.dataDir = m_data.Path().string();
        options.contentDir = BAGFIRE_SOURCE_CONTENT_DIR;
        // A fatal failure in SetUp skips the test body, but TearDown still runs and calls Stop.
        ASSERT_TRUE(GameWiring::Start(options));
        // Start-up waits at most a few seconds of virtual time offline; the driver stops at the lobby.
        for (int frame = 0; frame < 20000 && !GameWiring::Finished(); ++frame) GameWiring::Step();
        // The loop also ends when its frame budget runs out, so the scene name is what proves that
        // the lobby was reached.
        ASSERT_EQ(bagfire::platform::SceneManager::GetActiveScene().name(), bagfire::AppFlow::MENU_SCENE);
        GameWiring::ListSeams(m_seams);
    }
    void TearDown() override { EXPECT_EQ(GameWiring::Stop(), 0); }

    // As a member, the directory outlives TearDown: the game is stopped before it is destroyed.
    bagfire::test::TempDir m_data;
    SeamList m_seams;
};

TEST_F(ShippedWiring, FillsInEverySeamThatWaitsForNoLaterSubsystem) {
    // First pass: check the waiting list itself and collect its names, which the second pass then
    // skips.
    std::set<std::string> waiting;
    for (const auto& w : bagfire::test::WAITING_SEAMS) {
        EXPECT_TRUE(waiting.insert(w.seam).second) << w.seam << " is listed twice";
        const SeamList::Entry* entry = m_seams.Find(w.seam);
        // A stale line is reported without ending the test, so one run names every line to remove.
        // The continue keeps the null entry from being read below.
        if (!entry) {
            ADD_FAILURE() << w.seam << " is on the waiting list but no such seam exists: remove its line";
            continue;
        }
        EXPECT_FALSE(entry->installed) << w.seam << " is filled in now: remove it from the waiting list";
    }
    // With no entries the loop below would pass without checking anything.
    ASSERT_FALSE(m_seams.Entries().empty());
    for (const SeamList::Entry& e : m_seams.Entries()) {
        if (waiting.count(e.name)) continue;
        EXPECT_TRUE(e.installed) << e.name
                                 << " is not filled in by the start-up wiring; install it, or add it to "
                                    "tests/e2e/WaitingSeams.h with the subsystem that will";
    }
}

// Every icon, battle sprite, unit template and shot template the shipped content names
// by path is a picture or a template of the shipped game, handed out through the content's hook.
TEST_F(ShippedWiring, EveryAssetTheContentNamesByPathLoads) {
    using bagfire::platform::LogLevel;
    // Must exist before the first path is asked for, or the warning count at the end would miss
    // those loads.
    bagfire::platform::LogCapture log;
    auto game = bagfire::GameData::Instance();
    ASSERT_NE(game, nullptr);
    int pictures = 0, templates = 0;
    for (const auto& weapon : game->AllWeapon) {
        ASSERT_NE(weapon, nullptr);
        EXPECT_NE(weapon->Icon(), nullptr) << weapon->IconPath;
        EXPECT_NE(weapon->InGameSprite(), nullptr) << weapon->InGameSpritePath;
        // Counts pictures asked for, not pictures loaded: 40 weapons and 21 characters make 2 * 40
        // + 21 = 101, just enough for the check below.
        pictures += 2;
        // The cast gives null for a weapon that is not ranged, and a ranged one may name no
        // template; neither is counted.
        if (auto* ranged = dynamic_cast<bagfire::RangedWeaponStats*>(weapon->Stats.get());
            ranged && !ranged->ProjectileTemplatePath.empty()) {
            EXPECT_NE(ranged->ProjectileScene(), nullptr) << ranged->ProjectileTemplatePath;
            ++templates;
        }
    }
    for (const auto& character : game->AllCharacter) {
        EXPECT_NE(character->Icon(), nullptr) << character->IconPath;
        for (const auto& look : character->AppearanceDatas) EXPECT_NE(look->Sprite(), nullptr) << look->SpritePath;
        // One per character; the looks are checked but not counted.
        ++pictures;
    }
    for (const auto& monster : game->AllMonsters) {
        if (!monster->Settings || monster->Settings->TemplatePath.empty()) continue;
        EXPECT_NE(monster->Settings->Template(), nullptr) << monster->Settings->TemplatePath;
        ++templates;
    }
    // These floors catch content tables that came up empty or short, which the loops above would
    // pass in silence.
    EXPECT_GT(pictures, 100);
    EXPECT_GT(templates, 20);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0) << "a path named nothing";
    EXPECT_TRUE(bagfire::platform::ResourceAssets::Missing().empty());
}

TEST_F(ShippedWiring, PlacesTheSoundComponentsWhereEveryScreenHearsThem) {
    bagfire::AudioManager* audio = bagfire::AudioManager::Instance();
    ASSERT_NE(audio, nullptr);
    EXPECT_FALSE(audio->crit_sounds.empty());
    EXPECT_FALSE(audio->hurt_sounds.empty());
    EXPECT_FALSE(audio->player_hurt_sounds.empty());
    EXPECT_FALSE(audio->burn_sounds.empty());
    EXPECT_FALSE(audio->dodge_sounds.empty());
    EXPECT_NE(audio->BuySound, nullptr);
    // Holds only while no pooled source is in use, so nothing may still occupy one when the lobby
    // is reached.
    EXPECT_EQ(audio->freeSourceCount(), bagfire::AudioManager::POOL_SIZE);
    bagfire::UISFX* clicks = bagfire::UISFX::Instance();
    ASSERT_NE(clicks, nullptr);
    EXPECT_NE(clicks->click, nullptr);
    EXPECT_NE(clicks->close, nullptr);
    EXPECT_NE(clicks->audioSource.get(), nullptr);
}

} // namespace
