/*
 * Checks how experience turns into levels, healing and pick requests, and how currencies change
 * and announce. The fixture's run is the registered local player and is reset before each test;
 * bots are separate RunData objects that must stay silent. Instead of opening a screen, the hook
 * counts requests and keeps the callback, so a test decides when the pick counts as shown. Tests
 * usually subscribe first, then call AddXP or a currency method and compare the recorded events.
 */
#include <gtest/gtest.h>

#include <vector>

#include "framework/events/EventHelper.h"
#include "RunRulesFixture.h"

namespace bagfire {
namespace {

using test::Plain;

// The event argument serves only to deduce the handler type; its value is not used. Handlers
// capture test locals by reference, so those are declared before the subscription.
template <class Event, class F>
auto Listen(Event&, F f) {
    return Event::Handler::Unowned(std::move(f));
}

class RunXp : public test::RunRulesFixture {
protected:
    void SetUp() override {
        RunRulesFixture::SetUp();
        // Runs after the base has registered the run, so this is a local player's reset and the
        // statics start fresh too.
        run.Reset(false);
        RunHooks::Get().OpenLevelUpPick = [this](std::function<void()> onShown) {
            ++pickRequests;
            // The callback is stored, not called, which leaves the pick pending until a test
            // invokes it.
            pendingShown = std::move(onShown);
        };
    }
    int pickRequests = 0;
    std::function<void()> pendingShown;
};

// The thresholds 16, 25 and 36 fit (level + 4) squared. Experience beyond a threshold is carried
// over: 30 at level 1 pays 25 and leaves 5.
TEST_F(RunXp, LevelCurveCarriesLeftoverExperience) {
    EXPECT_EQ(run.NextLevelXp(), 16);
    std::vector<std::pair<float, float>> xpEvents;
    int levelUps = 0;
    auto xpSub = EventHelper::onXPAdded.Subscribe(Listen(EventHelper::onXPAdded, [&](float xp, float next) { xpEvents.emplace_back(xp, next); }));
    auto lvSub = EventHelper::onPlayerLevelUp.Subscribe(Listen(EventHelper::onPlayerLevelUp, [&] { ++levelUps; }));

    run.AddXP(16);
    EXPECT_EQ(run.CurrentLevel, 1);
    EXPECT_FLOAT_EQ(run.CurrentXp, 0);
    EXPECT_EQ(run.NextLevelXp(), 25);
    ASSERT_EQ(xpEvents.size(), 2u);
    // A gain that levels up reports twice: first the full bar against the old threshold, then the
    // remainder against the new one.
    EXPECT_EQ(xpEvents[0], std::make_pair(16.0f, 16.0f));
    EXPECT_EQ(xpEvents[1], std::make_pair(0.0f, 25.0f));
    EXPECT_EQ(pickRequests, 1);
    EXPECT_TRUE(run.ShowSelectPropPending());

    // A level gained while the pick screen is still opening asks nothing more.
    run.AddXP(30);
    EXPECT_EQ(run.CurrentLevel, 2);
    EXPECT_FLOAT_EQ(run.CurrentXp, 5);
    EXPECT_EQ(run.NextLevelXp(), 36);
    EXPECT_EQ(pickRequests, 1);
    pendingShown();
    EXPECT_FALSE(run.ShowSelectPropPending());
    EXPECT_EQ(levelUps, 2);
    EXPECT_EQ(run.GetNextLevelXPNeeded(), 36);
    // The argument is the level to be reached, so 2 gives the 25 needed at level 1, while the
    // instance method gives the 36 for the level after.
    EXPECT_EQ(RunData::GetXPNeeded(2), 25);
}

TEST_F(RunXp, BurstOfLevelsGivesOneOpenRequestAndOneEventPerLevel) {
    int levelUps = 0;
    auto lvSub = EventHelper::onPlayerLevelUp.Subscribe(Listen(EventHelper::onPlayerLevelUp, [&] { ++levelUps; }));
    // Exactly 16 + 25, so one call crosses two thresholds with nothing left over.
    run.AddXP(41);
    EXPECT_EQ(run.CurrentLevel, 2);
    EXPECT_FLOAT_EQ(run.CurrentXp, 0);
    EXPECT_EQ(levelUps, 2);
    EXPECT_EQ(pickRequests, 1);
}

TEST_F(RunXp, GainsAndDifficultyScaleExperience) {
    auto difficulty = AddDifficultyCard(1);
    difficulty->AddExp = 0.5f;
    RunData::Difficulty = difficulty;
    run.UpdateEffectValue("xp_gain", 50);
    run.AddXP(10);
    EXPECT_EQ(run.CurrentLevel, 1);
    // The two bonuses multiply: 10 * 1.5 * 1.5 = 22.5, of which the first level takes 16 and 6.5
    // stay. Adding them would give 20.
    EXPECT_FLOAT_EQ(run.CurrentXp, 22.5f - 16);

    // Below -100 % experience drains; a level is never lost.
    run.UpdateEffectValue("xp_gain", -300);
    run.AddXP(10);
    EXPECT_FLOAT_EQ(run.CurrentXp, 6.5f - 30);
    EXPECT_EQ(run.CurrentLevel, 1);
}

TEST_F(RunXp, LevelUpHealIsAtLeastOne) {
    RunHooks::Get().LocalPlayerMaxHp = [] { return 50; };
    run.UpdateEffectValue("levelup_hp_regeneration", 1);
    std::vector<int> heals;
    auto sub = EventHelper::onHealingEffect.Subscribe(Listen(EventHelper::onHealingEffect, [&](int amount, bool) { heals.push_back(amount); }));
    run.AddXP(16);
    // One percent of 50 is 0.5, which is raised to 1.
    EXPECT_EQ(heals, std::vector<int>{1});

    run.UpdateEffectValue("levelup_hp_regeneration", 10);
    RunHooks::Get().LocalPlayerMaxHp = [] { return 95; };
    run.AddXP(25);
    // Ten percent of 95 is 9.5 and is cut to 9, so fractions above one are dropped, not rounded.
    EXPECT_EQ(heals, (std::vector<int>{1, 9}));
}

TEST_F(RunXp, CurrenciesAnnounceForTheLocalPlayerOnly) {
    std::vector<int> gold;
    std::vector<float> wood, silver;
    // Starts at -1 because 0 is the expected last value; the two must differ to show that the hook
    // was called.
    int banked = -1;
    RunHooks::Get().ShowBonusGold = [&](int v) { banked = v; };
    auto g = EventHelper::onGoldChanged.Subscribe(Listen(EventHelper::onGoldChanged, [&](int v) { gold.push_back(v); }));
    auto w = EventHelper::onWoodChanged.Subscribe(Listen(EventHelper::onWoodChanged, [&](float v) { wood.push_back(v); }));
    auto s = EventHelper::onGameGoldChanged.Subscribe(Listen(EventHelper::onGameGoldChanged, [&](float v) { silver.push_back(v); }));

    EXPECT_EQ(run.Gold, 30);
    run.AddGold(5);
    run.RemoveGold(50);
    // Gold stops at zero, and so does banked gold when 10 is taken from 7. Wood does not: 2.5 - 4
    // is reported as -1.5.
    EXPECT_EQ(run.Gold, 0);
    run.AddWood(2.5f);
    run.AddWood(-4);
    run.AddGameGold(3);
    run.AddBonusGold(7);
    run.RemoveBonusGold(10);
    EXPECT_EQ(gold, (std::vector<int>{35, 0}));
    EXPECT_EQ(wood, (std::vector<float>{2.5f, -1.5f}));
    EXPECT_EQ(silver, std::vector<float>{3});
    EXPECT_EQ(run.BonusGold, 0);
    EXPECT_EQ(banked, 0);

    // A bot's run state changes silently.
    RunData bot;
    // The fixture's run stays registered, so this one counts as a bot. Its amounts and level still
    // change; only the events and the pick request are withheld.
    bot.Reset(false);
    bot.AddGold(5);
    bot.AddWood(1);
    bot.AddGameGold(1);
    bot.AddXP(16);
    EXPECT_EQ(bot.Gold, 35);
    EXPECT_EQ(bot.CurrentLevel, 1);
    EXPECT_EQ(gold.size(), 2u);
    EXPECT_EQ(wood.size(), 2u);
    EXPECT_EQ(silver.size(), 1u);
    EXPECT_EQ(pickRequests, 0);
}

TEST_F(RunXp, HealthShopPaysWithMaximumHealth) {
    run.UpdateEffectValue("stat_max_hp", 40);
    EXPECT_EQ(run.GetCurrency(), 30);
    // A non-zero hp_shop switches both GetCurrency and RemoveCurrency from gold to maximum health.
    // Paying 15 takes 40 down to 25 and leaves the 30 gold alone.
    run.UpdateEffectValue("hp_shop", 1);
    EXPECT_EQ(run.GetCurrency(), 40);
    run.RemoveCurrency(15);
    EXPECT_EQ(run.GetInt("stat_max_hp"), 25);
    EXPECT_EQ(run.Gold, 30);
}

} // namespace
} // namespace bagfire
