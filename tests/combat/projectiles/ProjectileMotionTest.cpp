// The paths of player projectiles, frame by frame: straight lines with their range
// limit, arcs, falls, circles, leaving the view, and the layer of a bot's shot.
#include <cmath>

#include "combat/projectiles/ProjectileFixture.h"
#include "platform/physics/CollisionLayers.h"

namespace bagfire::test {
namespace {

using platform::Vector2;

class ProjectileMotionTest : public ProjectileFixture {
protected:
    void SetUp() override {
        ProjectileFixture::SetUp();
        RegisterShot<PlayerProjectile, PaoProjectileMoveBehavior>("test/Arc");
        RegisterShot<PlayerProjectile, AirborneProjectileMobeBehavior>("test/Fall");
        RegisterShot<PlayerProjectile, RotatingProjectileMoveBehavior>("test/Circle");
        RegisterShot<PlayerProjectile, CustomProjectileMoveBehavior>("test/Custom");
    }
    void TearDown() override {
        ServerGameConfig::ins().OpenManualAim = false;
        ProjectileFixture::TearDown();
    }
};

TEST_F(ProjectileMotionTest, StraightShotsMoveByVelocityAndRetirePastRangeAndItsMargin) {
    // 1000 units a second: 20 a frame. MaxRange 300 plus the margin of 100 (50 with manual aim).
    struct Case {
        bool manualAim;
        int lastAliveFrame;  // the last frame on which the shot is within range
    };
    for (Case c : {Case{false, 20}, Case{true, 17}}) {
        SCOPED_TRACE(c.manualAim ? "manual aim" : "auto aim");
        ServerGameConfig::ins().OpenManualAim = c.manualAim;
        PlayerProjectile* p = Fire("test/Default", {0, 0}, {1000, 0});
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->MaxRange, 300);
        Frames(c.lastAliveFrame);
        EXPECT_FALSE(p->IsRetired());
        EXPECT_NEAR(Pos(p).x, 20.0f * static_cast<float>(c.lastAliveFrame), 1e-3);
        EXPECT_EQ(p->MoveBehavior()->GetMoveDirection().x, 1.0f);
        Frames(1);
        EXPECT_TRUE(p->IsRetired());
        EXPECT_FALSE(p->gameObject()->activeSelf());
        EXPECT_EQ(pool->IdleProjectileCount("test/Default"), 1);
    }
}

TEST_F(ProjectileMotionTest, OnlyTheStraightPathIsRangeLimited) {
    for (const char* templ : {"test/Custom", "test/Circle"}) {
        SCOPED_TRACE(templ);
        PlayerProjectile* p = Fire(templ, {0, 0}, {1000, 0});
        p->MaxRange = 0;
        Frames(30);
        EXPECT_FALSE(p->IsRetired());
        p->SetTobeDisabled(nullptr);
    }
}

TEST_F(ProjectileMotionTest, AnArcFollowsItsCurveHitsOnlyInItsLastTenthAndEndsAtTheTarget) {
    TestUnit* target = Spawned(Stats(100), UnitShape::Still(), {200, 0});
    // Distance 200 at 400 a second: 2 arcs a second, 1/25 of the arc a frame.
    PlayerProjectile* p = Fire("test/Arc", {0, 0}, {400, 0}, nullptr, target);
    auto* arc = dynamic_cast<PaoProjectileMoveBehavior*>(p->MoveBehavior());
    ASSERT_NE(arc, nullptr);
    EXPECT_EQ(arc->controlPos.x, 100.0f);
    EXPECT_EQ(arc->controlPos.y, 200.0f);  // raised by the distance times a height of 1
    EXPECT_NEAR(arc->speed, 2.0f, 1e-6);

    Frames(5);
    // B(0.2) = 2·0.8·0.2·(100, 200) + 0.04·(200, 0)
    EXPECT_NEAR(Pos(p).x, 32 + 8, 1e-2);
    EXPECT_NEAR(Pos(p).y, 64, 1e-2);
    EXPECT_TRUE(p->GetHitBox()->ColliderIsDisabled());
    EXPECT_GT(arc->GetMoveDirection().y, 0);  // still climbing

    target->transform()->SetPosition({240, 0, 0});  // the end follows a living target
    Frames(18);
    EXPECT_NEAR(arc->endPos.x, 240.0f, 1e-3);
    EXPECT_EQ(arc->controlPos.x, 100.0f);  // the control point stays
    EXPECT_TRUE(p->GetHitBox()->ColliderIsDisabled());  // decided at t 0.88
    Frames(1);
    EXPECT_FALSE(p->GetHitBox()->ColliderIsDisabled());  // decided at t 0.92
    EXPECT_FALSE(p->IsRetired());
    Frames(2);
    EXPECT_TRUE(p->IsRetired());  // t reached 1: the end of the path retires it
}

TEST_F(ProjectileMotionTest, AnArcWithNoDistanceOrNoTargetEndsAtItsFirstStep) {
    TestUnit* here = Spawned(Stats(100), UnitShape::Still(), {50, 50});
    struct Case {
        const char* name;
        Unit* target;
        Vector2 velocity;
    };
    for (Case c : {Case{"target at the start", here, {400, 0}}, Case{"no speed, no distance", here, {0, 0}},
                   Case{"no target", nullptr, {400, 0}}}) {
        SCOPED_TRACE(c.name);
        PlayerProjectile* p = Fire("test/Arc", {50, 50}, c.velocity, nullptr, c.target);
        auto* arc = dynamic_cast<PaoProjectileMoveBehavior*>(p->MoveBehavior());
        EXPECT_FALSE(std::isnan(arc->speed));
        EXPECT_FALSE(std::isnan(arc->controlPos.y));
        Frames(1);
        EXPECT_TRUE(p->IsRetired());
        EXPECT_FALSE(std::isnan(Pos(p).x));
    }
}

TEST_F(ProjectileMotionTest, AFallStartsAboveTheTargetHitsNothingOnTheWayAndEndsWhenDown) {
    TestUnit* target = Spawned(Stats(100), UnitShape::Still(), {100, 50});
    // 500 a second: 10 a frame, from 20 above the target.
    PlayerProjectile* p = Fire("test/Fall", {0, 0}, {300, 400}, nullptr, target);
    EXPECT_EQ(Pos(p).x, 100.0f);
    EXPECT_EQ(Pos(p).y, 70.0f);
    target->transform()->SetPosition({300, 300, 0});  // it does not follow the target
    Frames(1);
    EXPECT_EQ(Pos(p).x, 100.0f);
    EXPECT_NEAR(Pos(p).y, 60.0f, 1e-3);
    EXPECT_TRUE(p->GetHitBox()->ColliderIsDisabled());
    EXPECT_FALSE(p->IsRetired());
    Frames(1);
    EXPECT_TRUE(p->IsRetired());  // down at 50: its end
}

TEST_F(ProjectileMotionTest, AFallWithoutATargetRetiresAtItsFirstStep) {
    PlayerProjectile* p = Fire("test/Fall", {10, 10}, {0, 500}, nullptr, nullptr);
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->IsRetired());
    Frames(1);
    EXPECT_TRUE(p->IsRetired());
    EXPECT_EQ(pool->IdleProjectileCount("test/Fall"), 1);
}

