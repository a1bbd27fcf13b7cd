/*
 * Checks single effect kinds where the outcome depends on what else is applied, on the state of
 * the run or on which run is meant. The fixture resets a run and makes it the current one; a test
 * then builds an effect, sets its fields, and usually applies it before reading the run's effect
 * table or the description arguments. Several tests take effects away again in a different order
 * from the one they were applied in, because the entries they share have to keep the share of the
 * effect that remains. Tests with a second run show that one effect object can serve two runs
 * without mixing their amounts.
 */
#include <gtest/gtest.h>

#include "data/content/CharacterCard.h"
#include "data/content/PropCard.h"
#include "framework/events/EventHelper.h"
#include "platform/core/Log.h"
#include "run/RunData.h"
#include "run/RunHooks.h"
#include "run/effects/OtherEffects.h"
#include "run/effects/ReplaceEffect.h"
#include "run/effects/StatEffect.h"
#include "RunTestSupport.h"

namespace bagfire {
namespace {

class EffectKindCase : public ::testing::Test {
protected:
    void SetUp() override {
        run.Reset(false);
        // Makes this run the current one. The healing test builds on it: healing for this run goes
        // out as an event, while healing for another run goes to the HealOtherPlayer hook.
        RunData::SetIns(&run);
    }
    RunData run;
};

// Damage is 1 and duration 2 in each of these, so only the chance tells two effects apart.
std::shared_ptr<BurnChanceEffect> BurnChance(float chance) {
    auto e = std::make_shared<BurnChanceEffect>();
    e->BurningData = BurningData(chance, 1, 2, 0, BurningType::Burning);
    return e;
}

TEST_F(EffectKindCase, BurnChancesMergeIntoTheOneRecord) {
    auto first = BurnChance(0.1f);
    auto second = BurnChance(0.15f);
    first->Apply(run);
    second->Apply(run);
    // The pointer is fetched once and read again after UnApply, so the record has to be changed in
    // place and not replaced.
    BurningData* record = run.GetEffects().GetBurning("burn_chance");
    // Chances and durations add up: 0.1 + 0.15 = 0.25 and 2 + 2 = 4.
    EXPECT_FLOAT_EQ(record->Chance, 0.25f);
    EXPECT_EQ(record->Duration, 4);
    first->UnApply(run);
    // UnApply takes out only the first effect's share, so 0.25 - 0.1 leaves the second one's 0.15.
    EXPECT_FLOAT_EQ(record->Chance, 0.15f);
    EXPECT_EQ(record->Stack, 1);
}

std::shared_ptr<RemoveSpeedEffect> RemoveSpeed(int value, int maxRemoved) {
    auto e = std::make_shared<RemoveSpeedEffect>();
    e->value = value;
    e->MaxRemoved = maxRemoved;
    return e;
}

// The pair holds the summed values and one maximum. Values add up, but the maximum belongs to a
// single effect, so UnApply has to find the one that is still applied instead of subtracting.
TEST_F(EffectKindCase, SpeedRemovalKeepsTheMaximumOfTheOneStillApplied) {
    auto a = RemoveSpeed(5, 20);
    auto b = RemoveSpeed(3, 10);
    IntPair& pair = *run.GetEffects().GetIntPair("remove_speed");
    a->Apply(run);
    EXPECT_EQ(pair, (IntPair{5, 20}));
    b->Apply(run);
    // 5 + 3 = 8, with the maximum of b, applied last, in force.
    EXPECT_EQ(pair, (IntPair{8, 10}));
    b->UnApply(run);
    EXPECT_EQ(pair, (IntPair{5, 20}));
    b->Apply(run);
    a->UnApply(run);
    // Now the earlier effect goes first: the sum drops by 5, and b's maximum of 10 must stay.
    EXPECT_EQ(pair, (IntPair{3, 10}));
    b->UnApply(run);
    EXPECT_EQ(pair, (IntPair{0, 0}));
}

std::shared_ptr<HpCapEffect> HpCap(int value, bool toCurrent = false) {
    auto e = std::make_shared<HpCapEffect>();
    e->value = value;
    e->SetCapToCurrentMaxHp = toCurrent;
    return e;
}

TEST_F(EffectKindCase, CapToCurrentMaxHealthTruncatesTheFullMaximum) {
    run.UpdateEffectValue("stat_max_hp", 379);
    run.UpdateEffectValue("gain_stat_max_hp", -90);
    // 379 with a gain of -90 percent is 37.9. The test stops here if that fails, since the cut to
    // 37 below only means something for a fractional maximum.
    ASSERT_NEAR(run.GetAllStat("stat_max_hp"), 37.9f, 1e-4f);
    auto cap = HpCap(0, true);
    cap->Apply(run);
    EXPECT_EQ(run.GetInt("hp_cap"), 37);
    cap->UnApply(run);
    // 999999 is what the key reads when no cap is applied.
    EXPECT_EQ(run.GetInt("hp_cap"), 999999);
}

TEST_F(EffectKindCase, RemovingOneOfTwoCapsKeepsTheRemainingCap) {
    auto a = HpCap(200);
    auto b = HpCap(150);
    a->Apply(run);
    b->Apply(run);
    EXPECT_EQ(run.GetInt("hp_cap"), 150);
    a->UnApply(run);
    EXPECT_EQ(run.GetInt("hp_cap"), 150);
    // Applies and removes the larger cap again while b stays on. The value in between is not
    // asserted; what counts is that 150 is back afterwards.
    a->Apply(run);
    a->UnApply(run);
    EXPECT_EQ(run.GetInt("hp_cap"), 150);
    b->UnApply(run);
    EXPECT_EQ(run.GetInt("hp_cap"), 999999);
}

TEST_F(EffectKindCase, CapDescriptionShowsTheCapOrTheFullMaximum) {
    auto cap = HpCap(200);
    // Before Apply the text shows the run's 10, not the effect's own 200.
    EXPECT_EQ(cap->GetArgs(&run, nullptr, -1, 0), (std::vector<std::string>{"10"}));
    cap->Apply(run);
    EXPECT_EQ(cap->GetArgs(&run, nullptr, -1, 0), (std::vector<std::string>{"200"}));
}

TEST_F(EffectKindCase, GainModificationScalesEveryNamedStat) {
    auto e = std::make_shared<StatGainsModificationEffect>();
    e->StatsModified = {"stat_armor", "stat_speed"};
    e->value = -20;
    run.UpdateEffectValue("stat_armor", 10);
    run.UpdateEffectValue("stat_speed", 5);
    e->Apply(run);
    // The gain is a percentage on top of the base: 10 * 0.8 = 8, and 5 * 0.8 = 4 for speed.
    EXPECT_FLOAT_EQ(run.GetStat("stat_armor"), 8.0f);
    EXPECT_FLOAT_EQ(run.GetStat("stat_speed"), 4.0f);
    e->UnApply(run);
    EXPECT_FLOAT_EQ(run.GetStat("stat_armor"), 10.0f);
}

TEST_F(EffectKindCase, GainModificationOfAStatWithoutGainKeyCreatesIt) {
    auto e = std::make_shared<StatGainsModificationEffect>();
    e->StatsModified = {"stat_heal"};
    e->value = 50;
    // Has to exist before Apply, which is the call expected to log the absent key.
    platform::LogCapture log;
    e->Apply(run);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "gain_stat_heal:不存在"));
    run.UpdateEffectValue("stat_heal", 2);
    // The error does not stop the change: the gain of 50 is stored, so 2 * 1.5 = 3.
    EXPECT_FLOAT_EQ(run.GetStat("stat_heal"), 3.0f);
}

