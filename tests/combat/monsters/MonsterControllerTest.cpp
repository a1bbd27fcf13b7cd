// The monster base: its shield at spawn, contact damage lost to a strong push, the
// run's speed removal, facing and the walk/idle switch, the figure's events routed to
// the attack behaviour, boosts, and a death that runs its listeners once.
#include "MonsterFixture.h"

#include "combat/units/ParticleObj.h"
#include "combat/units/UnitMaterials.h"
#include "framework/events/EventHelper.h"
#include "platform/render/Material.h"

namespace bagfire::test {
namespace {

using platform::Vector2;

// Adds a monster that holds its place, so that changes in speed, shield or animation come from the
// test and not from walking.
class MonsterControllerTest : public MonsterFixture {
protected:
    /// A monster standing still (no steering) with a plain contact attack.
    MonsterController* Still(std::shared_ptr<UnitStats> stats, Vector2 at = {300, 0}, int def = 0,
                             bool ignoreDebuff = false) {
        // Made first and started last: the shield is worked out at the start from m_Def and
        // IgnoreDebuff, so both must be set in between.
        MonsterController* m = MakeMonster<MonsterController>([](MonsterBuilder& b) { b.Attack<AttackBehavior>(); }, at);
        m->m_Def = def;
        m->IgnoreDebuff = ignoreDebuff;
        return Start(m, std::move(stats));
    }
};

// One row of the shield table: the monster's own percent, the run's percent with its gain, the
// maximum health they apply to, and the shield expected.
struct ShieldCase {
    int def;
    int enemyDef;
    int enemyDefGain;  ///< percent: 10 with 9 % is 10.9
    int health;
    bool ignoreDebuff;
    float shield;
};

TEST_F(MonsterControllerTest, TheShieldAtSpawnIsTheOwnAndTheRunsPercentOfMaxHealth) {
    // The two percents are added before they are applied: 3 and 2 make 5 % of 250, or 12.5. The
    // run's part loses its fraction first, so 10.9 counts as 10 and gives 50 of 500, not 54.5.
    const ShieldCase cases[] = {
        {20, 0, 0, 500, false, 100},  // 20 % of 500
        {20, 0, 0, 500, true, 0},     // ignores debuffs: no shield
        {1, 0, 0, 40, false, 1},      // 0.4 becomes 1
        {0, 10, 9, 500, false, 50},   // "enemy_def" 10.9 counts as 10
        {3, 2, 0, 250, false, 12.5f}, // a fractional shield stays fractional
        {0, 0, 0, 500, false, 0},
    };
    for (const ShieldCase& c : cases) {
        // Both effects are written for each row, so no value is left over from the row before.
        run.GetEffects().Set("enemy_def", c.enemyDef);
        run.GetEffects().Set("gain_enemy_def", c.enemyDefGain);
        MonsterController* m = Still(Stats(c.health), {300, 0}, c.def, c.ignoreDebuff);
        EXPECT_FLOAT_EQ(m->CurrentStats.def, c.shield) << "m_Def " << c.def << ", enemy_def " << c.enemyDef;
        // The look exists even without a shield; it is switched on and off, not made and removed.
        ASSERT_NE(m->DefParticle(), nullptr);
        EXPECT_EQ(m->DefParticle()->gameObject()->activeSelf(), c.shield > 0) << "the shield look shows with a shield";
    }
}

TEST_F(MonsterControllerTest, APooledMonsterStartsEachLifeWithItsOwnStatsAndShield) {
    MonsterController* m = Still(Stats(500), {300, 0}, 20);
    // 150 is more than the shield of 100, so the shield is used up. A full one after Init is then
    // a new one.
    m->TakeDamage(150, nullptr, false, false, nullptr, 1, false, true);
    EXPECT_EQ(m->CurrentStats.def, 0);
    m->Die(player, {}, false);
    m->Init();
    EXPECT_FLOAT_EQ(m->CurrentStats.def, 100);
    EXPECT_EQ(m->CurrentStats.health, 500);
    // Death switched the monster off; a new life must switch it on again, or it would stand in the
    // arena doing nothing.
    EXPECT_TRUE(m->MonsterEnable());
}

TEST_F(MonsterControllerTest, APushHarderThanItsWalkTakesContactDamageAwayUntilItDecays) {
    // Walking toward the player at speed 100 from far away.
    MonsterController* m = MakeMonster<MonsterController>(
        [](MonsterBuilder& b) { b.Steering<FollowPlayerMovementBehavior>(); }, {600, 0});
    Start(m, Stats(100, 100));
    // First shows that an undisturbed walk keeps the contact damage, so the change below is due to
    // the push.
    Frames(2);
    ASSERT_FALSE(m->GetHitBox()->ColliderIsDisabled());
    // Points away from the player, who is to the left, and so works against the walk.
    m->SetKnockbackVector({3, 0});  // 300 a second against its 100
    Frames(1);
    EXPECT_TRUE(m->GetHitBox()->ColliderIsDisabled()) << "pushed back harder than it walks";
    EXPECT_EQ(m->FrozenSlowDownSpeed, -20) << "and slowed by 20 % for 2 s";
    // 1.2 s is enough for the push to fade, and contact damage returns without anything else being
    // called.
    Frames(60);
    EXPECT_FALSE(m->GetHitBox()->ColliderIsDisabled()) << "the push decayed below its walk";
}

TEST_F(MonsterControllerTest, EachDamagingHitRemovesSpeedUntilTheRunsFloor) {
    // Ten percent a hit, down to a floor of fifty percent.
    run.GetEffects().Set("remove_speed", IntPair{10, 50});
    // The large health lets it live through all seven hits while its speed is measured.
    MonsterController* m = Still(Stats(100000, 200));
    HitBox* hit = MakeHit(1);
    std::vector<int> speeds;
    for (int i = 0; i < 7; ++i) {
        m->OnHurtBoxAreaEntered(hit, 1);
        speeds.push_back(m->CurrentStats.speed);
    }
    // Each step is 10 % of the starting 200, not of what is left, which would give 162 after the
    // second hit. The fifth hit reaches the floor of 100 and later ones change nothing.
    EXPECT_EQ(speeds, (std::vector<int>{180, 160, 140, 120, 100, 100, 100}));
}

TEST_F(MonsterControllerTest, ItTurnsToThePlayerOneFrameAfterSpawnAndThenFacesItsMovement) {
    MonsterController* m = MakeMonster<MonsterController>(
        [](MonsterBuilder& b) { b.Steering<FollowPlayerMovementBehavior>(); }, {600, 0});
    Start(m, Stats(100, 100));
    // Facing right is the starting state, whatever side the player is on; the turn comes with the
    // first frame.
    EXPECT_TRUE(m->FaceRight);
    Frames(1);
    EXPECT_FALSE(m->FaceRight) << "the player is to its left";
    // The figure is mirrored by a negative x scale on its bone container.
    EXPECT_LT(m->BoneContainerTransform()->localScale().x, 0);
    EXPECT_EQ(LastAnimation(m), "Walk");
    EXPECT_EQ(m->m_MoveState, MoveState::Move);

    // Called directly with a movement to the right, so the turn can be checked without waiting for
    // the monster to walk that way.
    m->UpdateAnimation({5, 0});
    EXPECT_TRUE(m->FaceRight);
    EXPECT_GT(m->BoneContainerTransform()->localScale().x, 0) << "mirrored by sign only, size kept";
    EXPECT_FLOAT_EQ(std::fabs(m->BoneContainerTransform()->localScale().x), 1);
    m->UpdateAnimation({});
    EXPECT_EQ(LastAnimation(m), "Idle");
    EXPECT_EQ(m->m_MoveState, MoveState::Idle);
    EXPECT_TRUE(m->FaceRight) << "no movement keeps the facing";
}

TEST_F(MonsterControllerTest, TheFiguresEventsDriveTheAttackBehaviour) {
    MonsterController* m = Still(Stats(100, 100, 7), {100, 0});
    AttackBehavior* ab = m->CurrentAttackBehavior();
    // With the wait over and the player in reach, the next frame starts an attack by itself.
    ab->m_CurretnCD = 0;
    Frames(1);
    ASSERT_TRUE(ab->m_IsShooting);
    EXPECT_EQ(LastAnimation(m), "Shoot");

    // The damage comes with this event, not with the start of the animation, so a swing that never
    // gets to it does no harm.
    Event(m, "Shoot");
    EXPECT_EQ(PlayerDamage(), 7) << "the contact strike reached the player";
    // The end of the animation is what ends the attack, starts the cooldown and puts the figure
    // back to idle.
    Complete(m, "Shoot");
    EXPECT_FALSE(ab->m_IsShooting);
    EXPECT_GE(ab->m_CurretnCD, 170);
    EXPECT_EQ(LastAnimation(m), "Idle");
    EXPECT_EQ(m->m_MoveState, MoveState::Idle);
}

TEST_F(MonsterControllerTest, TheRealAnimationStrikesOnceAndCoolsDown) {
    MonsterController* m = Still(Stats(100, 100, 3), {100, 0});
    // The same attack as in the test above, this time with the animation sending its own events.
    m->CurrentAttackBehavior()->m_CurretnCD = 0;
    Frames(40);  // the slime's "Shoot" lasts 0.5 s at its attack speed, its strike at 0.3 s
    EXPECT_EQ(PlayerDamage(), 3);
    EXPECT_FALSE(m->CurrentAttackBehavior()->m_IsShooting);
    // A looser limit than the 170 above, because the cooldown has already been falling since the
    // animation ended within the 40 frames.
    EXPECT_GT(m->CurrentAttackBehavior()->m_CurretnCD, 100);
}

TEST_F(MonsterControllerTest, ABoostIsOncePerLifeAndSwitchesToTheOutline) {
    MonsterController* m = Still(Stats(100));
    EXPECT_TRUE(m->TheEnemyCanBeBoosted());
    m->SetBoosted();
    EXPECT_TRUE(m->IsBoosted());
    // The boost itself closes the door on a second one; Init opens it again for the next life.
    EXPECT_FALSE(m->TheEnemyCanBeBoosted());
    const auto& slots = m->ArmatureComponent()->slots();
    ASSERT_FALSE(slots.empty());
    // The materials are compared by name, and one slot stands for the whole figure.
    EXPECT_EQ(slots[0].material->name(), UnitMaterials::OutLine()->name());
    m->Init();
    EXPECT_TRUE(m->TheEnemyCanBeBoosted()) << "a new life may be boosted again";

    MonsterController* plain = Still(Stats(100));
    // Set before the boost, since the boost is what changes the material. The figure then keeps
    // its flash material.
    plain->CanSwitchToOutLineShader = false;
    plain->SetBoosted();
    EXPECT_EQ(plain->ArmatureComponent()->slots()[0].material->name(), UnitMaterials::Flash()->name());
}

TEST_F(MonsterControllerTest, ItsDeathRunsTheListenersOnceLastFirstEvenWhenKilledAgain) {
    MonsterController* m = Still(Stats(100));
    std::vector<int> order;
    Unit* killerSeen = nullptr;
    // Notes the killer as well: if the second death ran the listeners again, this would be
    // overwritten with null and the order would have four entries.
    m->AddUnitDead(CombatCallback<Unit*, Unit*>::Unowned([&](Unit*, Unit* k) {
        order.push_back(1);
        killerSeen = k;
    }));
    m->AddUnitDead(CombatCallback<Unit*, Unit*>::Unowned([&](Unit*, Unit*) { order.push_back(2); }));
    m->Die(player, {}, false);
    // The arena's clear-up kills every listed unit, dead ones too.
    m->Die(nullptr, {}, true);
    // The listener added last runs first, so one that is added later can act before those already
    // there.
    EXPECT_EQ(order, (std::vector<int>{2, 1}));
    EXPECT_EQ(killerSeen, player);
    // A dead monster must do no more contact damage while its body is still there.
    EXPECT_TRUE(m->GetHitBox()->ColliderIsDisabled());
    EXPECT_FALSE(m->MonsterEnable());
}

TEST_F(MonsterControllerTest, TouchingAUnitSlowsItAndTellsTheAttack) {
    MonsterController* m = Still(Stats(100, 100));
    // The touch is reported by hand, and the slow-down is read before a frame passes, while it
    // still has its full size.
    m->GetHitBox()->HitSomething(player);
    EXPECT_FLOAT_EQ(m->DecayingBonusSpeed(), -200);
}

TEST_F(MonsterControllerTest, ASpawnWishBecomesTheBattlesSpawnRequest) {
    MonsterController* m = Still(Stats(100));
    UnitStats* seen = nullptr;
    Vector2 where;
    auto sub = EventHelper::onWantedToSpawnAnEnemy.Subscribe(Callback<UnitStats*, Vector2>::Unowned([&](UnitStats* s, Vector2 p) {
        seen = s;
        where = p;
    }));
    // Held here for the whole test, because the request passes on a plain pointer to it.
    auto stats = Stats(5);
    // The monster spawns nothing itself: it hands on the stats and the place unchanged, and
    // whoever listens does the rest.
    m->OnAttackBehaviorWantedToSpawnAnEnemy(stats.get(), {40, 50});
    EXPECT_EQ(seen, stats.get());
    EXPECT_EQ(where, Vector2(40, 50));
}

TEST_F(MonsterControllerTest, BossesTakeTheRunsBossDamageAndAGiantFactorTenTimesSmaller) {
    run.GetEffects().Set("damage_against_bosses", 50);
    run.GetEffects().Set("giant_crit_damage", 20);
    Boss* boss = Start(MakeMonster<Boss>({}, {300, 0}), Stats(100000));
    MonsterController* m = Still(Stats(100000));
    // The run's 20 is a percent, so an ordinary monster gives 0.2 and a boss 0.02.
    EXPECT_FLOAT_EQ(m->GetGiantFactor(), 0.2f);
    EXPECT_FLOAT_EQ(boss->GetGiantFactor(), 0.02f);
    // Read from the boss and not taken as 100000, since a boss may start with less than its stats
    // say.
    const int before = boss->CurrentStats.health;
    boss->TakeDamage(10, nullptr, false, false, nullptr, 1, false, true);
    // 10 damage raised by the run's 50 % is 15.
    EXPECT_EQ(before - boss->CurrentStats.health, 15);
    EXPECT_EQ(boss->GetEntityType(), EntityType::BOSS);
    EXPECT_EQ(m->GetEntityType(), EntityType::ENEMY);
}

} // namespace
} // namespace bagfire::test
