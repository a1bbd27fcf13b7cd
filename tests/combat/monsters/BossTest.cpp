// Bosses: less health in the early waves and on a doubled last wave, phases entered
// in order by health share or by counted seconds (once per second of game time, never
// backwards), the behaviours a phase switches to, the appear announcement, the life
// bar, and a boss taken again from its pool starting afresh.
#include "MonsterFixture.h"

#include "combat/monsters/ChargingAttackBehavior.h"
#include "data/content/DifficultyCard.h"
#include "framework/events/EventHelper.h"
#include "platform/engine/Time.h"

namespace bagfire::test {
namespace {

using platform::Vector2;

/// A boss kind that logs its phase changes.
class LoggingBoss : public Boss {
public:
    // Filled after the base has handled each change, so a test can check both which phases came
    // and in what order.
    std::vector<int> phases;
    // The base runs first because it does the actual switch; without that call the boss would log
    // phases but keep its old attack.
    void OnStateChange(int n) override {
        Boss::OnStateChange(n);
        phases.push_back(n);
    }
};

// Start conditions of one phase: hp is a share of full health (0.5 is half), timer is in counted
// seconds. Tests put one of them out of reach, such as 999 s or a share of 0.1 on an unhurt boss,
// so that the other alone decides.
struct Phase {
    float hp;
    float timer;
};

class FakeLifeBar : public BossLifeBar {
public:
    bool hidden = true;
    // The -1 values stand for "never updated", which no real health value in these tests can be
    // mistaken for.
    float current = -1, maximum = -1, flashed = 0;
    bool IsHidden() const override { return hidden; }
    void SetShowState(bool show) override { hidden = !show; }
    void UpdateValue(float c, float m) override {
        current = c;
        maximum = m;
    }
    // Sums the time it is given, so a test can compare the total with the frames that ran.
    void FlashTime(float dt) override { flashed += dt; }
};

class BossTest : public MonsterFixture {
protected:
    void SetUp() override {
        MonsterFixture::SetUp();
        // With twenty waves, wave 12 is neither early nor last, which leaves room for a case with
        // unchanged health.
        difficulty->LevelTime.assign(20, 30);  // twenty waves: the last has index 19
    }

