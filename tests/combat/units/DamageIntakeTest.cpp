// The damage pipeline: its draw order (instant kill, dodge, critical hit), armour,
// hit protection, shield, death, life steal, the crit-kill rewards, the damage
// report, and healing.
#include "UnitFixture.h"

#include "framework/events/EventHelper.h"
#include "run/ScriptedRandom.h"
#include "platform/core/Random.h"
#include "run/effects/Effect.h"

namespace bagfire::test {
namespace {

using platform::Vector2;

class DamageIntakeTest : public UnitFixture {
protected:
    // Fills in the arguments that most cases share. The 1.0f is the effect scale passed on to the
    // report, and the last true lets the shield absorb damage. With dodgeable false and no hit
    // box, the tests script no draws.
    HitOutcome Hit(Unit* u, int value, HitBox* hit = nullptr, bool dodgeable = true) {
        return u->TakeDamage(value, hit, dodgeable, true, nullptr, 1.0f, false, true);
    }
    /// Every report a unit raises, in order.
    std::vector<TookDamageInfo>& Listen(Unit* u) {
        // Each call adds another listener, so calling it twice on one unit would record its
        // reports twice. Reports from all units land in the same vector, and a test that loops has
        // to clear it.
        u->OnTookDamage.Add(CombatCallback<const TookDamageInfo&>::Unowned(
            [this](const TookDamageInfo& info) { reports.push_back(info); }));
        return reports;
    }
    std::vector<TookDamageInfo> reports;
};

TEST_F(DamageIntakeTest, ArmourAndCriticalHitsShapeTheDamage) {
    struct Case {
        // The result is the value, times 1.5 on a critical hit, minus armour, and at least 1. So
        // 100 x 1.5 - 10 = 140, while 5 - 10 is raised to 1.
        int value, armor;
        bool crit;
        int dealt;
    } cases[] = {
        {100, 10, false, 90},  {100, 10, true, 140},  // 1.5 x the raw value, then armour
        {5, 10, false, 1},     {11, 10, false, 1},    {12, 10, false, 2},
        {0, 0, false, 1},      // armour always leaves at least 1
    };
    for (const Case& c : cases) {
        platform::Random::Reset();  // units are made with the game's own draws
        TestUnit* u = Spawned(Stats(1000, 100, 1, c.armor));
        HitBox* hit = MakeHit(c.value);
        hit->Crit_chance = 0.5f;
        hit->Crit_damage = 1.5f;
        // Installed after the unit exists, so that spawning cannot use up the scripted draws.
        // Against a chance of 0.5, a roll of 0.1 is critical and 0.9 is not.
        ScriptedRandom::Install().V(0.99f).V(c.crit ? 0.1f : 0.9f);  // dodge roll, critical roll
        HitOutcome r = Hit(u, c.value, hit);
        EXPECT_EQ(r.Dealt, c.dealt) << c.value << " on armour " << c.armor << (c.crit ? " crit" : "");
        // The health is kept in two places, and a hit must lower both.
        EXPECT_EQ(u->CurrentStats.health, 1000 - c.dealt);
        EXPECT_EQ(u->CurHp, 1000 - c.dealt);
    }
}

TEST_F(DamageIntakeTest, DodgeUsesTheRunsCapAndSkipsFlashAndCriticalRoll) {
    struct Case {
        float dodge, draw;
        // A dodge of 0.9 acts as 0.6 under the cap, so 0.59 dodges and 0.61 is hit. The 0.3 rows
        // lie below the cap and are used as they are.
        bool dodged;
    } cases[] = {{0.9f, 0.59f, true}, {0.9f, 0.61f, false}, {0.3f, 0.29f, true}, {0.3f, 0.31f, false}};
    for (const Case& c : cases) {
        platform::Random::Reset();
        TestUnit* u = Spawned(Stats(100));
        u->CurrentStats.dodge = c.dodge;  // capped by "dodge_cap" 60
        auto& script = ScriptedRandom::Install().V(c.draw);
        if (!c.dodged) script.V(0.9f);  // the critical roll comes only after a hit lands
        reports.clear();
        Listen(u);
        HitOutcome r = Hit(u, 10, MakeHit(10));
        // The outcome holds the damage after armour, then the part of it that the remaining health
        // could give, then 1 for a dodge.
        EXPECT_EQ(r, c.dodged ? (HitOutcome{0, 0, 1}) : (HitOutcome{10, 10, 0})) << c.dodge << " / " << c.draw;
        EXPECT_EQ(u->FlashTime(), c.dodged ? -1.0f : Unit::FLASHTIME);
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].is_dodge, c.dodged);
        EXPECT_EQ(reports[0].is_miss, c.dodged);
        // An empty script shows that a landed hit took its second draw, the critical roll.
        EXPECT_EQ(script.Left(), 0u);
    }
}

