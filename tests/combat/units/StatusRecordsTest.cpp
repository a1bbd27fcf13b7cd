// Status records: burning, bleeding, poisoning, deceleration and slowing.
#include "UnitFixture.h"

#include "run/effects/BurningData.h"

namespace bagfire::test {
namespace {

// The duration counts ticks, not seconds: a burning record of 3 ticks three times, 0.5 s apart,
// and is then dropped. Damage matters only to some kinds, so it defaults to 0.
BurningData Record(BurningType kind, int duration, int stack = 1, float damage = 0) {
    BurningData b(1, damage, duration, 0, kind);
    b.Stack = stack;
    return b;
}

// Targets are placed 50 units from the origin, which is where a follower heads when no player is
// known. The smallest stop radius is 150, so they do not walk during a test.
class StatusRecordsTest : public UnitFixture {
protected:
    /// A unit at the player that stands (its follower is inside its stop radius).
    TestUnit* Target(int health = 1000, int armor = 0) { return Spawned(Stats(health, 100, 1, armor), {}, {0, 50}); }
};

// The cases take 1000 as maximum health, so two stacks of burning cost 1000 * 2 % * 2 = 40 a tick,
// while bleeding and poisoning cost a flat amount per stack.
TEST_F(StatusRecordsTest, EachKindTicksItsDamageFromOneTickAfterItWasApplied) {
    struct Case {
        const char* what;
        BurningType kind;
        int stack;
        int perTick;
        int periodFrames;  // 0.5 s or 3 s at 0.02 s a frame
    } cases[] = {
        {"burning: 2 % of max health per stack", BurningType::Burning, 1, 20, 25},
        {"burning, two stacks", BurningType::Burning, 2, 40, 25},
        {"bleeding: 10 per stack", BurningType::Bleeding, 2, 20, 25},
        {"poisoning: 5 per stack", BurningType::Poisoning, 3, 15, 25},
        {"deceleration: no damage", BurningType::Deceleration, 1, 0, 150},
        {"slowing: no damage", BurningType::Slowing, 1, 0, 150},
    };
    for (const Case& c : cases) {
        // Armour 10 does not reduce a tick.
        TestUnit* u = Target(1000, 10);
        // The record's own damage of 30 must not show up in any tick: the expected losses follow
        // from kind, stack and maximum health alone.
        u->ApplyBurning(Record(c.kind, 5, c.stack, 30));
        // For a 25 frame period this stops at 0.48 s, just short of the first tick. The two frames
        // that follow reach 0.52 s, which leaves room for the frame that takes the pending record
        // in.
        Frames(c.periodFrames - 1);
        EXPECT_EQ(u->CurrentStats.health, 1000) << c.what << ": nothing before the first tick";
        ASSERT_EQ(u->burningDatas.size(), 1u) << c.what;
        Frames(2);
        EXPECT_EQ(u->CurrentStats.health, 1000 - c.perTick) << c.what;
        Frames(c.periodFrames);
        EXPECT_EQ(u->CurrentStats.health, 1000 - 2 * c.perTick) << c.what;
    }
}

// Follows one record through its lists: it waits in needAddBurningDatas, is moved to burningDatas
// by a frame update, and is gone from both burningDatas and needRemoveBurningDatas after its last
// tick.
TEST_F(StatusRecordsTest, ARecordTicksItsDurationAndIsThenDropped) {
    TestUnit* u = Target();
    u->ApplyBurning(Record(BurningType::Burning, 3));
    EXPECT_EQ(u->needAddBurningDatas.size(), 1u) << "waits for the next frame update";
    EXPECT_TRUE(u->burningDatas.empty());
    EXPECT_FALSE(u->CheckDebuffState(BuffState::Burning)) << "a pending record is not yet active";
    // 200 frames are 4 s, far more than the 1.5 s that three ticks need, so a fourth tick would
    // show as a loss of 80 instead of 60.
    Frames(200);
    EXPECT_EQ(u->CurrentStats.health, 1000 - 3 * 20);
    EXPECT_TRUE(u->burningDatas.empty());
    EXPECT_TRUE(u->needRemoveBurningDatas.empty());
}

// A tick of 20 meets a shield of 15: the shield drops to 0 and the remaining 5 come off health,
// 1000 to 995.
TEST_F(StatusRecordsTest, TicksAreAbsorbedByTheShieldFirst) {
    TestUnit* u = Target();
    u->CurrentStats.def = 15;
    u->ApplyBurning(Record(BurningType::Burning, 1));
    Frames(27);
    EXPECT_FLOAT_EQ(u->CurrentStats.def, 0);
    EXPECT_EQ(u->CurrentStats.health, 995);
}

// The longer duration wins for each kind listed here, and only bleeding adds the new stacks to the
// held ones: 1 + 4 = 5.
TEST_F(StatusRecordsTest, ReapplyingAHeldKindRefreshesItsRecord) {
    struct Case {
        const char* what;
        BurningType kind;
        int secondDuration, secondStack;
        int duration, stack;  // of the held record afterwards
    } cases[] = {
        {"burning lengthens only", BurningType::Burning, 9, 4, 9, 1},
        {"burning never shortens", BurningType::Burning, 2, 4, 5, 1},
        {"poisoning lengthens only", BurningType::Poisoning, 9, 4, 9, 1},
        {"bleeding lengthens and stacks", BurningType::Bleeding, 9, 4, 9, 5},
        {"deceleration lengthens", BurningType::Deceleration, 9, 4, 9, 1},
    };
    for (const Case& c : cases) {
        TestUnit* u = Target();
        u->ApplyBurning(Record(c.kind, 5, 1));
        // This frame turns the pending record into a held one; without it the second application
        // would merge into the pending list instead.
        Frames(1);
        u->ApplyBurning(Record(c.kind, c.secondDuration, c.secondStack));
        EXPECT_TRUE(u->needAddBurningDatas.empty()) << c.what << ": no second record";
        ASSERT_EQ(u->burningDatas.size(), 1u) << c.what;
        EXPECT_EQ(u->burningDatas[0].Duration, c.duration) << c.what;
        EXPECT_EQ(u->burningDatas[0].Stack, c.stack) << c.what;
    }
}

TEST_F(StatusRecordsTest, ABurningReappliedKeepsItsTimerRunning) {
    TestUnit* u = Target();
    u->ApplyBurning(Record(BurningType::Burning, 5));
    Frames(20);  // 0.4 s into the first 0.5 s
    u->ApplyBurning(Record(BurningType::Burning, 5));
    // 20 + 7 frames make 0.54 s since the first application but only 0.14 s since the second, so a
    // restarted timer would not have ticked yet.
    Frames(7);
    EXPECT_EQ(u->CurrentStats.health, 980) << "the first tick still comes 0.5 s after the first application";
}

// The second application finds no held record, only a pending one, and has to merge into that: the
// longer duration, 7, is kept.
TEST_F(StatusRecordsTest, TwoApplicationsInOneFrameMakeOneRecordThatTicksOnce) {
    TestUnit* u = Target();
    u->ApplyBurning(Record(BurningType::Burning, 5));
    u->ApplyBurning(Record(BurningType::Burning, 7));
    EXPECT_EQ(u->needAddBurningDatas.size(), 1u);
    EXPECT_EQ(u->needAddBurningDatas[0].Duration, 7);
    Frames(27);
    EXPECT_EQ(u->CurrentStats.health, 980) << "one tick of 20, not two";
}

TEST_F(StatusRecordsTest, SlowingTakesItsShareOfVelocityUntilItsFirstTick) {
    // Starts 1000 units out so that it is still walking at the end: about 3 s at 70 units a second
    // bring it to roughly 790, well outside the largest stop radius of 240. It heads for the
    // origin, hence the negative velocities.
    TestUnit* u = Spawned(Stats(1000, 100), {}, {1000, 0});
    u->ApplyBurning(Record(BurningType::Slowing, 5, 1, 30));
    EXPECT_TRUE(u->IsSlowing);
    Frames(2);
    // For slowing, the record's damage is the percentage taken off: 30 leaves 70 of the speed of
    // 100.
    EXPECT_NEAR(u->Rigidbody()->velocity().x, -70, 1e-3);
    Frames(150);
    EXPECT_FALSE(u->IsSlowing) << "the first tick, 3 s later, clears the flag";
    EXPECT_NEAR(u->Rigidbody()->velocity().x, -100, 1e-3);
    EXPECT_EQ(u->burningDatas.size(), 1u) << "the record itself stays for its duration";
    u->ApplyBurning(Record(BurningType::Slowing, 5, 1, 30));
    EXPECT_TRUE(u->IsSlowing) << "a re-application sets the flag again";
}

// Without an effect a second burning leaves the stack at 1. The stacking effects add the new
// stack, 1 + 1 = 2, whatever their value, and the damage effect raises a tick by its value in
// percent: 20 * 1.5 = 30.
TEST_F(StatusRecordsTest, AWeaponOwnersLevelUpEffectsStackAndStrengthenItsRecords) {
    struct Case {
        const char* effect;
        BurningType kind;
        int stack;     // held stack after a second application of one stack
        int perTick;   // damage of the held record's tick
    } cases[] = {
        {nullptr, BurningType::Burning, 1, 20},
        {"effect_burn_stacks_enable", BurningType::Burning, 2, 40},
        {"effect_poison_stacks", BurningType::Poisoning, 2, 10},
        {"effect_burn_stacks_enable", BurningType::Poisoning, 1, 5},  // the other kind's effect does nothing
        {"effect_increased_burn_damage", BurningType::Burning, 1, 30},  // +50 %
    };
    for (const Case& c : cases) {
        // The run's effect list outlives a case, so it is emptied first; otherwise the effects of
        // earlier cases would add up.
        run.GetEffects().Set("levelup_effect", EffectList{});
        auto* player = Spawned<TestPlayer>(Stats(100), UnitShape::Still(), {500, 500});
        FakeWeapon* weapon = GiveWeapon(player);
        if (c.effect) AddLevelUpEffect(c.effect, 50);
        TestUnit* u = Target();
        BurningData b = Record(c.kind, 5);
        // The record reaches the level-up effects through the weapon it came from. GiveWeapon and
        // AddLevelUpEffect both default to Sword, so the effect applies to this weapon.
        b.From = weapon;
        u->ApplyBurning(b);
        Frames(1);
        u->ApplyBurning(b);
        ASSERT_EQ(u->burningDatas.size(), 1u);
        EXPECT_EQ(u->burningDatas[0].Stack, c.stack) << (c.effect ? c.effect : "none");
        Frames(26);
        EXPECT_EQ(u->CurrentStats.health, 1000 - c.perTick) << (c.effect ? c.effect : "none");
    }
}

TEST_F(StatusRecordsTest, TheRunsBurnCooldownReductionIsWorkedOutButTicksKeepTheirPeriod) {
    struct Case {
        int reduction;
        // The base of 0.5 s shrinks by the percentage, 50 giving 0.25 s, but never falls to zero
        // here: a reduction of 100 still yields 0.1 s.
        float rate;
    } cases[] = {{0, 0.5f}, {50, 0.25f}, {100, 0.1f}};
    for (const Case& c : cases) {
        run.GetEffects().Set("burning_cooldown_reduction", c.reduction);
        TestUnit* u = Target();
        EXPECT_FLOAT_EQ(u->BurningTimerRate(), c.rate) << c.reduction;
        u->ApplyBurning(Record(BurningType::Burning, 5));
        Frames(24);
        EXPECT_EQ(u->CurrentStats.health, 1000) << c.reduction << ": the records keep ticking every 0.5 s";
        Frames(3);
        EXPECT_EQ(u->CurrentStats.health, 980) << c.reduction;
    }
}

TEST_F(StatusRecordsTest, DebuffStatesMapToTheirKinds) {
    TestUnit* u = Target();
    for (BurningType k : {BurningType::Burning, BurningType::Bleeding, BurningType::Deceleration,
                          BurningType::Poisoning, BurningType::Slowing})
        u->ApplyBurning(Record(k, 50));
    // Pending records do not count as active, so one update has to take all five in before the
    // states are asked for.
    Frames(1);
    for (BuffState s : {BuffState::Burning, BuffState::Bleeding, BuffState::Deceleration, BuffState::Poisoning,
                        BuffState::Slowing})
        EXPECT_TRUE(u->CheckDebuffState(s)) << static_cast<int>(s);
    EXPECT_FALSE(u->CheckDebuffState(BuffState::DonotMove)) << "not a record kind";
    EXPECT_EQ(u->GetBurningData(BurningType::Bleeding)->BurningType, BurningType::Bleeding);

    TestUnit* clean = Target();
    EXPECT_FALSE(clean->CheckDebuffState(BuffState::Burning));
    // A kind that is not held gives null, so callers must check before they read the record.
    EXPECT_EQ(clean->GetBurningData(BurningType::Burning), nullptr);
}

} // namespace
} // namespace bagfire::test
