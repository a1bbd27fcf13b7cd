// The golden run: a seeded run of the first waves of the first difficulty with the
// shipped combat (the game's monster, player, shot and loot templates and hooks; the
// battle scene built as the game builds it), played through the director's own
// operations: at each rest the crate items and level-up picks are taken and a weapon
// of the row is dragged onto the grid, then start is pressed and the wave plays until
// the next rest (or the run's end). The run state and the records it leaves end in one
// hash, compared with the hash written below.
//
// Any change to the game's rules, its content or the order of its random draws changes
// the hash. That is the point: such a change must be meant. To update it, run
//   build/default/tests/bagfire_director_tests --gtest_filter='GoldenRunTest.*'
// read the new hash and the run's description from the failure, check that the
// difference is the one the change intends, put the new hash in GOLDEN_HASH and say in
// the commit message why it changed.
#include "DirectorFixture.h"

#include "screens/run/pick/MenuSelectProp.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <sstream>

#include "combat/player/PlayerController.h"
#include "data/content/CharacterCard.h"
#include "data/save/SaveData.h"
#include "platform/core/Random.h"
#include "screens/lobby/cells/ADBuyUI.h"
#include "platform/core/Reset.h"

namespace bagfire::test {
namespace {

/// The hash of the run state and records after the golden run (see the top of the file).
constexpr uint64_t GOLDEN_HASH = 0x7e507f994da57fe1ull;
constexpr int WAVES = 4;
constexpr int STURDY_HEALTH = 100000;
/// Three seconds after the wave's time is up the stragglers are cleared.
constexpr int STRAGGLER_FRAMES = 150;
/// Ten minutes of play at 50 frames a second: far longer than any wave.
constexpr int MAX_WAVE_FRAMES = 30000;

/// FNV-1a over the values of the run.
class RunHash {
public:
    void Add(long long v, const char* name) {
        for (int i = 0; i < 8; ++i) {
            m_h ^= static_cast<uint64_t>(v >> (8 * i)) & 0xff;
            m_h *= 1099511628211ull;
        }
        m_text << name << ' ' << v << ", ";
    }
    void Add(const std::string& s, const char* name) {
        for (unsigned char c : s) {
            m_h ^= c;
            m_h *= 1099511628211ull;
        }
        m_text << name << ' ' << s << ", ";
    }
    uint64_t value() const { return m_h; }
    std::string text() const { return m_text.str(); }

private:
    uint64_t m_h = 1469598103934665603ull;
    std::ostringstream m_text;
};

class GoldenRunTest : public DirectorFixture {
protected:
    bool ShippedBodies() const override { return true; }
    uint64_t Seed() const override { return 20261227; }

    /// Frames until the rest or the run's end; the revive offer is taken while there is
    /// one (the rewarded ad completes). False after a wave's worth of frames many times over.
    bool PlayWave() {
        int overFrames = 0;
        for (int frame = 0; frame < MAX_WAVE_FRAMES; ++frame) {
            if (GameManager::MatchState() == MatchState::Finish || BackpackShown()) return true;
            if (ADBuyUI* panel = platform::Object::FindObjectOfType<ADBuyUI>(); panel && panel->gameObject()->activeInHierarchy()) {
                panel->OnClickYes();
                ++revivesTaken;
            }
            // A level-up pick pauses the battle until the player takes something.
            if (MenuSelectProp* pick = MenuSelectProp::Open())
                if (pick->TakeFirst()) ++picksTaken;
            ClearStragglers(overFrames);
            Frames(1);
        }
        return false;
    }

    /// Once the wave's time is up the wave waits for its last enemies: after a few seconds
    /// of that the scripted player presses the kill-all skill (the player stands still and
    /// its weapons may not reach every straggler), again every few seconds while some
    /// remain (a monster may bring another after the skill).
    void ClearStragglers(int& overFrames) {
        if (Clock()->TimerRunning() || Clock()->SecondsLeft() > 0) return;
        if (++overFrames % STRAGGLER_FRAMES != 0) return;
        Controller()->UseSkill(true);
        ++skillsUsed;
    }

    int revivesTaken = 0;
    int skillsUsed = 0;

    std::string Stragglers() {
        std::ostringstream o;
        for (Unit* u : Spawner()->GetllAllEnemies())
            if (u && !u->IsDead) {
                const platform::Vector3 p = u->transform()->position();
                o << " " << u->gameObject()->name() << " hp " << u->CurrentStats.health << " at " << p.x << "," << p.y
                  << " active " << u->gameObject()->activeInHierarchy() << ";";
            }
        if (Unit* player = Controller()->LocalPlayer.get())
            o << " player at " << player->transform()->position().x << "," << player->transform()->position().y;
        return o.str();
    }