TEST_F(EffectKindCase, StartingItemAddsItsCardValueTimesAndTakesAllBack) {
    auto e = std::make_shared<StartingItemEffect>();
    e->Key = "starting_item";
    e->value = 2;
    e->Item = std::make_shared<PropCard>();
    e->Item->ItemName = "Txt_Prop_Tea";
    e->Apply(run);
    CardList& list = *run.GetEffects().GetCards("starting_item");
    ASSERT_EQ(list.size(), 2u);
    // Compares pointers: the list shares the effect's card and does not hold a copy.
    EXPECT_EQ(list[0], e->Item);
    EXPECT_EQ(e->GetArgs(&run, nullptr, -1, 0), (std::vector<std::string>{"2", "Txt_Prop_Tea"}));
    e->UnApply(run);
    EXPECT_TRUE(list.empty());
}

TEST_F(EffectKindCase, StatEffectCountTexts) {
    auto additional = std::make_shared<StatEffect>();
    additional->EffectKey = "additional_weapon_effects";
    additional->Key = "stat_armor";
    additional->value = 3;
    EXPECT_EQ(additional->GetArgs(&run, nullptr, -1, 0), (std::vector<std::string>{"3", "stat_armor", "-0%"}));

    auto unique = std::make_shared<StatEffect>();
    unique->EffectKey = "unique_weapon_effects";
    unique->Key = "stat_luck";
    unique->value = 5;
    // Two records of 5 for the same stat make 10 in the text. They stay as they are when value
    // turns to -5 below, and the text still becomes -10%, so the sign follows the effect's value.
    run.UniqueEffects = {{"stat_luck", 5}, {"stat_luck", 5}};
    EXPECT_EQ(unique->GetArgs(&run, nullptr, -1, 0)[2], "+10%");
    unique->value = -5;
    EXPECT_EQ(unique->GetArgs(&run, nullptr, -1, 0)[2], "-10%");
}

