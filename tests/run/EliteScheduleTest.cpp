/*
 * Checks the elite and horde schedule that InitElitesSpawn draws up, then the endless, armour and
 * regeneration formulas, life steal and exploding items. Chance comes from a ScriptedRandom queue,
 * so each expectation depends on the order in which the code draws. Difficulty and GameWave are
 * static on RunData and have to be set before the calls that read them.
 */
#include <gtest/gtest.h>

#include "data/content/WeaponStats.h"
#include "framework/events/EventHelper.h"
#include "RunRulesFixture.h"
#include "run/effects/NullEffect.h"

namespace bagfire {
namespace {

using test::ScriptedRandom;
using Type = ElitesSpawn::EliteType;

class EliteSchedule : public test::RunRulesFixture {
protected:
    void SetUp() override {
        RunRulesFixture::SetUp();
        // Picks count from 0 in this order, so a scripted pick of 2 yields card 503.
        for (int n : {501, 502, 503}) AddElite(n);
        run.Reset(false);
    }
    void Difficulty(int level) { RunData::Difficulty = AddDifficultyCard(level); }
};

TEST_F(EliteSchedule, LowDifficultiesGetNoneOrOneEvent) {
    Difficulty(1);
    auto& rnd = ScriptedRandom::Install();
    run.InitElitesSpawn(10, 0.4f);
    EXPECT_TRUE(run.ElitesSpawn.empty());
    // At this level no number is drawn at all, so nothing has to be queued for it.
    EXPECT_EQ(rnd.Taken(), 0);

    Difficulty(3);
    rnd.I(1).V(0.3f);  // wave 11, a horde (0.3 is not above 0.4)
    run.InitElitesSpawn(10, 0.4f);
    ASSERT_EQ(run.ElitesSpawn.size(), 1u);
    EXPECT_EQ(run.ElitesSpawn[0].Wave, 11);
    EXPECT_EQ(run.ElitesSpawn[0].Type, Type::HORDE);
    EXPECT_EQ(rnd.Left(), 0u);
}

TEST_F(EliteSchedule, HighDifficultyGetsThreeEventsTheLastAnElite) {
    Difficulty(4);
    auto& rnd = ScriptedRandom::Install();
    // First wave, then per event: its draw, its wave (events 2 and 3), its elite pick.
    rnd.I(0).V(0.9f).I(2);
    // The wave draw of 1 puts this event at wave 14, four after the first. A horde takes no elite
    // pick, so none is queued.
    rnd.V(0.1f).I(1);
    // A draw of 0.0 would normally mean a horde, as 0.1 did above, but the last event becomes an
    // elite regardless.
    rnd.V(0.0f).I(0).I(0);
    run.InitElitesSpawn(10, 0.4f);
    ASSERT_EQ(run.ElitesSpawn.size(), 3u);
    EXPECT_EQ(run.ElitesSpawn[0].Wave, 10);
    EXPECT_EQ(run.ElitesSpawn[0].Type, Type::ELITE);
    EXPECT_EQ(run.ElitesSpawn[0].CardNumber, 503);
    EXPECT_NE(run.ElitesSpawn[0].UnitStats, nullptr);
    EXPECT_EQ(run.ElitesSpawn[1].Wave, 14);
    EXPECT_EQ(run.ElitesSpawn[1].Type, Type::HORDE);
    EXPECT_EQ(run.ElitesSpawn[1].UnitStats, nullptr);
    EXPECT_EQ(run.ElitesSpawn[2].Wave, 16);
    EXPECT_EQ(run.ElitesSpawn[2].Type, Type::ELITE);
    EXPECT_EQ(run.ElitesSpawn[2].CardNumber, 501);
    EXPECT_EQ(rnd.Left(), 0u);

    // The argument is added to GameWave: 14 + 0 and 14 + 2 are scheduled, 14 + 1 is not. Wave 14
    // is a horde, so hordes count as well.
    RunData::GameWave = 14;
    EXPECT_TRUE(run.IsEliteWave(0));
    EXPECT_TRUE(run.IsEliteWave(2));
    EXPECT_FALSE(run.IsEliteWave(1));
    RunData::GameWave = 15;
    EXPECT_FALSE(run.IsEliteWave(0));
}

TEST_F(EliteSchedule, EndlessRoundAndTheNoHordeCharacter) {
    Difficulty(5);
    // This character brings the horde chance down from the 0.4 passed in to 0, which is why 0.01
    // already gives an elite.
    run.AddCharacter(AddCharacterCard(1036));
    auto& rnd = ScriptedRandom::Install();
    rnd.I(0).V(0.0f);       // exactly 0: a horde even at chance 0
    rnd.V(0.01f).I(1).I(0); // above 0: an elite
    rnd.V(0.5f).I(1).I(0);
    run.InitElitesSpawn(29, 0.4f);
    ASSERT_EQ(run.ElitesSpawn.size(), 3u);
    EXPECT_EQ(run.ElitesSpawn[0].Wave, 29);
    EXPECT_EQ(run.ElitesSpawn[0].Type, Type::HORDE);
    EXPECT_EQ(run.ElitesSpawn[1].Wave, 33);
    EXPECT_EQ(run.ElitesSpawn[1].Type, Type::ELITE);
    EXPECT_EQ(run.ElitesSpawn[2].Wave, 36);
    EXPECT_EQ(run.ElitesSpawn[2].Type, Type::ELITE);
    // Both picks were 0, yet the cards differ: an elite already scheduled is not offered again.
    EXPECT_NE(run.ElitesSpawn[1].CardNumber, run.ElitesSpawn[2].CardNumber);
}

TEST_F(EliteSchedule, TooFewElitesInTheContentGiveAHorde) {
    // The first event uses up the only elite, so the other two turn into hordes despite draws of
    // 0.9, the last event included.
    items->Elites.resize(1);
    Difficulty(4);
    auto& rnd = ScriptedRandom::Install();
    rnd.I(0).V(0.9f).I(0).V(0.9f).I(0).V(0.9f).I(0);
    run.InitElitesSpawn(10, 0.4f);
    ASSERT_EQ(run.ElitesSpawn.size(), 3u);
    EXPECT_EQ(run.ElitesSpawn[0].Type, Type::ELITE);
    EXPECT_EQ(run.ElitesSpawn[1].Type, Type::HORDE);
    EXPECT_EQ(run.ElitesSpawn[2].Type, Type::HORDE);
}

TEST(RunFormulas, EndlessArmourAndRegeneration) {
    struct {
        int wave;
        float factor;
    } endless[] = {{0, 0}, {20, 0}, {21, 0.02f}, {40, 4.2f}, {80, 36.6f}, {100, 194.4f}};
    for (const auto& c : endless) EXPECT_NEAR(RunData::GetEndLessFactor(c.wave), c.factor, 1e-3) << c.wave;
    RunData::GameWave = 39;
    // An argument of -1 stands for the wave after the current one, here 39 + 1 = 40.
    EXPECT_EQ(RunData::GetEndLessFactor(-1), RunData::GetEndLessFactor(40));

    EXPECT_FLOAT_EQ(RunData::GetArmorCoef(15), 0.5f);
    EXPECT_FLOAT_EQ(RunData::GetArmorCoef(-15), 1.5f);
    EXPECT_FLOAT_EQ(RunData::GetArmorCoef(0), 1.0f);
    EXPECT_FLOAT_EQ(RunData::GetHpRegenerationTime(0), 99.0f);
    EXPECT_FLOAT_EQ(RunData::GetHpRegenerationTime(1), 5.0f);
    EXPECT_FLOAT_EQ(RunData::GetHpRegenerationTime(10), 1.0f);
}

TEST_F(EliteSchedule, LifeStealRollsOncePerHit) {
    std::vector<int> steals;
    // Declared after steals, so it is destroyed before the vector its handler writes to.
    auto sub = EventHelper::onLifeSteal.Subscribe(
        decltype(EventHelper::onLifeSteal)::Handler::Unowned([&](int amount) { steals.push_back(amount); }));
    WeaponStats stats;
    stats.lifeSteal = 0.3f;
    auto& rnd = ScriptedRandom::Install();
    // With a chance of 0.3, a roll of 0.29 steals and 0.3 does not, so the two hits raise one
    // event of amount 1.
    rnd.V(0.29f).V(0.3f);
    run.ManageLifeSteal(stats);
    run.ManageLifeSteal(stats);
    EXPECT_EQ(steals, std::vector<int>{1});

    RunData bot;
    int botSteals = 0;
    // Counts only calls made for this very run. Its steal goes to the hook, and the event's list
    // stays at one entry.
    RunHooks::Get().OtherPlayerLifeSteal = [&](RunData& r, int n) { botSteals += (&r == &bot) * n; };
    rnd.V(0.0f);
    bot.ManageLifeSteal(stats);
    EXPECT_EQ(botSteals, 1);
    EXPECT_EQ(steals.size(), 1u);
}

TEST_F(EliteSchedule, ExplodingItemsBlowOnceWithTheSumOfTheirDamage) {
    auto& rnd = ScriptedRandom::Install();
    // With no exploding item in the list there is nothing to roll for.
    run.HandleExplosion("explode_on_consumable", {1, 2});
    EXPECT_EQ(rnd.Taken(), 0);

    std::vector<std::shared_ptr<ItemExplodingEffect>> bombs;
    for (float chance : {0.3f, 0.4f}) {
        auto e = std::make_shared<ItemExplodingEffect>();
        e->Key = "explode_on_consumable";
        e->Chance = chance;
        e->WeaponStats = std::make_shared<WeaponStats>();
        e->Apply(run);
        bombs.push_back(e);
    }
    RunHooks::Get().ItemExplosionDamage = [&](RunData&, const ItemExplodingEffect& e, const EffectList& effects) {
        // Damage is asked for one item at a time, each with a list of its own.
        EXPECT_EQ(effects.size(), 1u);
        return &e == bombs[0].get() ? 7 : 11;
    };
    int explosions = 0, damage = 0;
    const ItemExplodingEffect* first = nullptr;
    RunHooks::Get().Explode = [&](RunData&, const ItemExplodingEffect& e, int d, platform::Vector2) {
        ++explosions;
        damage = d;
        first = &e;
    };
    // The chances are summed, 0.3 + 0.4 = 0.7, and rolled once per call: 0.71 misses and 0.7 hits.
    rnd.V(0.71f).V(0.7f);
    run.HandleExplosion("explode_on_consumable", {1, 2});
    EXPECT_EQ(explosions, 0);
    run.HandleExplosion("explode_on_consumable", {1, 2});
    EXPECT_EQ(explosions, 1);
    // 7 + 11 from both items, dealt in a single explosion that is reported with the first item.
    EXPECT_EQ(damage, 18);
    EXPECT_EQ(first, bombs[0].get());
}

} // namespace
} // namespace bagfire
