#pragma once
// A small battle for the unit tests: units built from a template like the real ones
// (a kinematic body with its collider, a hurt box child, a steering child), a local
// run state with a difficulty, and a player with stand-in weapons for the rules that
// read a weapon's card, piece and owner.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "combat/units/CombatHooks.h"
#include "combat/units/EnemyDamageRules.h"
#include "combat/units/HitBox.h"
#include "combat/units/HurtBox.h"
#include "combat/units/IHitWeapon.h"
#include "combat/units/MovementBehavior.h"
#include "combat/units/Unit.h"
#include "data/content/DifficultyCard.h"
#include "data/content/UnitStats.h"
#include "data/content/WeaponCard.h"
#include "platform/anim/ArmatureComponent.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/CollisionLayers.h"
#include "platform/physics/Rigidbody2D.h"
#include "run/RunData.h"
#include "run/backpack/BagGrid.h"
#include "run/effects/LevelUpEffect.h"

namespace bagfire::test {

/// A unit that, like the monsters and players, sets its steering up with itself when
/// it is made and runs its death listeners as it dies.
class TestUnit : public Unit {
public:
    EntityType kind = EntityType::ENEMY;
    EntityType GetEntityType() const override { return kind; }
    using Unit::RunDeathListeners;

protected:
    void Awake() override {
        Unit::Awake();
        if (MovementBehavior* mb = CurrentMovementBehavior()) mb->Init(this);
    }

public:
    void Die(Unit* Killer, platform::Vector2 knockback, bool isClearUp) override {
        Unit::Die(Killer, knockback, isClearUp);
        RunDeathListeners(Killer);
    }
};

/// An enemy with the enemy-only damage rules, as the monster classes wire them.
class TestMonster : public TestUnit {
public:
    int GetDamageValue(int v, HitBox* hit, bool armor, bool crit) override {
        const float giant = EnemyDamageRules::GiantFactor(kind == EntityType::BOSS);
        return Unit::GetDamageValue(EnemyDamageRules::ExtraDamageTaken(*this, v, hit, crit, giant), hit, armor, crit);
    }
};

/// A player weapon as the hit rules see it.
class FakeWeapon : public platform::Component, public IHitWeapon {
public:
    std::shared_ptr<WeaponCard> card;
    UIDragItem piece;
    platform::Ref<Unit> owner;

    const platform::Object& HitWeaponObject() const override { return *this; }
    const WeaponCard* HitWeaponCard() const override { return card.get(); }
    const UIDragItem* HitWeaponPiece() const override { return piece.WeaponCard ? &piece : nullptr; }
    Unit* HitWeaponOwner() const override { return owner.get(); }
};

class TestPlayer : public TestUnit {
public:
    TestPlayer() { kind = EntityType::PLAYER; }
    std::vector<platform::Ref<FakeWeapon>> weapons;
    int HitWeaponCount() const override { return static_cast<int>(weapons.size()); }
    IHitWeapon* HitWeaponAt(int i) const override { return weapons[static_cast<size_t>(i)].get(); }
};

/// Drives the units it holds each frame, as the spawner does: dead ones too, while active.
class UnitDriver : public platform::Component {
public:
    std::vector<platform::Ref<Unit>> units;

protected:
    void Update() override {
        for (size_t i = 0; i < units.size(); ++i)
            if (Unit* u = units[i].get(); u && u->gameObject()->activeInHierarchy()) u->OnUpdate();
    }
    void FixedUpdate() override {
        for (size_t i = 0; i < units.size(); ++i)
            if (Unit* u = units[i].get(); u && u->gameObject()->activeInHierarchy()) u->OnFixUpdate();
    }
};

struct UnitShape {
    /// A shape without steering (it stands where it is put).
    static UnitShape Still() {
        UnitShape s;
        s.follower = false;
        return s;
    }
    static UnitShape Figure(std::string data) {
        UnitShape s;
        s.dataName = std::move(data);
        return s;
    }

    std::string dataName;   ///< figure data; empty: no figure
    bool rigidbody = true;
    bool hurtBox = true;
    bool follower = true;   ///< a FollowPlayerMovementBehavior child
    const char* layer = "Enemy";
};

class UnitFixture : public ::testing::Test {
protected:
    void SetUp() override {
        platform::EngineOptions o;
        o.headless = true;
        o.headlessFrameSeconds = 0.02;  // one fixed step per frame
        platform::Engine::Init(o);
        RunData::SetIns(&run);
        difficulty = std::make_shared<DifficultyCard>();
        RunData::Difficulty = difficulty;
        RunData::GameWave = 0;
        driver = platform::GameObject::Create("driver")->AddComponent<UnitDriver>();
    }
    void TearDown() override {
        RunData::SetIns(nullptr);
        RunData::Difficulty.reset();
    }

