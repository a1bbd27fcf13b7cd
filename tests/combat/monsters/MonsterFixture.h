#pragma once
// A small battle for the monster tests: monsters built with the shipped templates'
// layout (MonsterBuilder) and driven each frame and physics step as the spawner
// drives them, a stationary local player at the arena centre with a real hurt box,
// an arena of 2000 × 2000 seen by a camera of 1280 × 720, and a master content whose
// monsters the tests name.

#include <functional>
#include <memory>
#include <string>

#include "../units/UnitFixture.h"
#include "combat/monsters/AttackBehavior.h"
#include "combat/monsters/Boss.h"
#include "combat/monsters/Grass.h"
#include "combat/monsters/MonsterBuilder.h"
#include "combat/monsters/MonsterController.h"
#include "combat/monsters/MonsterHooks.h"
#include "combat/monsters/MonsterTemplates.h"
#include "combat/projectiles/ProjectilesPool.h"
#include "framework/core/UpdateManager.h"
#include "data/content/GameData.h"
#include "framework/helpers/ExtensionsStatic.h"
#include "platform/core/Random.h"
#include "platform/render/Camera.h"
#include "run/RunHooks.h"

namespace bagfire::test {

/// A random source whose draws the test sets: uniform draws return `value` (0..1) and
/// ranges the same share of their span.
class FixedRandom : public platform::RandomSource {
public:
    explicit FixedRandom(float v) : value(v) {}
    float value;
    float Value() override { return value; }
    float Range(float min, float max) override { return min + (max - min) * value; }
    int Range(int min, int max) override {
        if (max <= min) return min;
        const int span = max - min;
        return min + std::min(static_cast<int>(static_cast<float>(span) * value), span - 1);
    }
    void Seed(uint64_t) override {}
};

/// An attack behaviour that counts its set-ups and its shots (an inner or extra attack).
class CountingAttack : public AttackBehavior {
public:
    int shots = 0;
    int inits = 0;
    void Init(Unit* parent) override {
        AttackBehavior::Init(parent);
        ++inits;
    }
    void Shoot() override { ++shots; }
};

class MonsterFixture : public UnitFixture {
protected:
    static constexpr float HALF_ARENA = 1000;

    void SetUp() override {
        UnitFixture::SetUp();
        platform::Random::InitState(7);
        ExtensionsStatic::BattleGeometry g;
        g.outCamera = [](platform::Vector2 p) { return std::fabs(p.x) > 640 || std::fabs(p.y) > 360; };
        g.randPos = [](int edge) {
            const float h = HALF_ARENA - static_cast<float>(edge);
            return platform::Vector2(platform::Random::Range(-h, h), platform::Random::Range(-h, h));
        };
        g.randPosInArea = [](platform::Vector2 c, float area, int) {
            const float r = area * 0.5f * std::sqrt(platform::Random::value());
            const float a = platform::Random::Range(0.0f, 6.2831853f);
            return c + platform::Vector2(std::cos(a), std::sin(a)) * r;
        };
        ExtensionsStatic::SetBattleGeometry(std::move(g));
        content = std::make_shared<GameData>();
        RunHooks::Get().Content = [c = content] { return c; };
        player = MakePlayer();
    }

    /// The battle's projectile pool (with its frame-hook dispatcher) and the shipped
    /// monster and shot templates.
    ProjectilesPool* UsePools() {
        platform::GameObject::Create("updates")->AddComponent<UpdateManager>();
        pool = platform::GameObject::Create("pools")->AddComponent<ProjectilesPool>();
        MonsterTemplates::RegisterDefaults();
        return pool;
    }

    /// The local player standing still at `at`, with plenty of health.
    TestPlayer* MakePlayer(platform::Vector2 at = {}) {
        UnitShape shape = UnitShape::Still();
        shape.layer = "Player";
        TestPlayer* p = Make<TestPlayer>(shape, at);
        Unit::SetLocalPlayer(p);
        p->Init();
        p->MaxStats.health = p->CurrentStats.health = 100000;
        return p;
    }

    /// A monster the content names (for the attacks and deaths that spawn one).
    std::shared_ptr<MonsterSettings> AddMonster(const std::string& name, std::shared_ptr<UnitStats> stats,
                                                const std::string& templatePath = {}) {
        auto m = std::make_shared<MonsterSettings>();
        m->Name = name;
        m->Settings = std::move(stats);
        if (!templatePath.empty()) m->Settings->TemplatePath = templatePath;
        content->AllMonsters.push_back(m);
        return m;
    }

    /// A monster object made from a template laid out by `shape` (not set up yet).
    template <class K>
    K* MakeMonster(std::function<void(MonsterBuilder&)> shape, platform::Vector2 at = {},
                   const char* figure = "Slime", float radius = 20) {
        const std::string name = "test-monster-" + std::to_string(++m_monsterTemplates);
        platform::Templates::Register(name, [shape, figure, radius](platform::GameObject& root) {
            MonsterBuilder b(root, radius);
            if (shape) shape(b);
            b.Finish<K>(figure);
        });
        platform::GameObject* go = platform::Templates::Instantiate(name);
        go->transform()->SetPosition(platform::Vector3(at));
        return go->GetComponent<K>();
    }

    /// Sets the stats, starts a life and drives it (as the spawner does).
    template <class K>
    K* Start(K* monster, std::shared_ptr<UnitStats> stats) {
        monster->Stats = std::move(stats);
        monster->Init();
        if (!Driven(monster)) driver->units.emplace_back(monster);
        return monster;
    }

    template <class K>
    K* Spawned(std::function<void(MonsterBuilder&)> shape, std::shared_ptr<UnitStats> stats, platform::Vector2 at = {},
               const char* figure = "Slime") {
        return Start(MakeMonster<K>(std::move(shape), at, figure), std::move(stats));
    }

    bool Driven(Unit* u) const {
        for (const auto& r : driver->units)
            if (r.get() == u) return true;
        return false;
    }

    /// A camera at the arena centre looking at 1280 × 720 of it (tagged MainCamera).
    platform::Camera* MakeCamera() {
        auto* go = platform::GameObject::Create("MainCamera");
        go->SetTag("MainCamera");
        go->transform()->SetPosition({0, 0, -10});
        auto* cam = go->AddComponent<platform::Camera>();
        cam->SetOrthographicSize(360);
        return cam;
    }

    /// The player's health lost so far.
    int PlayerDamage() const { return 100000 - player->CurrentStats.health; }

    /// Plays the named animation's frame events and end on a monster by hand (for the
    /// behaviours whose figure timing is not under test).
    static void Event(MonsterController* m, const char* name) {
        platform::ArmatureEvent e;
        e.type = platform::ArmatureEventType::FRAME_EVENT;
        e.name = name;
        m->AnimationListener(e.type, e);
    }
    static void Complete(MonsterController* m, const char* animation) {
        platform::ArmatureEvent e;
        e.type = platform::ArmatureEventType::COMPLETE;
        e.name = animation;
        e.animationName = animation;
        m->AnimationListener(e.type, e);
    }
    static std::string LastAnimation(const Unit* u) {
        platform::ArmatureAnimation* a = u->ArmatureAnimation();
        return a ? a->lastAnimationName() : std::string();
    }

    std::shared_ptr<GameData> content;
    TestPlayer* player = nullptr;
    ProjectilesPool* pool = nullptr;

private:
    int m_monsterTemplates = 0;
};

} // namespace bagfire::test