TEST_F(DamageIntakeTest, HitProtectionBlocksWholeHitsUntilUsedUp) {
    TestUnit* u = Spawned(Stats(100));
    u->HitProtection = 2;
    Listen(u);
    // A blocked hit returns all zeros, without the dodge mark, and is told apart by is_protected
    // in its report. Each one uses up a charge whatever its size, so the third hit lands in full.
    EXPECT_EQ(Hit(u, 10, nullptr, false), (HitOutcome{0, 0, 0}));
    EXPECT_EQ(Hit(u, 10, nullptr, false), (HitOutcome{0, 0, 0}));
    EXPECT_EQ(Hit(u, 10, nullptr, false), (HitOutcome{10, 10, 0}));
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_TRUE(reports[0].is_protected);
    EXPECT_TRUE(reports[1].is_protected);
    EXPECT_FALSE(reports[2].is_protected);
    EXPECT_EQ(u->CurrentStats.health, 90);
}

TEST_F(DamageIntakeTest, TheShieldTakesTheHitFirst) {
    struct Case {
        // For 10.7 the shield takes 10 of the 15 and health takes 5. The leftover 0.7 is dropped
        // and the shield ends at 0. What the shield absorbs still counts as dealt.
        float def;
        int value;
        float defAfter;
        int health;
        HitOutcome result;
    } cases[] = {
        {10.7f, 15, 0, 95, {15, 15, 0}},  // absorbs its whole part, 10
        {20, 15, 5, 100, {15, 15, 0}},
        {0, 15, 0, 85, {15, 15, 0}},
    };
    for (const Case& c : cases) {
        TestUnit* u = Spawned(Stats(100));
        u->CurrentStats.def = c.def;
        EXPECT_EQ(Hit(u, c.value, nullptr, false), c.result) << c.def;
        EXPECT_FLOAT_EQ(u->CurrentStats.def, c.defAfter) << c.def;
        EXPECT_EQ(u->CurrentStats.health, c.health) << c.def;
    }
    TestUnit* u = Spawned(Stats(100));
    u->CurrentStats.def = 30;
    // Called directly because Hit always turns the shield on.
    EXPECT_EQ(u->TakeDamage(15, nullptr, false, true, nullptr, 1, false, false), (HitOutcome{15, 15, 0}));
    EXPECT_FLOAT_EQ(u->CurrentStats.def, 30) << "a hit that does not use the shield leaves it";
}

