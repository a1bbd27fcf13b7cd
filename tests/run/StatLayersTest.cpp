/*
 * Checks the two stat layers that sit on top of a run's own stats: linked stats, computed from
 * other values, and temporary stats, added and removed directly. Linking effects are applied to
 * the run first, and the linked layer's Reset() then works out their bonuses from the run's
 * current gold, stats, enemies or structures. A changed source therefore needs another Reset()
 * before the bonus is read. The last test covers a separate piece, temporary effect lists that two
 * holders share.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/events/EventHelper.h"
#include "platform/core/Log.h"
#include "run/RunData.h"
#include "run/RunHooks.h"
#include "run/effects/OtherEffects.h"
#include "run/effects/StructureEffect.h"
#include "run/stats/TempEffectData.h"

namespace bagfire {
namespace {

// Builds a link that grants `value` of `key` for every `per` of `scaled`. It does nothing until
// Apply() is called on it.
std::shared_ptr<GainStatForEveryStatEffect> Link(const char* key, const char* scaled, int per, int value) {
    auto e = std::make_shared<GainStatForEveryStatEffect>();
    e->Key = key;
    e->StatScaled = scaled;
    e->NumberStatScaled = per;
    e->value = value;
    return e;
}

class StatLayers : public ::testing::Test {
protected:
    void SetUp() override { run.Reset(false); }
    RunData run;
};

// 25 gold at 1 armour per 10 gives 2.5, cut to 2, and 30 gold gives 3. A 50 percent armour gain
// then makes 3 * 1.5 = 4.5, again cut to 4, with no Reset() between.
TEST_F(StatLayers, LinkedArmourFromGoldIsTruncated) {
    run.Gold = 25;
    Link("stat_armor", "materials", 10, 1)->Apply(run);
    run.mLinkedStats->Reset();
    EXPECT_TRUE(run.mLinkedStats->UpdateOnGoldChance);
    EXPECT_EQ(run.mLinkedStats->GetStat("stat_armor"), 2);
    run.Gold = 30;
    run.mLinkedStats->Reset();
    EXPECT_EQ(run.mLinkedStats->GetStat("stat_armor"), 3);
    run.UpdateEffectValue("gain_stat_armor", 50);
    EXPECT_EQ(run.mLinkedStats->GetStat("stat_armor"), 4);
}

// Luck is 20 in the run plus 10 in the temporary layer, so the armour link sees 30 and gives 30 /
// 10 = 3. If links chained, the dodge link would turn those 3 armour into 3 dodge.
TEST_F(StatLayers, LinksAreSummedNeverChained) {
    run.UpdateEffectValue("stat_luck", 20);
    Link("stat_armor", "stat_luck", 10, 1)->Apply(run);
    Link("stat_dodge", "stat_armor", 1, 1)->Apply(run);
    run.mTempStats->AddStat("stat_luck", 10, false);
    run.mLinkedStats->Reset();
    EXPECT_EQ(run.mLinkedStats->GetStat("stat_armor"), 3);
    // The dodge link sees armour without its linked bonus.
    EXPECT_EQ(run.mLinkedStats->GetStat("stat_dodge"), 0);
    // Neither link scales with "materials", so the layer need not follow changes of gold.
    EXPECT_FALSE(run.mLinkedStats->UpdateOnGoldChance);
}

TEST_F(StatLayers, LivingEnemiesCountOnlyWithABattle) {
    Link("stat_armor", "living_enemy", 2, 1)->Apply(run);
    run.mLinkedStats->Reset();
    EXPECT_EQ(run.mLinkedStats->GetStat("stat_armor"), 0);
    RunHooks::Get().LivingEnemies = []() -> std::optional<int> { return 7; };
    run.mLinkedStats->Reset();
    EXPECT_EQ(run.mLinkedStats->GetStat("stat_armor"), 3);
}

// Applying one structure effect makes the count 1, which at 2 armour per structure gives 2.
TEST_F(StatLayers, StructuresCount) {
    Link("stat_armor", "structure", 1, 2)->Apply(run);
    run.mLinkedStats->Reset();
    EXPECT_EQ(run.mLinkedStats->GetStat("stat_armor"), 0);
    std::make_shared<StructureEffect>()->Apply(run);
    run.mLinkedStats->Reset();
    EXPECT_EQ(run.mLinkedStats->GetStat("stat_armor"), 2);
}

// A divisor of 0 must be caught before the division. The capture starts ahead of Reset() because
// the warning comes when the link is worked out.
TEST_F(StatLayers, ALinkWithADivisorOfZeroAddsNothingAndWarns) {
    run.Gold = 50;
    Link("stat_armor", "materials", 0, 1)->Apply(run);
    platform::LogCapture log;
    run.mLinkedStats->Reset();
    EXPECT_EQ(run.mLinkedStats->GetStat("stat_armor"), 0);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "divisor of 0"));
}

// Pins the size and order of the starting keys. The size assertions stop the test before an index
// could run past the end; index 18 of 22 begins the last four temporary keys, from "xp_gain" to
// "enemy_speed".
TEST_F(StatLayers, LayersHaveTheirKeySets) {
    const auto& linked = run.mLinkedStats->Stats().Entries();
    ASSERT_EQ(linked.size(), 18u);
    EXPECT_EQ(linked.front().first, "stat_max_hp");
    EXPECT_EQ(linked.back().first, "explosion_damage");
    const auto& temp = run.mTempStats->Stats().Entries();
    ASSERT_EQ(temp.size(), 22u);
    EXPECT_EQ(temp[18].first, "xp_gain");
    EXPECT_EQ(temp.back().first, "enemy_speed");
    EXPECT_EQ(run.mTempStats->GetStat("stat_def"), 0);
}

struct TempEvent {
    // Tells which of the two events delivered the change.
    bool enemy;
    std::string key;
    int value;
};

TEST_F(StatLayers, TemporaryChangesAreAnnounced) {
    std::vector<TempEvent> events;
    // Both handlers write into the local `events`, so the subscriptions are held in locals
    // declared after it, which are destroyed first.
    auto a = EventHelper::onTempStatUpdated.Subscribe(decltype(EventHelper::onTempStatUpdated)::Handler::Unowned(
        [&](RunData*, const std::string& k, int v) { events.push_back({false, k, v}); }));
    auto b = EventHelper::onTempEnemyStatUpdated.Subscribe(decltype(EventHelper::onTempEnemyStatUpdated)::Handler::Unowned(
        [&](RunData*, const std::string& k, int v) { events.push_back({true, k, v}); }));
    run.mTempStats->AddStat("stat_speed", 5, false);
    run.mTempStats->RemoveStat("stat_speed", 5, false);
    run.mTempStats->AddStat("enemy_health", 10, true);
    run.mTempStats->SetStat("stat_luck", 4);
    run.mTempStats->InitStats();
    EXPECT_EQ(run.mTempStats->GetStat("stat_speed"), 0);
    // Five calls give four events, as InitStats() zeroes the layer without announcing it.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_FALSE(events[0].enemy);
    EXPECT_EQ(events[0].value, 5);
    // Removal reports the amount taken away as a positive number: the stat is back at 0 here, yet
    // the value is 5.
    EXPECT_EQ(events[1].value, 5);
    EXPECT_TRUE(events[2].enemy);
    EXPECT_EQ(events[3].key, "stat_luck");
}

// InitStats() resets values, not the key set: a key added later stays in the layer at 0, so the
// linked layer goes from its 18 starting keys to 19.
TEST_F(StatLayers, InitStatsZeroesAddedKeysAndKeepsThem) {
    run.mTempStats->SetStat("near_bonus", 3);
    run.mLinkedStats->SetStat("near_bonus", 3);
    run.mTempStats->InitStats();
    run.mLinkedStats->InitStats();
    EXPECT_TRUE(run.mTempStats->Stats().Contains("near_bonus"));
    EXPECT_EQ(run.mTempStats->GetStat("near_bonus"), 0);
    EXPECT_EQ(run.mLinkedStats->Stats().Entries().size(), 19u);
}

// Puts 3 into both layers and reads the result through the run's combined stat instead of asking
// the layers themselves.
TEST_F(StatLayers, ResetZeroesBothLayers) {
    run.mTempStats->AddStat("stat_armor", 3, false);
    run.mLinkedStats->AddStat("stat_armor", 3);
    run.Reset(false);
    EXPECT_EQ(run.GetAllStat("stat_armor"), 0.0f);
}

std::shared_ptr<Effect> Temp(const char* key, int value) {
    auto e = std::make_shared<Effect>();
    e->Key = key;
    e->value = value;
    return e;
}

// `weapon` is built on the list of `piece`, so a change through one shows in the other. The sum is
// 10 + 15 = 25, and removing the first effect leaves the 15 under the same key.
TEST(TempEffects, SumsByKeyAndClearsTheSharedListInPlace) {
    TempEffectData piece;
    TempEffectData weapon(piece.effects);
    auto ten = Temp("stat_attack_speed", 10);
    piece.AddEffect(ten);
    piece.AddEffect(Temp("stat_attack_speed", 15));
    piece.AddEffect(Temp("gain_stat_def", 4));
    EXPECT_FLOAT_EQ(weapon.GetEffectValue("stat_attack_speed"), 25.0f);
    EXPECT_FLOAT_EQ(weapon.GetEffectValue("stat_range"), 0.0f);
    EXPECT_TRUE(weapon.HaveEffect("gain_stat_def"));
    weapon.RemoveEffect(ten);
    EXPECT_FLOAT_EQ(piece.GetEffectValue("stat_attack_speed"), 15.0f);
    weapon.ClearAll();
    EXPECT_TRUE(piece.effects->empty());
    // Adding through `piece` after the clear proves that ClearAll() emptied the shared list. Had
    // it swapped in a new list, `weapon` would no longer see this effect.
    piece.AddEffect(ten);
    EXPECT_TRUE(weapon.HaveEffect("stat_attack_speed"));
}

} // namespace
} // namespace bagfire
