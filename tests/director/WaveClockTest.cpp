// The wave clock: assembling a wave's groups, the once-per-second schedule with its
// repeats, the wave's length, endless waves, elites and hordes.
#include "DirectorFixture.h"

#include <map>

#include "data/content/ServerGameConfig.h"
#include "director/service/RunStatConversion.h"
#include "run/ItemService.h"
#include "run/effects/OtherEffects.h"

namespace bagfire::test {
namespace {

// Runs a real clock against a spawner that is held still, so the spawner's queue serves as the
// record of what the clock handed over.
class WaveClockTest : public DirectorFixture {
protected:
    void SetUp() override {
        DirectorFixture::SetUp();
        MakeArena();
        spawner = MakeSpawner();
        // The spawner releases nothing: every group handed over stays queued, to be counted.
        GameManager::SetMatchState(MatchState::Finish);
        // A copy of the content's card, so the tests can change its lengths and caps without
        // altering the shared content.
        difficulty = std::make_shared<DifficultyCard>(*content->AllDifficulty[0]);
        difficulty->MaxEnemies = 100;
        difficulty->CurMaxEnemies = 100;
        // Comes after the caps are set, so that 100 is the value InitData goes back to once an
        // endless wave has raised the cap.
        difficulty->KeepAuthoredValues();
        RunData::Difficulty = difficulty;
        Run().ElitesSpawn.clear();
        clock = platform::GameObject::Create("clock")->AddComponent<UIMatchInfor>();
        Frames(1);
    }

    /// Enters a wave of these groups and plays it out, noting when (whole seconds elapsed)
    /// each group's requests were handed to the spawner: one request per group and hand-over.
    std::map<int, std::vector<int>> PlayWave(std::vector<WaveGroupData> groups, int seconds) {
        // One entry is enough, because the wave played is number 0.
        difficulty->LevelTime = {seconds};
        RunData::GameWave = 0;
        WaveData wave;
        // Each group gets a stats object of its own, whose address marks its requests. The vector
        // keeps those objects alive until the comparison is done.
        std::vector<std::shared_ptr<UnitStats>> tags;
        for (size_t i = 0; i < groups.size(); ++i) {
            tags.push_back(Stats("units/TestMonster", 10 + static_cast<int>(i)));
            // An empty group gets a plain entry with its tag; a group that brought its own entries
            // keeps them and has the settings of the first one replaced.
            if (groups[i].wave_units_data.empty()) groups[i].wave_units_data = Group(tags.back()).wave_units_data;
            else groups[i].wave_units_data.front()->UnitData->Settings = tags.back();
            wave.GroupsData.push_back(groups[i]);
        }
        std::map<int, std::vector<int>> handed;
        clock->EnterLevel(wave);
        const bool started = StepUntil([this] { return clock->TimerRunning(); }, 5);
        EXPECT_TRUE(started);
        // Nothing leaves the queue while the match is finished, so each entry at or past this
        // index is new since the last frame.
        size_t seen = 0;
        while (clock->TimerRunning()) {
            // One frame at a time, so the clock still shows the second of the hand-over when the
            // new requests are read.
            Frames(1);
            for (; seen < static_cast<size_t>(spawner->QueuedCount()); ++seen) {
                const UnitStats* s = spawner->QueuedAt(seen).GetData<UnitStats>();
                for (size_t g = 0; g < tags.size(); ++g)
                    if (tags[g].get() == s) handed[static_cast<int>(g)].push_back(clock->GetCurrentTime());
            }
        }
        // A group that was not handed over has no entry at all, so tests ask for it with count()
        // rather than at().
        return handed;
    }