    static std::shared_ptr<UnitStats> Stats(int health, int speed = 100, int damage = 5, int armor = 0) {
        auto s = std::make_shared<UnitStats>();
        s->Health = health;
        s->HealthIncreaseEachWave = 0;
        s->Speed = speed;
        s->Damage = damage;
        s->DamageIncreaseEachWave = 0;
        s->Armor = armor;
        return s;
    }

    /// A unit object made from a template the way the spawner makes them (not set up yet).
    template <class U = TestUnit>
    U* Make(const UnitShape& shape = {}, platform::Vector2 at = {}) {
        const std::string name = "test-unit-" + std::to_string(++m_templates);
        const int layer = platform::LayerMask::NameToLayer(shape.layer);
        platform::Templates::Register(name, [shape, layer](platform::GameObject& root) {
            root.SetLayer(layer);
            if (shape.rigidbody) root.AddComponent<platform::Rigidbody2D>()->SetBodyType(platform::RigidbodyType2D::Kinematic);
            auto* body = root.AddComponent<platform::CircleCollider2D>();
            body->SetRadius(20);
            body->SetIsTrigger(true);
            if (shape.hurtBox) {
                platform::GameObject* hb = platform::GameObject::Create("HurtBox", &root);
                hb->SetLayer(layer);
                auto* c = hb->AddComponent<platform::CircleCollider2D>();
                c->SetRadius(25);
                c->SetIsTrigger(true);
                hb->AddComponent<HurtBox>();
            }
            if (shape.follower) platform::GameObject::Create("Steering", &root)->AddComponent<FollowPlayerMovementBehavior>();
            auto* u = root.AddComponent<U>();
            u->DataName = shape.dataName;
        });
        platform::GameObject* go = platform::Templates::Instantiate(name);
        go->transform()->SetPosition(platform::Vector3(at));
        return go->GetComponent<U>();
    }

    /// Sets the stats and starts a life, as the spawner and the monster set-up do.
    template <class U>
    U* Spawn(U* unit, std::shared_ptr<UnitStats> stats) {
        unit->Stats = std::move(stats);
        unit->Init();
        unit->InitCurrentStats();
        return unit;
    }
    /// Made, set up and driven each frame.
    template <class U = TestUnit>
    U* Spawned(std::shared_ptr<UnitStats> stats, const UnitShape& shape = {}, platform::Vector2 at = {}) {
        U* u = Spawn(Make<U>(shape, at), std::move(stats));
        driver->units.emplace_back(u);
        return u;
    }

    /// A hit box on an object of its own (no collider: handed to units directly).
    HitBox* MakeHit(int damage) {
        auto* go = platform::GameObject::Create("hit");
        HitBox* hit = go->AddComponent<HitBox>();
        hit->Damage = damage;
        return hit;
    }

    /// A weapon of `player` whose card and piece carry the given weapon type.
    FakeWeapon* GiveWeapon(TestPlayer* player, WeaponType type = WeaponType::Sword) {
        auto* go = platform::GameObject::Create("weapon");
        FakeWeapon* w = go->AddComponent<FakeWeapon>();
        w->card = std::make_shared<WeaponCard>();
        w->card->WeaponType = type;
        w->piece.WeaponCard = w->card;
        w->owner = player;
        if (player) player->weapons.emplace_back(w);
        return w;
    }
    /// Adds a level-up effect of the run (for weapons of that type).
    template <class E = LevelUpEffect>
    std::shared_ptr<E> AddLevelUpEffect(const char* key, int value, WeaponType type = WeaponType::Sword) {
        auto e = std::make_shared<E>();
        e->Key = key;
        e->value = value;
        e->WeaponType = type;
        EffectList* list = run.GetEffects().GetList("levelup_effect");
        list->push_back(e);
        return e;
    }
    /// Adds a weapon effect to a weapon's card.
    template <class E = Effect>
    std::shared_ptr<E> AddWeaponEffect(FakeWeapon* w, const char* key, int value) {
        auto e = std::make_shared<E>();
        e->Key = key;
        e->value = value;
        w->card->WeaponEffects.push_back(e);
        return e;
    }

    /// Engine frames of 0.02 s (one physics step each).
    static void Frames(int n) { platform::Engine::StepFrames(n); }
    static constexpr float FRAME = 0.02f;

    RunData run;
    std::shared_ptr<DifficultyCard> difficulty;
    UnitDriver* driver = nullptr;

private:
    int m_templates = 0;
};

} // namespace bagfire::test
