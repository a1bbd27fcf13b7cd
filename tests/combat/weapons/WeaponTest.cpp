// Player weapons: the detection circle and target choice, the fire test with the real
// distance to the target, cooldowns (bursts, the long cooldown, the random spread
// by the number of weapons), the reach of each kind, the facing rule, the on-shot
// armour and healing, and the strokes of melee weapons.
#include "combat/weapons/WeaponFixture.h"

#include <algorithm>
#include <cmath>

#include "combat/units/HitBox.h"
#include "data/content/ServerGameConfig.h"
#include "platform/render/KeyInput.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"

namespace bagfire::test {
namespace {

using platform::Vector2;

// Runs weapons through physics steps and checks when they fire, at whom, and what a stroke does. A
// test gives the player one or more weapons, places enemies at measured distances from the grip,
// and counts steps until the shot count grows or calls Shoot itself to look at one rule. Cooldowns
// are in sixtieths of a second and a step lasts 0.02 s, so a step takes off 1.2 and a cooldown of
// 60 lasts about 50 steps. Limits in the tests are chosen around that figure.
class WeaponTest : public WeaponFixture {
protected:
    /// The weapon stands with its grip at (0, -30) under the player at the origin: at (8, -30).
    static Vector2 InFront(float distance) { return {8 + distance, -30}; }
};

// The target at 30 is inside the minimum of 50 but within the detection circle, so the weapon may
// choose it and still has to hold fire. Eighty steps take off 96 ticks, more than the cooldown of
// 60, so the silence isn't just waiting.
TEST_F(WeaponTest, AMinimumRangeWeaponFiresAtTargetsBeyondItAndTheRuleLiftsIt) {
    FirstPlayerController* p = StartedPlayer();
    auto card = RangedCard(400);
    StatsOf(card).minRange = 50;
    WeaponBase* w = Give(p, card);
    PlayerTestEnemy* close = MakeEnemy(InFront(30));
    EXPECT_EQ(StepsUntilShot(w, 80), -1) << "a target inside the minimum range is never shot";
    EXPECT_EQ(w->GetCurTarget(), close);
    EXPECT_NEAR(w->DistanceToTarget(), 30, 0.5f) << "the distance is measured, not left at 0";

    platform::Object::Destroy(close->gameObject());
    MakeEnemy(InFront(300));
    // Twenty steps are enough because the cooldown already ran out while the close target blocked
    // the shot.
    EXPECT_GT(StepsUntilShot(w, 20), 0) << "a target beyond the minimum range is shot";

    // The value has to be set before the weapon is made, since the minimum range is settled when
    // its stats are prepared. The first weapon keeps its 50.
    run->UpdateEffectValue("no_min_range", 1);
    WeaponBase* lifted = Give(p, card);
    EXPECT_EQ(lifted->CurrentStats->MinRange(), 0);
    // This weapon is new and starts with a full cooldown, so it needs the longer limit.
    EXPECT_GT(StepsUntilShot(lifted, 80), 0);
}

// The enemy stands at 330, between the firing reach of 200 + 50 and the detection radius of 200 +
// 200. Being a target and being shot at are separate tests, and this gap is where they differ.
TEST_F(WeaponTest, ATargetBeyondTheReachIsHeldUntilItComesCloser) {
    FirstPlayerController* p = StartedPlayer();
    WeaponBase* w = Give(p, RangedCard(200));
    PlayerTestEnemy* e = MakeEnemy(InFront(330));
    EXPECT_EQ(StepsUntilShot(w, 70), -1) << "seen (detection 400) but out of reach (250)";
    EXPECT_EQ(w->GetCurTarget(), e);
    // At x = 248 the distance from the grip at 8 is 240, just inside the reach. The cooldown ran
    // out during the wait, so the next step fires.
    e->transform()->SetPosition({248, -30, 0});
    EXPECT_EQ(StepsUntilShot(w, 3), 1);
}

// Whether walking silences a weapon depends on a match setting and on an effect of the run; the
// three cases cover the combinations that matter. The enemy has enough health to survive them all.
TEST_F(WeaponTest, AWalkSilencesTheWeaponsOnlyInAMatchWhosePlayersAreMeantToMove) {
    FirstPlayerController* p = StartedPlayer();
    WeaponBase* w = Give(p, RangedCard(400, 6000));
    PlayerTestEnemy* e = MakeEnemy(InFront(100), 100000);
    struct Case {
        bool roleCanMove;
        int attackWhileMoving;
        bool fires;
    } cases[] = {
        {false, 0, true},  // the shipped matches: a walk by the keys counts as standing
        {true, 0, false},  // a match made for moving: the weapons wait for a stop
        {true, 1, true},   // unless the run may fire on the move
    };
    platform::KeyInput::Inject(platform::KeyCode::D, true);
    for (const Case& c : cases) {
        ServerGameConfig::ins().RoleCanMove = c.roleCanMove;
        run->UpdateEffectValue("can_attack_while_moving", c.attackWhileMoving);
        // One step lets the player read the held key and enter the moving state; without it the
        // first case would test a standing player.
        Frames(1);
        ASSERT_EQ(p->CurrentMoveState, MoveState::Move);
        // The player walks on between cases, so the enemy is placed again relative to him.
        // Otherwise a missing shot could simply mean that the distance had grown.
        e->transform()->SetPosition(p->transform()->position() + platform::Vector3(InFront(100)));
        // The cooldown of 6000 allows no second shot by itself, so it is cleared for each case.
        w->CurrentCooldown = 0;
        EXPECT_EQ(StepsUntilShot(w, 2) > 0, c.fires)
            << "RoleCanMove " << c.roleCanMove << ", can_attack_while_moving " << c.attackWhileMoving;
    }
    // The key state and the match setting are shared by the whole program. Left changed, they
    // would make later tests walk or hold fire.
    platform::KeyInput::ReleaseAll();
    ServerGameConfig::ins().RoleCanMove = false;
}

// No enemy is in the scene, so the cooldown alone can set off the shot. Sixty ticks take about 50
// steps, which lies between the two bounds.
TEST_F(WeaponTest, ADefenceWeaponFiresWheneverItsCooldownIsSpent) {
    FirstPlayerController* p = StartedPlayer();
    auto card = MeleeCard();
    card->CardTypes = {CardType::Defense};
    card->WeaponAttackType = WeaponAttackType::Defense;
    WeaponBase* w = Give(p, card);
    const int steps = StepsUntilShot(w, 60);
    EXPECT_GT(steps, 40) << "waits its cooldown first";
    EXPECT_EQ(w->GetCurTarget(), nullptr) << "no target needed";
}

// A burst of 3 has two quick follow-ups and then a full wait. The first shot is taken by the
// assertion, so the gaps lead to shots 2, 3, 4 and 5, and the long one is the third.
TEST_F(WeaponTest, ABurstFollowsUpAsSoonAsTheRecoilEndsAndWaitsTheFullCooldownAfterTheLastShot) {
    FirstPlayerController* p = StartedPlayer();
    auto card = RangedCard(400, 60);
    StatsOf<RangedWeaponStats>(card).MultShoot = 3;
    WeaponBase* w = Give(p, card);
    // The enemy must outlive all the shots, or a gap would measure the search for a new target.
    MakeEnemy(InFront(200), 100000);
    ASSERT_GT(StepsUntilShot(w, 60), 0);
    std::vector<int> gaps;
    for (int i = 0; i < 4; ++i) gaps.push_back(StepsUntilShot(w, 100));
    // The recoil there and back lasts 0.2 s (10 steps); the follow-up leaves right after.
    EXPECT_LE(gaps[0], 12);
    EXPECT_LE(gaps[1], 12);
    // Even the shortest roll for a cooldown of 60 takes more than 40 steps: one weapon can go down
    // to 55, which is about 46 steps.
    EXPECT_GE(gaps[2], 40) << "after the third shot: the full cooldown";
    EXPECT_LE(gaps[3], 12);

    auto single = RangedCard(400, 60);
    WeaponBase* one = Give(p, single);
    ASSERT_GT(StepsUntilShot(one, 60), 0);
    EXPECT_GE(StepsUntilShot(one, 100), 40) << "a burst of 1 waits every time";
}

// The number sets two things, when the long cooldown comes and when the picture shows. With 4, the
// fourth shot waits 60 x 3 = 180 and shows it. With -1 the picture comes with each shot and no
// cooldown is lengthened. With 0 neither happens.
TEST_F(WeaponTest, EveryXthShotTakesTheLongCooldownAndShowsTheCooldownPicture) {
    FirstPlayerController* p = StartedPlayer();
    struct Case {
        int everyX;
        std::vector<bool> longShots, sprite;
    };
    const Case cases[] = {
        {4, {false, false, false, true, false}, {false, false, false, true, false}},
        {-1, {false, false, false, false, false}, {true, true, true, true, true}},
        {0, {false, false, false, false, false}, {false, false, false, false, false}},  // no rule, no division
    };
    for (const Case& c : cases) {
        auto card = MeleeCard(AttackType::THRUST, 150, 60);
        auto& s = StatsOf(card);
        s.AdditionalCooldownEveryXShots = c.everyX;
        s.AdditionalCooldownMultiplier = 3;
        s.CustomOnCooldownSpritePath = "weapons/cooling";
        WeaponBase* w = Give(p, card);
        for (size_t shot = 0; shot < c.longShots.size(); ++shot) {
            w->Shoot();
            // Shoot starts a stroke, and a stroke in progress holds the cooldown. Ending it here
            // lets the next lines run the cooldown logic without waiting for the movement.
            w->SetShooting(false);
            // The long cooldown is exact, while a normal one is rolled: with one weapon held, at
            // most 5 above 60.
            if (c.longShots[shot]) EXPECT_FLOAT_EQ(w->MaxCooldown, 180) << "every " << c.everyX << " shot " << shot + 1;
            else EXPECT_LE(w->MaxCooldown, 65) << "every " << c.everyX << " shot " << shot + 1;
            EXPECT_EQ(w->ShowingCooldownSprite(), c.sprite[shot]) << "every " << c.everyX << " shot " << shot + 1;
            // Clearing the cooldown and running one update takes the picture away, so the next
            // shot's check doesn't see the one left by this shot.
            w->CurrentCooldown = 0;
            w->OnFixedUpdate();  // a cooldown of 10 or less puts the weapon's own picture back
        }
        platform::Object::Destroy(w->gameObject());
        // The roll widens with the number of weapons held. Without emptying the list, the second
        // case would have two and could go past 65.
        p->CurrentWeapons.clear();
        Frames(1);
    }
}

// The two cases fit a spread of 5 ticks to each side per weapon: 60 - 5 to 60 + 5 with one, 60 -
// 30 to 60 + 30 with six.
TEST_F(WeaponTest, TheCooldownIsRolledWiderTheMoreWeaponsThePlayerHolds) {
    struct Case {
        int weapons;
        float low, high;
    };
    for (const Case c : {Case{1, 55, 65}, Case{6, 30, 90}}) {
        FirstPlayerController* p = StartedPlayer();
        WeaponBase* w = nullptr;
        // The last weapon is the one fired, after all six are in the player's list, so its rolls
        // see the full count.
        for (int i = 0; i < c.weapons; ++i) w = Give(p, MeleeCard(AttackType::THRUST, 150, 60));
        float lo = 1e9f, hi = -1e9f;
        for (int shot = 0; shot < 400; ++shot) {
            w->Shoot();
            w->SetShooting(false);
            lo = std::min(lo, w->MaxCooldown);
            hi = std::max(hi, w->MaxCooldown);
        }
        EXPECT_GE(lo, c.low) << c.weapons << " weapons";
        EXPECT_LE(hi, c.high) << c.weapons << " weapons";
        // Four hundred rolls must cover more than four fifths of the interval. This fails if the
        // spread is narrower than promised, which the two bounds alone would not notice.
        EXPECT_GT(hi - lo, 0.8f * (c.high - c.low)) << "the whole range is used";
        platform::Object::Destroy(p->gameObject());
        Frames(1);
    }
}

// A thrust and a shot reach 50 beyond their range stat, a sweep reaches the stat itself. For an
// alternating weapon the answer depends on the stroke that comes next: 150 before the first shot
// and 200 after it.
TEST_F(WeaponTest, TheReachOfEachKind) {
    FirstPlayerController* p = StartedPlayer();
    EXPECT_EQ(Give(p, MeleeCard(AttackType::THRUST, 150))->GetMaxRange(), 200);
    EXPECT_EQ(Give(p, MeleeCard(AttackType::SWEEP, 150))->GetMaxRange(), 150);
    EXPECT_EQ(Give(p, RangedCard(400))->GetMaxRange(), 450);
    auto alternating = MeleeCard(AttackType::SWEEP, 150);
    StatsOf<MeleeWeaponStats>(alternating).AlternateAttackType = true;
    auto* m = static_cast<MeleeWeapon*>(Give(p, alternating));
    EXPECT_EQ(m->NextAttackType, AttackType::SWEEP);
    m->Shoot();
    EXPECT_EQ(m->NextAttackType, AttackType::THRUST) << "an alternating weapon changes its stroke each shot";
    EXPECT_EQ(m->GetMaxRange(), 200);
}

// The cooldown of 600 lasts about 500 steps, so the weapon never fires here and only the choice of
// target changes. The circle has a radius of 350: the enemies at 120 to either side are in it, the
// one at 400 is not.
TEST_F(WeaponTest, ATargetIsKeptUntilItDiesOrLeavesAndTheUnitsSeenCarryNoListener) {
    FirstPlayerController* p = StartedPlayer();
    WeaponBase* w = Give(p, MeleeCard(AttackType::THRUST, 150, 600));
    PlayerTestEnemy* a = MakeEnemy(InFront(120));
    PlayerTestEnemy* b = MakeEnemy(InFront(-120), 30);
    PlayerTestEnemy* beyond = MakeEnemy(InFront(400));
    // The physics has to report the overlaps before the weapon can have seen anything.
    Frames(2);
    std::vector<Unit*> seen;
    w->UnitsInRange(seen);
    // The list holds an entry per collider and not per unit, so code that uses it must expect
    // duplicates.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), a), 2) << "seen by its body and its hurt box";
    EXPECT_EQ(std::count(seen.begin(), seen.end(), beyond), 0) << "outside the circle of 150 + 200";
    EXPECT_EQ(a->DeathListeners().Count(), 0) << "the weapon registers nothing on what it sees";
    Unit* first = w->GetCurTarget();
    // Both are equally far away and either choice is right, so the test goes on from the one that
    // was picked.
    ASSERT_TRUE(first == a || first == b);
    Unit* other = first == a ? static_cast<Unit*>(b) : a;
    Frames(5);
    EXPECT_EQ(w->GetCurTarget(), first) << "kept while it lives";
    first->TakeDamage(1000, nullptr, false, false, nullptr, 1, false, true);
    Frames(1);
    EXPECT_EQ(w->GetCurTarget(), other) << "the next step picks one in range";
    other->transform()->SetPosition({600, 600, 0});
    Frames(1);
    EXPECT_EQ(w->GetCurTarget(), nullptr) << "one that leaves the circle is dropped";
    // The third enemy is moved well into the circle, 92 from the grip, so the empty target comes
    // from the state of the match and not from the distance.
    SetMatch(MatchState::Shoping);
    beyond->transform()->SetPosition({100, -30, 0});
    Frames(2);
    EXPECT_EQ(w->GetCurTarget(), nullptr) << "no target outside a playing battle";
}

// Five steps during a stroke take nothing off. After it the same five take 5 x 1.2 = 6, leaving
// 24.
TEST_F(WeaponTest, AStrokeInProgressHoldsTheCooldown) {
    FirstPlayerController* p = StartedPlayer();
    WeaponBase* w = Give(p, MeleeCard());
    w->CurrentCooldown = 30;
    w->SetShooting(true);
    Frames(5);
    EXPECT_FLOAT_EQ(w->CurrentCooldown, 30);
    w->SetShooting(false);
    Frames(5);
    EXPECT_NEAR(w->CurrentCooldown, 24, 1e-3);
}

// Enabling a weapon fills both the current and the maximum cooldown, so the ratio starts at 60 /
// 60 = 1. The ratio also has to cope with a maximum of 0, where it answers 0 and doesn't divide.
TEST_F(WeaponTest, AWeaponEnabledAtCooldownZeroGivesTheDisplayACountToShow) {
    FirstPlayerController* p = StartedPlayer();
    WeaponBase* w = Give(p, MeleeCard(AttackType::THRUST, 150, 60));
    EXPECT_FLOAT_EQ(w->CurrentCooldown, 60);
    EXPECT_FLOAT_EQ(w->MaxCooldown, 60) << "never 0 for the display to divide by";
    EXPECT_FLOAT_EQ(w->CooldownRatio(), 1);
    w->MaxCooldown = 0;
    EXPECT_FLOAT_EQ(w->CooldownRatio(), 0);
}

// Angles between 90 and 270 point left and flip the sprite, so it doesn't hang upside down; 300
// points right although it is past the half turn.
TEST_F(WeaponTest, TheSpriteFacesTheSideItsAimPointsToOnTheWholeCircle) {
    FirstPlayerController* p = StartedPlayer();
    WeaponBase* w = Give(p, RangedCard());
    platform::Transform* muzzle = w->Muzzle.get();
    const float y = muzzle->localPosition().y;
    struct Case {
        float angle;
        bool flipped;
    };
    // Three flipped angles follow each other on purpose. The muzzle must be set from its original
    // height; negating the current one would put it back on the second.
    for (const Case c : {Case{10, false}, Case{300, false}, Case{269, true}, Case{200, true}, Case{91, true}, Case{0, false}}) {
        w->transform()->SetLocalRotation(c.angle);
        w->OnUpdate();
        EXPECT_EQ(w->weaponSprite->flipY(), c.flipped) << c.angle;
        EXPECT_FLOAT_EQ(muzzle->localPosition().y, c.flipped ? -y : y) << c.angle;
    }
}

// The card gives 30 armour a shot. From 80 that would be 110, and with no percentage bonus the cap
// is the maximum health of 100.
TEST_F(WeaponTest, ArmourPerShotStopsAtTheCapAndTheRestHealsWithTheTransformBonus) {
    FirstPlayerController* p = StartedPlayer(100);
    auto card = MeleeCard();
    auto def = std::make_shared<Effect>();
    def->Key = "stat_def";
    def->value = 30;
    card->Effects.push_back(def);
    WeaponBase* w = Give(p, card);
    run->UpdateEffectValue("stat_percent_def", 0);
    // Set after the weapon is made, so that the shot starts from a known value whatever the
    // preparation did.
    p->CurrentStats.def = 80;
    w->Shoot();
    EXPECT_FLOAT_EQ(p->CurrentStats.def, 100) << "held at 1 x maximum health";

    UIDragItem* piece = Piece(card);
    // The healing rule belongs to the run and reaches the weapon through its piece. The armour is
    // already at the cap, so all 30 are left over: 30 x 1.01 = 30.3, cut to 30, takes the health
    // from 60 to 90.
    LevelUp("effect_transform_maxhp2def", 101, WeaponType::Sword);
    WeaponBase* transforming = Give(p, card, piece);
    p->CurrentStats.health = 60;
    transforming->Shoot();
    EXPECT_FLOAT_EQ(p->CurrentStats.def, 100);
    EXPECT_EQ(p->CurrentStats.health, 90) << "the 30 above the cap heal at 101 %, truncated";
}

TEST_F(WeaponTest, AThrustHurtsEachUnitOnceAndASweepReachesThreeQuartersOfItsLength) {
    FirstPlayerController* p = StartedPlayer();
    PlayerTestEnemy* e = MakeEnemy(InFront(140), 1000);
    WeaponBase* w = Give(p, MeleeCard(AttackType::THRUST, 150, 6000));
    Frames(2);
    // The weapon is turned toward the enemy and its cooldown cleared, so the direct update below
    // starts the stroke at once.
    w->transform()->SetLocalRotation(0);
    w->CurrentCooldown = 0;
    w->OnFixedUpdate();
    ASSERT_TRUE(w->IsShooting());
    // The loop ends with the stroke. The limit of 60 keeps a stroke that never ends from hanging
    // the test, and the next line then reports it.
    for (int i = 0; i < 60 && w->IsShooting(); ++i) Frames(1);
    EXPECT_FALSE(w->IsShooting()) << "the stroke ends";
    EXPECT_EQ(e->CurrentStats.health, 990) << "hit once in the stroke";
    EXPECT_TRUE(w->Hitbox->ColliderIsDisabled());
    // Units hit are remembered during the stroke to prevent a second hit. The list must be emptied
    // at the end, or they would stay immune to this weapon.
    EXPECT_TRUE(w->Hitbox->IgnoredObjects.empty()) << "the next stroke may hit it again";

    auto sweepCard = MeleeCard(AttackType::SWEEP, 400, 6000);
    WeaponBase* sweep = Give(p, sweepCard);
    platform::Transform* sprite = sweep->weaponSprite->transform();
    const float x0 = sprite->localPosition().x;
    // The stroke is started directly with a distance of 0. It then takes 250 as its length and not
    // the range stat of 400, and the sprite moves out by 0.75 x 250 = 187.5.
    sweep->ShootingBehavior->Shoot(0);
    float reach = -1e9f;
    for (int i = 0; i < 80 && sweep->IsShooting(); ++i) {
        Frames(1);
        reach = std::max(reach, sprite->localPosition().x - x0);
    }
    EXPECT_NEAR(reach, 0.75f * 250, 1.0f) << "a stroke of no distance sweeps 250";
    EXPECT_NEAR(sprite->localPosition().x, x0, 1e-3) << "and comes back";
}

// No enemy is needed, as the test watches the sprite's position and the collider's state. Both
// settings must end with the hit box off; they differ on the way back.
TEST_F(WeaponTest, AStrokeThatHitsOnItsWayBackKeepsItsHitBoxOnUntilTheEnd) {
    FirstPlayerController* p = StartedPlayer();
    struct Case {
        bool onReturn;
    };
    for (const Case c : {Case{false}, Case{true}}) {
        auto card = MeleeCard(AttackType::THRUST, 150, 6000);
        StatsOf<MeleeWeaponStats>(card).DealDmgOnReturen = c.onReturn;
        WeaponBase* w = Give(p, card);
        platform::Transform* sprite = w->weaponSprite->transform();
        const float x0 = sprite->localPosition().x;
        w->ShootingBehavior->Shoot(0);
        bool onWhileReturning = false;
        float farthest = x0;
        for (int i = 0; i < 80 && w->IsShooting(); ++i) {
            Frames(1);
            const float x = sprite->localPosition().x;
            // Back from the stroke's farthest point toward the start.
            if (farthest > x0 + 10 && x < farthest - 1 && !w->Hitbox->ColliderIsDisabled()) onWhileReturning = true;
            farthest = std::max(farthest, x);
        }
        EXPECT_EQ(onWhileReturning, c.onReturn);
        EXPECT_TRUE(w->Hitbox->ColliderIsDisabled());
    }
}

} // namespace
} // namespace bagfire::test