    /// Plays the golden run; returns its hash with the description of what went in.
    RunHash Play() {
        RunHash h;
        // A sturdy character, through the run's own stat table: the scripted player stands
        // still (nobody steers it headless), so with the shipped fifteen health it would
        // fall in the first wave; this one lasts the waves out.
        Run().UpdateEffectValue("stat_max_hp", STURDY_HEALTH);
        Run().UpdateEffectValue("stat_hp_regeneration", 20);
        LoadBattle();
        int entered = 0, picks = 0, placed = 0;
        for (int wave = 0; wave < WAVES && GameManager::MatchState() != MatchState::Finish; ++wave) {
            if (!BackpackShown()) break;
            picks += TakePicks();
            placed += PlaceRowWeapons(2);
            PressStart();
            ++entered;
            const bool next = PlayWave();
            EXPECT_TRUE(next) << "wave " << wave + 1 << " never ended (seconds left " << Clock()->SecondsLeft()
                              << ", timer " << Clock()->TimerRunning() << ", intro " << Clock()->IntroRunning()
                              << ", enemies " << Spawner()->Enemies().Count() << ", bosses "
                              << Spawner()->Bosses().Count() << ")" << Stragglers();
            if (!next) break;
        }
        RunData& run = Run();
        h.Add(entered, "waves entered");
        h.Add(RunData::GameWave, "wave");
        h.Add(static_cast<int>(GameManager::MatchState()), "match state");
        h.Add(GameManager::GameIsWin ? 1 : 0, "won");
        h.Add(picks, "picks");
        h.Add(revivesTaken, "revive presses");
        h.Add(skillsUsed, "skills used");
        h.Add(placed, "weapons placed");
        h.Add(run.KillEnemy, "kills");
        h.Add(run.CurrentLevel, "level");
        h.Add(std::llround(run.CurrentXp * 100), "xp*100");
        h.Add(run.Gold, "gold");
        h.Add(std::llround(run.GameGold * 100), "silver*100");
        h.Add(std::llround(run.Wood * 100), "wood*100");
        h.Add(static_cast<long long>(run.Weapons.size()), "weapons");
        h.Add(static_cast<long long>(run.Items.size()), "items");
        h.Add(static_cast<long long>(run.LevelUpItems.size()), "level-up cards");
        for (const auto& card : run.Items)
            if (card) h.Add(card->ItemName, "item");
        for (const auto& weapon : run.Weapons)
            if (weapon) h.Add(weapon->ItemName, "weapon");
        if (Unit* player = Controller() ? Controller()->LocalPlayer.get() : nullptr) {
            h.Add(player->CurrentStats.health, "health");
            h.Add(player->MaxStats.health, "max health");
            h.Add(player->IsDead ? 1 : 0, "dead");
        }
        // The records.
        h.Add(save->EnterGameTimes(), "EnterGameTimes");
        h.Add(save->MaxWave(), "MaxWave");
        h.Add(save->Day_PassGame(), "Day_PassGame");
        h.Add(save->Day_FailGameTimes(), "Day_FailGameTimes");
        h.Add(SaveData::ins().GetDifficultyMaxLevel(0), "difficulty best");
        h.Add(static_cast<long long>(events.size()), "events");
        for (const std::string& e : events) h.Add(e, "event");
        // Where the random source stands: any draw more or fewer shows here.
        h.Add(platform::Random::Range(0, 1 << 30), "next draw");
        return h;
    }
};

TEST_F(GoldenRunTest, TheSeededWavesEndInTheGoldenHash) {
    const RunHash first = Play();
    ASSERT_FALSE(HasFailure()) << first.text();
    char hex[32];
    std::snprintf(hex, sizeof hex, "0x%016llxull", static_cast<unsigned long long>(first.value()));
    EXPECT_EQ(first.value(), GOLDEN_HASH)
        << "the golden run ended in " << hex << " (" << first.text()
        << "); if the change is meant, put that hash in GOLDEN_HASH and say why in the commit";

    // The same seed again from a clean slate: a difference here is not a rule change but
    // a run that depends on something besides its seed (addresses, time, leftovers).
    platform::ResetAll();
    events.clear();
    revivesTaken = 0;
    skillsUsed = 0;
    SetUp();
    const RunHash second = Play();
    EXPECT_EQ(second.value(), first.value()) << "second run: " << second.text();
}

} // namespace
} // namespace bagfire::test
