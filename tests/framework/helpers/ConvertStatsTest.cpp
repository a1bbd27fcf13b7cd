/*
 * Exercises stat conversion and typed effect lookup without a real run. FakeRun supplies gold,
 * stats and gain divisors and records each change as text, so the conversion tests compare one
 * ordered log that fixes both the amounts and the sequence. Listeners to the stat event are
 * observed through Announcer. The last test reads a small variant table instead and counts the
 * errors logged for bad lookups.
 */
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/events/EventHelper.h"
#include "framework/helpers/ExtensionsStatic.h"

using namespace bagfire;

namespace {

// Gold changes are applied as well as logged, while stat changes are only logged: stats keeps the
// values a test put in, even after a conversion has removed some.
class FakeRun : public StatConversionRun {
public:
    int gold = 0;
    // The transparent comparator std::less<> lets find take a string_view; with the default
    // comparator these lookups would not compile.
    std::map<std::string, float, std::less<>> stats, gains;
    std::vector<std::string> log;

    RunData* Run() override { return nullptr; }
    int Gold() const override { return gold; }
    void AddGold(int a) override { log.push_back("gold +" + std::to_string(a)); gold += a; }
    void RemoveGold(int a) override { log.push_back("gold -" + std::to_string(a)); gold -= a; }
    float GetStat(std::string_view k) const override {
        auto it = stats.find(k);
        return it == stats.end() ? 0 : it->second;
    }
    float GetStatGain(std::string_view k) const override {
        auto it = gains.find(k);
        return it == gains.end() ? 0 : it->second;
    }
    void AddState(std::string_view k, int v) override { log.push_back(std::string(k) + " +" + std::to_string(v)); }
    void RemoveState(std::string_view k, int v) override { log.push_back(std::string(k) + " -" + std::to_string(v)); }
    void AddTempStat(std::string_view k, int v) override { log.push_back("temp " + std::string(k) + " +" + std::to_string(v)); }
    void RemoveTempStat(std::string_view k, int v) override { log.push_back("temp " + std::string(k) + " -" + std::to_string(v)); }
};

// The run argument is ignored; key and change are joined into one string, so "stat_armor 6" checks
// both at once.
struct Announcer : ListenerLifetime {
    std::vector<std::string> seen;
    void On(RunData*, const std::string& key, int change) { seen.push_back(key + " " + std::to_string(change)); }
};

} // namespace

TEST(ConvertStats, HalfOfTheGoldInStepsOfTen) {
    FakeRun run;
    run.gold = 25;
    std::vector<StatConversion> list{{"materials", 50, 10, "stat_armor", 1}};
    ExtensionsStatic::ConvertStats(run, list, true);
    EXPECT_EQ(run.log, (std::vector<std::string>{"gold -10", "stat_armor +1"}));  // 12.5 / 10 rounds to 1
}

TEST(ConvertStats, TemporaryConversionsAnnounceTheUndividedGain) {
    FakeRun run;
    // The fraction is dropped before the percentage is taken: 40.9 counts as 40. The announced
    // change is 2 steps * 3 = 6, before the division by the gain of 4.
    run.stats["stat_max_hp"] = 40.9f;
    run.gains["stat_max_hp"] = 2;     // taken 20 / 2 = 10
    run.gains["stat_armor"] = 4;      // given 6 / 4 = 1.5 -> 2
    Announcer a;
    EventHelper::onStatUpdated += {&a, &Announcer::On};
    std::vector<StatConversion> list{{"stat_max_hp", 50, 10, "stat_armor", 3}};  // 50 % of 40 = 20: 2 steps
    ExtensionsStatic::ConvertStats(run, list, false);
    EXPECT_EQ(run.log, (std::vector<std::string>{"temp stat_max_hp -10", "temp stat_armor +2"}));
    EXPECT_EQ(a.seen, std::vector<std::string>{"stat_armor 6"});
}

TEST(ConvertStats, WalksFromTheLastAndStopsAtTheFirstConversionBelowOneStep) {
    FakeRun run;
    run.gold = 100;
    // Removing 5 speed does not alter this value, so the middle entry still computes 10 % of 5 =
    // 0.5, and 0.5 / 10 = 0.05 steps.
    run.stats["stat_speed"] = 5;
    std::vector<StatConversion> list{
        {"materials", 100, 10, "stat_luck", 1},   // would apply, but the walk has stopped
        {"stat_speed", 10, 10, "materials", 5},   // 0.05 steps: stops here
        {"stat_speed", 100, 5, "materials", 7},   // applied first: 1 step, 7 gold
    };
    ExtensionsStatic::ConvertStats(run, list, true);
    EXPECT_EQ(run.log, (std::vector<std::string>{"stat_speed -5", "gold +7"}));
}

TEST(ConvertStats, AZeroStepSizeIsRefused) {
    FakeRun run;
    run.gold = 100;
    platform::LogCapture log;
    // The third field is the divisor for the step count, so 0 has to be caught before dividing;
    // the list is dropped with one error and no change to the run.
    ExtensionsStatic::ConvertStats(run, {{"materials", 50, 0, "stat_armor", 1}}, true);
    EXPECT_TRUE(run.log.empty());
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 1);
}

namespace {
struct Table {
    using Value = std::variant<int, std::vector<int>>;
    std::map<std::string, Value, std::less<>> values;
    Value* Find(std::string_view key) {
        auto it = values.find(key);
        return it == values.end() ? nullptr : &it->second;
    }
};
} // namespace

TEST(GetEffect, ValueMissingKeyAndWrongKind) {
    Table t;
    t.values["weapon_slot"] = 6;
    t.values["stat_links"] = std::vector<int>{1, 2};
    platform::LogCapture log;
    EXPECT_EQ(ExtensionsStatic::GetEffect<int>(t, "weapon_slot"), 6);
    EXPECT_EQ(ExtensionsStatic::GetEffect<std::vector<int>>(t, "stat_links").size(), 2u);
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
    EXPECT_EQ(ExtensionsStatic::GetEffect<int>(t, "dodge_cap"), 0);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "dodge_cap:不存在"));
    // An int stored under the key is not converted to a list: the result is an empty vector, and
    // this lookup adds the second error after the missing key's first.
    EXPECT_TRUE(ExtensionsStatic::GetEffect<std::vector<int>>(t, "weapon_slot").empty());
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 2);
}