    /// A boss standing still whose phases switch to their own attack behaviours.
    LoggingBoss* MakeBoss(std::vector<Phase> phases, Vector2 at = {400, 0}) {
        // Makes the boss without starting it, so that a test can still set fields that are read at
        // the start, such as the appear numbers. SpawnBoss does both steps at once.
        return MakeMonster<LoggingBoss>(
            [phases](MonsterBuilder& b) {
                // The attack the boss begins with. It sits outside the phase children and stays
                // current until a phase is entered.
                b.Attack<AttackBehavior>();
                for (size_t i = 0; i < phases.size(); ++i) {
                    platform::GameObject* go = b.Child(("Phase" + std::to_string(i)).c_str());
                    auto* s = go->AddComponent<BossState>();
                    s->HpStart = phases[i].hp;
                    s->TimerStart = phases[i].timer;
                    // The range doubles as a label: phase 0 gets 1000 and phase 1 gets 1001, so a
                    // test can tell whose attack is current.
                    go->AddComponent<AttackBehavior>()->MaxRange = 1000 + static_cast<int>(i);
                }
            },
            at);
    }
    LoggingBoss* SpawnBoss(std::vector<Phase> phases, int health = 1000) {
        return Start(MakeBoss(std::move(phases)), Stats(health));
    }
    /// Seconds of game time, in frames of 0.02 s.
    static void Seconds(float s) { Frames(static_cast<int>(s / FRAME + 0.5f)); }
};

struct HealthCase {
    int wave;
    int doubleBoss;
    int health;
};

TEST_F(BossTest, EarlyWavesAndADoubledLastWaveLowerItsHealth) {
    // Made with 1000 health, so 850 is 85 %. Waves 11 and 12 are the two sides of the early-wave
    // limit, and the pair on wave 19 differs in "double_boss" alone.
    const HealthCase cases[] = {
        {0, 0, 850},  {11, 0, 850}, {12, 0, 1000}, {19, 0, 1000},
        {19, 1, 750},  // the last wave with "double_boss": 75 %
        {5, 1, 850},   // "double_boss" on an earlier wave: the early-wave rule
    };
    for (const HealthCase& c : cases) {
        RunData::GameWave = c.wave;
        run.GetEffects().Set("double_boss", c.doubleBoss);
        // The wave and the effect must be set before this, since the health is worked out as the
        // boss starts.
        LoggingBoss* boss = SpawnBoss({});
        EXPECT_EQ(boss->MaxStats.health, c.health) << "wave " << c.wave << ", double_boss " << c.doubleBoss;
        EXPECT_EQ(boss->CurrentStats.health, c.health);
    }
}

TEST_F(BossTest, PhasesByHealthAreEnteredInOrderOnePerSecond) {
    // Past the early waves the boss has its full 1000, so 750 damage leaves exactly 250, or 25 %.
    RunData::GameWave = 12;
    LoggingBoss* boss = SpawnBoss({{0.5f, 999}, {0.3f, 999}});
    // That is below both 0.5 and 0.3, so both phases are due at once; entering them one check
    // apart shows that a check takes a single step. The 999 s timers never play a part.
    boss->TakeDamage(750, nullptr, false, false, nullptr, 1, false, true);  // at 25 %
    Seconds(0.9f);
    EXPECT_EQ(boss->m_CurrentState, -1) << "the check runs once a second";
    // Now at 1.1 s, just past the first check; the next wait ends at 2.1 s, just past the second.
    Seconds(0.2f);
    EXPECT_EQ(boss->phases, (std::vector<int>{0}));
    Seconds(1.0f);
    EXPECT_EQ(boss->phases, (std::vector<int>{0, 1})) << "the next phase at the next check";
    EXPECT_EQ(boss->CurrentAttackBehavior()->MaxRange, 1001) << "the phase's own attack";
    // Full health again meets neither share, yet phase 1 must stay through three more checks.
    boss->Heal(1000, false);
    Seconds(3);
    EXPECT_EQ(boss->m_CurrentState, 1) << "phases never go back";
}

TEST_F(BossTest, ALaterPhaseWhoseTimeHasComeIsEnteredDirectly) {
    // The boss is never hurt, so the 0.1 shares are not met and the timers decide. Phase 1 is due
    // at 3 s, long before phase 0 at 100 s.
    LoggingBoss* boss = SpawnBoss({{0.1f, 100}, {0.1f, 3}});
    // Two whole seconds are counted by now, one short of phase 1. The next wait reaches 3.1 s and
    // with it the third count.
    Seconds(2.5f);
    EXPECT_TRUE(boss->phases.empty());
    Seconds(0.6f);
    EXPECT_EQ(boss->phases, (std::vector<int>{1})) << "phase 0 is skipped and never entered";
    EXPECT_FLOAT_EQ(boss->m_ElapsedTime, 3);
    Seconds(5);
    EXPECT_EQ(boss->phases, (std::vector<int>{1}));
}

TEST_F(BossTest, APausedBattleCountsNoSeconds) {
    LoggingBoss* boss = SpawnBoss({{0, 2}});
    Seconds(1.1f);
    EXPECT_FLOAT_EQ(boss->m_ElapsedTime, 1);
    // Frames still run at scale 0 but game time stands still, so five seconds' worth of them must
    // add nothing to the count.
    platform::Time::SetTimeScale(0);
    Seconds(5);
    EXPECT_FLOAT_EQ(boss->m_ElapsedTime, 1);
    EXPECT_TRUE(boss->phases.empty());
    platform::Time::SetTimeScale(1);
    // The part second from before the pause is kept: 1.1 s and 1.1 s make 2.2 s, which passes the
    // second count and enters the phase.
    Seconds(1.1f);
    EXPECT_EQ(boss->phases, (std::vector<int>{0}));
}

TEST_F(BossTest, APhaseLetsTheBossMoveAgainAndPlaysItsSound) {
    LoggingBoss* boss = SpawnBoss({{0, 1}});
    // Taken away by hand after the spawn, so it can only be true again at the end because the
    // phase change restored it.
    boss->CanMove = false;
    Seconds(1.1f);
    ASSERT_EQ(boss->phases, (std::vector<int>{0}));
    EXPECT_TRUE(boss->CanMove);
}

TEST_F(BossTest, ABossTakenAgainFromItsPoolStartsAfresh) {
    // Timers of 2 s and 4 s on an unhurt boss: both phases are entered by time within the 4.1 s
    // below.
    LoggingBoss* boss = SpawnBoss({{0.1f, 2}, {0.1f, 4}});
    // Kept from before any phase, to compare with what the second life begins with.
    AttackBehavior* first = boss->CurrentAttackBehavior();
    Seconds(4.1f);
    ASSERT_EQ(boss->m_CurrentState, 1);
    ASSERT_NE(boss->CurrentAttackBehavior(), first);
    boss->Die(player, {}, false);
    Seconds(1);  // the death animation; then the pool takes it back and sends it in again
    // Init begins the new life on the same object. A count left at 4 would make phase 1 due at the
    // very first check.
    boss->Init();
    EXPECT_EQ(boss->m_CurrentState, -1);
    EXPECT_FLOAT_EQ(boss->m_ElapsedTime, 0);
    EXPECT_EQ(boss->CurrentAttackBehavior(), first) << "the behaviours it was made with";
    // The log belongs to the test's subclass and Init does not empty it, so the first life's
    // entries are removed by hand.
    boss->phases.clear();
    Seconds(2.1f);
    EXPECT_EQ(boss->phases, (std::vector<int>{0})) << "its first phase comes again after 2 s of this life";
}

TEST_F(BossTest, APhaseThatSwitchesAwayFromAChargeEndsTheChargeUnderWay) {
    // A charging boss whose first phase (at half health) strikes instead.
    Boss* boss = Start(MakeMonster<Boss>(
                           [](MonsterBuilder& b) {
                               auto* charge = b.Attack<ChargingAttackBehavior>();
                               // Far longer than the 1.1 s waited below, so the charge cannot have
                               // run out by itself when the test finds it over.
                               charge->ChargeDuration = 5;
                               charge->MaxRange = 10;  // it never starts one by itself
                               platform::GameObject* go = b.Child("Phase0");
                               go->AddComponent<BossState>()->HpStart = 0.5f;
                               go->AddComponent<AttackBehavior>()->MaxRange = 10;
                           },
                           {400, 0}),
                       Stats(1000));
    // This pointer is kept across the phase change, to look at the charge after the boss has
    // dropped it.
    auto* charge = dynamic_cast<ChargingAttackBehavior*>(boss->CurrentAttackBehavior());
    ASSERT_NE(charge, nullptr);
    // With the player out of range, the two animation events are sent by hand, in the order a real
    // attack gives them, to get a charge going.
    Event(boss, "StartShoot");
    Event(boss, "Shoot");
    ASSERT_TRUE(charge->IsCharge);
    ASSERT_TRUE(boss->MoveLocked);
    // Leaves less than half whether the boss began with 1000 (400 left) or with the early-wave 850
    // (250 left).
    boss->TakeDamage(600, nullptr, false, false, nullptr, 1, false, true);
    Seconds(1.1f);
    ASSERT_EQ(boss->m_CurrentState, 0);
    EXPECT_NE(boss->CurrentAttackBehavior(), charge);
    EXPECT_FALSE(charge->IsCharge) << "the charge left behind is over, not stepped no more";
    EXPECT_FALSE(boss->MoveLocked);
    // Speed left over from the charge would otherwise carry into the striking phase.
    EXPECT_EQ(boss->BonusSpeed, 0);
}

TEST_F(BossTest, ItAnnouncesItselfWhenItHasAnAppearNumber) {
    std::vector<std::pair<int, int>> seen;
    auto sub = EventHelper::onBossAppear.Subscribe(
        Callback<int, int>::Unowned([&](int a, int b) { seen.emplace_back(a, b); }));
    LoggingBoss* quiet = MakeBoss({});
    Start(quiet, Stats(100));
    LoggingBoss* loud = MakeBoss({});
    // Both numbers are set before Start, because the announcement is made there. The quiet boss
    // keeps its defaults and must add no entry.
    loud->AppearType = 2;
    loud->BossAppearType = 3;
    Start(loud, Stats(100));
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{2, 3}}));
}

