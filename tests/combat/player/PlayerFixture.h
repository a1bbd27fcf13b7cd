#pragma once
// A battle for the player tests: the local player made from its shipped template
// with a roster entry and a run state of its own, enemies made like the spawner makes
// them, a driver that steps every body each frame and physics step, and the match
// state announced as the battle controller would.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "combat/player/BattleState.h"
#include "combat/player/FirstPlayerController.h"
#include "combat/player/PlayerHooks.h"
#include "combat/player/PlayerServices.h"
#include "combat/player/PlayerTemplates.h"
#include "combat/units/HitBox.h"
#include "combat/units/HurtBox.h"
#include "combat/units/MovementBehavior.h"
#include "combat/units/Unit.h"
#include "combat/units/UnitComponents.h"
#include "combat/weapons/WeaponBase.h"
#include "data/content/DifficultyCard.h"
#include "data/content/PlayerManager.h"
#include "data/content/UnitStats.h"
#include "data/content/WeaponCard.h"
#include "data/content/WeaponStats.h"
#include "framework/events/EventHelper.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/CollisionLayers.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "run/RunData.h"
#include "run/backpack/BagGrid.h"
#include "run/effects/Effect.h"
#include "run/effects/EffectKinds.h"
#include "run/effects/LevelUpEffect.h"

namespace bagfire::test {

/// An enemy as the monsters are: it runs its death listeners as it dies.
class PlayerTestEnemy : public Unit {
public:
    EntityType kind = EntityType::ENEMY;
    EntityType GetEntityType() const override { return kind; }
    void Die(Unit* killer, platform::Vector2 knockback, bool isClearUp) override {
        if (IsDead) return;
        Unit::Die(killer, knockback, isClearUp);
        RunDeathListeners(killer);
    }

protected:
    void Awake() override {
        Unit::Awake();
        if (MovementBehavior* mb = CurrentMovementBehavior()) mb->Init(this);
    }
};

/// Steps the bodies it holds as the spawner does: a frame update each frame, a
/// physics-step update each fixed step.
class BattleDriver : public platform::Component {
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

class PlayerFixture : public ::testing::Test {
protected:
    static constexpr float FRAME = 0.02f;

    void SetUp() override {
        platform::EngineOptions o;
        o.headless = true;
        o.headlessFrameSeconds = FRAME;  // one physics step per frame
        platform::Engine::Init(o);
        platform::SceneManager::RegisterScene("Battle", 0, [](platform::Scene) {});
        platform::SceneManager::LoadScene("Battle");
        platform::Physics2D::RegisterComponentTypes();
        UnitComponents::RegisterTypes();
        RegisterEffectKinds();
        PlayerServices::Install();
        PlayerServices::RegisterTemplates();

        info = std::make_shared<UserInfo>();
        info->AccountID = PlayerManager::ins().AccountID;
        run = std::make_shared<RunData>(info.get());
        info->RunData = run;
        RunData::SetIns(run.get());
        difficulty = std::make_shared<DifficultyCard>();
        RunData::Difficulty = difficulty;
        RunData::GameWave = 0;
        driver = platform::GameObject::Create("driver")->AddComponent<BattleDriver>();
    }
    void TearDown() override {
        RunData::SetIns(nullptr);
        RunData::Difficulty.reset();
    }

    static void SetMatch(MatchState state) { EventHelper::DispatchMatchStateChange(state, false); }
    static void Frames(int n) { platform::Engine::StepFrames(n); }

    /// The local player from its template, with the run's stats, not started yet.
    FirstPlayerController* MakePlayer(int maxHp = 100) {
        run->UpdateEffectValue("stat_max_hp", maxHp);
        platform::GameObject* go = platform::Templates::Instantiate(PlayerTemplates::LOCAL_PLAYER);
        auto* p = go->GetComponent<FirstPlayerController>();
        p->Info = info;
        info->PlayerController = p;
        auto stats = std::make_shared<UnitStats>();
        stats->Health = 10;
        stats->Speed = 450;
        p->Stats = stats;
        driver->units.emplace_back(p);
        return p;
    }
    /// The local player made and through its first wave's Init, in a playing battle.
    FirstPlayerController* StartedPlayer(int maxHp = 100) {
        FirstPlayerController* p = MakePlayer(maxHp);
        p->Init();
        SetMatch(MatchState::Playing);
        Frames(1);
        return p;
    }

    /// An enemy standing at `at` on the "Enemy" layer with a hurt box, alive.
    PlayerTestEnemy* MakeEnemy(platform::Vector2 at, int health = 30, int damage = 5) {
        auto stats = std::make_shared<UnitStats>();
        stats->Health = health;
        stats->HealthIncreaseEachWave = 0;
        stats->Damage = damage;
        stats->DamageIncreaseEachWave = 0;
        stats->Speed = 0;
        return SpawnEnemy(stats, at, false);
    }
    /// An enemy of `stats` made as the spawner makes them, alive and driven; with
    /// `steering` it heads for the player.
    PlayerTestEnemy* SpawnEnemy(const std::shared_ptr<UnitStats>& stats, platform::Vector2 at, bool steering) {
        const std::string name = steering ? "test-walker" : "test-enemy";
        if (!platform::Templates::Has(name))
            platform::Templates::Register(name, [steering](platform::GameObject& root) {
                const int layer = platform::LayerMask::NameToLayer("Enemy");
                root.SetLayer(layer);
                root.AddComponent<platform::Rigidbody2D>()->SetBodyType(platform::RigidbodyType2D::Kinematic);
                auto* body = root.AddComponent<platform::CircleCollider2D>();
                body->SetRadius(20);
                body->SetIsTrigger(true);
                platform::GameObject* hb = platform::GameObject::Create("HurtBox", &root);
                hb->SetLayer(layer);
                auto* c = hb->AddComponent<platform::CircleCollider2D>();
                c->SetRadius(25);
                c->SetIsTrigger(true);
                hb->AddComponent<HurtBox>();
                if (steering)
                    platform::GameObject::Create("Steering", &root)->AddComponent<FollowPlayerMovementBehavior>();
                root.AddComponent<PlayerTestEnemy>();
            });
        platform::GameObject* go = platform::Templates::Instantiate(name);
        go->transform()->SetPosition(platform::Vector3(at));
        auto* e = go->GetComponent<PlayerTestEnemy>();
        e->Stats = stats;
        e->Init();
        e->InitCurrentStats();
        driver->units.emplace_back(e);
        return e;
    }

    /// A hit box of `damage` coming from `from` (no collider: handed over directly).
    HitBox* MakeHit(int damage, Unit* from = nullptr) {
        HitBox* hit = platform::GameObject::Create("hit")->AddComponent<HitBox>();
        hit->Damage = damage;
        hit->From = from;
        return hit;
    }

    /// Adds an effect of kind E to the list under `key` of the run.
    template <class E = Effect>
    std::shared_ptr<E> AddToList(const char* key, const char* effectKey, int value) {
        auto e = std::make_shared<E>();
        e->Key = effectKey;
        e->value = value;
        EffectList* list = run->GetEffects().GetList(key);
        if (!list) {
            run->UpdateEffectValue(key, EffectList{});
            list = run->GetEffects().GetList(key);
        }
        list->push_back(e);
        return e;
    }

    std::shared_ptr<UserInfo> info;
    std::shared_ptr<RunData> run;
    std::shared_ptr<DifficultyCard> difficulty;
    BattleDriver* driver = nullptr;
};

} // namespace bagfire::test