TEST_F(DamageIntakeTest, AKillingHitReportsTheKillBeforeTheDeathAndPushesAlongItsDirection) {
    TestUnit* killer = Spawned(Stats(100), UnitShape::Still(), {300, 0});
    TestUnit* u = Spawned(Stats(30));
    HitBox* hit = MakeHit(50);
    hit->From = killer;
    hit->SetKnockBack({0.6f, 0.8f}, 5);
    std::vector<std::string> order;
    // Must run while the unit still counts as alive, and before the death listeners. The order
    // vector records both the sequence and the state seen at each call.
    hit->OnKilledThins.Add(CombatCallback<Unit*>::Unowned([&](Unit* dead) {
        order.push_back(dead->IsDead ? "killed after death" : "killed");
    }));
    u->AddUnitDead(CombatCallback<Unit*, Unit*>::Unowned([&](Unit* dead, Unit* by) {
        order.push_back(by == killer && dead == u ? "listener" : "listener with wrong arguments");
    }));
    ScriptedRandom::Install().V(0.99f).V(0.99f);
    // The hit is worth 50 but only 30 health was left, so the second number is capped at 30.
    EXPECT_EQ(Hit(u, 50, hit), (HitOutcome{50, 30, 0}));
    EXPECT_TRUE(u->IsDead);
    EXPECT_EQ(order, (std::vector<std::string>{"killed", "listener"}));
    // Die keeps the vertical part of dir x max(amount, 15).
    EXPECT_NEAR(u->KnockbackVector().x, 0, 1e-6);
    // The hit's amount of 5 is raised to 15, giving 0.8 x 15 = 12 upward. The sideways 0.6 is
    // dropped.
    EXPECT_NEAR(u->KnockbackVector().y, 0.8f * 15, 1e-4);

    reports.clear();
    Listen(u);
    EXPECT_EQ(Hit(u, 50, hit), (HitOutcome{})) << "a dead unit takes nothing";
    EXPECT_TRUE(reports.empty()) << "and reports nothing";
}

TEST_F(DamageIntakeTest, AHitFromStraightLeftOrRightPushesNotAtAll) {
    TestUnit* u = Spawned(Stats(100));
    HitBox* hit = MakeHit(5);
    // A purely horizontal push has no vertical part, so nothing is left even at 40. The unit
    // survives this hit, so the rule is not limited to deaths.
    hit->SetKnockBack({1, 0}, 40);
    ScriptedRandom::Install().V(0.99f).V(0.99f);
    Hit(u, 5, hit);
    EXPECT_EQ(u->KnockbackVector(), Vector2{});
}

TEST_F(DamageIntakeTest, EnemyDrawsComeInOrderInstantKillDodgeCriticalInstantKill) {
    // An effect value of 10 means a chance of 10 %, so a draw of 0.05 triggers the instant kill
    // and 0.5 does not.
    run.GetEffects().Set("enemy_seckill", 10);
    struct Case {
        const char* what;
        std::vector<float> draws;
        HitOutcome result;
    } cases[] = {
        {"nothing", {0.5f, 0.9f, 0.9f}, {20, 20, 0}},
        {"instant kill before armour", {0.05f, 0.9f, 0.9f}, {120, 100, 0}},  // 22 + 100 - armour 2
        {"dodged: no critical roll", {0.5f, 0.1f}, {0, 0, 1}},
        {"critical, then its own instant-kill roll", {0.5f, 0.9f, 0.1f, 0.05f}, {142, 100, 0}},  // 44 + 100 - 2
    };
    for (const Case& c : cases) {
        platform::Random::Reset();
        // The draws in each row belong to the hit alone, so the unit is spawned on the normal
        // generator before the script goes in.
        auto* u = Spawned<TestMonster>(Stats(100, 100, 1, 2));
        u->CurrentStats.dodge = 0.5f;
        HitBox* hit = MakeHit(22);
        hit->Crit_chance = 0.5f;
        hit->Crit_damage = 2;
        auto& script = ScriptedRandom::Install();
        for (float d : c.draws) script.V(d);
        EXPECT_EQ(Hit(u, 22, hit), c.result) << c.what;
        EXPECT_EQ(script.Left(), 0u) << c.what;
    }
}

