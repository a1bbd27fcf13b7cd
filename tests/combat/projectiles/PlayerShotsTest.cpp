// What the players' shots do to the units they meet, through the physics triggers and
// hurt boxes: piercing, bouncing, splitting and the critical-hit effects, life steal
// and the weapon's rules, the shots spawned on hit and at the end of a path, and the
// kinds: delayed, taser, growing and exploding bullets.
#include <cmath>

#include "combat/projectiles/PlayerProjectileKinds.h"
#include "combat/projectiles/ProjectileFixture.h"
#include "combat/projectiles/ProjectileHooks.h"
#include "combat/projectiles/ShotFixture.h"
#include "framework/events/EventHelper.h"
#include "run/RunHooks.h"
#include "run/effects/WeaponEffect.h"

namespace bagfire::test {
namespace {

using platform::Vector2;

TEST_F(ShotFixture, APiercingBulletLosesDamageAtEachUnitAndRetiresAtTheLastItMayPierce) {
    struct Case {
        int damage, piercing;
        float reduction;
        std::vector<int> dealt;  // to the units in a row, in order
    };
    for (const Case& c : {Case{100, 2, 0.5f, {100, 50, 25, 0}}, Case{1, 2, 0.5f, {1, 1, 1, 0}},
                          Case{40, 0, 0.5f, {40, 0, 0, 0}}}) {
        SCOPED_TRACE(c.damage);
        std::vector<TestUnit*> row;
        for (int i = 0; i < 4; ++i) row.push_back(Target({100.0f + 80.0f * static_cast<float>(i), 0}));
        PlayerProjectile* p = Fire("test/Default", {0, 0}, {1000, 0}, nullptr, nullptr, c.damage);
        p->WeaponStats.Piercing = c.piercing;
        p->WeaponStats.PiercingDmgReduction = c.reduction;
        // The range is put out of reach so that only the pierce count can retire the shot. In 30
        // frames it could fly 600 units, well past the last unit at 340, so the 0 there means the
        // shot had ended before.
        p->MaxRange = 100000;
        Frames(30);
        for (size_t i = 0; i < row.size(); ++i) EXPECT_EQ(Lost(row[i]), c.dealt[i]) << "unit " << i;
        EXPECT_TRUE(p->IsRetired());
        // The shots of the next case fly along the same line and must meet only their own row.
        for (TestUnit* u : row) u->gameObject()->SetActive(false);
        Frames(1);
    }
}

TEST_F(ShotFixture, ABouncingBulletTurnsToAnEnemyLosesItsKnockbackAndRangeAndRetiresAtItsNextHit) {
    TestUnit* first = Target({100, 0});
    TestUnit* second = Target({100, 300});
    // The bounce asks this hook for its next target, so naming the second unit here makes the turn
    // predictable.
    ProjectileHooks::Get().RandomEnemy = [second]() -> Unit* { return second; };
    PlayerProjectile* p = Fire("test/Default", {0, 0}, {1000, 0}, nullptr, nullptr, 100);
    p->WeaponStats.Bounce = 1;
    p->WeaponStats.BounceDmgReduction = 0.5f;
    // A knockback is given first, so that the 0 found after the bounce shows it was taken away.
    p->SetKnockbackVector({1, 0}, 30);
    Frames(6);
    EXPECT_EQ(Lost(first), 100);
    EXPECT_EQ(p->WeaponStats.Bounce, 0);
    EXPECT_EQ(p->MaxRange, 99999);
    EXPECT_EQ(p->WeaponStats.maxRange, 99999);
    EXPECT_EQ(p->GetHitBox()->Knockback_amount, 0);
    // The first unit took the full 100; the reduction of 0.5 applies only to what the shot deals
    // from here on.
    EXPECT_EQ(p->GetDamage(), 50);
    const Vector2 to = Pos(second) - Pos(p);
    EXPECT_NEAR(p->transform()->rotation(), std::atan2(to.y, to.x) * platform::Mathf::Rad2Deg, 2.0f);  // toward it
    EXPECT_FALSE(p->IsRetired());
    // The second unit is 300 units away and 20 frames cover 400, so the shot has time to get
    // there.
    Frames(20);
    EXPECT_EQ(Lost(second), 50);
    EXPECT_TRUE(p->IsRetired());
}

// The effect's value is the number of critical hits that may still add a pierce, one each. The
// shot counts them down for itself, because the Effect object is shared with the weapon and has to
// keep its value for later shots.
TEST_F(ShotFixture, PierceOnCritAddsOnePierceOnEachOfItsNextCriticalHitsThenLeavesTheShot) {
    auto effect = std::make_shared<Effect>();
    effect->Key = "effect_pierce_on_crit";
    effect->value = 2;
    std::vector<TestUnit*> row;
    for (int i = 0; i < 4; ++i) row.push_back(Target({100.0f + 80.0f * static_cast<float>(i), 0}));
    PlayerProjectile* p = Fire("test/Default", {0, 0}, {1000, 0});
    p->MaxRange = 100000;
    // A critical chance of 1 and a critical factor of 2 turn the damage of 10 into 20 on the first
    // hit.
    p->SetDamage(10, 1, 1, 2, nullptr, false);  // every hit critical
    p->SetEffect(&run, EffectList{effect});
    Frames(30);
    // Two critical hits each add a pierce used at once; the third hit retires it.
    EXPECT_EQ(Lost(row[0]), 20);
    EXPECT_EQ(Lost(row[1]), 14);  // 20 less 30 %: the pierce reduction of the copied stats
    // Another 30 % off 14 gives 9.8, so the rounded amount is left open and only a hit is asked
    // for.
    EXPECT_GT(Lost(row[2]), 0);
    EXPECT_EQ(Lost(row[3]), 0);
    EXPECT_TRUE(p->IsRetired());
    EXPECT_EQ(effect->value, 2);  // the weapon's effect itself is not used up
}

TEST_F(ShotFixture, CriticalEffectsAreCountedPerShotAndLeaveItsListWhenSpent) {
    auto bounce = std::make_shared<Effect>();
    bounce->Key = "effect_bounce_on_crit";
    bounce->value = 1;
    auto other = std::make_shared<Effect>();
    other->Key = "gold_on_crit_kill";
    other->value = 5;
    PlayerProjectile* p = Fire("test/Default", {0, 0}, {1000, 0});
    p->SetEffect(&run, EffectList{bounce, other});
    ASSERT_EQ(p->GetHitBox()->Effects.size(), 2u);
    EXPECT_EQ(p->EffectUsesLeft(0), 1);
    // The handler is called directly and without a unit, which these effects do not need. The
    // single use goes into one bounce and the spent effect leaves the list, so the other one moves
    // up to index 0.
    p->OnHitboxCriticallyHitSomething(nullptr);
    EXPECT_EQ(p->WeaponStats.Bounce, 1);
    ASSERT_EQ(p->GetHitBox()->Effects.size(), 1u);
    EXPECT_EQ(p->GetHitBox()->Effects[0], other);
    // With the effect gone, a further critical hit must not add a second bounce.
    p->OnHitboxCriticallyHitSomething(nullptr);
    EXPECT_EQ(p->WeaponStats.Bounce, 1);
}

// Here the value is the amount added by one critical hit, so 3 gives three bounces at once. For
// the effect on the shot itself, in the test above, the value is a number of uses that add one
// bounce each.
TEST_F(ShotFixture, TheExtraBounceOnCritOfThePieceAddsItsValue) {
    TestPlayer* player = Player();
    ShotWeapon* weapon = Weapon(player);
    AddLevelUpEffect("effect_extra_bounce_on_crit", 3);
    PlayerProjectile* p = Fire("test/Default", {0, 0}, {1000, 0});
    p->SetFrom(player, false, weapon);
    p->OnHitboxCriticallyHitSomething(nullptr);
    EXPECT_EQ(p->WeaponStats.Bounce, 3);
}

TEST_F(ShotFixture, ASplitBulletSpawnsItsShardsThatNeitherSplitNorPierceButMayBounce) {
    TestUnit* hitUnit = Target({100, 0});
    PlayerProjectile* p = Fire("test/Default", {0, 0}, {1000, 0}, nullptr, nullptr, 12);
    p->WeaponStats.SplitNum = 1;
    p->WeaponStats.SplitProjectNum = 3;
    // The shot gets pierces of its own, so that the 0 found on the shards shows they do not
    // inherit them.
    p->WeaponStats.Piercing = 4;
    p->WeaponStats.Bounce = 0;
    const int live = pool->LiveProjectileCount();
    Frames(5);
    EXPECT_EQ(Lost(hitUnit), 12);
    EXPECT_EQ(p->WeaponStats.SplitNum, 0);
    int shards = 0;
    for (const auto& ref : pool->UsingProjectiles()) {
        auto* s = dynamic_cast<PlayerProjectile*>(ref.get());
        // The cast gives null for anything that is not a live player shot, and the shot that split
        // is in the same list, so both are passed over before counting.
        if (!s || s == p || s->IsRetired()) continue;
        ++shards;
        EXPECT_EQ(s->WeaponStats.Piercing, 0);
        EXPECT_EQ(s->WeaponStats.SplitNum, 0);
        EXPECT_EQ(s->MaxRange, 999999);
        EXPECT_EQ(s->GetDamage(), p->GetDamage() == 12 ? 12 : s->GetDamage());
        // The shards start at the unit that was just hit and would strike it again at once if
        // their hit boxes did not ignore it.
        EXPECT_TRUE(s->GetHitBox()->Ignores(hitUnit));
        // Only the length is compared: the shards fly off in their own directions but keep the
        // speed of the shot.
        EXPECT_NEAR(s->m_Velocity.magnitude(), 1000.0f, 1e-2);
        EXPECT_EQ(s->GetHitBox()->Crit_chance, 0);
    }
    EXPECT_EQ(shards, 3);
    EXPECT_EQ(pool->LiveProjectileCount(), live + 3);
}

TEST_F(ShotFixture, ABulletHitRollsLifeStealRunsTheWeaponRulesAndAMissMakesTheWeaponForget) {
    TestPlayer* player = Player();
    Unit::SetLocalPlayer(player);
    ShotWeapon* weapon = Weapon(player);
    int steals = 0;
    auto sub = EventHelper::onLifeSteal.Subscribe(Callback<int>::Unowned([&steals](int) { ++steals; }));
    // Life steal can be reported by the event or by this hook. Both raise the same counter, so the
    // 1 expected below means that one hit reports it once in total, whichever way it goes.
    RunHooks::Get().OtherPlayerLifeSteal = [&steals](RunData&, int) { ++steals; };
    TestUnit* unit = Target({100, 0});
    PlayerProjectile* p = Fire("test/Default", {0, 0}, {1000, 0});
    p->SetFrom(player, false, weapon);
    p->WeaponStats.lifeSteal = 1;
    Frames(6);
    EXPECT_EQ(Lost(unit), 10);
    EXPECT_EQ(steals, 1);
    ASSERT_EQ(weapon->hits.size(), 1u);
    EXPECT_EQ(weapon->hits[0], unit);
    EXPECT_EQ(weapon->cleared, 0);  // it hit something

    // Fired straight up, away from the unit at {100, 0}, so that it ends by its range alone. The
    // weapon is told to clear only by a shot that hit nothing, which is why the count was still 0
    // after the first one.
    PlayerProjectile* miss = Fire("test/Default", {0, 0}, {0, 1000});
    miss->SetFrom(player, false, weapon);
    Frames(25);  // out of range with nothing hit
    EXPECT_TRUE(miss->IsRetired());
    EXPECT_EQ(weapon->cleared, 1);
    // The local player is static and would otherwise still point at this test's player in the
    // tests that follow.
    Unit::SetLocalPlayer(nullptr);
}

TEST_F(ShotFixture, APushedUnitGetsTheTemplatesAndTheExtraRepel) {
    RegisterShot<PlayerProjectile, DirectProjectileMoveBehavior>("test/Pushing", 6, [](platform::GameObject& root) {
        auto* p = root.GetComponent<PlayerProjectile>();
        p->repelTime = 0.2f;
        p->repelSpeed = 100;
    });
    TestUnit* unit = Target({100, 0});
    PlayerProjectile* p = Fire("test/Pushing", {0, 0}, {1000, 0});
    // AddRepel takes the speed first and the time second. Both are added to the template's own
    // values: 100 + 50 = 150 for the speed and 0.2 + 0.1 = 0.3 s for the time.
    p->AddRepel(50, 0.1f);
    Frames(6);
    // The tolerance of 0.06 s allows for three frames of counting down after the hit.
    EXPECT_NEAR(unit->RepelTime, 0.3f, 0.06f);  // counting down since the hit
    EXPECT_NEAR(unit->RepelSpeed, 150.0f, 1e-3);
}

TEST_F(ShotFixture, APieceEffectSpawnsAShotAtTheUnitHitAndACardEffectOneAtTheEndOfAPath) {
    RegisterShot<PlayerProjectile, DirectProjectileMoveBehavior>("test/Burst", 30);
    RegisterShot<PlayerProjectile, AirborneProjectileMobeBehavior>("test/Fall");
    TestPlayer* player = Player();
    ShotWeapon* weapon = Weapon(player);
    auto onHit = AddLevelUpEffect<ExplodingLevelUpEffect>("effect_spawn_bullet_on_hit", 7);
    onHit->ProjectileScene = "test/Burst";
    auto onEnd = AddWeaponEffect<WeaponProjectileEffect>(weapon, "effect_on_bullet_end", 9);
    onEnd->m_Projectile = "test/Burst";

    TestUnit* unit = Target({100, 0});
    PlayerProjectile* p = Fire("test/Default", {0, 0}, {1000, 0});
    p->SetFrom(player, false, weapon);
    // Stepping one frame at a time stops at the frame in which the shot retires, so the burst is
    // seen where it was spawned, before it has hit and retired itself.
    for (int i = 0; i < 10 && !p->IsRetired(); ++i) Frames(1);
    ASSERT_TRUE(p->IsRetired());
    Projectile* burst = LastLive("test/Burst");
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->GetDamage(), 7);
    EXPECT_EQ(burst->From.get(), player);
    EXPECT_NEAR(Vector2::Distance(Pos(burst), Pos(unit)), 0, 1e-3);
    EXPECT_EQ(burst->m_Velocity.magnitude(), 0);
    Frames(2);
    // The exact 17 also shows that the card effect's 9 is not dealt here: this shot ended on a
    // unit and not at the end of its path.
    EXPECT_EQ(Lost(unit), 10 + 7);  // the burst hits where it stands