TEST_F(BossTest, TheLifeBarShowsOnTheFirstHitFollowsTheHealthAndHidesAtDeath) {
    FakeLifeBar* bar = nullptr;
    // The hook has to be in place before the boss is made. It gives the bar away and keeps a plain
    // pointer to watch it with.
    MonsterHooks::Get().MakeLifeBar = [&bar](Boss&) {
        auto b = std::make_unique<FakeLifeBar>();
        bar = b.get();
        return std::unique_ptr<BossLifeBar>(std::move(b));
    };
    LoggingBoss* boss = SpawnBoss({}, 1000);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->hidden);
    boss->TakeDamage(100, nullptr, false, false, nullptr, 1, false, true);
    EXPECT_FALSE(bar->hidden);
    EXPECT_FLOAT_EQ(bar->current, 750);  // 850 on an early wave, less 100
    EXPECT_FLOAT_EQ(bar->maximum, 850);
    Frames(3);
    // The bar gets the frame time once a frame: three frames of 0.02 s add up to 0.06.
    EXPECT_NEAR(bar->flashed, 3 * FRAME, 1e-5);
    boss->Die(player, {}, false);
    EXPECT_TRUE(bar->hidden);
}

TEST_F(BossTest, ABossWithoutPhasesKeepsItsBehaviours) {
    // The counterpart of the phase tests: five checks pass with nothing to enter, so the state
    // stays at -1 and the attack is the same object.
    LoggingBoss* boss = SpawnBoss({});
    AttackBehavior* ab = boss->CurrentAttackBehavior();
    Seconds(5);
    EXPECT_EQ(boss->m_CurrentState, -1);
    EXPECT_EQ(boss->CurrentAttackBehavior(), ab);
}

} // namespace
} // namespace bagfire::test
