// What weapons fire through the stat service: the fan of a ranged shot, the level-up
// extras a projectile takes from its weapon's piece, the special projectiles, and the
// explosions and traps of hits, with the battle's pools in place.
#include "combat/weapons/WeaponFixture.h"

#include <algorithm>
#include <cmath>

#include "combat/projectiles/PlayerExplosion.h"
#include "combat/projectiles/PlayerProjectile.h"
#include "combat/projectiles/PlayerTrap.h"
#include "combat/projectiles/ProjectileMoveBehavior.h"
#include "combat/projectiles/ProjectilesPool.h"
#include "combat/units/CombatHooks.h"
#include "combat/weapons/WeaponService.h"
#include "framework/core/UpdateManager.h"
#include "framework/helpers/ExtensionsStatic.h"
#include "platform/fx/ParticleSystem.h"
#include "run/effects/NullEffect.h"
#include "run/effects/WeaponEffect.h"

namespace bagfire::test {
namespace {

using platform::Vector2;

// Fires weapons into a working projectile pool and inspects what comes out. SetUp registers the
// templates under these names; a test then builds a card, gives the weapon to the player, triggers
// a shot or a hit directly, and reads the live projectiles, explosions or traps. Level-ups sit in
// the run's list and reach a shot through the weapon's backpack piece, so those tests place a
// piece before the weapon is made. Counters such as AttackTimes are set by hand to land on the
// attack under test.
constexpr const char* SHOT = "test/Shot";
constexpr const char* BLAST_SHOT = "test/BlastShot";
constexpr const char* TRAP = "test/Trap";

class WeaponShotsTest : public WeaponFixture {
protected:
    // The base fixture comes first, as the pool and the templates are added to the battle it
    // prepares. AddPools registers the normal shot itself; the second bullet differs from it in
    // name alone, which is how a test recognises a swapped projectile.
    void SetUp() override {
        WeaponFixture::SetUp();
        AddPools(SHOT, 2000);
        RegisterBullet(BLAST_SHOT);
        RegisterArea(TRAP, 40, [](platform::GameObject& root) { root.AddComponent<PlayerTrap>(); });
    }
    // The cooldown of 6000 keeps the weapon from firing by itself while a test steps time, so the
    // projectiles seen are the ones the test asked for.
    std::shared_ptr<WeaponCard> Gun(int projectiles = 1, float spread = 0) {
        auto card = RangedCard(600, 6000);
        // These fields are set on the card's stats before the weapon is made, because the weapon
        // prepares its own stats from them when it is enabled.
        auto& s = StatsOf<RangedWeaponStats>(card);
        s.ProjectileTemplatePath = SHOT;
        s.NbProjectiles = projectiles;
        s.ProjectileSpread = spread;
        s.ProjectileSpeed = 1000;
        return card;
    }
    // The direction comes from the velocity and not from the sprite's rotation. The result is in
    // degrees between -180 and 180.
    static float Heading(const Projectile* p) {
        return std::atan2(p->m_Velocity.y, p->m_Velocity.x) * 57.29578f;
    }
};

// The spread is in radians: 0.3 is 17.19 degrees, so three projectiles leave at 22.81, 40 and
// 57.19 degrees.
TEST_F(WeaponShotsTest, AShotFansItsProjectilesAroundTheAimAndEachReportsItsKillsToTheWeapon) {
    FirstPlayerController* p = StartedPlayer();
    WeaponBase* w = Give(p, Gun(3, 0.3f));
    w->transform()->SetLocalRotation(40);
    w->ShootingBehavior->Shoot(0);
    const auto shots = LiveShots();
    ASSERT_EQ(shots.size(), 3u);
    std::vector<float> headings;
    for (const PlayerProjectile* s : shots) headings.push_back(Heading(s));
    // The pool promises no order for its projectiles, so the headings are sorted before each is
    // compared with its place in the fan.
    std::sort(headings.begin(), headings.end());
    EXPECT_NEAR(headings[0], 40 - 17.19f, 0.01f);
    EXPECT_NEAR(headings[1], 40, 0.01f);
    EXPECT_NEAR(headings[2], 40 + 17.19f, 0.01f);
    for (const PlayerProjectile* s : shots) {
        EXPECT_EQ(s->WeaponBase.get(), w);
        EXPECT_EQ(s->From.get(), p);
        EXPECT_EQ(s->WeaponStats.Damage(), w->CurrentStats->Damage()) << "each shot has its own copy of the stats";
        // Exactly one listener per hit box; with two, one kill would be counted twice.
        EXPECT_EQ(s->GetHitBox()->OnKilledThins.Count(), 1);
    }
    PlayerTestEnemy* e = MakeEnemy({500, 500});
    const int before = w->NumberEnmiesKilledThisWave;
    // The kill is reported through the hit box without any real damage, which tests the link from
    // the projectile back to the weapon on its own.
    shots[0]->GetHitBox()->KilledSomething(e);
    EXPECT_EQ(w->NumberEnmiesKilledThisWave, before + 1);
}

// The rule's number is how many normal attacks pass between two exploding ones, so the period is
// one longer: with 2 the swap comes at attacks 3, 6 and 9. With 0 the same sum would give a period
// of 1 and swap each shot, so 0 has to switch the rule off.
TEST_F(WeaponShotsTest, TheExplodingPieceSwapsTheProjectileEveryFewAttacksAndNeverForZero) {
    FirstPlayerController* p = StartedPlayer();
    struct Case {
        int attackTimes;
        std::vector<int> explodingAt;
    };
    int column = 0;
    for (const Case& c : {Case{2, {3, 6, 9}}, Case{0, {}}}) {
        auto card = Gun();
        // Both cases use the same grid, so each piece gets a column of its own; a second piece on
        // an occupied cell could not be placed.
        UIDragItem* piece = Piece(card, column++);
        // The rule of the previous case would still match this weapon type, so the list is emptied
        // first.
        run->GetEffects().GetList("levelup_effect")->clear();
        auto explode = LevelUp<ExplodingLevelUpEffect>("explode_on_hit", 0, WeaponType::Pistol);
        explode->AttackTimes = c.attackTimes;
        explode->ProjectileScene = BLAST_SHOT;
        WeaponBase* w = Give(p, card, piece);
        std::vector<int> exploding;
        for (int attack = 1; attack <= 9; ++attack) {
            // Setting the count directly avoids waiting out nine cooldowns, and the spawn reads it
            // to decide which template to use.
            w->AttackTimes = attack;
            Projectile* shot = WeaponService::SpawnProjectile(0, *static_cast<RangeWeapon*>(w)->RangedStats, {0, 0},
                                                              {1, 0}, nullptr, p, false, w);
            ASSERT_NE(shot, nullptr);
            if (shot->Template == BLAST_SHOT) exploding.push_back(attack);
        }
        EXPECT_EQ(exploding, c.explodingAt) << "every " << c.attackTimes << " attacks";
    }
}

// Several rules act on one spawn, with the counters chosen so that all of them apply at once:
// attack 4 meets the crit rule of 4 and the bounce rule.
TEST_F(WeaponShotsTest, APiecesLevelUpsShapeTheProjectileItFires) {
    FirstPlayerController* p = StartedPlayer();
    auto card = Gun();
    UIDragItem* piece = Piece(card);
    auto same = LevelUp<AttackSameTargetEffect>("attack_sametarget_increases_damage", 10, WeaponType::Pistol);
    // The cap on how many repeated hits count. Five were made, three count, so the bonus is 3 x 10
    // = 30 percent.
    same->Overlay = 3;
    LevelUp("effect_crit_on_mult_attack", 4, WeaponType::Pistol);
    LevelUp("effect_extra_crit_damage", 50, WeaponType::Pistol);
    LevelUp("effect_multiple_splits", 2, WeaponType::Pistol);
    LevelUp("projectile_disappear", 1, WeaponType::Pistol);
    auto bounce = LevelUp<TwoParamLevelUpEffect>("attack_increases_bounce", 2, WeaponType::Pistol);
    bounce->TwoParams = 1;
    WeaponBase* w = Give(p, card, piece);
    auto* gun = static_cast<RangeWeapon*>(w);
    w->AttackSameTargetTimes = 5;
    w->AttackTimes = 4;
    auto* shot = dynamic_cast<PlayerProjectile*>(
        WeaponService::SpawnProjectile(0, *gun->RangedStats, {0, 0}, {1, 0}, nullptr, p, false, w));
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->GetHitBox()->Damage, 13) << "10 at +30 %: three hits on the same target count";
    ASSERT_TRUE(shot->GetHitBox()->Props);
    EXPECT_EQ(shot->GetHitBox()->Props->front().second, 30);
    EXPECT_FLOAT_EQ(shot->GetHitBox()->Crit_chance, 1) << "every fourth attack is a sure crit";
    EXPECT_FLOAT_EQ(shot->GetHitBox()->Crit_damage, 2.25f);
    EXPECT_EQ(shot->WeaponStats.SplitNum, 999);
    EXPECT_EQ(shot->WeaponStats.SplitProjectNum, 2);
    EXPECT_EQ(shot->WeaponStats.Bounce, 2) << "every second attack bounces more";
    // The longer reach is on the projectile alone. The spawn works on a copy of the stats; written
    // back to the weapon, such bonuses would pile up from shot to shot.
    EXPECT_EQ(shot->MaxRange, gun->RangedStats->MaxRange() + 2000);
    EXPECT_EQ(gun->RangedStats->Bounce, 0) << "the weapon's own stats are left alone";