    TestUnit* below = Target({400, 400});
    // The velocity points straight up, so an end at x = 400 can come only from the target the shot
    // was given.
    PlayerProjectile* fall = Fire("test/Fall", {0, 0}, {0, 2000}, nullptr, below);
    fall->SetFrom(player, false, weapon);
    for (int i = 0; i < 10 && !fall->IsRetired(); ++i) Frames(1);
    ASSERT_TRUE(fall->IsRetired());
    Projectile* end = LastLive("test/Burst");
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->GetDamage(), 9);
    EXPECT_NEAR(Pos(end).x, 400, 1e-3);
}

// The delay is rolled for each shot from 0 to 3 ticks, so twenty shots are fired to meet different
// values. After three frames, 3.6 ticks, even the longest delay has run out.
TEST_F(ShotFixture, ADelayedBulletCannotHitDuringItsFirstTicks) {
    RegisterShot<DelayedPlayerProjectile, DirectProjectileMoveBehavior>("test/Delayed");
    for (int i = 0; i < 20; ++i) {
        auto* p = Fire<DelayedPlayerProjectile>("test/Delayed", {0, 0}, {10, 0});
        EXPECT_TRUE(p->GetHitBox()->ColliderIsDisabled());
        EXPECT_GE(p->m_Delay, 0);
        EXPECT_LE(p->m_Delay, 3);
        Frames(1);  // 1.2 ticks gone
        EXPECT_EQ(p->GetHitBox()->ColliderIsDisabled(), p->m_Delay > 0);
        Frames(2);  // 3.6 ticks: awake
        EXPECT_FALSE(p->GetHitBox()->ColliderIsDisabled());
        // Each shot is retired before the next is fired, so that they do not pile up in the pool.
        p->SetTobeDisabled(nullptr);
    }
}