TEST_F(DamageIntakeTest, BossesAreSparedInstantKillsAndTakeTheWeaponsCriticalBonus) {
    // At 100 % an ordinary enemy would be killed outright, so a boss losing just 100 or 200 of its
    // 1000 health shows that it is exempt.
    run.GetEffects().Set("enemy_seckill", 100);
    auto* player = Spawned<TestPlayer>(Stats(100), UnitShape::Still(), {400, 0});
    FakeWeapon* weapon = GiveWeapon(player);
    AddLevelUpEffect("effect_increased_damage_pct_boss", 50);
    struct Case {
        bool crit;
        // The bonus of 50 adds 0.5 to the critical multiplier: 100 x (1.5 + 0.5) = 200. It does
        // not multiply the damage separately, which would give 225.
        int dealt;
    } cases[] = {{true, 200}, {false, 100}};  // x (1.5 + 0.5) on a crit; a normal hit unchanged
    for (const Case& c : cases) {
        platform::Random::Reset();
        auto* boss = Make<TestMonster>();
        // Set between Make and Spawn so that the unit is already a boss when it is spawned.
        boss->kind = EntityType::BOSS;
        Spawn(boss, Stats(1000));
        HitBox* hit = MakeHit(100);
        hit->Crit_chance = 0.5f;
        hit->Crit_damage = 1.5f;
        hit->SetFrom(player, false, weapon);
        ScriptedRandom::Install().V(0.99f).V(c.crit ? 0.1f : 0.9f);
        EXPECT_EQ(Hit(boss, 100, hit).Dealt, c.dealt) << (c.crit ? "crit" : "normal");
    }
}

TEST_F(DamageIntakeTest, LifeStealIsTheSquareOfTheEffectsValueOverAHundredOnEveryHit) {
    struct Case {
        // 10 x 10 / 100 = 1 and 30 x 30 / 100 = 9.
        int value, stolen;
    } cases[] = {{10, 1}, {30, 9}};
    for (const Case& c : cases) {
        std::vector<int> stolen;
        auto sub = EventHelper::onLifeSteal.Subscribe(Callback<int>::Unowned([&](int v) { stolen.push_back(v); }));
        FakeWeapon* weapon = GiveWeapon(nullptr);
        AddWeaponEffect(weapon, "effect_lifesteal_as_damage_percent", c.value);
        TestUnit* u = Spawned(Stats(1000));
        HitBox* hit = MakeHit(100);
        hit->SetFrom(nullptr, false, weapon);
        Hit(u, 100, hit, false);
        // A hit of 3 steals as much as the hit of 100 before it, so the amount does not depend on
        // the damage.
        Hit(u, 3, hit, false);
        EXPECT_EQ(stolen, (std::vector<int>{c.stolen, c.stolen})) << c.value;
        Hit(u, 10, MakeHit(10), false);
        EXPECT_EQ(stolen.size(), 2u) << "a hit without the weapon steals nothing";
    }
}

TEST_F(DamageIntakeTest, ACriticalKillRollsTheRunsAndTheHitsGoldAndTheHeal) {
    auto entry = std::make_shared<Effect>();
    entry->value = 100;
    run.GetEffects().Set("gold_on_crit_kill", EffectList{entry});
    run.GetEffects().Set("heal_on_crit_kill", 50);
    std::vector<int> heals;
    auto sub = EventHelper::onHealingEffect.Subscribe(
        Callback<int, bool>::Unowned([&](int v, bool) { heals.push_back(v); }));
    TestUnit* u = Spawned(Stats(10));
    HitBox* hit = MakeHit(50);
    // A chance of 1 makes the roll of 0.5 critical, and 50 x 2 far exceeds the 10 health, so this
    // one hit is both critical and a kill.
    hit->Crit_chance = 1;
    hit->Crit_damage = 2;
    auto own = std::make_shared<Effect>();
    own->Key = "gold_on_crit_kill";
    own->value = 30;
    hit->Effects.push_back(own);
    Listen(u);
    const int goldBefore = run.Gold;
    // Dodge, critical, the run's entry (at most 100 %), the hit's entry (0.3 > 30 %), the heal (0.5 = 50 %).
    ScriptedRandom::Install().V(0.99f).V(0.5f).V(1.0f).V(0.31f).V(0.5f);
    Hit(u, 50, hit);
    EXPECT_EQ(run.Gold - goldBefore, 1);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].hitType, HitType::GOLD_ON_CRIT_KILL);
    EXPECT_TRUE(reports[0].is_crit);
    EXPECT_EQ(heals, (std::vector<int>{1}));
}

