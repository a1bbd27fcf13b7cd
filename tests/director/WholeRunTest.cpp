// A whole seeded run of the first difficulty, from the battle scene's start to the result
// page, with a scripted player: it kills on a steady beat, drags a weapon of the row onto
// the grid at each rest, takes its level-up picks and crate items, and presses start. Two
// runs with one seed end in the same records.
#include "DirectorFixture.h"

#include <sstream>

#include "data/content/CharacterCard.h"
#include "data/content/PropCard.h"
#include "data/save/SaveData.h"
#include "platform/core/Reset.h"
#include "run/ItemService.h"

namespace bagfire::test {
namespace {

struct RunRecords {
    bool won = false;
    int waves = 0;
    int wavesEntered = 0;
    int resultPages = 0;
    int kills = 0;
    int level = 0;
    int gold = 0;
    float silver = 0;
    int picks = 0;
    int weaponsPlaced = 0;
    int dayPassGame = 0;
    int dayFailGameTimes = 0;
    int enterGameTimes = 0;
    int maxWave = 0;
    int difficultyBest = 0;
    int characterLevel = -2;
    int nextDifficultyLock = -1;
    int newDifficulty = 0;
    bool snapshotKept = true;
    std::vector<std::string> events;

    bool operator==(const RunRecords&) const = default;
    std::string Describe() const {
        std::ostringstream s;
        s << "won " << won << ", waves " << waves << ", entered " << wavesEntered << ", result pages " << resultPages
          << ", kills " << kills << ", level " << level << ", gold " << gold << ", silver " << silver << ", picks "
          << picks << ", weapons " << weaponsPlaced << ", Day_PassGame " << dayPassGame << ", MaxWave " << maxWave
          << ", best " << difficultyBest << ", character level " << characterLevel << ", next lock "
          << nextDifficultyLock << ", events " << events.size();
        return s.str();
    }
};

class WholeRunTest : public DirectorFixture {
protected:
    RunRecords PlayWholeRun() {
        RunRecords r;
        const int picksBefore = picksTaken;
        LoadBattle();
        TestPlayer* player = Player();
        EXPECT_NE(player, nullptr);
        if (!player) return r;
        player->killsPerSecond = 8;
        int lastWave = -1;
        // Each wave: the rest's moves, start, then play until the rest or the finish.
        for (int guard = 0; guard < 40 && GameManager::MatchState() != MatchState::Finish; ++guard) {
            if (!BackpackShown()) break;
            r.picks += TakePicks();
            r.weaponsPlaced += PlaceRowWeapons(1);
            lastWave = RunData::GameWave;
            PressStart();
            ++r.wavesEntered;
            const bool next = StepUntil(
                [&] { return BackpackShown() || GameManager::MatchState() == MatchState::Finish; }, 400);
            EXPECT_TRUE(next) << "wave " << lastWave + 1 << " never ended";
            if (!next) break;
        }
        r.picks += picksTaken - picksBefore;
        // The result page comes 3 s after the finish.
        StepUntil([this] { return Clock()->ResultPageRequests() > 0; }, 10);

        r.won = GameManager::GameIsWin && GameManager::MatchState() == MatchState::Finish;
        r.waves = lastWave + 1;
        r.resultPages = Clock()->ResultPageRequests();
        r.kills = Run().KillEnemy;
        r.level = Run().CurrentLevel;
        r.gold = Run().Gold;
        r.silver = Run().GameGold;
        r.dayPassGame = save->Day_PassGame();
        r.dayFailGameTimes = save->Day_FailGameTimes();
        r.enterGameTimes = save->EnterGameTimes();
        r.maxWave = save->MaxWave();
        r.difficultyBest = SaveData::ins().GetDifficultyMaxLevel(0);
        r.characterLevel = StoredInt(Run().CurrentCharacter->ItemName + "_Level", -1);
        r.nextDifficultyLock = save->GetLockState(content->AllDifficulty[1]->ItemName);
        r.newDifficulty = SaveData::ins().NewDifficulty();
        r.snapshotKept = save->GameSaveData != nullptr;
        r.events = events;
        return r;
    }
};

TEST_F(WholeRunTest, TheFirstDifficultyPlaysFromItsStartToTheResultPageTheSameWayTwice) {
    const RunRecords first = PlayWholeRun();
    SCOPED_TRACE(first.Describe());
    EXPECT_TRUE(first.won);
    EXPECT_EQ(first.waves, content->AllDifficulty[0]->MaxWave);
    EXPECT_EQ(first.wavesEntered, first.waves);
    EXPECT_EQ(first.resultPages, 1) << "one result page per run";
    EXPECT_GT(first.kills, 100);
    EXPECT_GT(first.level, 1);
    EXPECT_GT(first.picks, 0) << "levels were gained and picked";
    EXPECT_GE(first.weaponsPlaced, 1);
    // The records of a won single-player run.
    EXPECT_EQ(first.dayPassGame, 1);
    EXPECT_EQ(first.dayFailGameTimes, 0);
    EXPECT_EQ(first.enterGameTimes, 1);
    EXPECT_EQ(first.maxWave, first.waves - 1) << "the best wave is written at each later start button";
    EXPECT_EQ(first.difficultyBest, first.waves);
    EXPECT_EQ(first.characterLevel, 0);
    EXPECT_EQ(first.nextDifficultyLock, 1) << "the next difficulty is unlocked";
    EXPECT_EQ(first.newDifficulty, 1);
    EXPECT_FALSE(first.snapshotKept) << "a finished run cannot be resumed";
    EXPECT_NE(std::find(first.events.begin(), first.events.end(), "GameSuccess_" +
                            Run().CurrentCharacter->GetReporterEventName() + "_0"),
              first.events.end());

    // The same seed again, from a clean slate.
    platform::ResetAll();
    events.clear();
    SetUp();
    const RunRecords second = PlayWholeRun();
    EXPECT_EQ(second, first) << "second run: " << second.Describe();
}

} // namespace
} // namespace bagfire::test
