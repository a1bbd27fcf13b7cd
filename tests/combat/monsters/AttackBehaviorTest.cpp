// The base attack (cooldown in ticks with its random spread, the range to the local
// player, the contact strike through the player's own damage pipeline) and the charges
// (aim, rush, end, the bounce off the view's edges, the turn on a touch, the frozen
// touch, the wild boar's rebound).
#include "MonsterFixture.h"

#include "combat/monsters/ChargingAttackBehavior.h"
#include "combat/monsters/WildBoarBossAttackBehavior.h"

namespace bagfire::test {
namespace {

using platform::Vector2;

// WithAttack builds an enemy around one attack behaviour and starts it. A test then either runs
// frames, so that cooldown, range and animation decide what happens, or raises the animation's
// events and touches by hand to reach one step directly. Fifty frames are one second, so a frame
// is 0.02 s or 1.2 cooldown ticks, and the frame counts below follow from that. The player stands
// at the origin unless a test moves it.
class AttackBehaviorTest : public MonsterFixture {
protected:
    // The set-up callback runs while the enemy is being built, before Start, so the fields it
    // changes are in place when the behaviour begins. An empty callback leaves the behaviour's
    // defaults. Health is 100000 so that no test kills the enemy by accident.
    template <class A = AttackBehavior>
    MonsterController* WithAttack(Vector2 at, std::function<void(A&)> setUp = {}, int damage = 5, int speed = 100,
                                  const char* figure = "Slime") {
        MonsterController* m = MakeMonster<MonsterController>(
            [setUp](MonsterBuilder& b) {
                A* a = b.Attack<A>();
                if (setUp) setUp(*a);
            },
            at, figure);
        return Start(m, Stats(100000, speed, damage));
    }
    // The cast gives null when the current behaviour is not an A, so a caller must name the type
    // it passed to WithAttack.
    template <class A>
    static A* AttackOf(MonsterController* m) {
        return dynamic_cast<A*>(m->CurrentAttackBehavior());
    }
    // The fixed source stays in force for every later draw until it is replaced, so a loop that
    // builds a new enemy per case hands back nullptr first.
    void UseRandom(float value) { platform::Random::SetSource(std::make_unique<FixedRandom>(value)); }
};

// The expected bounds: low belongs to a draw of 0 and high to a draw of 1.
struct CooldownCase {
    float coolDown;
    int spread;
    float low, high;
};

TEST_F(AttackBehaviorTest, ACooldownIsDrawnWithinItsSpreadNeverBelowOneTick) {
    // 180 with spread 10 gives 170 to 190. With 5 and 10 the low end would be −5 and is raised to
    // 1, while the high end stays 15. A spread of 0 always gives 60.
    const CooldownCase cases[] = {{180, 10, 170, 190}, {5, 10, 1, 15}, {60, 0, 60, 60}};
    for (const CooldownCase& c : cases) {
        AttackBehavior ab;
        ab.CoolDown = c.coolDown;
        ab.MaxCDRandomization = c.spread;
        UseRandom(0);
        EXPECT_FLOAT_EQ(ab.GetCD(), c.low) << "CoolDown " << c.coolDown;
        UseRandom(1);
        EXPECT_FLOAT_EQ(ab.GetCD(), c.high) << "CoolDown " << c.coolDown;
    }
}

TEST_F(AttackBehaviorTest, ThePlayerIsAttackedExactlyUpToMaxRangeAndFromMinRange) {
    struct Case {
        float x;
        int minRange;
        bool attacks;
    };
    // Both limits are inclusive. The default maximum lets 250 attack and 251 not; a minimum of 100
    // lets 100 attack and 99 not.
    const Case cases[] = {{250, 0, true}, {251, 0, false}, {100, 100, true}, {99, 100, false}};
    for (const Case& c : cases) {
        MonsterController* m = WithAttack<AttackBehavior>({c.x, 0}, [&](AttackBehavior& a) { a.MinRange = c.minRange; });
        // With the cooldown already over, range alone decides what the single frame does.
        m->CurrentAttackBehavior()->m_CurretnCD = 0;
        Frames(1);
        EXPECT_EQ(m->CurrentAttackBehavior()->m_IsShooting, c.attacks) << "at " << c.x << ", MinRange " << c.minRange;
        // The enemy is removed before the next case places another one near the same player.
        m->Die(nullptr, {}, true);
    }
}

TEST_F(AttackBehaviorTest, TheCooldownRunsSixtyTicksASecondAndStopsDuringAnAttack) {
    MonsterController* m = WithAttack<AttackBehavior>({600, 0});  // out of range: it only cools down
    AttackBehavior* ab = m->CurrentAttackBehavior();
    ab->m_CurretnCD = 100;
    Frames(50);  // one second
    // Fifty frames take off 60 ticks, so 100 becomes 40.
    EXPECT_NEAR(ab->m_CurretnCD, 40, 1e-3);
    // Setting the flag by hand stands for a running attack. Had the cooldown gone on, ten frames
    // would have taken another 12 ticks and left 28.
    ab->m_IsShooting = true;
    Frames(10);
    EXPECT_NEAR(ab->m_CurretnCD, 40, 1e-3);
}

TEST_F(AttackBehaviorTest, ARootedOrFrozenEnemyWaitsAtZeroAndAttacksOnceFree) {
    MonsterController* m = WithAttack<AttackBehavior>({200, 0});
    AttackBehavior* ab = m->CurrentAttackBehavior();
    // Ten ticks are gone after nine frames, well inside the 25 frames of the freeze. At frame 20
    // the enemy is therefore ready but still held, and the cooldown must rest at 0 instead of
    // going negative. By frame 30 the freeze is over.
    ab->m_CurretnCD = 10;
    m->SetFreeze(0.5f);
    Frames(20);
    EXPECT_EQ(ab->m_CurretnCD, 0);
    EXPECT_FALSE(ab->m_IsShooting);
    Frames(10);
    EXPECT_TRUE(ab->m_IsShooting) << "free again and in range";
}

TEST_F(AttackBehaviorTest, TheStrikeLandsWhereverThePlayerStandsThroughItsOwnPipeline) {
    MonsterController* m = WithAttack<AttackBehavior>({200, 0}, {}, 9);
    player->CurrentStats.armor = 4;
    player->transform()->SetPosition({-900, 0, 0});  // far out of range by now
    // Raising the event directly skips the range check, which belongs to the start of an attack
    // and is not repeated at the strike.
    Event(m, "Shoot");
    EXPECT_EQ(PlayerDamage(), 5) << "9 less the player's armour";
}

TEST_F(AttackBehaviorTest, AnEnemyWithoutTheAttackAnimationAttacksAtOnce) {
    // The empty figure name gives an enemy with no armature animation. No "Shoot" event can
    // arrive, so the strike, the end of the attack and the new cooldown must all happen within the
    // one frame below.
    MonsterController* m = WithAttack<AttackBehavior>({200, 0}, {}, 4, 100, "");
    ASSERT_EQ(m->ArmatureAnimation(), nullptr);
    AttackBehavior* ab = m->CurrentAttackBehavior();
    ab->m_CurretnCD = 0;
    Frames(1);
    EXPECT_EQ(PlayerDamage(), 4);
    EXPECT_FALSE(ab->m_IsShooting) << "never left waiting for an animation that cannot play";
    EXPECT_GT(ab->m_CurretnCD, 100);
}

// ---- Charges.

TEST_F(AttackBehaviorTest, AChargeAimsRootedThenRushesForItsDurationAndTurnsToThePlayer) {
    MonsterController* m = WithAttack<ChargingAttackBehavior>({200, 0}, [](ChargingAttackBehavior& c) {
        c.ChargeDuration = 0.5f;
        // The fraction shows the truncation: the bonus speed is whole, so 500.9 arrives as 500.
        c.ChargeSpeed = 500.9f;
    });
    auto* charge = AttackOf<ChargingAttackBehavior>(m);
    charge->m_CurretnCD = 0;
    Frames(1);
    EXPECT_EQ(LastAnimation(m), "Shoot");
    // The least cooldown draw is 170, the 0.5 s charge adds 30 ticks, and 1.5 is slack for the 1.2
    // ticks that one frame may already have taken off.
    EXPECT_GE(charge->m_CurretnCD, 170 + 30 - 1.5f) << "the next cooldown covers the charge";
    Frames(9);  // the animation's "StartShoot" at 0.15 s
    EXPECT_FALSE(m->CanMove) << "rooted while it aims";
    // The aim is the player's position less the enemy's, (0, 0) − (200, 0), and is kept at full
    // length, not normalised.
    EXPECT_EQ(charge->m_ChargeDirection, Vector2(-200, 0));
    EXPECT_FALSE(charge->IsCharge);
    Frames(8);  // its "Shoot" at 0.3 s
    EXPECT_TRUE(charge->IsCharge);
    // The rush swaps one restraint for another: the root of the aim is lifted, while MoveLocked
    // stays set until the charge ends.
    EXPECT_TRUE(m->MoveLocked);
    EXPECT_TRUE(m->CanMove);
    EXPECT_EQ(m->BonusSpeed, 500);
    EXPECT_EQ(m->CurrentMovement, Vector2(-200, 0));
    // Ten frames at 600 a second cover 120 units, enough to bring it below 100. At its own speed
    // of 100 it would cover only 20.
    Frames(10);
    EXPECT_LT(m->transform()->position().x, 100) << "it rushes at speed 100 + 500";
    EXPECT_TRUE(charge->IsCharge);
    // By now 48 frames, or 0.96 s, have passed since the attack began. The rush started at 0.3 s,
    // so its end at 0.8 s is behind.
    Frames(20);  // the charge's 0.5 s are over
    EXPECT_FALSE(charge->IsCharge);
    EXPECT_FALSE(m->MoveLocked);
    EXPECT_EQ(m->BonusSpeed, 0);
}

TEST_F(AttackBehaviorTest, AChargeAtARandomPointAroundThePlayerLeansAhead) {
    struct Case {
        float draw;
        Vector2 direction;
    };
    // MaxRange 300: x in [−60, 150], y in [−150, 150] around the player at the origin.
    const Case cases[] = {{0, {-60 - 200, -150}}, {1, {150 - 200, 150}}};
    // With MaxRange 300 the x offset runs from −0.2 to 0.5 of the range and the y offset from −0.5
    // to 0.5. The enemy's own x of 200 is then taken off, so draw 0 gives (−260, −150) and draw 1
    // gives (−50, 150).
    for (const Case& c : cases) {
        MonsterController* m = WithAttack<ChargingAttackBehavior>({200, 0}, [](ChargingAttackBehavior& a) {
            a.TargetType = TargetType::RAND_POINT_AROUND_PLAYER;
            a.MaxRange = 300;
        });
        // Pinned only after the enemy has started, so the fixed draw serves the aim and not the
        // set-up.
        UseRandom(c.draw);
        Event(m, "StartShoot");
        EXPECT_EQ(AttackOf<ChargingAttackBehavior>(m)->m_ChargeDirection, c.direction) << "draw " << c.draw;
        platform::Random::SetSource(nullptr);
        m->Die(nullptr, {}, true);
    }
}

TEST_F(AttackBehaviorTest, AChargeBouncesOffTheViewsEdgeOnlyAfterItWasInside) {
    MakeCamera();
    player->transform()->SetPosition({-3000, 0, 0});  // far off to the left, out of the way
    MonsterController* inside = WithAttack<ChargingAttackBehavior>({600, 0}, [](ChargingAttackBehavior& c) {
        c.ChargeDuration = 10;
        c.MaxRange = 10000;
    });
    MonsterController* outside = WithAttack<ChargingAttackBehavior>({900, 200}, [](ChargingAttackBehavior& c) {
        c.ChargeDuration = 10;
        c.MaxRange = 10000;
    });
    for (MonsterController* m : {inside, outside}) {
        Event(m, "StartShoot");
        Event(m, "Shoot");
    }
    auto* bounced = AttackOf<ChargingAttackBehavior>(inside);
    auto* straight = AttackOf<ChargingAttackBehavior>(outside);
    // Turn the second one away from the view: it never enters it.
    straight->m_ChargeDirection = {1, 0};
    // The direction is held twice, by the charge and by the controller that moves the enemy, so
    // both must be changed together.
    outside->CurrentMovement = {1, 0};
    // From 600 to −640 is 1240 units, about 2.1 s. The remaining 0.9 s carry it back some 560
    // units, too few to reach the right edge, so a second bounce cannot flip the sign again.
    Frames(150);  // 600 a second for 3 s: the first crosses the left edge at −640
    EXPECT_GT(bounced->m_ChargeDirection.x, 0) << "reflected off the left edge";
    EXPECT_GT(inside->CurrentMovement.x, 0);
    EXPECT_EQ(straight->m_ChargeDirection, Vector2(1, 0)) << "never inside the view: no bounce";
}

TEST_F(AttackBehaviorTest, ATouchDuringAChargeTurnsItTowardTheArenasEdge) {
    MonsterController* m = WithAttack<ChargingAttackBehavior>({200, 0});
    Event(m, "StartShoot");
    Event(m, "Shoot");
    UseRandom(1);  // the arena point (1000, 1000)
    // The touch is reported by hand. The new direction is the arena point less the enemy's
    // position, (800, 1000), and both the charge and the controller must take it.
    m->GetHitBox()->HitSomething(player);
    const Vector2 expected = Vector2(1000, 1000) - Vector2(200, 0);
    EXPECT_EQ(AttackOf<ChargingAttackBehavior>(m)->m_ChargeDirection, expected);
    EXPECT_EQ(m->CurrentMovement, expected);
}

TEST_F(AttackBehaviorTest, AFrozenChargeFreezesWhatItTouchesByChance) {
    struct Case {
        float chance;
        float draw;
        bool freezes;
    };
    // A draw equal to the chance still freezes: 0 against 0 and 0.5 against 0.5 do, 0.01 against 0
    // does not.
    const Case cases[] = {{1, 0.99f, true}, {0, 0, true}, {0, 0.01f, false}, {0.5f, 0.5f, true}};
    for (const Case& c : cases) {
        MonsterController* m = WithAttack<ChargingFrozenAttackBehavior>({200, 0}, [&](ChargingFrozenAttackBehavior& f) {
            f.FreezeChance = c.chance;
            f.FreezeTime = 1.5f;
        });
        // All cases share one player, so a freeze left by the case before would hide a miss.
        player->FrozenTime = 0;
        UseRandom(c.draw);
        // No aim or rush was started here: the freeze on touch does not depend on a charge being
        // under way.
        m->GetHitBox()->HitSomething(player);
        platform::Random::SetSource(nullptr);
        EXPECT_FLOAT_EQ(player->FrozenTime, c.freezes ? 1.5f : 0) << "chance " << c.chance << ", draw " << c.draw;
        m->Die(nullptr, {}, true);
    }
}

TEST_F(AttackBehaviorTest, TheIdleAfterTheChargeAnimationPlaysTwiceAsFast) {
    MonsterController* m = WithAttack<ChargingAttackBehavior>({200, 0});
    // Reports the end of the attack animation, which is what sends the enemy back to its idle.
    Complete(m, "Shoot");
    EXPECT_FLOAT_EQ(m->ArmatureAnimation()->timeScale, m->IdlePlaybackSpeed * 2);
}

// ---- The wild boar's charge.

TEST_F(AttackBehaviorTest, AWildBoarChargeThatHitsReboundsAtTwiceTheSpeedUntilMaxRangeAway) {
    MonsterController* m = WithAttack<WildBoarBossAttackBehavior>({200, 0}, [](WildBoarBossAttackBehavior& w) {
        // Ten frames, so that the 15 frames run after the hit would outlast the charge if its
        // timer were still counting.
        w.ChargeDuration = 0.2f;
        w.ChargeSpeed = 400;
    });
    auto* boar = AttackOf<WildBoarBossAttackBehavior>(m);
    int ended = 0;
    // One call with code 0 leaves 1. A second such call would leave 2, so the sum checks the
    // number of calls as well as the code.
    boar->CallBack = [&ended](int code) { ended += 1 + code; };
    Event(m, "StartShoot");
    EXPECT_FALSE(m->CanMove);
    Event(m, "Shoot");
    EXPECT_EQ(boar->HitState, WildBoarBossAttackBehavior::Charging);
    EXPECT_EQ(m->BonusSpeed, 400);
    UseRandom(0.5f);  // the arena point (0, 0): it stays near the player for a while
    m->GetHitBox()->HitSomething(player);
    platform::Random::SetSource(nullptr);
    EXPECT_EQ(boar->HitState, WildBoarBossAttackBehavior::Rebounding);
    EXPECT_EQ(m->BonusSpeed, 800);
    // The charge's direction and the controller's movement are both cleared. At a distance of 200,
    // under the maximum range of 250, the rebound has no reason to end.
    m->CurrentMovement = boar->m_ChargeDirection = {};  // held where it is, 200 from the player
    Frames(15);  // past the charge's 0.2 s: the timer was cancelled
    EXPECT_EQ(boar->HitState, WildBoarBossAttackBehavior::Rebounding);
    EXPECT_EQ(ended, 0);
    m->CurrentMovement = boar->m_ChargeDirection = {1, 0};  // away from the player
    // Speed 100 plus the doubled bonus of 800 makes 900 a second, 180 units in ten frames, so it
    // ends well beyond 250.
    Frames(10);  // 900 a second from x 200: past 250
    EXPECT_EQ(boar->HitState, WildBoarBossAttackBehavior::Idle);
    EXPECT_EQ(ended, 1) << "its end is told with 0";
    EXPECT_FALSE(m->MoveLocked);
    EXPECT_EQ(m->BonusSpeed, 0);
}

TEST_F(AttackBehaviorTest, AWildBoarChargeThatHitsNothingEndsWithItsTime) {
    MonsterController* m = WithAttack<WildBoarBossAttackBehavior>({600, 0}, [](WildBoarBossAttackBehavior& w) {
        // Fifteen frames: the charge still runs at the check after ten and is over at the one
        // after twenty.
        w.ChargeDuration = 0.3f;
    });
    auto* boar = AttackOf<WildBoarBossAttackBehavior>(m);
    Event(m, "StartShoot");
    Event(m, "Shoot");
    Frames(10);
    EXPECT_EQ(boar->HitState, WildBoarBossAttackBehavior::Charging);
    Frames(10);
    EXPECT_EQ(boar->HitState, WildBoarBossAttackBehavior::Idle);
    EXPECT_FALSE(m->MoveLocked);
}

} // namespace
} // namespace bagfire::test
