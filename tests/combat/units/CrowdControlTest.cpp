// Movement and crowd control: the effective speed, knockback and its decay, the
// decaying speed, deceleration, root, freeze and repel with the immunity flags.
#include "UnitFixture.h"

#include "combat/units/ParticleObj.h"
#include "platform/fx/ParticleSystem.h"
#include "run/effects/BurningData.h"

namespace bagfire::test {
namespace {

using platform::Vector2;

class CrowdControlTest : public UnitFixture {
protected:
    /// A unit near the player (the arena centre): its follower stands, so only what a
    /// test gives it moves it.
    TestUnit* Standing(int speed = 100) { return Spawned(Stats(100, speed), {}, {0, 100}); }
    // Reads the velocity that the unit handed to its body, which is the sum of walking, knockback
    // and repel after the rules tested here.
    static Vector2 Velocity(Unit* u) { return u->Rigidbody()->velocity(); }
};

TEST_F(CrowdControlTest, MoveInputScalesTheDirectionBySpeedBonusJitterSlowdownAndDecayingSpeed) {
    TestUnit* u = Standing();
    u->CurrentMovement = {3, 4};
    u->BonusSpeed = 20;
    u->FrozenSlowDownSpeed = -30;
    u->AddDecayingSpeed(15);
    Vector2 v = u->GetMoveInput();  // 15 + 100 + 20 + 0 - 30 = 105 along (0.6, 0.8)
    EXPECT_NEAR(v.x, 63, 1e-3);
    EXPECT_NEAR(v.y, 84, 1e-3);
    // The sum is now 15 + 100 + 20 - 500 = -365. It is floored at zero, since a negative speed
    // would walk the unit backwards.
    u->FrozenSlowDownSpeed = -500;
    EXPECT_EQ(u->GetMoveInput(), Vector2{}) << "a speed below zero stands";
    // Lifting the slowdown makes the speed positive again, so the zero result below can come only
    // from the tiny direction, which is not stretched to unit length.
    u->FrozenSlowDownSpeed = 0;
    u->CurrentMovement = {0, 1e-6f};
    EXPECT_EQ(u->GetMoveInput(), Vector2{}) << "no direction, no movement";
}

TEST_F(CrowdControlTest, AFollowerWalksAtItsSpeedTowardThePlayerAndTheBodyCarriesIt) {
    TestUnit* u = Spawned(Stats(100, 100), {}, {1000, 0});
    Frames(1);
    EXPECT_NEAR(Velocity(u).x, -100, 1e-3);
    EXPECT_NEAR(Velocity(u).y, 0, 1e-3);
    Frames(50);  // the physics steps move the body one frame behind the update
    // Fifty moves of 100 x 0.02 = 2 units end at 900. The tolerance of 0.5 is less than one move,
    // so an extra or lost step would fail.
    EXPECT_NEAR(u->transform()->position().x, 1000 - 100 * 50 * FRAME, 0.5f);
}

TEST_F(CrowdControlTest, KnockbackPushesAgainstItsVectorScaledByResistanceAndDecays) {
    TestUnit* u = Standing();
    u->Stats->knockback_resistance = 0.5f;
    u->SetKnockbackVector({0, 1});
    Frames(1);
    // The velocity uses the vector as it was before this frame's decay. The first frame pushes
    // with 1 and leaves 1 - 5 x 0.02 = 0.9, which gives 45 on the second frame.
    EXPECT_NEAR(Velocity(u).y, -50, 1e-3);  // (100 - 100 x 0.5) units per second, subtracted
    EXPECT_NEAR(u->KnockbackVector().y, 0.9f, 1e-5) << "loses 5 x dt of itself each frame";
    Frames(1);
    EXPECT_NEAR(Velocity(u).y, -45, 1e-3);
}

TEST_F(CrowdControlTest, DecayingSpeedIsReplacedNotAddedAndDecaysBySixtyASecondUnclamped) {
    struct Case {
        float start, value;
        float expected;
    } cases[] = {
        {0, -200, -200},   // replaces
        {30, 50, 50},      // replaces, not adds
        {-50, -200, -10},  // already slowed: 5 % of the new value
        {-90, -200, 0},    // slowed past 80 % of the speed of 100: cleared
    };
    // Each case gets a new unit because the result depends on the decaying speed already held.
    // With a base speed of 100 the clearing limit is -80, so -50 is still reduced to 5 % of -200,
    // while -90 is cleared.
    for (const Case& c : cases) {
        TestUnit* u = Standing();
        u->AddDecayingSpeed(c.start);
        u->AddDecayingSpeed(c.value);
        EXPECT_FLOAT_EQ(u->DecayingBonusSpeed(), c.expected) << c.start << " then " << c.value;
    }
    TestUnit* u = Standing();
    u->AddDecayingSpeed(-200);
    Frames(50);
    // Fifty frames are one second, so -200 has risen by 60.
    EXPECT_NEAR(u->DecayingBonusSpeed(), -140, 1e-2);
    u->AddDecayingSpeed(0);  // -140 is past 80 % of 100: cleared
    u->AddDecayingSpeed(0.5f);
    // Each frame moves the value by 60 x 0.02 = 1.2 toward zero without stopping there. So 0.5
    // goes to -0.7, and the next frame brings it back to 0.5.
    Frames(1);
    EXPECT_NEAR(u->DecayingBonusSpeed(), 0.5f - 1.2f, 1e-4) << "not clamped at zero";
    Frames(1);
    EXPECT_NEAR(u->DecayingBonusSpeed(), 0.5f, 1e-4) << "it swings within 60 x dt of zero";
}

TEST_F(CrowdControlTest, TheStrongestDecelerationHoldsUntilTwoSecondsPassWithoutACall) {
    struct Case {
        int first, second;
        int held;
    } cases[] = {{-20, -20, -20}, {-20, -10, -20}, {-10, -30, -30}};
    // Values are negative, so the strongest is the lowest. A weaker second call keeps the held
    // value but still renews its time.
    for (const Case& c : cases) {
        TestUnit* u = Standing();
        u->SetDeceleration(c.first);
        Frames(50);
        u->SetDeceleration(c.second);  // restarts the two seconds either way
        EXPECT_EQ(u->FrozenSlowDownSpeed, c.held);
        // This is 1.98 s after the second call and 2.98 s after the first, so a timer that was not
        // restarted would have expired long ago. Two more frames pass the two-second mark.
        Frames(99);
        EXPECT_EQ(u->FrozenSlowDownSpeed, c.held) << c.first << "," << c.second << " holds 2 s after the second call";
        Frames(2);
        EXPECT_EQ(u->FrozenSlowDownSpeed, 0) << c.first << "," << c.second;
    }
}

TEST_F(CrowdControlTest, RootAndFreezeStopMovementAndAttacksForTheirTime) {
    for (bool freeze : {false, true}) {
        // Far from the player the follower wants to walk, so a zero velocity shows the hold at
        // work and not a unit that has arrived.
        TestUnit* u = Spawned(Stats(100, 100), {}, {1000, 0});
        if (freeze) u->SetFreeze(0.5f);
        else u->SetNotMove(0.5f);
        // Checked before any frame runs: the hold blocks attacks from the call itself.
        EXPECT_FALSE(u->CanAttack());
        Frames(10);
        EXPECT_EQ(Velocity(u), Vector2{}) << (freeze ? "frozen" : "rooted");
        EXPECT_EQ(u->CurrentMovement, Vector2{});
        if (freeze) {
            EXPECT_TRUE(u->FreezingParticle()->System()->isEmitting());
        }
        // With the first 10 frames this makes 0.6 s, just past the hold of 0.5 s.
        Frames(20);
        EXPECT_TRUE(u->CanAttack());
        EXPECT_NEAR(Velocity(u).x, -100, 1e-3) << "walks again";
        if (freeze) {
            EXPECT_FALSE(u->FreezingParticle()->System()->isEmitting()) << "the freeze look stops with it";
        }
    }
}

// 0 is no hold, 1 a root and 2 a freeze, and all three must move alike. The full 250 shows that
// the follower's 100 toward the player is not mixed in while the repel lasts.
TEST_F(CrowdControlTest, ARepelMovesEvenARootedOrFrozenUnitAwayFromThePlayer) {
    for (int hold : {0, 1, 2}) {
        TestUnit* u = Spawned(Stats(100, 100), {}, {300, 400});
        if (hold == 1) u->SetNotMove(1);
        if (hold == 2) u->SetFreeze(1);
        u->SetRepel(0.5f, 250);
        Frames(1);
        EXPECT_NEAR(Velocity(u).x, 150, 1e-2) << "hold " << hold;  // 250 along (0.6, 0.8)
        EXPECT_NEAR(Velocity(u).y, 200, 1e-2) << "hold " << hold;
        EXPECT_EQ(u->CurrentMovement, Vector2{});
    }
}

TEST_F(CrowdControlTest, ImmunityFlagsRefuseWhatTheyName) {
    // Count sizes the refused rows and ends the loop, and names follows the same order. A new
    // operation has to be added to all of them and to the switch.
    enum Op { Decel, Root, Freeze, Repel, Burn, Count };
    const char* names[] = {"deceleration", "root", "freeze", "repel", "burn"};
    struct Case {
        const char* flag;
        bool refused[Count];
    } cases[] = {
        {"none", {false, false, false, false, false}},
        {"IgnoreDebuff", {true, true, true, true, true}},
        {"IgnoreFrozen", {true, false, true, false, false}},
        {"IgnoreRepel", {false, false, false, true, false}},
    };
    for (const Case& c : cases) {
        for (int op = 0; op < Count; ++op) {
            TestUnit* u = Standing();
            u->IgnoreDebuff = std::string(c.flag) == "IgnoreDebuff";
            u->IgnoreFrozen = std::string(c.flag) == "IgnoreFrozen";
            u->IgnoreRepel = std::string(c.flag) == "IgnoreRepel";
            bool applied = false;
            switch (op) {
                // Each operation is judged by the timer it sets, read right after the call, before
                // a frame can run it down.
                case Decel: u->SetDeceleration(-50); applied = u->SlowDownSpeedTime > 0; break;
                case Root: u->SetNotMove(1); applied = u->NotMoveAndAttackTime > 0; break;
                case Freeze: u->SetFreeze(1); applied = u->FrozenTime > 0; break;
                case Repel: u->SetRepel(1, 100); applied = u->RepelTime > 0; break;
                case Burn: {
                    BurningData b(1, 0, 3, 0, BurningType::Burning);
                    u->ApplyBurning(b);
                    // A burn sets no timer here; an accepted one waits in this queue, so a
                    // non-empty queue means it was applied.
                    applied = !u->needAddBurningDatas.empty();
                    break;
                }
                default: break;
            }
            EXPECT_EQ(applied, !c.refused[op]) << c.flag << " / " << names[op];
        }
    }
}

TEST_F(CrowdControlTest, ALockedMovementKeepsItsDirectionAtTheBonusSpeed) {
    TestUnit* u = Spawned(Stats(100, 100), {}, {1000, 0});
    u->MoveLocked = true;  // a charge
    u->BonusSpeed = 400;
    u->CurrentMovement = {0, 2};
    Frames(2);
    EXPECT_EQ(u->CurrentMovement, (Vector2{0, 2})) << "the follower is not asked";
    // The direction has length 2 but is normalised first, so the speed is 100 + 400 = 500 and not
    // 1000. A follower in charge would have pulled along x instead.
    EXPECT_NEAR(Velocity(u).y, 500, 1e-3);
    EXPECT_NEAR(Velocity(u).x, 0, 1e-3);
    u->CanMove = false;
    Frames(1);
    EXPECT_EQ(Velocity(u), Vector2{}) << "a unit that may not move stands even when locked";
}

TEST_F(CrowdControlTest, AUnitFallenBelowTheArenaIsPutBackAtTheOriginInTheSameFrame) {
    // With speed 0 it cannot walk to the origin, so reaching it within one frame must be the
    // reset.
    TestUnit* u = Spawned(Stats(100, 0), {}, {40, -1600});
    Frames(1);
    EXPECT_EQ(Vector2(u->transform()->position()), Vector2{});
}

} // namespace
} // namespace bagfire::test
