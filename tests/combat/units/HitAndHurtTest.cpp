// Hits through the physics layer: a hit box's trigger entering a unit's hurt box,
// what the unit does with it, and what the box's owner hears back.
#include "UnitFixture.h"

#include "combat/units/BurningParticles.h"
#include "combat/units/TriggerRelay.h"
#include "platform/core/Random.h"
#include "run/ScriptedRandom.h"
#include "run/effects/NullEffect.h"
#include "run/effects/WeaponEffect.h"

namespace bagfire::test {
namespace {

using platform::Vector2;

/// A source that keeps what came within its reach, as monsters do.
class Reach : public TestUnit {
public:
    // A null unit gets its own wording, so a call without a unit fails the comparison instead of
    // passing as a normal one.
    std::vector<std::string> log;
    void AddAttackTarget(Unit* u) override { log.push_back(u ? "add" : "add none"); }
    void RemoveAttackTarget(Unit* u) override { log.push_back(u ? "remove" : "remove none"); }
    void SetAttackCooling(Unit*) override { log.push_back("cooling"); }
};

// Some tests fly a real shot through the physics step, while others hand a box straight to
// OnHurtBoxAreaEntered and so decide the moment and multiplier themselves. Where chance matters,
// scripted draws are used up in the order the unit asks for them: dodge, critical, burn. Random is
// reset before units are spawned and again after the hit, so that a script covers just the hit
// under test.
class HitAndHurtTest : public UnitFixture {
protected:
    /// A shot: a kinematic body with a trigger and a hit box, flying along x.
    HitBox* Shot(Vector2 at, float speed, int damage) {
        auto* go = platform::GameObject::Create("shot");
        go->SetLayer(platform::LayerMask::NameToLayer("PlayerProjectiles"));
        go->transform()->SetPosition(platform::Vector3(at));
        auto* rb = go->AddComponent<platform::Rigidbody2D>();
        // A kinematic body keeps the velocity it is given, free of gravity and collision response,
        // so its position after a number of frames can be worked out by hand.
        rb->SetBodyType(platform::RigidbodyType2D::Kinematic);
        rb->SetVelocity({speed, 0});
        auto* c = go->AddComponent<platform::CircleCollider2D>();
        c->SetRadius(5);
        c->SetIsTrigger(true);
        HitBox* hit = go->AddComponent<HitBox>();
        hit->Damage = damage;
        return hit;
    }
    // Targets stand at the origin; other units are placed well away, except where a test wants
    // them within reach.
    TestUnit* Target(int health = 100) { return Spawned(Stats(health), UnitShape::Still(), {0, 0}); }
};

TEST_F(HitAndHurtTest, AShotThroughAHurtBoxHitsOnceAndTellsItsSourceOfTheReach) {
    // Far behind the shot's start at -200, so the shot flies away from its own source and never
    // meets it.
    Reach* source = Spawned<Reach>(Stats(100), UnitShape::Still(), {-2000, 0});
    TestUnit* target = Target();
    HitBox* hit = Shot({-200, 0}, 1000, 7);
    hit->From = source;
    int hits = 0;
    // A wrong unit adds 100, so a total of 1 proves both a single call and the right unit.
    hit->OnHitSomeThins.Add(CombatCallback<Unit*>::Unowned([&](Unit* u) { hits += u == target ? 1 : 100; }));
    // 40 steps of 20 units carry the shot from -200 to 600, so both the entry and the exit take
    // place.
    Frames(40);  // 20 units a step: through the target and out again
    EXPECT_EQ(target->CurrentStats.health, 93);
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(source->log, (std::vector<std::string>{"add", "cooling", "remove"})) << "leaving applies nothing";
}

TEST_F(HitAndHurtTest, WhatAHitBoxAppliesDependsOnItsFlags) {
    struct Case {
        const char* what;
        // These are the inputs; the next row holds what is expected to happen. A unit's own box
        // does nothing to it unless the box is also marked as coming from a structure, and a box
        // that deals no damage still tells its listeners.
        bool active, dealsDamage, fromSelf, fromStructure, ignored;
        bool damaged, burnt, spawned, told;
    } cases[] = {
        {"an ordinary hit", true, true, false, false, false, true, true, true, true},
        {"inactive", false, true, false, false, false, false, false, false, false},
        {"the unit is ignored", true, true, false, false, true, false, false, false, false},
        {"the unit's own box", true, true, true, false, false, false, false, false, false},
        {"its own structure's box", true, true, true, true, false, true, true, true, true},
        {"a contact-only box", true, false, false, false, false, false, false, false, true},
    };
    for (const Case& c : cases) {
        platform::Random::Reset();
        TestUnit* u = Target();
        int spawned = 0;
        // Returning null stands for a hook that made no projectile, which the unit has to accept.
        // The hook captures this round's counter, so each round installs a new one.
        CombatHooks::Get().SpawnProjectileOnHit = [&](Unit&, Unit*, const ProjectilesOnHit&) -> HitBox* {
            ++spawned;
            return nullptr;
        };
        HitBox* hit = MakeHit(10);
        hit->Active = c.active;
        hit->Deals_damage = c.dealsDamage;
        hit->IsFromStructure = c.fromStructure;
        if (c.fromSelf) hit->From = u;
        if (c.ignored) hit->IgnoredObjects.emplace_back(u);
        // With a chance of 1 the scripted burn draw of 0.5 always lands, so a missing burn means
        // the hit was turned away and not that the roll failed.
        hit->Burning_data = BurningData(1, 0, 5, 0, BurningType::Bleeding);
        hit->ProjectilesOnHit = ProjectilesOnHit(1, nullptr, false);
        bool told = false;
        hit->OnHitSomeThins.Add(CombatCallback<Unit*>::Unowned([&](Unit*) { told = true; }));
        ScriptedRandom::Install().V(0.99f).V(0.99f).V(0.5f);  // dodge, critical, burn
        u->OnHurtBoxAreaEntered(hit, 1);
        // Cases that turn the hit away leave draws unused; the reset keeps them from leaking into
        // the next round.
        platform::Random::Reset();
        EXPECT_EQ(u->CurrentStats.health < 100, c.damaged) << c.what;
        EXPECT_EQ(!u->needAddBurningDatas.empty(), c.burnt) << c.what;
        EXPECT_EQ(spawned == 1, c.spawned) << c.what;
        EXPECT_EQ(told, c.told) << c.what;
    }
}

TEST_F(HitAndHurtTest, TheCriticalAndKillCallbacksRunInsideTheDamageStepAndTheHitOneLast) {
    // Health 10 against 10 damage doubled by the critical, so the one hit is both critical and
    // deadly.
    TestUnit* u = Target(10);
    HitBox* hit = MakeHit(10);
    hit->Crit_chance = 1;
    hit->Crit_damage = 2;
    std::vector<std::string> order;
    hit->OnHitSomeThins.Add(CombatCallback<Unit*>::Unowned([&](Unit* x) { order.push_back(x->IsDead ? "hit (dead)" : "hit"); }));
    hit->OnCriticallyHitThins.Add(CombatCallback<Unit*>::Unowned([&](Unit*) { order.push_back("crit"); }));
    // The mark shows the unit's state at the moment of the call. Kill listeners run while IsDead
    // is still false, and hit listeners find it true, so code in a kill listener cannot rely on
    // that flag.
    hit->OnKilledThins.Add(CombatCallback<Unit*>::Unowned([&](Unit* x) { order.push_back(x->IsDead ? "killed (dead)" : "killed"); }));
    u->OnTookDamage.Add(CombatCallback<const TookDamageInfo&>::Unowned([&](const TookDamageInfo&) { order.push_back("report"); }));
    // The box has no burn record, so two draws are enough: 0.99 for the dodge, which fails, and
    // 0.5 for the critical, which lands at a chance of 1.
    ScriptedRandom::Install().V(0.99f).V(0.5f);
    u->OnHurtBoxAreaEntered(hit, 1);
    EXPECT_EQ(order, (std::vector<std::string>{"crit", "killed", "report", "hit (dead)"}));
}

TEST_F(HitAndHurtTest, ExplosionEffectsRollEachAndAnyThatGoesOffReplacesTheHit) {
    struct Case {
        // An effect goes off when its draw is below its chance. For 0.9 and 0.2, the first stays
        // quiet (0.9 against 0.5) and the second explodes (0.2 against 0.3). In the row 0.4 and
        // 0.9 the second still rolls although the first has already gone off.
        std::vector<float> draws;  // one per exploding effect (chances 0.5 and 0.3)
        int explosions;
        bool damaged;
    } cases[] = {
        {{0.9f, 0.9f, 0.99f, 0.99f}, 0, true},  // no explosion: dodge and critical rolls follow
        {{0.4f, 0.9f}, 1, false},
        {{0.4f, 0.2f}, 2, false},
        {{0.9f, 0.2f}, 1, false},
    };
    for (const Case& c : cases) {
        platform::Random::Reset();
        TestUnit* u = Target();
        int explosions = 0;
        CombatHooks::Get().Explode = [&](const HitBox& h, const ExplodingEffect&, Vector2 at) {
            // The unit stands at the origin, so the explosion is expected there. A wrong box or
            // place adds 100 and spoils the count.
            explosions += h.Damage == 10 && at == Vector2{} ? 1 : 100;
        };
        HitBox* hit = MakeHit(10);
        for (float chance : {0.5f, 0.3f}) {
            auto e = std::make_shared<ExplodingEffect>();
            e->Chance = chance;
            hit->Effects.push_back(e);
        }
        hit->Effects.push_back(std::make_shared<Effect>());  // not an exploding effect: no roll
        auto& script = ScriptedRandom::Install();
        for (float d : c.draws) script.V(d);
        u->OnHurtBoxAreaEntered(hit, 1);
        // An empty script pins the number of rolls: two when something explodes, with no dodge or
        // critical roll after them, and four when nothing does.
        EXPECT_EQ(script.Left(), 0u);
        platform::Random::Reset();
        EXPECT_EQ(explosions, c.explosions);
        EXPECT_EQ(u->CurrentStats.health < 100, c.damaged);
    }
}

TEST_F(HitAndHurtTest, ProjectilesOnHitAreSpawnedFromTheUnitAndIgnoreIt) {
    for (bool fromPlayer : {false, true}) {
        platform::Random::Reset();
        TestUnit* u = Target(1000);
        TestUnit* source = Spawned(Stats(100), UnitShape::Still(), {500, 0});
        source->kind = fromPlayer ? EntityType::PLAYER : EntityType::ENEMY;
        std::vector<HitBox*> spawned;
        std::vector<Unit*> owners;
        // The hook is called once per projectile, three times here, and the box it returns is what
        // the unit then adds itself to as ignored. Without that entry a new shot, starting at the
        // unit, could hit it at once.
        CombatHooks::Get().SpawnProjectileOnHit = [&](Unit& at, Unit* player, const ProjectilesOnHit& r) -> HitBox* {
            EXPECT_EQ(&at, u);
            EXPECT_TRUE(r.AutoTargetEnemy);
            owners.push_back(player);
            HitBox* shot = MakeHit(1);
            spawned.push_back(shot);
            return shot;
        };
        HitBox* hit = MakeHit(5);
        hit->From = source;
        hit->ProjectilesOnHit = ProjectilesOnHit(3, nullptr, true);
        u->OnHurtBoxAreaEntered(hit, 1);
        ASSERT_EQ(spawned.size(), 3u);
        for (HitBox* shot : spawned) {
            // Exactly one entry also shows that each shot is handled on its own and the unit is
            // not added twice.
            ASSERT_EQ(shot->IgnoredObjects.size(), 1u);
            EXPECT_TRUE(shot->Ignores(u));
        }
        for (Unit* o : owners) EXPECT_EQ(o, fromPlayer ? source : nullptr) << "only a player is the source";
    }
}

TEST_F(HitAndHurtTest, TheMultiplierIsRoundedHalfToEvenAndTheBurnRollSurvivesADodge) {
    struct Case {
        int damage;
        float mult;
        int dealt;
    } cases[] = {{5, 1.5f, 8}, {3, 1.5f, 4}, {10, 0.25f, 2}};
    for (const Case& c : cases) {
        platform::Random::Reset();
        TestUnit* u = Target();
        ScriptedRandom::Install().V(0.99f).V(0.99f);
        u->OnHurtBoxAreaEntered(MakeHit(c.damage), c.mult);
        platform::Random::Reset();
        EXPECT_EQ(100 - u->CurrentStats.health, c.dealt) << c.damage << " x " << c.mult;
    }
    TestUnit* u = Target();
    u->CurrentStats.dodge = 1;
    HitBox* hit = MakeHit(10);
    hit->Burning_data = BurningData(0.5f, 0, 5, 0, BurningType::Burning);
    // A dodge skips the critical roll, so the second draw already belongs to the burn: 0.4 is
    // below 0.5 and the burn is queued although no health is lost.
    ScriptedRandom::Install().V(0.1f).V(0.4f);  // dodged, then the burn roll below its chance
    u->OnHurtBoxAreaEntered(hit, 1);
    platform::Random::Reset();
    EXPECT_EQ(u->CurrentStats.health, 100);
    EXPECT_EQ(u->needAddBurningDatas.size(), 1u);
    hit->is_healing = true;
    // A new target, because the first one still has the burn from the dodged hit waiting in its
    // list.
    TestUnit* healed = Target();
    ScriptedRandom::Install().V(0.99f).V(0.99f);  // no burn roll for a healing source
    healed->OnHurtBoxAreaEntered(hit, 1);
    platform::Random::Reset();
    EXPECT_TRUE(healed->needAddBurningDatas.empty());
}

TEST_F(HitAndHurtTest, SetDamageWorksOnItsOwnCopyOfTheBurnRecord) {
    auto* player = Spawned<TestPlayer>(Stats(100), UnitShape::Still(), {500, 0});
    FakeWeapon* weapon = GiveWeapon(player);
    BurningData shared(0.5f, 3, 4, 0, BurningType::Burning);
    shared.m_BurningTimerRate = 0.5f;
    HitBox* hit = MakeHit(1);
    // The owner and weapon have to be set before SetDamage, which takes their effects into account
    // when it prepares the burn record.
    hit->SetFrom(player, false, weapon);
    hit->SetDamage(12, 0.8f, 0.25f, 1.5f, &shared, false);
    EXPECT_EQ(hit->Damage, 12);
    EXPECT_FLOAT_EQ(hit->accuracy, 0.8f);
    EXPECT_FLOAT_EQ(hit->Crit_chance, 0.25f);
    EXPECT_FLOAT_EQ(hit->Crit_damage, 1.5f);
    ASSERT_TRUE(hit->Burning_data);
    // Changing the box's record and then reading the shared one shows that the two are separate
    // objects.
    hit->Burning_data->Stack = 9;
    EXPECT_EQ(shared.Stack, 1) << "the box holds a copy";
    hit->SetDamage(12, 0.8f, 0.25f, 1.5f, nullptr, false);
    EXPECT_FALSE(hit->Burning_data) << "no record clears it";

    // The owner's faster poison ticks strengthen the box's record, never the shared one.
    auto faster = AddLevelUpEffect("effect_faster_poison_ticks", 2);
    // Repeated shots expose a leak: if the shared record were strengthened, the second shot would
    // start from the stronger one. Each shot instead goes from a stack of 1 to 2 and from a tick
    // rate of 0.5 to 0.25.
    for (int shot = 0; shot < 3; ++shot) {
        hit->SetDamage(12, 1, 0, 1, &shared, false);
        EXPECT_EQ(hit->Burning_data->Stack, 2) << "shot " << shot;
        EXPECT_FLOAT_EQ(hit->Burning_data->m_BurningTimerRate, 0.25f) << "shot " << shot;
    }
    EXPECT_EQ(shared.Stack, 1);
    EXPECT_FLOAT_EQ(shared.m_BurningTimerRate, 0.5f);
    // The effect is changed in place and read again by the next SetDamage. The box also starts
    // over from the record passed in, so nothing of the earlier strengthening remains.
    faster->value = 0;
    hit->SetDamage(12, 1, 0, 1, &shared, false);
    EXPECT_EQ(hit->Burning_data->Stack, 1) << "a value of 0 changes nothing";
    EXPECT_FLOAT_EQ(hit->Burning_data->m_BurningTimerRate, 0.5f);

    // A weapon with poison on hit makes the record a copy of that effect's.
    auto poison = AddWeaponEffect<WeaponBurningEffect>(weapon, "effect_poison_on_hit", 0);
    // The weapon's record wins over the one passed in: the result is poison lasting 6, not the
    // shared burn lasting 4.
    poison->burningData = BurningData(1, 2, 6, 0, BurningType::Poisoning);
    hit->SetDamage(12, 1, 0, 1, &shared, false);
    EXPECT_EQ(hit->Burning_data->BurningType, BurningType::Poisoning);
    EXPECT_EQ(hit->Burning_data->Duration, 6);
}

TEST_F(HitAndHurtTest, ATriggerRelayForwardsToOneListenerEach) {
    auto* go = platform::GameObject::Create("area");
    go->transform()->SetPosition({100, 0});
    auto* c = go->AddComponent<platform::CircleCollider2D>();
    c->SetRadius(50);
    c->SetIsTrigger(true);
    auto* relay = go->AddComponent<TriggerRelay>();
    std::vector<std::string> log;
    auto first = TriggerRelay::Listener::Unowned([&](platform::Collider2D*) { log.push_back("first"); });
    // Both listeners are kept in variables because removal has to be given the same listener that
    // was added.
    auto second = TriggerRelay::Listener::Unowned([&](platform::Collider2D*) { log.push_back("second"); });
    relay->AddTriggerEnterListener(first);
    relay->AddTriggerEnterListener(second);  // replaces the first
    relay->AddTriggerExitListener(TriggerRelay::Listener::Unowned([&](platform::Collider2D*) { log.push_back("exit"); }));
    relay->RemoveTriggerEnterListener(first);  // never the current one: changes nothing
    EXPECT_TRUE(relay->HasEnterListener());
    EXPECT_EQ(relay->Collider(), c);
    // This point lies about 22 units from the centre at (100, 0), inside the radius of 50; the
    // origin is 100 away and outside.
    EXPECT_TRUE(relay->ContainsPoint({120, 10}));
    EXPECT_FALSE(relay->ContainsPoint({0, 0}));
    // At 20 units a step, 30 frames take the shot from -100 to 500. With its radius of 5 it
    // touches the area from about x = 45 to 155, so it enters once and leaves once.
    Shot({-100, 0}, 1000, 1);
    Frames(30);
    EXPECT_EQ(log, (std::vector<std::string>{"second", "exit"}));
    relay->RemoveTriggerEnterListener(second);
    EXPECT_FALSE(relay->HasEnterListener());
    relay->SetColliderState(false);
    EXPECT_FALSE(c->enabled());
}

TEST_F(HitAndHurtTest, ABurnWithSpreadReachesExactlyOneOtherUnitOnce) {
    run.GetEffects().Set("burning_spread", 1);
    TestUnit* holder = Target();
    std::vector<TestUnit*> others;
    // Both stand 20 units from the holder, one on each side, so either could be reached and the
    // spread has to stop after one.
    for (float x : {20.0f, -20.0f}) {
        TestUnit* o = Spawned(Stats(100), UnitShape::Still(), {x, 0});
        o->OfferedBurningData = BurningData(1, 0, 1, 0, BurningType::Burning);  // they carry a record of their own
        others.push_back(o);
    }
    BurningParticles* spread = holder->BurningParticlesObj();
    // The last number is the Spread value. It starts at 2 and is 0 after a single unit was
    // reached, so it does not count units down one by one.
    spread->SpreadData = BurningData(1, 0, 5, 2, BurningType::Burning);
    spread->ActivateSpread();
    Frames(3);
    int reached = 0;
    // Pending and active burns are added up because frames have passed and a new burn may already
    // have moved from one list to the other. Each unit counts at most once, however many records
    // it holds.
    for (TestUnit* o : others) reached += o->needAddBurningDatas.size() + o->burningDatas.size() > 0 ? 1 : 0;
    EXPECT_EQ(reached, 1);
    EXPECT_EQ(spread->SpreadData->Spread, 0) << "spreads no more";
    // The look's set-up leaves the zone as it is while the run spreads burns, and
    // switches it off otherwise; a unit's new life switches it off either way.
    spread->InitData();
    EXPECT_TRUE(spread->SpreadIsActive());
    run.GetEffects().Set("burning_spread", 0);
    spread->InitData();
    EXPECT_FALSE(spread->SpreadIsActive());
    spread->ActivateSpread();
    // The zone was switched on again just before, so its being off comes from the new life, which
    // also forgets the bodies it had gathered.
    holder->Init();
    EXPECT_FALSE(spread->SpreadIsActive());
    EXPECT_TRUE(spread->Bodies().empty());
}

} // namespace
} // namespace bagfire::test