TEST_F(DamageIntakeTest, TheReportCarriesTheHitAndGoesToTheSharedHandlersFirst) {
    std::vector<std::string> order;
    CombatHooks::Get().TookDamageHandlers.Add(
        CombatCallback<const TookDamageInfo&>::Unowned([&](const TookDamageInfo&) { order.push_back("shared"); }));
    TestUnit* u = Spawned(Stats(100));
    // Added before Listen, and the shared handler is still expected first: the order comes from
    // the pipeline and not from when a unit's listeners were added.
    u->OnTookDamage.Add(
        CombatCallback<const TookDamageInfo&>::Unowned([&](const TookDamageInfo&) { order.push_back("own"); }));
    Listen(u);
    HitBox* hit = MakeHit(12);
    hit->SetKnockBack({0, -1}, 3);
    ScriptedRandom::Install().V(0.99f).V(0.99f);
    // Called directly to pass an effect scale of 0.7, which must reach the report unchanged.
    u->TakeDamage(12, hit, true, true, nullptr, 0.7f, false, true);
    EXPECT_EQ(order, (std::vector<std::string>{"shared", "own"}));
    ASSERT_EQ(reports.size(), 1u);
    const TookDamageInfo& r = reports[0];
    EXPECT_EQ(r.unit, u);
    EXPECT_EQ(r.hitBox, hit);
    EXPECT_EQ(r.value, 12);
    EXPECT_EQ(r.knockback_direction, (platform::Vector3{0, -1, 0}));
    EXPECT_FLOAT_EQ(r.knockback_amount, 3);
    EXPECT_FLOAT_EQ(r.effect_scale, 0.7f);
    EXPECT_FALSE(r.is_crit || r.is_dodge || r.is_protected);
    // Drops the script so that the second hit draws from the normal generator.
    platform::Random::Reset();

    std::vector<float> health;
    u->OnHealthUpdate.Add(CombatCallback<float, float, bool>::Unowned([&](float cur, float max, bool force) {
        health.insert(health.end(), {cur, max, force ? 1.0f : 0.0f});
    }));
    Hit(u, 8, nullptr, false);
    // The health listener was added after the first hit, so it sees one update: 100 - 12 - 8 = 80
    // of 100, not forced.
    EXPECT_EQ(health, (std::vector<float>{80, 100, 0}));
}

TEST_F(DamageIntakeTest, HealReturnsWhatItRestored) {
    struct Case {
        int health, heal;
        // The return value is capped by the missing health: at 90 of 100, a heal of 50 restores
        // 10. At full health it restores 0.
        int restored, after;
    } cases[] = {{90, 50, 10, 100}, {40, 25, 25, 65}, {100, 5, 0, 100}};
    for (const Case& c : cases) {
        TestUnit* u = Spawned(Stats(100));
        u->CurrentStats.health = c.health;
        EXPECT_EQ(u->Heal(c.heal, false), c.restored) << c.health << " + " << c.heal;
        EXPECT_EQ(u->CurrentStats.health, c.after);
    }
    TestUnit* dead = Spawned(Stats(100));
    // Half health leaves room to heal, so the 0 below comes from the unit being dead and not from
    // it being full. Calling Die directly leaves the health at 50.
    dead->CurrentStats.health = 50;
    dead->Die(nullptr, {}, false);
    EXPECT_EQ(dead->Heal(20, false), 0);
    EXPECT_EQ(dead->CurrentStats.health, 50);
}

} // namespace
} // namespace bagfire::test