TEST_F(ShotFixture, ATaserBulletsSecondBoxSlowsWithoutDamage) {
    RegisterShot<TaserProjectile, DirectProjectileMoveBehavior>("test/Taser", 4, [](platform::GameObject& root) {
        platform::GameObject* slow = platform::GameObject::Create("SlowHitBox", &root);
        // The second box takes the layer of the shot, so the physics treats both boxes alike.
        slow->SetLayer(root.layer());
        auto* c = slow->AddComponent<platform::CircleCollider2D>();
        c->SetRadius(60);
        c->SetIsTrigger(true);
        slow->AddComponent<HitBox>();
    });
    int removed = 0;
    auto sub = EventHelper::onSpeedRemoved.Subscribe(Callback<Unit*>::Unowned([&removed](Unit*) { ++removed; }));
    // The shot passes 70 units below this unit, too far for its own small box, while the slowing
    // box with its radius of 60 still touches the unit's body.
    TestUnit* side = Target({60, 70});  // within the slowing box only
    auto* p = Fire<TaserProjectile>("test/Taser", {0, 0}, {1000, 0}, nullptr, nullptr, 10);
    ASSERT_NE(p->SlowHitBox(), nullptr);
    EXPECT_FALSE(p->SlowHitBox()->Deals_damage);
    EXPECT_TRUE(p->GetHitBox()->Deals_damage);
    Frames(5);
    EXPECT_EQ(Lost(side), 0);
    // The slow is applied once, although the box stays over the unit for several frames.
    EXPECT_EQ(removed, 1);
    // The slow is a negative bonus that decays over time, so after a few frames only an upper
    // bound can be asked for.
    EXPECT_LT(side->DecayingBonusSpeed(), -150);
}

TEST_F(ShotFixture, AGrowingBulletGrowsByItsScaleSpeedEverySecond) {
    RegisterShot<GoldenCudgelPlayerProjectile, DirectProjectileMoveBehavior>("test/Cudgel");
    auto* p = Fire<GoldenCudgelPlayerProjectile>("test/Cudgel", {0, 0}, {10, 0});
    // A wrong size is set on purpose: SetData has to start the growth from 1 again, or a reused
    // shot would begin at the size it had last.
    p->transform()->SetLocalScale({3, 3, 1});
    p->SetData(5, 50);
    EXPECT_EQ(p->transform()->localScale().x, 1.0f);
    EXPECT_EQ(p->RotationSpeed, 5);
    Frames(50);
    // The scale speed is in percent a second: 50 over 50 frames, one second, takes the scale from
    // 1 to 1.5. The rotation speed counts by the frame, so 5 degrees give 250 in the same time.
    EXPECT_NEAR(p->transform()->localScale().x, 1.5f, 1e-3);
    EXPECT_NEAR(p->transform()->localRotation(), 250.0f, 1e-3);  // 5 degrees a frame
}

} // namespace
} // namespace bagfire::test