TEST_F(ProjectileMotionTest, ACircleStandsOnItsRadiusFromTheFirstFrameAndTurnsAtItsSpeed) {
    PlayerProjectile* p = Fire("test/Circle", {10, 20}, {0, 300});  // heading 90 degrees
    auto* circle = dynamic_cast<RotatingProjectileMoveBehavior*>(p->MoveBehavior());
    EXPECT_EQ(circle->currentAngle, 90.0f);
    for (int i = 1; i <= 5; ++i) {
        Frames(1);
        EXPECT_NEAR(Vector2::Distance(Pos(p), {10, 20}), 100.0f, 1e-3);
        EXPECT_NEAR(circle->currentAngle, 90.0f + 1.8f * static_cast<float>(i), 1e-3);  // 90 a second
    }
    p->tempAngel = 60;  // an angle bonus adds to the speed
    Frames(1);
    EXPECT_NEAR(circle->currentAngle, 90.0f + 9.0f + 3.0f, 1e-3);
    const platform::Vector3 d = circle->GetMoveDirection();
    EXPECT_NEAR(std::sqrt(d.x * d.x + d.y * d.y), 100.0f, 1e-3);  // from the centre, not normalised
}

TEST_F(ProjectileMotionTest, TheProjectileSpeedEffectMakesACircleFiveTimesFasterOnEveryReuse) {
    TestPlayer* player = Spawned<TestPlayer>(Stats(100), UnitShape::Still());
    FakeWeapon* weapon = GiveWeapon(player);
    AddLevelUpEffect("effect_projectile_speed", 20);  // 1 + 20 × 20 / 100
    for (int shot = 0; shot < 3; ++shot) {
        SCOPED_TRACE(shot);
        auto* p = dynamic_cast<PlayerProjectile*>(pool->DequeueProjectile("test/Circle"));
        // The firing code gives the weapon before or after the initialisation.
        if (shot % 2 == 0) p->SetFrom(player, false, weapon);
        p->InitData({300, 0}, {0, 0}, "test/Circle", nullptr, nullptr);
        if (shot % 2 == 1) p->SetFrom(player, false, weapon);
        Frames(1);
        auto* circle = dynamic_cast<RotatingProjectileMoveBehavior*>(p->MoveBehavior());
        EXPECT_FLOAT_EQ(circle->speedMult, 5.0f);
        EXPECT_NEAR(circle->currentAngle, 5 * 1.8f, 1e-3);
        p->SetTobeDisabled(nullptr);
    }
    // A shot without the weapon turns at the base speed.
    PlayerProjectile* plain = Fire("test/Circle", {0, 0}, {300, 0});
    Frames(1);
    EXPECT_FLOAT_EQ(plain->MoveBehavior()->speedMult, 1.0f);
}

