// Keys the battle reads on every hit remember their slot in the table. These tests
// hold a kept key to the same answers as a lookup by name through everything that
// changes which table or which slot a key means: new keys, resets, other run states,
// copies, kinds that do not match.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/core/Log.h"
#include "run/RunData.h"
#include "run/effects/Effect.h"
#include "run/stats/LinkedStats.h"
#include "run/stats/TempStats.h"

namespace bagfire {
namespace {

using platform::LogCapture;
using platform::LogLevel;

const EffectKey kArmor{"stat_armor"};
const EffectKey kLater{"a_key_added_later"};
const EffectKey kStructures{"structures"};

TEST(EffectKey, AKeptKeyReadsWhatTheNameReadsThroughEveryChange) {
    struct Step {
        const char* what;
        std::function<void(RunData& a, RunData& b)> change;
        int armorA;  // what "stat_armor" reads in run a afterwards
        int laterA;  // what "a_key_added_later" reads in run a (0 while absent)
    };
    RunData a, b;
    a.Reset(false);
    b.Reset(false);
    const Step steps[] = {
        {"a fresh table", [](RunData&, RunData&) {}, 0, 0},
        {"a value set in place", [](RunData& x, RunData&) { x.UpdateEffectValue("stat_armor", 4); }, 4, 0},
        {"the other run state read in between",
         [](RunData&, RunData& y) {
             y.UpdateEffectValue("stat_armor", 9);
             EXPECT_EQ(y.GetInt(kArmor), 9);
         },
         4, 0},
        {"a key added after it was found absent", [](RunData& x, RunData&) { x.UpdateEffectValue("a_key_added_later", 3); },
         4, 3},
        {"more keys added after it was found", [](RunData& x, RunData&) { x.UpdateEffectValue("z_other", 1); }, 4, 3},
        {"a reset makes a new table", [](RunData& x, RunData&) { x.Reset(false); }, 0, 0},
        {"a table copied over the run's", [](RunData& x, RunData& y) { *x.Effects = *y.Effects; }, 9, 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change(a, b);
        EXPECT_EQ(a.GetInt(kArmor), a.GetInt("stat_armor"));
        EXPECT_EQ(a.GetInt(kArmor), step.armorA);
        EXPECT_EQ(a.GetEffects().Find(kLater) != nullptr, a.GetEffects().Contains("a_key_added_later"));
        if (a.GetEffects().Contains("a_key_added_later")) {
            EXPECT_EQ(a.GetInt(kLater), step.laterA);
        }
        EXPECT_EQ(b.GetInt(kArmor), b.GetInt("stat_armor"));
    }
}

TEST(EffectKey, WritesThroughAKeptListSlotLandInTheTable) {
    RunData run;
    run.Reset(false);
    EffectList* list = run.GetEffects().GetList(kStructures);
    ASSERT_NE(list, nullptr);
    list->push_back(std::make_shared<Effect>());
    EXPECT_EQ(run.GetEffects().GetList("structures")->size(), 1u);
    EXPECT_EQ(run.GetEffects().GetList(kStructures), run.GetEffects().GetList("structures"));
}

TEST(EffectKey, MissingKeysAndWrongKindsLogAsByName) {
    static const EffectKey kMissing{"no_such_stat"};
    RunData run;
    run.Reset(false);
    LogCapture log;
    EXPECT_EQ(run.GetInt(kMissing), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no_such_stat:不存在"));
    EXPECT_EQ(run.GetEffects().GetList(kMissing), nullptr);
    EXPECT_EQ(run.GetInt(kStructures), 0);  // a list read as a number
    EXPECT_TRUE(log.Contains(LogLevel::Error, "structures"));
    EXPECT_EQ(run.GetEffects().GetList(kArmor), nullptr);  // a number read as a list
    EXPECT_EQ(log.Count(LogLevel::Error), 4);
}

TEST(StatKey, AllThreeLayersWithTheirGainsAsByName) {
    struct Case {
        const char* stat;
        int base, gain, temp, linked;
    };
    // A stat with a gain key and both layers; one without a gain key; one that is in
    // no layer at all (the battle's enemy rules).
    const Case cases[] = {
        {"stat_armor", 7, 50, 4, 2},
        {"stat_heal", 5, 0, 0, 0},
        {"enemy_seckill", 12, 0, 0, 0},
        {"enemy_health", 3, 0, 6, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stat);
        const StatKey key{c.stat};
        RunData run;
        run.Reset(false);
        run.UpdateEffectValue(c.stat, c.base);
        if (c.gain) run.UpdateEffectValue(std::string("gain_") + c.stat, c.gain);
        if (c.temp) run.mTempStats->SetStat(c.stat, c.temp);
        if (c.linked) run.mLinkedStats->AddStat(c.stat, c.linked);
        EXPECT_EQ(run.GetStatGain(key), run.GetStatGain(c.stat));
        EXPECT_EQ(run.GetStat(key), run.GetStat(c.stat));
        EXPECT_EQ(run.GetAllStat(key), run.GetAllStat(c.stat));
        EXPECT_GT(run.GetAllStat(key), 0.0f);
    }
}

} // namespace
} // namespace bagfire
