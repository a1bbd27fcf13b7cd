/*
 * Tests that a run can be rebuilt from what it remembers, and what sets the local player's run
 * apart from others. Reset(true) replays the character, starting weapon, starting items and
 * difficulty, where Reset(false) leaves no cards; the restart tests also fix the order in which
 * the cards return. The rest covers bonuses that follow the owned weapons, card announcements and
 * the state of the local player.
 */
#include <gtest/gtest.h>

#include "data/content/CharacterCard.h"
#include "data/content/ContentDatabase.h"
#include "data/content/DifficultyCard.h"
#include "data/content/PlayerManager.h"
#include "data/content/PropCard.h"
#include "data/content/WeaponCard.h"
#include "framework/events/EventHelper.h"
#include "run/CardEffects.h"
#include "run/effects/EffectKinds.h"
#include "run/RunData.h"
#include "run/effects/OtherEffects.h"
#include "run/effects/StatEffect.h"

namespace bagfire {
namespace {

std::shared_ptr<Effect> Plain(const char* key, int value) {
    auto e = std::make_shared<Effect>();
    e->Key = key;
    e->value = value;
    return e;
}

// Cards are given a name and no number; two weapons built with the same name therefore count as
// the same weapon in the tests below.
template <class T>
std::shared_ptr<T> Card(const char* name, std::shared_ptr<Effect> effect) {
    auto c = std::make_shared<T>();
    c->ItemName = name;
    if (effect) c->Effects.push_back(std::move(effect));
    return c;
}

std::shared_ptr<StatEffect> PerWeapon(const char* list, const char* key, int value) {
    auto e = std::make_shared<StatEffect>();
    e->EffectKey = list;
    e->Key = key;
    e->value = value;
    return e;
}

class RunCards : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterEffectKinds();
        run.Reset(false);
    }
    RunData run;
};

TEST_F(RunCards, ARestartRebuildsTheSameRun) {
    auto prop = Card<PropCard>("Txt_Prop_Tea", Plain("stat_luck", 1));
    auto starting = std::make_shared<StartingItemEffect>();
    starting->Key = "starting_item";
    starting->value = 1;
    starting->Item = prop;
    auto character = Card<CharacterCard>("Txt_Role_A", Plain("stat_armor", 2));
    character->Effects.push_back(starting);
    auto weapon = Card<WeaponCard>("Txt_Weapon_A", Plain("stat_max_hp", 5));
    auto difficulty = Card<DifficultyCard>("Txt_Diff_1", Plain("enemy_health", 10));

    run.AddCharacter(character);
    run.AddWeapon(weapon, true);
    run.AddStartingItem();
    run.SetDifficulty(difficulty);
    // The character is itself kept in Items, followed by the prop that its starting effect grants.
    ASSERT_EQ(run.Items.size(), 2u);

    run.Reset(true);
    EXPECT_EQ(run.CurrentCharacter, character);
    EXPECT_EQ(run.StartingWeapon, weapon);
    EXPECT_EQ(RunData::Difficulty, difficulty);
    ASSERT_EQ(run.Items.size(), 2u);
    EXPECT_EQ(run.Items[0], character);
    EXPECT_EQ(run.Items[1], prop);
    EXPECT_EQ(run.Weapons.size(), 1u);
    EXPECT_EQ(run.GetInt("stat_armor"), 2);
    EXPECT_EQ(run.GetInt("stat_luck"), 1);
    // This is 10 to begin with plus the weapon's 5. A weapon applied twice by the restart would
    // give 20.
    EXPECT_EQ(run.GetInt("stat_max_hp"), 15);
    EXPECT_EQ(run.GetInt("enemy_health"), 10);

    run.Reset(false);
    EXPECT_EQ(run.CurrentCharacter, nullptr);
    EXPECT_EQ(run.StartingWeapon, nullptr);
    EXPECT_TRUE(run.Items.empty());
    EXPECT_EQ(run.GetInt("stat_armor"), 0);
}

