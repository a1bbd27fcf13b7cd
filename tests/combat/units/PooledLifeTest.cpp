// One unit object lives many lives: whatever a life sets up is undone before the
// next, and nothing registered for one life, or by an object that is gone, is ever
// called again.
#include "UnitFixture.h"

#include "combat/units/BurningParticles.h"
#include "combat/units/ParticleObj.h"
#include "platform/engine/Object.h"

namespace bagfire::test {
namespace {

using platform::Vector2;

/// A pool as the spawner keeps one: it takes dead units back in an on-dead action
/// registered once, when it makes the unit.
class TestPool : public platform::Component {
public:
    std::vector<Unit*> idle;
    int returned = 0;
    void Take(Unit* u) {
        ++returned;
        idle.push_back(u);
    }
};

/// A listener with a lifetime of its own (a weapon or turret that has the unit in range).
class RangeWatcher : public platform::Component {
public:
    int deaths = 0;
    void OnTargetDied(Unit*, Unit*) { ++deaths; }
};

class PooledLifeTest : public UnitFixture {
protected:
    void SetUp() override {
        UnitFixture::SetUp();
        pool = platform::GameObject::Create("pool")->AddComponent<TestPool>();
    }
    /// A unit made for the pool, its return registered for all its lives.
    TestUnit* MakePooled() {
        TestUnit* u = Make(UnitShape::Figure("Slime"), {600, 0});
        u->AddDeadAction(CombatCallback<Unit*>::Owned(*pool, 1, [p = pool](Unit* dead) { p->Take(dead); }),
                         ListenerScope::AllLives);
        driver->units.emplace_back(u);
        return u;
    }
    /// Dies and plays out its death until the pool has it back.
    void KillAndReturn(Unit* u) {
        const int before = pool->returned;
        for (int i = 0; i < 10 && !u->IsDead; ++i) u->TakeDamage(100000, nullptr, false, false, nullptr, 1, false, false);
        for (int i = 0; i < 100 && pool->returned == before; ++i) Frames(1);
        ASSERT_EQ(pool->returned, before + 1) << "the unit came back to its pool";
    }
    TestPool* pool = nullptr;
};

TEST_F(PooledLifeTest, AUnitReusedThreeTimesCarriesNothingIntoItsNextLife) {
    TestUnit* u = MakePooled();
    struct Calls {
        int timers = 0, actions = 0, listeners = 0, reports = 0;
    };
    std::vector<Calls> lives(4);
    for (int life = 0; life < 4; ++life) {
        Spawn(u, Stats(1000, 100));
        SCOPED_TRACE("life " + std::to_string(life));

        // What the new life starts with.
        EXPECT_FALSE(u->IsDead);
        EXPECT_TRUE(u->gameObject()->activeSelf());
        EXPECT_EQ(u->CurrentStats.health, 1000);
        EXPECT_TRUE(u->burningDatas.empty() && u->needAddBurningDatas.empty());
        EXPECT_FALSE(u->IsSlowing || u->IsDeceleration || u->MoveLocked);
        EXPECT_EQ(u->BonusSpeed, 0);
        EXPECT_EQ(u->FrozenSlowDownSpeed, 0);
        EXPECT_FLOAT_EQ(u->FrozenTime, 0);
        EXPECT_FLOAT_EQ(u->NotMoveAndAttackTime, 0);
        EXPECT_FLOAT_EQ(u->RepelTime, 0);
        EXPECT_FLOAT_EQ(u->DecayingBonusSpeed(), 0);
        EXPECT_EQ(u->KnockbackVector(), Vector2{});
        EXPECT_EQ(u->HitProtection, 0);
        EXPECT_FLOAT_EQ(u->FlashTime(), -1);
        EXPECT_FALSE(u->OfferedBurningData.has_value());
        EXPECT_FALSE(u->DefParticle()->gameObject()->activeSelf());
        EXPECT_FLOAT_EQ(u->CurrentStats.def, 0);
        EXPECT_EQ(u->DeadActions().Count(), 1) << "only the pool's own action stays";
        EXPECT_EQ(u->DeathListeners().Count(), 0);
        EXPECT_TRUE(u->OnTookDamage.Empty());
        if (life == 3) break;

        // Everything a life can set up, left running when it dies.
        Calls& mine = lives[static_cast<size_t>(life)];
        u->ApplyBurning(BurningData(1, 0, 50, 0, BurningType::Burning));
        u->ApplyBurning(BurningData(1, 40, 50, 0, BurningType::Slowing));
        u->SetDeceleration(-50);
        u->SetFreeze(5);
        u->SetRepel(5, 300);
        u->AddDecayingSpeed(-70);
        u->MoveLocked = true;
        u->BonusSpeed = 500;
        u->HitProtection = 3;
        u->OfferedBurningData = BurningData(1, 1, 1, 1, BurningType::Burning);
        u->DefParticle()->gameObject()->SetActive(true);
        u->CurrentStats.def = 1e9f;  // a shield the kill below cannot use up
        u->StartLifeTimer(10, [&mine](Unit&) { ++mine.timers; });
        u->AddDeadAction(CombatCallback<Unit*>::Unowned([&mine](Unit*) { ++mine.actions; }));
        u->AddUnitDead(CombatCallback<Unit*, Unit*>::Unowned([&mine](Unit*, Unit*) { ++mine.listeners; }));
        u->OnTookDamage.Add(
            CombatCallback<const TookDamageInfo&>::Unowned([&mine](const TookDamageInfo&) { ++mine.reports; }),
            ListenerScope::ThisLife);
        Frames(5);
        KillAndReturn(u);
        EXPECT_EQ(mine.actions, 1);
        EXPECT_EQ(mine.listeners, 1);
        EXPECT_GE(mine.reports, 1);
        EXPECT_FALSE(u->gameObject()->activeSelf());
    }
    EXPECT_EQ(pool->returned, 3);
    const std::vector<Calls> atDeath = lives;
    u->TakeDamage(10, nullptr, false, false, nullptr, 1, false, true);
    KillAndReturn(u);
    Frames(600);  // the 10 s timers of every earlier life end now
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(lives[i].timers, 0) << "life " << i << "'s timer reached a later life";
        EXPECT_EQ(lives[i].actions, atDeath[i].actions) << "life " << i;
        EXPECT_EQ(lives[i].listeners, atDeath[i].listeners) << "life " << i;
        EXPECT_EQ(lives[i].reports, atDeath[i].reports) << "life " << i;
    }
}

TEST_F(PooledLifeTest, AChargeReleasedAfterItsUnitDiedOrWasReusedChangesNothing) {
    TestUnit* u = MakePooled();
    Spawn(u, Stats(1000, 100));
    auto charge = [](Unit& unit, float seconds) {
        unit.MoveLocked = true;
        unit.BonusSpeed = 500;
        unit.StartLifeTimer(seconds, [](Unit& self) {
            self.MoveLocked = false;
            self.BonusSpeed = 0;
        });
    };
    charge(*u, 1);
    Frames(25);
    KillAndReturn(u);  // dies mid-charge, well before the 1 s timer ends
    Spawn(u, Stats(1000, 100));
    EXPECT_FALSE(u->MoveLocked) << "the new life starts free";
    charge(*u, 2);  // the new life's own charge
    const platform::Vector2 lockedMove{1, 0};
    u->CurrentMovement = lockedMove;
    Frames(30);     // past the end of the first life's timer
    EXPECT_TRUE(u->MoveLocked) << "the old timer did not release the new charge";
    EXPECT_EQ(u->BonusSpeed, 500);
    Frames(80);
    EXPECT_FALSE(u->MoveLocked) << "its own timer does";
    EXPECT_EQ(u->BonusSpeed, 0);
}

TEST_F(PooledLifeTest, AListenerNeverOutlivesTheObjectThatRegisteredIt) {
    TestUnit* u = MakePooled();
    Spawn(u, Stats(1000, 100));
    auto* watcher = platform::GameObject::Create("turret")->AddComponent<RangeWatcher>();
    auto* survivor = platform::GameObject::Create("weapon")->AddComponent<RangeWatcher>();
    u->AddUnitDead(CombatCallback<Unit*, Unit*>::Bind<&RangeWatcher::OnTargetDied>(watcher));
    u->AddUnitDead(CombatCallback<Unit*, Unit*>::Bind<&RangeWatcher::OnTargetDied>(survivor));
    EXPECT_EQ(u->DeathListeners().Count(), 2);
    platform::Object::Destroy(watcher->gameObject());
    Frames(1);  // destruction completes at the end of the frame
    EXPECT_EQ(u->DeathListeners().Count(), 1);
    KillAndReturn(u);
    EXPECT_EQ(survivor->deaths, 1);

    // The same method of the same object is the same listener: it can be taken back.
    Spawn(u, Stats(1000, 100));
    u->AddUnitDead(CombatCallback<Unit*, Unit*>::Bind<&RangeWatcher::OnTargetDied>(survivor));
    EXPECT_TRUE(u->RemoveUnitDead(CombatCallback<Unit*, Unit*>::Bind<&RangeWatcher::OnTargetDied>(survivor)));
    KillAndReturn(u);
    EXPECT_EQ(survivor->deaths, 1);
}

TEST_F(PooledLifeTest, ListenersMayRemoveThemselvesAndOthersWhileTheyAreCalled) {
    TestUnit* u = MakePooled();
    Spawn(u, Stats(1000, 100));
    std::vector<std::string> calls;
    auto third = CombatCallback<Unit*>::Unowned([&](Unit*) { calls.push_back("third"); });
    CombatCallback<Unit*> first;
    first = CombatCallback<Unit*>::Unowned([&](Unit* dead) {
        calls.push_back("first");
        dead->RemoveDeadAction(first);  // a projectile leaving its shooter's actions as it is disabled
        dead->RemoveDeadAction(third);
        dead->AddDeadAction(CombatCallback<Unit*>::Unowned([&](Unit*) { calls.push_back("added"); }));
    });
    u->AddDeadAction(first);
    u->AddDeadAction(CombatCallback<Unit*>::Unowned([&](Unit*) { calls.push_back("second"); }));
    u->AddDeadAction(third);
    KillAndReturn(u);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"})) << "removed ones skipped, added ones wait";
}

} // namespace
} // namespace bagfire::test
