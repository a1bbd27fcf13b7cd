// A heavy wave of real monsters: 1,000 of the shipped fodder (chasers, spitters,
// chargers, bats, pursuers, lurkers and tentacles, made from their shipped templates)
// around a player who stands still and never dies. Every frame each one steers, steps
// its attack behaviour and attacks when it can: contact strikes, charges, spit from the
// projectile pool, grass and bullets from the pool's enemies, with the battle's own
// sound manager playing the hits. The player's weapons are stood in for by a mower that
// cuts the oldest grass beyond 80 (the lurkers would otherwise cover the arena, making
// new grass for ever). Prints the time and the heap allocations per frame; asserts
// nothing. Target: a few milliseconds a frame, and no allocation at all once warm. Left
// (about 4 a frame at 1,000, 1 at 200): the bullets taken again from the pool, which
// switch their colliders on and off with each life, and their deaths.
#include <cmath>
#include <cstdlib>
#include <vector>

#include <benchmark/benchmark.h>

#include "combat/monsters/Grass.h"
#include "combat/monsters/MonsterComponents.h"
#include "combat/monsters/MonsterController.h"
#include "combat/projectiles/ProjectilesPool.h"
#include "combat/units/HurtBox.h"
#include "combat/units/Unit.h"
#include "combat/units/UnitComponents.h"
#include "data/content/GameData.h"
#include "data/content/UnitStats.h"
#include "framework/audio/SoundServices.h"
#include "framework/core/UpdateManager.h"
#include "framework/helpers/ExtensionsStatic.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Reset.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/CollisionLayers.h"
#include "platform/physics/Rigidbody2D.h"
#include "run/RunData.h"

#include "CountedAllocations.h"

using namespace bagfire;
using namespace bagfire::platform;

namespace {

/// The player: a body on the players' layer with a hurt box, who never dies.
class StandingPlayer : public Unit {
public:
    EntityType GetEntityType() const override { return EntityType::PLAYER; }
};

/// Drives the monsters as the spawner does.
class Wave : public Component {
public:
    static constexpr int MAX_GRASS = 80;
    std::vector<MonsterController*> monsters;

protected:
    void Update() override {
        for (MonsterController* m : monsters) m->OnUpdate();
        // The mower: the oldest grass goes back to the pool once there are too many.
        if (Grass::GetGrassNum() <= MAX_GRASS) return;
        for (const Ref<Grass>& g : Grass::m_AllGrass())
            if (Grass* grass = g.get(); grass && !grass->IsDead) {
                grass->Die(nullptr, {}, false);
                break;
            }
    }
    void FixedUpdate() override {
        for (MonsterController* m : monsters) m->OnFixUpdate();
    }
};

const char* const KINDS[] = {"Txt_Monster_Slime",   "Txt_Monster_Spitter", "Txt_Monster_Charger",
                             "Txt_Monster_Bat",     "Txt_Monster_Pursuer", "Txt_Monster_Lurker",
                             "Txt_Monster_Tentacle"};

struct Battle {
    Wave* wave = nullptr;
    RunData run;
};

void Build(Battle& b, int count) {
    ResetAll();
    Log::SetConsoleEnabled(false);
    EngineOptions o;
    o.headless = true;
    o.headlessFrameSeconds = 0.02;  // one fixed step a frame
    Engine::Init(o);
    UnitComponents::RegisterTypes();
    MonsterComponents::RegisterTypes();
    RunData::SetIns(&b.run);
    ExtensionsStatic::BattleGeometry g;
    g.outCamera = [](Vector2 p) { return std::fabs(p.x) > 1400 || std::fabs(p.y) > 1400; };
    g.randPos = [](int edge) {
        const float h = 1500.0f - static_cast<float>(edge);
        return Vector2(Random::Range(-h, h), Random::Range(-h, h));
    };
    g.randPosInArea = [](Vector2 c, float area, int) {
        const float r = area * 0.5f * std::sqrt(Random::value()), a = Random::Range(0.0f, 2 * Mathf::PI);
        return c + Vector2(std::cos(a), std::sin(a)) * r;
    };
    ExtensionsStatic::SetBattleGeometry(std::move(g));
    GameObject::Create("updates")->AddComponent<UpdateManager>();
    GameObject::Create("pools")->AddComponent<ProjectilesPool>();
    // The battle's sound manager with its clips: hits ask it for their sounds.
    SoundServices::Build(*GameObject::Create("services"));

    const int playerLayer = LayerMask::NameToLayer("Player");
    GameObject* p = GameObject::Create("player");
    p->SetLayer(playerLayer);
    p->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    GameObject* hb = GameObject::Create("HurtBox", p);
    hb->SetLayer(playerLayer);
    auto* c = hb->AddComponent<CircleCollider2D>();
    c->SetRadius(25);
    c->SetIsTrigger(true);
    hb->AddComponent<HurtBox>();
    auto* player = p->AddComponent<StandingPlayer>();
    Unit::SetLocalPlayer(player);
    player->Init();
    player->MaxStats.health = player->CurrentStats.health = 2000000000;

    b.wave = GameObject::Create("wave")->AddComponent<Wave>();
    std::shared_ptr<GameData> data = GameData::Instance();
    std::vector<std::shared_ptr<UnitStats>> kinds;
    for (const char* name : KINDS)
        for (const auto& m : data->AllMonsters)
            if (m->Name == name) kinds.push_back(m->Settings);
    XoshiroSource rng(5);
    for (int i = 0; i < count && !kinds.empty(); ++i) {
        const std::shared_ptr<UnitStats>& stats = kinds[static_cast<size_t>(i) % kinds.size()];
        auto* m = Templates::Instantiate(stats->TemplatePath)->GetComponent<MonsterController>();
        m->Stats = stats;
        m->Init();
        const float a = rng.Range(0.0f, 2 * Mathf::PI), r = rng.Range(150.0f, 1100.0f);
        m->Rigidbody()->SetPosition({std::cos(a) * r, std::sin(a) * r});
        b.wave->monsters.push_back(m);
    }
}

void BM_MonsterWaveFrame(benchmark::State& state) {
    Battle battle;
    Build(battle, static_cast<int>(state.range(0)));
    // Warm: every pool, list and contact has grown to size (bullets live about ten
    // seconds: their flight off the view and 2.5 s more).
    Engine::StepFrames(1000);
    const long long before = bench::Allocations();
    for (auto _ : state) Engine::Step();
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs/frame"] = static_cast<double>(bench::Allocations() - before) / frames;
    if (ProjectilesPool* pool = ProjectilesPool::Instance()) {
        state.counters["shots"] = pool->LiveProjectileCount();
        state.counters["pooled enemies"] = pool->LiveEnemyCount();
    }
    RunData::SetIns(nullptr);
    ResetAll();
}
BENCHMARK(BM_MonsterWaveFrame)->Arg(1000)->Arg(200)->Unit(benchmark::kMillisecond);

/// The monsters' own physics-step work alone: the push-back check and the attack step.
void BM_MonsterAttackSteps(benchmark::State& state) {
    Battle battle;
    Build(battle, 1000);
    Engine::StepFrames(50);
    const long long before = bench::Allocations();
    for (auto _ : state)
        for (MonsterController* m : battle.wave->monsters) m->OnFixUpdate();
    state.counters["allocs/pass"] = static_cast<double>(bench::Allocations() - before) /
                                    static_cast<double>(state.iterations());
    RunData::SetIns(nullptr);
    ResetAll();
}
BENCHMARK(BM_MonsterAttackSteps)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
