// Placed structures and trees: turrets aiming, firing through their animation and
// cooling down; flame turrets and gardens; land mines; wandering bots; the stats and
// cooldowns a run gives them; and trees that fall after their hits.
#include "combat/map/LandMine.h"
#include "combat/map/MapHooks.h"
#include "combat/map/MapServices.h"
#include "combat/map/Neutral.h"
#include "combat/map/Turret.h"
#include "combat/projectiles/ProjectileFixture.h"
#include "combat/projectiles/ProjectileHooks.h"
#include "combat/projectiles/ProjectileTemplates.h"
#include "combat/units/UnitComponents.h"
#include "framework/events/EventHelper.h"
#include "run/RunHooks.h"
#include "run/effects/NullEffect.h"
#include "run/effects/StructureEffect.h"

namespace bagfire::test {
namespace {

using platform::Vector2;

/// Drives the structures it holds, as the spawner does.
class StructureDriver : public platform::Component {
public:
    // Held as Ref and checked before use, so a structure that is gone or inactive is skipped and
    // the list needs no clearing up.
    std::vector<platform::Ref<Structure>> items;

protected:
    void Update() override {
        for (auto& s : items)
            if (Structure* p = s.get(); p && p->gameObject()->activeInHierarchy()) p->OnUpdate();
    }
    // Structures have work on the physics step as well as on the frame, so both must be driven;
    // with Update alone, whatever belongs to the step would stand still.
    void FixedUpdate() override {
        for (auto& s : items)
            if (Structure* p = s.get(); p && p->gameObject()->activeInHierarchy()) p->OnFixUpdate();
    }
};

// Places structures from their templates, drives them with StructureDriver and checks what they
// fire, whom they hurt and how their cooldowns run. MakeEffect gives the stats, and Place applies
// them and registers the structure. In SetUp the projectile hook is swapped for one that records
// each shot in shots, so most tests judge aim and timing without a projectile in flight. Cooldowns
// count ticks, 60 to the second, so one 0.02 s step takes off 1.2. Global hooks and the local
// player are put back in TearDown.
class StructuresTest : public ProjectileFixture {
protected:
    void SetUp() override {
        ProjectileFixture::SetUp();
        UnitComponents::RegisterTypes();
        MapServices::RegisterTypes();
        MapServices::Install();
        ProjectileTemplates::Register();
        structures = platform::GameObject::Create("structures")->AddComponent<StructureDriver>();
        UnitShape shape = UnitShape::Still();
        shape.layer = "Player";
        // The player stands far from the origin, where the structures are placed, to keep out of
        // their way. It must exist and be local before a turret fires, since shots are credited to
        // it.
        player = Spawned<TestPlayer>(Stats(100), shape, {-2000, -2000});
        Unit::SetLocalPlayer(player);
        // Returning null means no projectile exists to hit anything, so an enemy's health is
        // untouched by recorded shots.
        ProjectileHooks::Get().SpawnProjectile = [this](float rotation, const RangedWeaponStats& stats, Vector2 at,
                                                        Vector2 knockback, const EffectList*, Unit* owner, bool structure,
                                                        IHitWeapon*) -> Projectile* {
            shots.push_back({rotation, at, knockback, owner, structure, stats.damage});
            return nullptr;
        };
    }
    // The recording hook captures this, so the defaults must return before the fixture ends.
    void TearDown() override {
        ProjectileHooks::InstallDefaults();
        MapHooks::InstallDefaults();
        Unit::SetLocalPlayer(nullptr);
        ProjectileFixture::TearDown();
    }
    // One projectile without spread makes a volley exactly one entry in shots and its rotation the
    // pure aim. Tests count volleys by the size of shots and depend on this.
    static std::shared_ptr<StructureEffect> MakeEffect(int cooldown, int minRange = 0, int maxRange = 300, int damage = 9) {
        auto e = std::make_shared<StructureEffect>();
        e->Stats = std::make_shared<RangedWeaponStats>();
        e->Stats->coolDown = cooldown;
        e->Stats->minRange = minRange;
        e->Stats->maxRange = maxRange;
        e->Stats->damage = damage;
        e->Stats->NbProjectiles = 1;
        e->Stats->ProjectileSpread = 0;
        return e;
    }
    // Data comes before Init, and both come before the driver's first update. Stats and the
    // maximum cooldown can be read as soon as this returns, so anything in the run that changes
    // them must be set before the call.
    template <class T = Turret>
    T* Place(const char* templ, StructureEffect& effect, Vector2 at = {}) {
        auto* go = platform::Templates::Instantiate(templ);
        go->transform()->SetPosition({at.x, at.y, 0});
        T* s = go->GetComponent<T>();
        s->SetData(effect);
        s->Init();
        structures->items.emplace_back(s);
        return s;
    }
    // Health of 100000 keeps the target alive through any number of hits, and the loss is read as
    // the maximum less the current health.
    TestUnit* Enemy(Vector2 at) { return Spawned(Stats(100000, 0, 0, 0), UnitShape::Still(), at); }