TEST_F(ProjectileMotionTest, AShotThatLeavesTheViewVanishesTwoAndAHalfSecondsLater) {
    struct Case {
        const char* name;
        float addedDuration;
        bool destroyOnLeaving;
        int framesToRetire;  // after the frame it left the view; -1: never
    };
    for (Case c : {Case{"plain", 0, true, 125}, Case{"with a second more", 1, true, 175},
                   Case{"kept off screen", 0, false, -1}}) {
        SCOPED_TRACE(c.name);
        PlayerProjectile* p = Fire("test/Default", {990, 0}, {1000, 0});
        p->MaxRange = 100000;
        p->DestroyOnLeavingScreen = c.destroyOnLeaving;
        p->AddDuration(c.addedDuration);
        Frames(1);  // at 1010: out of view
        EXPECT_EQ(p->m_IsHiding, c.destroyOnLeaving);
        // Coming back into view changes nothing.
        p->m_Velocity = {-1000, 0, 0};
        dynamic_cast<DirectProjectileMoveBehavior*>(p->MoveBehavior())->m_Velocity = {-1000, 0, 0};
        if (c.framesToRetire < 0) {
            Frames(200);
            EXPECT_FALSE(p->IsRetired());
            p->SetTobeDisabled(nullptr);
            continue;
        }
        Frames(c.framesToRetire - 2);
        EXPECT_FALSE(p->IsRetired());
        Frames(3);  // the last frame, give or take the float sums
        EXPECT_TRUE(p->IsRetired());
    }
}

TEST_F(ProjectileMotionTest, ABotsShotTakesTheNeutralLayerUnderFriendlyFireAndGivesItBack) {
    const int own = platform::LayerMask::NameToLayer("PlayerProjectiles");
    const int neutral = platform::LayerMask::NameToLayer("Neutral_Projectiles");
    TestPlayer* local = Spawned<TestPlayer>(Stats(100), UnitShape::Still());
    TestPlayer* bot = Spawned<TestPlayer>(Stats(100), UnitShape::Still());
    Unit::SetLocalPlayer(local);
    struct Case {
        Unit* from;
        bool friendlyFire;
        int layer;
    };
    for (Case c : {Case{bot, true, neutral}, Case{local, true, own}, Case{bot, false, own}, Case{bot, true, neutral},
                   Case{nullptr, true, own}}) {
        ServerGameConfig::ins().SetOpenFriendHurt(c.friendlyFire);
        PlayerProjectile* p = Fire("test/Default", {0, 0}, {100, 0}, c.from);
        EXPECT_EQ(p->GetHitBox()->gameObject()->layer(), c.layer);
        p->SetTobeDisabled(nullptr);  // the same object again next round
    }
    ServerGameConfig::ins().SetOpenFriendHurt(false);
    Unit::SetLocalPlayer(nullptr);
}

} // namespace
} // namespace bagfire::test
