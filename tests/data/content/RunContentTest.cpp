/*
 * Pins the default values and copy rules of the wave, unit, home base and nickname records that a
 * run reads. The copy tests change a duplicate and then look at the source, which shows what the
 * two share. The template tests replace the LoadAsset service with a counter, so a cached answer
 * can be told from a fresh load. The nickname tests check the table itself first and then how a
 * draw or an explicit number becomes a position in it.
 */
#include <set>

#include <gtest/gtest.h>

#include "ContentTestSupport.h"
#include "data/content/GameData.h"
#include "data/content/RandomNames.h"
#include "data/content/RunContent.h"
#include "data/content/WaveData.h"

namespace bagfire {
namespace {

TEST(WaveRecords, NewGroupReleasesAtSecondOneThenEveryThreeSeconds) {
    WaveGroupData g;
    EXPECT_FLOAT_EQ(g.spawn_chance, 1);
    EXPECT_EQ(g.spawn_timing, 1);
    // With a first release at second 1 and an interval of 3, the releases fall at seconds 1, 4, 7
    // and so on.
    EXPECT_EQ(g.repeating, 999);
    EXPECT_EQ(g.repeating_interval, 3);
    EXPECT_EQ(g.min_repeating_interval, 1);
    EXPECT_EQ(g.area, -1);
    EXPECT_EQ(g.max_difficulty, 99);
    EXPECT_EQ(g.max_wave, 99);
    EXPECT_FLOAT_EQ(g.BirthPoint.x, 0);
    WaveUnitData u;
    EXPECT_EQ(u.UnitType, EntityType::ENEMY);
    EXPECT_EQ(u.min_number, 1);
    EXPECT_EQ(u.max_number, 1);
}

TEST(WaveRecords, CloneSharesTheUnitEntriesButNotTheList) {
    WaveGroupData g;
    auto unit = std::make_shared<WaveUnitData>();
    g.wave_units_data.push_back(unit);
    // The list is copied but its elements are shared pointers. Adding to the clone leaves the
    // source alone, yet editing a unit through either list would show in both.
    WaveGroupData clone = g.Clone();
    clone.wave_units_data.push_back(std::make_shared<WaveUnitData>());
    clone.spawn_timing = 9;
    EXPECT_EQ(g.wave_units_data.size(), 1u);
    EXPECT_EQ(clone.wave_units_data[0], unit);
    EXPECT_EQ(g.spawn_timing, 1);

    WaveData wave;
    wave.GroupsData = {g};
    // Copy must give each group its own unit list, otherwise clearing the list here would empty
    // the source wave too.
    auto copy = wave.Copy();
    copy->GroupsData[0].wave_units_data.clear();
    EXPECT_EQ(wave.GroupsData[0].wave_units_data.size(), 1u);
}

TEST(UnitRecords, DefaultsTemplateCacheAndMonsterFields) {
    UnitStats stats;
    EXPECT_EQ(stats.Health, 3);
    EXPECT_FLOAT_EQ(stats.HealthIncreaseEachWave, 2);
    EXPECT_EQ(stats.Speed, 250);
    EXPECT_EQ(stats.FinalSpeed(), 250);
    EXPECT_TRUE(stats.can_drop_consumables);
    EXPECT_EQ(stats.Template(), nullptr);  // no path: no template
    int loads = 0;
    // Counts real loads and returns a new object each time, so equal pointers from two Template
    // calls prove that the cache answered.
    Services().LoadAsset = [&](const std::string& path, const std::string&) {
        ++loads;
        return std::shared_ptr<void>(std::make_shared<std::string>(path));
    };
    stats.TemplatePath = "units/Slime";
    // Drops any cached template first, so that the count below starts from an empty cache.
    stats.UnloadTemplate();
    auto first = stats.Template();
    EXPECT_EQ(stats.Template(), first);
    EXPECT_EQ(loads, 1);
    stats.UnloadTemplate();
    stats.Template();
    // The second load happens only because the template was unloaded in between.
    EXPECT_EQ(loads, 2);

    // A bot's stats are a private copy: changing it leaves the asset alone.
    UnitStats copy = stats;
    copy.Health = 99;
    EXPECT_EQ(stats.Health, 3);
}

TEST(UnitRecords, ClearCacheDropsEveryEnemyTemplate) {
    GameData game;
    auto monster = std::make_shared<MonsterSettings>();
    monster->Settings = std::make_shared<UnitStats>();
    monster->Settings->TemplatePath = "units/X";
    game.AllMonsters = {monster};
    int loads = 0;
    Services().LoadAsset = [&](const std::string&, const std::string&) {
        ++loads;
        return std::make_shared<int>(1);
    };
    // First load. Without ClearCache the next Template call would be served from the cache and the
    // count would stay at one.
    monster->Settings->Template();
    game.ClearCache();
    monster->Settings->Template();
    EXPECT_EQ(loads, 2);
}

TEST(HomeBaseRows, DefaultsDescribeLevelZero) {
    HomeConfig home;
    EXPECT_EQ(home.HP, 20);
    EXPECT_FLOAT_EQ(home.AddHP, 0.1f);
    EXPECT_EQ(home.PropNum, 2);
    EXPECT_EQ(home.SkipWave, 0);
    EXPECT_FLOAT_EQ(home.WaitEnemy, 10);
    MinerConfig miner;
    EXPECT_FLOAT_EQ(miner.CollectTime, 7.5f);
    EXPECT_EQ(miner.MinerNum, 1);
    EXPECT_FALSE(miner.IgnoreEnemy);
    EXPECT_EQ(miner.IgnorePrice, 5000);
    ProgressData progress;
    EXPECT_FLOAT_EQ(progress.EnemyScaling.Health, 1);
    ProbabilityData p;
    p.LevelProbabilities = {{1, {0.5f}}, {2, {0.25f}}};
    // The argument is a zero-based position, not a level number: position 1 holds the entry whose
    // Level is 2.
    EXPECT_EQ(p.GetLevelProbability(1).Level, 2);
}

TEST(Nicknames, TableHasItsSizeAndEntriesOfTheRightLength) {
    const auto& names = RandomNames::RandomNameArray();
    ASSERT_EQ(names.size(), 3140u);
    std::set<std::string> unique;
    for (const auto& name : names) {
        // Count UTF-16 code units of the UTF-8 text.
        int units = 0;
        // The lead byte gives the length of each character, so i must always land on one. A
        // four-byte character counts as two units because UTF-16 stores it as a surrogate pair; a
        // three-byte Chinese character counts as one.
        for (size_t i = 0; i < name.size();) {
            unsigned char c = static_cast<unsigned char>(name[i]);
            int len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
            units += len == 4 ? 2 : 1;
            i += len;
        }
        EXPECT_GE(units, 2) << name;
        EXPECT_LE(units, 22) << name;
        unique.insert(name);
    }
    EXPECT_LT(unique.size(), names.size());  // a few popular names repeat
    // Fewer than 200 of the 3140 entries may be repeats, so at least 2941 names must be distinct.
    EXPECT_GT(unique.size(), names.size() - 200);
}

TEST(Nicknames, DrawsAreUniformPositionsAndMayRepeat) {
    // The three scripted values are the positions for the three calls without an argument. The
    // repeated 7 shows that a drawn name is not taken out of the table.
    testing::ScriptedRandom::Install({}, {7, 7, 3139});
    const auto& names = RandomNames::RandomNameArray();
    EXPECT_EQ(RandomNames::GetRandomName(), names[7]);
    EXPECT_EQ(RandomNames::GetRandomName(), names[7]);
    EXPECT_EQ(RandomNames::GetRandomName(), names[3139]);
    // An explicit number wraps around the table: 3145 leaves 5 after one full turn, and -1 below
    // lands on the last position, 3139.
    EXPECT_EQ(RandomNames::GetRandomName(3140 + 5), names[5]);
    EXPECT_EQ(RandomNames::GetRandomName(-1), names[3139]);
}

} // namespace
} // namespace bagfire