    std::shared_ptr<DifficultyCard> difficulty;
    EntitySpawnerManager* spawner = nullptr;
    UIMatchInfor* clock = nullptr;
};

// With the defaults a group comes once. The interval shrinks by reduce after each repeat, but not
// below minInterval.
WaveGroupData Timed(int timing, int repeating = 0, int interval = 3, int reduce = 0, int minInterval = 1) {
    WaveGroupData g;
    g.spawn_timing = timing;
    g.repeating = repeating;
    g.repeating_interval = interval;
    g.reduce_repeating_interval = reduce;
    g.min_repeating_interval = minInterval;
    return g;
}

TEST_F(WaveClockTest, GroupsComeDueOnTheirSecondAndRepeatAtShrinkingIntervals) {
    WaveGroupData boss = Timed(25);
    boss.is_boss = true;
    // Due at 3 with two repeats 3 s apart. A chance of 0 loses the first roll, so the group is
    // first seen at 6 and then at 9.
    WaveGroupData unlucky = Timed(3, 2, 3);
    unlucky.spawn_chance = 0;
    WaveGroupData otherDifficulty = Timed(1);
    otherDifficulty.min_difficulty = 3;
    const auto handed = PlayWave({Timed(10), Timed(5, 3, 4, 1, 2), boss, unlucky, Timed(0), otherDifficulty}, 30);
    using Times = std::vector<int>;
    EXPECT_EQ(handed.at(0), Times({10})) << "a 30 s wave hands over a group of timing 10 when it shows 20";
    // Three repeats follow the first hand-over: 5 + 4 = 9, 9 + 3 = 12, 12 + 2 = 14.
    EXPECT_EQ(handed.at(1), Times({5, 9, 12, 14})) << "repeats after 4, 3, then 2 (the minimum) seconds";
    // The boss group's own timing of 25 is not used.
    EXPECT_EQ(handed.at(2), Times({1})) << "a boss comes one second into the wave";
    EXPECT_EQ(handed.at(3), Times({6, 9})) << "a lost roll still repeats";
    // The first tick comes at second 1, so a timing of 0 is served there.
    EXPECT_EQ(handed.at(4), Times({1}));
    EXPECT_EQ(handed.count(5), 0u) << "a group outside the difficulty range never comes";
    EXPECT_EQ(clock->GetCurrentTime(), 30) << "a finished countdown stays at the wave's length";
    EXPECT_TRUE(clock->isTimeOver);
}

TEST_F(WaveClockTest, TreesStartingTheWaveComeInItsFirstFiveSeconds) {
    WaveGroupData trees = Timed(15);
    trees.is_neutral = true;
    Run().UpdateEffectValue("trees_start_wave", 1);
    auto handed = PlayWave({trees}, 30);
    EXPECT_EQ(handed.at(0), std::vector<int>({1}));
    Run().UpdateEffectValue("trees_start_wave", 0);
    // PlayWave reads the queue from its start, so the first wave's requests are cleared before the
    // second wave is recorded.
    spawner->CleanUpRoom();
    handed = PlayWave({trees}, 30);
    EXPECT_EQ(handed.at(0), std::vector<int>({15}));
}

TEST_F(WaveClockTest, TheWaveLengthComesFromTheDifficultyTheLiveModeAndTheEndlessRun) {
    struct Case {
        const char* what;
        ServerGameConfig::GameMode mode;
        bool endless;
        int wave;
        float length;
    };
    // The table is indexed by the wave counted from 0: wave 2 reads the third entry, 26. Wave 7
    // has no entry and gets 20 instead of a read past the end.
    difficulty->LevelTime = {20, 23, 26};
    const Case cases[] = {
        {"first wave", ServerGameConfig::GameMode::Single, false, 0, 20},
        {"third wave", ServerGameConfig::GameMode::Single, false, 2, 26},
        {"past the table", ServerGameConfig::GameMode::Single, false, 7, 20},
        {"live mode", ServerGameConfig::GameMode::Live, false, 1, 180},
        {"endless past the data", ServerGameConfig::GameMode::Single, true, 24, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ServerGameConfig::ins().mGameMode = c.mode;
        RunData::IsEndLessRun = c.endless;
        RunData::GameWave = c.wave;
        // The length does not depend on the groups, so an empty wave will do.
        clock->EnterLevel(WaveData{});
        EXPECT_FLOAT_EQ(clock->GetDurationValue(), c.length);
    }
    ServerGameConfig::ins().mGameMode = ServerGameConfig::GameMode::Challenge;
    difficulty->MaxWave = 30;
    clock->InitData(*difficulty);
    // InitData writes the number of waves for the run, and in this mode it comes out as 15
    // although the card says 30.
    EXPECT_EQ(RunData::NumberofWaves, 15);
}

TEST_F(WaveClockTest, EndlessWavesRaiseTheCapForTheRunOnlyAndAddGeneratedGroups) {
    RunData::IsEndLessRun = true;
    // Wave 24 of 20 data waves: m = 4, so the cap is (14 × 0.01 + 1.25) × 100.
    RunData::GameWave = 24;
    clock->EnterLevel(WaveData{});
    EXPECT_EQ(difficulty->CurMaxEnemies, 139);
    // The next run starts from the content's cap again.
    clock->InitData(*difficulty);
    EXPECT_EQ(difficulty->CurMaxEnemies, 100);

    // Wave 67: (67 + 1) / 10 × 2 in floating point asks for 13 groups (three generated),
    // not the 12 of whole-number division (two).
    const size_t everyWave = content->GroupsDataInAllWaves.size();
    RunData::GameWave = 67;
    clock->EnterLevel(WaveData{});
    // 68 / 10 × 2 is 13.6, cut to 13; whole-number division would give 6 × 2 = 12.
    EXPECT_EQ(clock->m_CurrentWaveGroupData.size(), everyWave + 3);
    // Worked out from the authored cap of 100 and not from a cap that an earlier wave had raised.
    EXPECT_EQ(difficulty->CurMaxEnemies, 142) << "m = 7: (17 × 0.01 + 1.25) × 100";
}

TEST_F(WaveClockTest, ScheduledElitesHordesAndBoughtExtrasJoinTheirWave) {
    const auto elites = ItemService::ins().Elites();
    ASSERT_FALSE(elites.empty());
    RunData::GameWave = 4;
    // The first two entries belong to the wave being entered. The third is for wave 5 and must
    // stay out.
    Run().ElitesSpawn = {ElitesSpawn(4, ElitesSpawn::EliteType::ELITE, 0, elites[0]->Settings),
                         ElitesSpawn(4, ElitesSpawn::EliteType::HORDE, 0, nullptr),
                         ElitesSpawn(5, ElitesSpawn::EliteType::ELITE, 0, elites[0]->Settings)};
    Run().UpdateEffectValue("extra_enemies_next_wave", 1);
    clock->EnterLevel(WaveData{});
    size_t hordes = 0;
    // The groups' wave ranges count from 1 while GameWave counts from 0, so wave 4 is compared as
    // 5.
    for (const WaveGroupData& g : content->HordeGroups) hordes += (g.min_wave <= 5 && g.max_wave >= 5) ? 1 : 0;
    // The shared groups, the bought extras, one group for the elite and each horde group whose
    // range covers this wave.
    const size_t expected = content->GroupsDataInAllWaves.size() + content->ExtraGroups.size() + 1 + hordes;
    ASSERT_EQ(clock->m_CurrentWaveGroupData.size(), expected);
    EXPECT_EQ(Run().GetInt("extra_enemies_next_wave"), 0) << "the bought extras are used up";
    int eliteEntries = 0;
    // The elite is recognised by its type and by the address of its unit data. It joins the wave
    // as a BOSS entry, and empty entries are skipped.
    for (const WaveGroupData& g : clock->m_CurrentWaveGroupData)
        for (const auto& u : g.wave_units_data)
            if (u && u->UnitType == EntityType::BOSS && u->UnitData == elites[0]) ++eliteEntries;
    EXPECT_EQ(eliteEntries, 1) << "one elite entry for this wave's elite, none for the next wave's";
    EXPECT_TRUE(content->EliteGroup.wave_units_data.empty()) << "the content's elite group is copied, not changed";
}

TEST_F(WaveClockTest, AFallenLastBossEndsTheWaveWithinATenthOfASecond) {
    difficulty->LevelTime = {30};
    clock->EnterLevel(WaveData{});
    ASSERT_TRUE(StepUntil([this] { return clock->TimerRunning(); }, 5));
    // After 3 of 30 seconds the wave is far from its natural end, so a stop here can come only
    // from the call below.
    Seconds(3);
    clock->SetGameTimeDownToOver();
    // A tenth of a second with a little to spare for the frame in which the clock reacts.
    Seconds(0.12);
    EXPECT_TRUE(clock->isTimeOver);
    EXPECT_FALSE(clock->TimerRunning());
}

TEST_F(WaveClockTest, TheHalfWaveConversionRunsOnceAtHalfTime) {
    auto conversion = std::make_shared<ConvertStatEffect>();
    conversion->Key = "stat_max_hp";
    conversion->EffectKey = "convert_stats_half_wave";
    conversion->PctConverted = 100;
    conversion->value = 1;
    conversion->ToStat = "stat_armor";
    conversion->ToValue = 1;
    conversion->Apply(Run());
    // What one conversion gives, measured on its own first.
    RunStatConversion::Apply(Run(), "convert_stats_half_wave", false);
    const int once = Run().mTempStats->GetStat("stat_armor");
    // If the conversion gave 0, the comparison after the wave would pass without any conversion.
    ASSERT_GT(once, 0);
    // Takes the trial conversion back out, so that the armor read after the wave comes from the
    // wave alone.
    Run().mTempStats->Reset();
    // No groups are needed, just a clock running for 20 s. Half time is at 10, which leaves ten
    // more seconds in which a repeat would show.
    PlayWave({}, 20);
    EXPECT_EQ(Run().mTempStats->GetStat("stat_armor"), once) << "converted once, not at every second after half time";
    EXPECT_TRUE(clock->m_ConvertStatsHalfWave);
}

} // namespace
} // namespace bagfire::test