TEST_F(EffectKindCase, StatLinkDescriptionLiftsAnEmptyMaxHealthToTen) {
    auto link = std::make_shared<GainStatForEveryStatEffect>();
    link->Key = "stat_armor";
    link->value = 1;
    link->NumberStatScaled = 5;
    link->StatScaled = "stat_max_hp";
    run.UpdateEffectValue("stat_max_hp", 0);
    link->Apply(run);
    // The last argument is the current bonus: the maximum of 0 counts as 10, and 10 / 5 * 1 = 2.
    EXPECT_EQ(link->GetArgs(&run, nullptr, -1, 0),
              (std::vector<std::string>{"1", "stat_armor", "5", "stat_max_hp", "2"}));
    run.mLinkedStats->Reset();
    // The link is still applied, yet the linked stat itself reads 0, so the lift to ten must stay
    // within the text.
    EXPECT_EQ(run.mLinkedStats->GetStat("stat_armor"), 0);
}

TEST_F(EffectKindCase, HealingHealsThePlayerOfTheRunItWasAppliedTo) {
    std::vector<int> localHeals;
    std::vector<std::pair<RunData*, int>> otherHeals;
    auto sub = EventHelper::onHealingEffect.Subscribe(
        decltype(EventHelper::onHealingEffect)::Handler::Unowned([&](int amount, bool) { localHeals.push_back(amount); }));
    RunHooks::Get().HealOtherPlayer = [&](RunData& r, int amount) { otherHeals.emplace_back(&r, amount); };

    RunData bot;
    bot.Reset(false);
    bot.UpdateEffectValue("consumable_heal", 7);
    // Zero on purpose, to reach the lower bound: the local player is still healed by 1.
    run.UpdateEffectValue("consumable_heal", 0);
    auto heal = std::make_shared<HealingEffect>();
    heal->Apply(bot);
    heal->Apply(run);
    EXPECT_EQ(localHeals, (std::vector<int>{1}));
    ASSERT_EQ(otherHeals.size(), 1u);
    EXPECT_EQ(otherHeals[0].first, &bot);
    EXPECT_EQ(otherHeals[0].second, 7);
    // Each run remembers its own amount; the shared asset keeps its authored value.
    EXPECT_EQ(heal->GetValue(&bot, nullptr, -1, 0), 7);
    // The remembered amount is the 0 that was read from the run, not the 1 that was healed.
    EXPECT_EQ(heal->GetValue(&run, nullptr, -1, 0), 0);
    EXPECT_EQ(heal->value, 0);
}