    // Rules whose divisor is authored as 0 never fire.
    run->GetEffects().GetList("levelup_effect")->clear();
    LevelUp("effect_crit_on_mult_attack", 0, WeaponType::Pistol);
    auto never = LevelUp<TwoParamLevelUpEffect>("attack_increases_bounce", 2, WeaponType::Pistol);
    never->TwoParams = 0;
    auto* plain = dynamic_cast<PlayerProjectile*>(
        WeaponService::SpawnProjectile(0, *gun->RangedStats, {0, 0}, {1, 0}, nullptr, p, false, w));
    EXPECT_FLOAT_EQ(plain->GetHitBox()->Crit_chance, 0);
    EXPECT_EQ(plain->WeaponStats.Bounce, 0);
}

// The direction is given in radians, while Heading answers in degrees. When aiming is asked for,
// the enemy's position overrides the given direction.
TEST_F(WeaponShotsTest, ASpecialProjectileIsPushedAlongItsFlightAndAimsAtAnEnemyWhenAsked) {
    FirstPlayerController* p = StartedPlayer();
    PlayerTestEnemy* target = MakeEnemy({0, 400});
    // The hook decides who is the random enemy, which makes the aim predictable. It refers to a
    // local variable, and the later replacement captures nothing.
    PlayerHooks::Get().RandomEnemy = [&](const Unit*) -> Unit* { return target; };
    RangedWeaponStats stats;
    stats.ProjectileTemplatePath = SHOT;
    stats.knockback = 10;
    stats.ProjectileSpeed = 1000;
    Projectile* aimed = WeaponService::ManageSpecialSpawnProjectile(p, *p, stats, true, 0);
    ASSERT_NE(aimed, nullptr);
    EXPECT_NEAR(Heading(aimed), 90, 1e-3);
    // The stat of 10 is the strength of the push and must not be mixed into the direction, which
    // therefore has length 1.
    const Vector2 push = aimed->GetHitBox()->Knockback_direction;
    EXPECT_NEAR(push.x, 0, 1e-5);
    EXPECT_NEAR(push.y, 1, 1e-5) << "along the flight, of unit length";
    Projectile* along = WeaponService::ManageSpecialSpawnProjectile(p, *p, stats, false, 3.14159265f);
    // A half turn can come out of atan2 as 180 or -180, depending on the sign of a tiny y, so the
    // sign is dropped.
    EXPECT_NEAR(std::fabs(Heading(along)), 180, 1e-3);
    PlayerHooks::Get().RandomEnemy = [](const Unit*) -> Unit* { return nullptr; };
    Projectile* random = WeaponService::ManageSpecialSpawnProjectile(p, *p, stats, true, 0.5f);
    EXPECT_NEAR(Heading(random), 0.5f * 57.29578f, 1e-3) << "no enemy: the given direction";
}

TEST_F(WeaponShotsTest, AMeleeHitSetsOffEveryExplosionThatRollsTheLastFirstSparingTheUnitHit) {
    // The hit box carries the card's effects too, so the unit's own hit rule explodes in
    // place of the damage as well; the weapon's explosions are the ones that spare it.
    FirstPlayerController* p = StartedPlayer();
    auto card = MeleeCard();
    // Both have chance 1, so no roll can fail, and the different scales show later which one went
    // off first.
    for (float scale : {1.0f, 2.0f}) {
        auto e = std::make_shared<ExplodingEffect>();
        e->Chance = 1;
        e->Scale = scale;
        card->Effects.push_back(e);
    }
    WeaponBase* w = Give(p, card);
    PlayerTestEnemy* e = MakeEnemy({300, 300}, 1000);
    w->EnableHitbox();
    // The contact is delivered by hand to the unit's hurt box. With 1000 health the unit survives
    // it, so it is still there to be looked up in the explosions' ignore lists.
    e->OnHurtBoxAreaEntered(w->Hitbox.get(), 1);
    std::vector<PlayerExplosion*> blasts = ActiveAreas<PlayerExplosion>();
    // Explosions that don't ignore the unit come from its own hit rule; they are dropped so that
    // the count covers the weapon's alone.
    std::erase_if(blasts, [e](PlayerExplosion* x) { return !x->GetHitBox()->Ignores(e); });
    ASSERT_EQ(blasts.size(), 2u) << "both explosions of chance 1";
    EXPECT_GT(blasts[0]->transform()->localScale().x, blasts[1]->transform()->localScale().x) << "the last listed first";
    for (PlayerExplosion* x : blasts) EXPECT_EQ(x->GetHitBox()->Damage, w->Hitbox->Damage);
}

// A chance of 100 is certain, so one reported hit must place one trap. None is idle while it lies
// on the ground.
TEST_F(WeaponShotsTest, ATrapComesWithTheRunsChanceAtTheUnitHit) {
    FirstPlayerController* p = StartedPlayer();
    auto card = Gun();
    UIDragItem* piece = Piece(card);
    auto trap = LevelUp<CreateTrapLevelUpEffect>("create_trap", 100, WeaponType::Pistol);
    trap->TrapTemplate = TRAP;
    trap->Duration = 2;
    trap->BurningData = BurningData(1, 2, 3, 0, BurningType::Burning);
    WeaponBase* w = Give(p, card, piece);
    PlayerTestEnemy* e = MakeEnemy({250, 100});
    w->SetHitboxHitSomething(e);
    EXPECT_EQ(pool->IdleTrapCount(TRAP), 0);
    const std::vector<PlayerTrap*> traps = ActiveAreas<PlayerTrap>();
    ASSERT_EQ(traps.size(), 1u);
    PlayerTrap* placed = traps.front();
    EXPECT_EQ(Vector2(placed->transform()->position()), Vector2(250, 100));
    EXPECT_FLOAT_EQ(placed->TimeLeft(), 2);
    // A little more than the duration of 2 seconds, so that the trap has run out whichever step
    // its end falls on.
    platform::Engine::StepSeconds(2.1);
    EXPECT_EQ(pool->IdleTrapCount(TRAP), 1) << "back in the pool when its time is up";
}

} // namespace
} // namespace bagfire::test