TEST_F(RunCards, AMixedRestartAddsTheMixPropBeforeBothCharacters) {
    // The mix prop, number 100170, is not built by the test, so it has to come from the content
    // directory.
    ContentDatabase::SetContentDir(BAGFIRE_SOURCE_CONTENT_DIR);
    auto first = Card<CharacterCard>("Txt_Role_A", nullptr);
    auto second = Card<CharacterCard>("Txt_Role_B", nullptr);
    run.CurrentCharacter = first;
    run.CurrentOtherCharacter = second;
    RunData::IsMixRun = true;
    run.Reset(true);
    ASSERT_EQ(run.Items.size(), 3u);
    EXPECT_EQ(run.Items[0]->CardNumber, 100170);
    EXPECT_EQ(run.Items[1], first);
    EXPECT_EQ(run.Items[2], second);

    // The flag is static and outlives this run, so it is switched back; without it the second
    // character is ignored.
    RunData::IsMixRun = false;
    run.Reset(true);
    ASSERT_EQ(run.Items.size(), 1u);
    EXPECT_EQ(run.Items[0], first);
}

TEST_F(RunCards, PerWeaponBonusesFollowTheOwnedWeapons) {
    PerWeapon("unique_weapon_effects", "stat_armor", 1)->Apply(run);
    PerWeapon("additional_weapon_effects", "stat_luck", 2)->Apply(run);
    auto a = Card<WeaponCard>("Txt_Weapon_A", nullptr);
    auto a2 = Card<WeaponCard>("Txt_Weapon_A", nullptr);
    auto b = Card<WeaponCard>("Txt_Weapon_B", nullptr);
    run.AddWeapon(a, false);
    run.AddWeapon(a2, false);
    run.AddWeapon(b, false);
    // Two different names give the unique bonus twice, 2 * 1; three weapons give the additional
    // one three times, 3 * 2.
    EXPECT_EQ(run.GetInt("stat_armor"), 2);
    EXPECT_EQ(run.GetInt("stat_luck"), 6);
    EXPECT_EQ(run.UniqueEffects.size(), 2u);
    EXPECT_EQ(run.AdditionalWeaponEffects.size(), 3u);
    // Removing the weapon from the list directly skips RemoveWeapon, so RefreshBonuses has to
    // recount: two copies of one name are left.
    run.Weapons.pop_back();
    run.RefreshBonuses();
    EXPECT_EQ(run.GetInt("stat_armor"), 1);
    EXPECT_EQ(run.GetInt("stat_luck"), 4);
}

TEST_F(RunCards, OnlyTheLocalPlayersCardsAreAnnounced) {
    int announced = 0;
    auto sub = EventHelper::onUpdatePlayerCards.Subscribe(
        decltype(EventHelper::onUpdatePlayerCards)::Handler::Unowned([&](CardBase*, bool applied) {
            EXPECT_TRUE(applied);
            ++announced;
        }));
    RunData bot;
    bot.Reset(false);
    // From here on run is the local player's. The bot's card goes into a run that is not, and
    // stays silent.
    RunData::SetIns(&run);
    bot.AddItem(Card<PropCard>("Txt_Prop_Tea", nullptr));
    EXPECT_EQ(announced, 0);
    run.AddItem(Card<PropCard>("Txt_Prop_Tea", nullptr));
    EXPECT_EQ(announced, 1);
}

TEST_F(RunCards, TheLocalRunStateIsTheRostersOwnPlayers) {
    auto me = PlayerManager::ins().InitMyPlayer();
    ASSERT_NE(me->RunData, nullptr);
    EXPECT_EQ(RunData::ins(), me->RunData.get());
    EXPECT_TRUE(me->RunData->HasControl());
    EXPECT_EQ(me->RunData->Gold, 30);
    // InitMyPlayer installed the new player's state as the local one, so a run made on its own has
    // no control.
    EXPECT_FALSE(run.HasControl());
}

} // namespace
} // namespace bagfire