TEST_F(EffectKindCase, CappedStatCountsArePerRun) {
    RunData bot;
    bot.Reset(false);
    auto capped = std::make_shared<StatWithMaxEffect>();
    capped->CustomKey = "consumable_stats_while_max";
    capped->MaxValue = 5;
    capped->Apply(run);
    capped->Apply(bot);
    capped->SetCurValue(run, 3);
    capped->SetCurValue(bot, 1);
    EXPECT_EQ(capped->GetCurValue(run), 3);
    EXPECT_EQ(capped->GetCurValue(bot), 1);
    run.ResetCache();
    // ResetCache clears the count of this run only, although both runs share the effect object.
    EXPECT_EQ(capped->GetCurValue(run), 0);
    EXPECT_EQ(capped->GetCurValue(bot), 1);
}

TEST_F(EffectKindCase, SmallKindDescriptions) {
    auto& hooks = RunHooks::Get();
    hooks.ScalingStatsText = [](std::string_view key, float scale) { return std::string(key) + "@" + std::to_string(scale); };

    ChanceStatDamageEffect chance;
    chance.value = 50;
    // Without a Key there is no stat to scale by, so the plain 50 is shown and the scaling text is
    // empty. The 3 is the default Chance.
    EXPECT_EQ(chance.GetArgs(&run, nullptr, -1, 0), (std::vector<std::string>{"3", "50", ""}));
    chance.Key = "stat_luck";
    run.UpdateEffectValue("stat_luck", 30);
    run.UpdateEffectValue("stat_percent_damage", 100);
    // 30 × 50 % = 15, doubled by the percent damage.
    EXPECT_EQ(chance.GetArgs(&run, nullptr, -1, 0)[1], "30");

    ConvertStatEffect convert;
    convert.PctConverted = 12.5f;
    convert.Key = "stat_luck";
    convert.value = -10;
    convert.ToValue = -2;
    // Negative amounts lose their sign, and the percentage keeps its fraction. A null run is
    // accepted because these arguments need nothing from it.
    EXPECT_EQ(convert.GetArgs(nullptr, nullptr, -1, 0),
              (std::vector<std::string>{"12.5", "stat_luck", "stat_max_hp", "10", "2"}));

    PacifistEffect pacifist;
    pacifist.value = 25;
    EXPECT_EQ(pacifist.GetArgs(nullptr, nullptr, -1, 0), (std::vector<std::string>{"0.25"}));

    TierEffect tier;
    tier.value = 3;
    EXPECT_EQ(tier.GetArgs(nullptr, nullptr, -1, 0), (std::vector<std::string>{"Ⅲ"}));
    tier.value = 1;
    // Tier 1 has no numeral and gives an empty text.
    EXPECT_EQ(tier.GetArgs(nullptr, nullptr, -1, 0), (std::vector<std::string>{""}));
}

TEST_F(EffectKindCase, MixDescriptionNamesOneOfTheCharacters) {
    auto first = std::make_shared<CharacterCard>();
    first->ItemName = "Txt_Role_A";
    auto second = std::make_shared<CharacterCard>();
    second->ItemName = "Txt_Role_B";
    run.CurrentCharacter = first;
    run.CurrentOtherCharacter = second;
    MixEffect mix;
    // With value left at its default the current character is named; 1 selects the other one.
    EXPECT_EQ(mix.GetArgs(&run, nullptr, -1, 0), (std::vector<std::string>{"Txt_Role_A"}));
    mix.value = 1;
    EXPECT_EQ(mix.GetArgs(&run, nullptr, -1, 0), (std::vector<std::string>{"Txt_Role_B"}));
}

} // namespace
} // namespace bagfire