    struct Shot {
        float rotation;
        Vector2 at, knockback;
        Unit* owner;
        bool structure;
        int damage;
    };
    StructureDriver* structures = nullptr;
    TestPlayer* player = nullptr;
    std::vector<Shot> shots;
};

// With a cooldown of 60 the draw lies between 0.7 * 60 = 42 and 1.3 * 60 = 78. Thirty volleys are
// sampled to see both the bounds and the spread.
TEST_F(StructuresTest, ATurretWaitsSevenToThirteenTenthsOfItsCooldownBetweenVolleys) {
    auto effect = MakeEffect(60);
    Turret* t = Place("structures/Turret", *effect);
    Enemy({100, 0});
    // A fixed seed makes the thirty draws the same on each run, which the two coverage checks
    // below need. It is set after the placing, so draws made there do not shift the sequence.
    platform::Random::InitState(3);
    Frames(3);  // a new turret fires at once
    ASSERT_EQ(shots.size(), 1u);
    float low = 1000, high = 0;
    for (int volley = 0; volley < 30; ++volley) {
        for (int i = 0; i < 40 && t->IsShooting(); ++i) Frames(1);
        ASSERT_FALSE(t->IsShooting());
        // Restarted as the animation ended, less at most one physics step since.
        low = std::min(low, t->Cooldown());
        high = std::max(high, t->Cooldown());
        const size_t before = shots.size();
        // The longest wait is 78 / 1.2 = 65 steps, so 120 frames leave room for the animation
        // before the shot.
        for (int i = 0; i < 120 && shots.size() == before; ++i) Frames(1);
        ASSERT_EQ(shots.size(), before + 1);
    }
    // The lowest draw of 42 may have lost one step of 1.2 by the time it is read, and the last
    // term allows for float rounding.
    EXPECT_GE(low, 42 - 1.2f - 1e-3);
    EXPECT_LE(high, 78);
    EXPECT_LT(low, 50);  // the draws cover the span
    EXPECT_GT(high, 70);
    const Shot& s = shots.front();
    EXPECT_TRUE(s.structure);
    EXPECT_EQ(s.owner, player);  // the local player's shot
    EXPECT_NEAR(s.rotation, 0, 1e-3);
    EXPECT_NEAR(s.knockback.x, -1, 1e-3);  // opposite to the shot
}

// A cooldown of 1 would draw from 0.7 to 1.3, and draws under 1 are lifted to 1. One step later
// that may read 1 - 1.2 = -0.2, so the step is added back before comparing. The maximum itself
// stays as given.
TEST_F(StructuresTest, ATinyCooldownNeverRestartsBelowOneTick) {
    auto effect = MakeEffect(1);
    Turret* t = Place("structures/Turret", *effect);
    Enemy({100, 0});
    Frames(3);
    ASSERT_FALSE(shots.empty());
    for (int i = 0; i < 40 && t->IsShooting(); ++i) Frames(1);
    EXPECT_GE(t->Cooldown() + 1.2f, 1.0f);  // at least 1 tick when restarted
    EXPECT_EQ(t->MaxCooldown(), 1);
}

// A positive sum divides and a negative one stretches: 10 / (1 + 100/100) = 5, but 10 * (1 +
// 50/100) = 15. The result is not allowed under 2, so 3 with a sum of 100 gives 2 and not 1.5.
TEST_F(StructuresTest, TheRunsCooldownReductionShortensItDownToTwoTicks) {
    struct Case {
        float base, sum, expected;
    };
    auto reduction = std::make_shared<bagfire::Effect>();
    reduction->Key = "stat_engineering";
    reduction->value = 100;  // scale 1: the stat itself
    for (Case c : {Case{10, 100, 5}, Case{10, -50, 15}, Case{3, 100, 2}, Case{10, 0, 10}}) {
        run.GetEffects().Set("stat_engineering", static_cast<int>(c.sum));
        EXPECT_EQ(Structure::ApplyCooldownReduction(c.base, EffectList{reduction}), c.expected) << c.base << " " << c.sum;
    }
    // With no reduction effects the cooldown passes through the run's hook unchanged.
    EXPECT_EQ(RunHooks::Get().ApplyCooldownReduction(10, EffectList{}), 10);
    // The table above left the stat at 0, so it is set again. The list must be filled before the
    // turret is placed, since its maximum is worked out then: 60 / 2 = 30.
    run.GetEffects().Set("stat_engineering", 100);
    EffectList* cuts = run.GetEffects().GetList("structures_cooldown_reduction");
    ASSERT_NE(cuts, nullptr);
    cuts->push_back(reduction);
    auto effect = MakeEffect(60);
    Turret* t = Place("structures/Turret", *effect);
    EXPECT_EQ(t->MaxCooldown(), 30);
    cuts->clear();
}

// Once the animation has begun the shot is owed, even with the target out of range. The target
// moves to a diagonal, so a turret that aimed afresh would fire near 45 degrees and not at the
// noted 90.
TEST_F(StructuresTest, ATargetLeavingDuringTheAnimationStillGetsTheVolleyTheWayLastNoted) {
    auto effect = MakeEffect(60);
    Turret* t = Place("structures/Turret", *effect);
    TestUnit* enemy = Enemy({0, 100});
    Frames(2);
    ASSERT_TRUE(t->IsShooting() || !shots.empty());
    enemy->transform()->SetPosition({3000, 3000, 0});
    for (int i = 0; i < 30 && shots.empty(); ++i) Frames(1);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_NEAR(shots[0].rotation, 90, 1e-2);
    // The volley must also finish normally with no target left: the turret stops shooting and its
    // cooldown restarts, so it does not stay stuck in the animation.
    Frames(20);
    EXPECT_FALSE(t->IsShooting());
    EXPECT_GT(t->Cooldown(), 0);
}

// The nearest target is chosen first and the minimum range is tested after. The enemy at 40 is
// under 80, so the turret holds its fire and does not turn to the one at 200, which it could hit.
TEST_F(StructuresTest, ATargetInsideTheMinimumRangeIsChosenButNotShotAt) {
    auto effect = MakeEffect(60, 80, 300);
    Turret* t = Place("structures/Turret", *effect);
    TestUnit* close = Enemy({40, 0});
    Enemy({200, 0});
    Frames(20);
    EXPECT_EQ(t->CurrentTarget(), close);
    EXPECT_TRUE(shots.empty());
}

// A turret listens for the death of each target in range, so the link must be undone from both
// ends: by the turret when it dies, or the enemy would call a dead one, and by the enemy's death,
// or the turret would aim at it.
TEST_F(StructuresTest, ATurretThatDiesLeavesNoDeathListenerOnItsTargets) {
    auto effect = MakeEffect(60);
    Turret* t = Place("structures/Turret", *effect);
    TestUnit* enemy = Enemy({100, 0});
    Frames(2);
    ASSERT_EQ(t->TargetsInRange(), 1);
    // Others may listen to the enemy too, so only the drop by one is checked.
    const int listening = enemy->DeathListeners().Count();
    ASSERT_GE(listening, 1);
    t->Die(nullptr, {}, false);
    EXPECT_EQ(enemy->DeathListeners().Count(), listening - 1);
    EXPECT_EQ(t->TargetsInRange(), 0);
    // A target that dies leaves the turret's list.
    Turret* other = Place("structures/Turret", *effect, {10, 0});
    Frames(2);
    ASSERT_EQ(other->TargetsInRange(), 1);
    enemy->Die(nullptr, {}, false);
    EXPECT_EQ(other->TargetsInRange(), 0);
    EXPECT_EQ(other->CurrentTarget(), nullptr);
}

TEST_F(StructuresTest, AFlameTurretHitsForOneAndAGardenDropsFoodWithEachVolley) {
    int fruit = 0;
    // Installed before the flame turret fires, so a count of exactly one also shows that the flame
    // turret drops no fruit.
    MapHooks::Get().SpawnFruit = [&fruit](Vector2) { ++fruit; };
    auto flameEffect = MakeEffect(60, 0, 300, 40);
    Place<FlameTurret>("structures/FlameTurret", *flameEffect);
    Enemy({100, 0});
    Frames(3);
    ASSERT_FALSE(shots.empty());
    // The effect asks for 40, but the shot carries 1: the flame turret sets its own damage.
    EXPECT_EQ(shots[0].damage, 1);
    auto gardenEffect = MakeEffect(60);
    Place<Garden>("structures/Garden", *gardenEffect, {30, 0});
    Frames(3);
    EXPECT_EQ(fruit, 1);
}

// The burn is built from the effect's burning rule plus the scaling stats: 4 + 6 * 1 = 10, with
// the chance kept at 0.5. It goes on the turret's own copy, because one effect can place several
// structures and writing to the shared stats would reach them all.
TEST_F(StructuresTest, AStructuresBurningEffectGivesItsStatsABurnRule) {
    auto effect = MakeEffect(60);
    auto burning = std::make_shared<BurningEffect>();
    burning->BurningData = BurningData(0.5f, 4, 120, 0, BurningType::Burning);
    effect->Effects.push_back(burning);
    effect->Stats->ScalingStats = {ScalingStat("stat_elemental_damage", 1)};
    run.GetEffects().Set("stat_elemental_damage", 6);
    Turret* t = Place("structures/Turret", *effect);
    ASSERT_TRUE(t->WeaponsStats && t->WeaponsStats->BurningData);
    EXPECT_EQ(t->WeaponsStats->BurningData->Damage, 10);  // 4 + the scaled 6
    EXPECT_EQ(t->WeaponsStats->BurningData->Chance, 0.5f);
    EXPECT_NE(t->WeaponsStats.get(), effect->Stats.get());  // its own copy
}

// Stepping on only arms the mine; stepping off sets it off. One enemy leaves as another arrives,
// so the explosion has somebody to hit, and the 25 lost shows it struck once.
TEST_F(StructuresTest, AMineIsPressedByWhatWalksOnAndExplodesOnceWhenItLeaves) {
    auto effect = MakeEffect(0, 0, 0, 25);
    LandMine* mine = Place<LandMine>("structures/Landmine", *effect, {0, 0});
    TestUnit* walker = Enemy({400, 0});
    TestUnit* near = Enemy({40, 0});
    Frames(2);
    EXPECT_TRUE(mine->Pressed());  // the one standing near pressed it
    near->transform()->SetPosition({3000, 0, 0});
    // Both moves happen before the next frame, so the walker is already in place when the first
    // one's leaving is noticed.
    walker->transform()->SetPosition({0, 0, 0});
    Frames(2);
    EXPECT_TRUE(mine->IsDead);  // a collider leaving set it off
    Frames(5);
    EXPECT_EQ(walker->MaxStats.health - walker->CurrentStats.health, 25);  // the explosion, once
    // Leaving a mine that has gone off must do nothing more, so the loss stays at 25.
    walker->transform()->SetPosition({3000, 0, 0});
    Frames(10);
    EXPECT_EQ(walker->MaxStats.health - walker->CurrentStats.health, 25);
    mine->Init();
    EXPECT_FALSE(mine->Pressed());  // its own picture again
}

TEST_F(StructuresTest, AWanderingBotCirclesThePlayerAndSlowsWhatItTouches) {
    int removed = 0;
    // Declared after the counter it captures by reference, so the subscription is destroyed before
    // the counter.
    auto sub = EventHelper::onSpeedRemoved.Subscribe(Callback<Unit*>::Unowned([&removed](Unit*) { ++removed; }));
    player->transform()->SetPosition({0, 0, 0});
    auto effect = MakeEffect(600);
    WanderingBot* bot = Place<WanderingBot>("structures/WanderingBot", *effect);
    EXPECT_GE(bot->m_Distance, 100);
    EXPECT_LE(bot->m_Distance, 200);
    EXPECT_GE(bot->m_RotationSpeed, 2);
    EXPECT_LE(bot->m_RotationSpeed, 2.5f);
    const float angle = bot->m_Angle;
    Frames(10);
    // Ten frames are 0.2 s, so the angle grows by the rotation speed times 0.2, while the distance
    // to the player keeps its drawn value.
    EXPECT_NEAR(bot->m_Angle, angle + bot->m_RotationSpeed * 0.2f, 1e-3);
    EXPECT_NEAR(Vector2::Distance(Pos(bot), {0, 0}), bot->m_Distance, 1e-2);
    // The enemy is created on the bot's present position to force a touch. The touch must slow it
    // and report one removal of speed without costing health.
    TestUnit* slowed = Enemy(Pos(bot));
    Frames(2);
    EXPECT_EQ(removed, 1);
    EXPECT_LT(slowed->DecayingBonusSpeed(), -200);
    EXPECT_EQ(slowed->MaxStats.health - slowed->CurrentStats.health, 0);
}

// Hits are counted, not damage: each deals 1 to a tree with 100000 health, so health alone would
// never bring it down this soon.
TEST_F(StructuresTest, ATreeFallsAtItsEighthAcceptedHitOrAtItsFirstWithOneShotTrees) {
    for (bool oneShot : {false, true}) {
        SCOPED_TRACE(oneShot);
        // Set on both passes, since the run is shared by them, and before Init.
        run.GetEffects().Set("one_shot_trees", oneShot ? 1 : 0);
        auto* go = platform::Templates::Instantiate("units/Neutral_Tree");
        Neutral* tree = go->GetComponent<Neutral>();
        tree->Stats = Stats(100000, 0, 0, 0);
        tree->Init();
        int deaths = 0;
        tree->AddUnitDead(CombatCallback<Unit*, Unit*>::Unowned([&deaths](Unit*, Unit*) { ++deaths; }));
        HitBox* hit = MakeHit(1);
        const int hitsToFall = oneShot ? 1 : 8;
        for (int i = 1; i < hitsToFall; ++i) tree->OnHurtBoxAreaEntered(hit, 1);
        EXPECT_FALSE(tree->IsDead);
        tree->OnHurtBoxAreaEntered(hit, 1);
        EXPECT_TRUE(tree->IsDead);
        // A tree that already fell can be cleared again, and its death listeners must not be told
        // twice.
        tree->Die(nullptr, {}, true);  // cleared up again: nothing twice
        EXPECT_EQ(deaths, 1);
        EXPECT_EQ(tree->GetEntityType(), EntityType::NEUTRAL);
    }
}

// A full shot with the real hook in place of the recorder. The cooldown of 600 ticks is 10 s, so
// no second shot confuses the counts, and a critical chance of 0 keeps the damage at exactly 9.
TEST_F(StructuresTest, ATurretsShotFliesFromTheMuzzleAsTheLocalPlayersAndHitsItsTarget) {
    ProjectileHooks::InstallDefaults();  // the shipped shot of a weapon-less shooter
    auto effect = MakeEffect(600, 0, 400, 9);
    effect->Stats->ProjectileTemplatePath = ProjectileTemplates::DEFAULT_PROJECTILE;
    effect->Stats->ProjectileSpeed = 1000;
    effect->Stats->critChance = 0;
    Place("structures/Turret", *effect);
    TestUnit* enemy = Enemy({200, 0});
    // At 1000 a second the shot moves 20 units a frame, so after 3 frames it is still on its way
    // to the enemy at 200; the 15 frames that follow cover the rest.
    Frames(3);
    ASSERT_EQ(pool->LiveProjectileCount(), 1);
    auto* shot = dynamic_cast<PlayerProjectile*>(pool->UsingProjectiles().back().get());
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->From.get(), player);
    EXPECT_TRUE(shot->GetHitBox()->IsFromStructure);
    EXPECT_EQ(shot->MaxRange, 400);
    EXPECT_EQ(shot->WeaponStats.damage, 9);
    Frames(15);
    EXPECT_EQ(enemy->MaxStats.health - enemy->CurrentStats.health, 9);
    EXPECT_TRUE(shot->IsRetired());
}

} // namespace
} // namespace bagfire::test
