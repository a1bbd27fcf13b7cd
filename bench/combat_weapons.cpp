// The local player's eight weapons in a heavy wave: 1,000 units that never die (a hurt
// box each, as in the crowd benchmark) steer in on the player, whose shipped weapons
// (five guns, three blades) look for them in their detection circles, pick targets,
// fire pooled projectiles and strike through their hit boxes. One frame runs the physics step with every trigger report, the player's
// and its weapons' updates, the units' updates and the projectile pool. Prints the time
// and the heap allocations per frame once warm; asserts nothing. Target: the weapons'
// share of a frame well under a millisecond, and no allocation of theirs once warm.
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

#include <benchmark/benchmark.h>

#include "combat/player/FirstPlayerController.h"
#include "combat/player/PlayerServices.h"
#include "combat/player/PlayerTemplates.h"
#include "combat/projectiles/PlayerExplosion.h"
#include "combat/projectiles/PlayerProjectile.h"
#include "combat/projectiles/ProjectileMoveBehavior.h"
#include "combat/projectiles/ProjectileServices.h"
#include "combat/projectiles/ProjectilesPool.h"
#include "combat/units/HitBox.h"
#include "combat/units/HurtBox.h"
#include "combat/units/MovementBehavior.h"
#include "combat/units/UnitComponents.h"
#include "combat/weapons/WeaponBase.h"
#include "data/content/GameData.h"
#include "data/content/PlayerManager.h"
#include "data/content/UnitStats.h"
#include "data/content/WeaponCard.h"
#include "data/content/WeaponStats.h"
#include "framework/core/UpdateManager.h"
#include "framework/events/EventHelper.h"
#include "framework/helpers/ExtensionsStatic.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Reset.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/CollisionLayers.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "run/RunData.h"
#include "run/backpack/BagGrid.h"
#include "run/effects/EffectKinds.h"

// Every heap allocation of the program is counted, to see what a warm frame asks for.
namespace {
std::atomic<long long> g_allocations{0};
[[gnu::noinline]] void* Take(std::size_t n) { return std::malloc(n ? n : 1); }
[[gnu::noinline]] void Give(void* p) { std::free(p); }
} // namespace

void* operator new(std::size_t n) {
    ++g_allocations;
    if (void* p = Take(n)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { Give(p); }
void operator delete(void* p, std::size_t) noexcept { Give(p); }

using namespace bagfire;
using namespace bagfire::platform;

namespace {

class Walker : public Unit {
protected:
    void Awake() override {
        Unit::Awake();
        if (MovementBehavior* mb = CurrentMovementBehavior()) mb->Init(this);
    }
};

/// Drives the player and the crowd as the spawner does.
class Driver : public Component {
public:
    std::vector<Unit*> units;

protected:
    void Update() override {
        for (Unit* u : units) u->OnUpdate();
    }
    void FixedUpdate() override {
        for (Unit* u : units) u->OnFixUpdate();
    }
};

void Area(const std::string& name, float radius, std::function<void(GameObject&)> kind) {
    Templates::Register(name, [=](GameObject& root) {
        root.SetLayer(LayerMask::NameToLayer("PlayerProjectiles"));
        root.AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
        auto* c = root.AddComponent<CircleCollider2D>();
        c->SetRadius(radius);
        c->SetIsTrigger(true);
        root.AddComponent<HitBox>();
        kind(root);
    });
}

struct Wave {
    std::shared_ptr<UserInfo> info;
    std::shared_ptr<RunData> run;
    BagGrid grid;
    Driver* driver = nullptr;
    FirstPlayerController* player = nullptr;
};

void BuildWave(Wave& w, int units, int weapons) {
    Engine::Init({.headless = true, .headlessFrameSeconds = 0.02});
    Physics2D::RegisterComponentTypes();
    UnitComponents::RegisterTypes();
    ProjectileServices::RegisterTypes();
    RegisterEffectKinds();
    PlayerServices::Install();
    PlayerServices::RegisterTemplates();
    GameObject::Create("updates")->AddComponent<UpdateManager>();
    auto* pool = GameObject::Create("pools")->AddComponent<ProjectilesPool>();
    pool->DefaultExplosionTemplate = "bench/Explosion";
    Area("bench/Explosion", 60, [](GameObject& root) {
        GameObject::Create("Smoke", &root)->AddComponent<ParticleSystem>();
        root.AddComponent<PlayerExplosion>()->ShowParticleDelay = 0.1f;
    });
    ExtensionsStatic::SetBattleGeometry({[](Vector2 p) { return std::abs(p.x) > 1400 || std::abs(p.y) > 1400; }, {}, {}});

    w.info = std::make_shared<UserInfo>();
    w.info->AccountID = PlayerManager::ins().AccountID;
    w.run = std::make_shared<RunData>(w.info.get());
    w.info->RunData = w.run;
    RunData::SetIns(w.run.get());
    const auto content = GameData::Instance();
    const char* names[] = {"Txt_Weapon_Pistol",   "Txt_Weapon_FlameThrower", "Txt_Weapon_Grenade",
                           "Txt_Weapon_MachineGun", "Txt_Weapon_Crossbow",   "Txt_Weapon_Dagger",
                           "Txt_Weapon_Spear",     "Txt_Weapon_Broadsword"};
    w.grid.AddCells({0, 0}, 4, 2);
    int cell = 0;
    for (const char* name : names)
        if (cell < weapons)
        for (const auto& c : content->AllWeapon)
            if (c && c->ItemName == name && c->Level() == 1) {
                if (auto* ranged = dynamic_cast<RangedWeaponStats*>(c->Stats.get());
                    ranged && !Templates::Has(ranged->ProjectileTemplatePath))
                    Area(ranged->ProjectileTemplatePath, 8, [](GameObject& root) {
                        root.AddComponent<DirectProjectileMoveBehavior>();
                        root.AddComponent<PlayerProjectile>();
                    });
                w.run->AddWeapon(c, false);
                UIDragItem* piece = w.grid.AddPiece(c);
                w.grid.Place(piece, {cell % 4, cell / 4}, {{0, 0}});
                w.run->DragWeapons.push_back(piece);
                ++cell;
                break;
            }

    w.driver = GameObject::Create("driver")->AddComponent<Driver>();
    w.player = Templates::Instantiate(PlayerTemplates::LOCAL_PLAYER)->GetComponent<FirstPlayerController>();
    w.player->Info = w.info;
    w.player->Stats = content->PlayerStats;
    w.player->Init();
    w.driver->units.push_back(w.player);
    EventHelper::DispatchMatchStateChange(MatchState::Playing, false);

    Templates::Register("bench-walker", [](GameObject& root) {
        const int enemy = LayerMask::NameToLayer("Enemy");
        root.SetLayer(enemy);
        root.AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
        GameObject* hb = GameObject::Create("HurtBox", &root);
        hb->SetLayer(enemy);
        auto* c = hb->AddComponent<CircleCollider2D>();
        c->SetRadius(25);
        c->SetIsTrigger(true);
        hb->AddComponent<HurtBox>();
        GameObject::Create("Steering", &root)->AddComponent<FollowPlayerMovementBehavior>();
        root.AddComponent<Walker>()->DataName = "Slime";
    });
    auto stats = std::make_shared<UnitStats>();
    stats->Health = 1000000000;  // every hit lands and none dies: a steady wave
    stats->Speed = 120;
    stats->SpeedRandomization = 10;
    XoshiroSource rng(3);
    for (int i = 0; i < units; ++i) {
        Unit* u = Templates::Instantiate("bench-walker")->GetComponent<Unit>();
        u->Stats = stats;
        u->Init();
        u->InitCurrentStats();
        const float a = rng.Range(0.0f, 2 * Mathf::PI), r = rng.Range(250.0f, 1300.0f);
        u->transform()->SetPosition({std::cos(a) * r, std::sin(a) * r, 0});
        w.driver->units.push_back(u);
    }
}

void BM_EightWeaponsFrame(benchmark::State& state) {
    ResetAll();
    Log::SetConsoleEnabled(false);
    Wave wave;
    BuildWave(wave, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    Engine::StepFrames(300);  // the weapons are made, the pools and every list grow to size
    long long shots = 0;
    for (const auto& ref : wave.player->CurrentWeapons)
        if (WeaponBase* w = ref.get()) shots -= w->AttackTimes;
    const long long before = g_allocations.load();
    for (auto _ : state) Engine::Step();
    const double frames = static_cast<double>(state.iterations());
    for (const auto& ref : wave.player->CurrentWeapons)
        if (WeaponBase* w = ref.get()) shots += w->AttackTimes;
    state.counters["allocs/frame"] = static_cast<double>(g_allocations.load() - before) / frames;
    state.counters["shots/frame"] = static_cast<double>(shots) / frames;
    RunData::SetIns(nullptr);
    ResetAll();
}
// Units, weapons: the weapons' share of a frame is the difference of the first two.
BENCHMARK(BM_EightWeaponsFrame)->Args({1000, 8})->Args({1000, 0})->Args({0, 8})->Unit(benchmark::kMillisecond);

/// The player's and its weapons' own work of a frame and a physics step (no physics step).
void BM_EightWeaponsUpdatesOnly(benchmark::State& state) {
    ResetAll();
    Log::SetConsoleEnabled(false);
    Wave wave;
    BuildWave(wave, 1000, 8);
    Engine::StepFrames(300);
    const long long before = g_allocations.load();
    for (auto _ : state) {
        wave.player->OnUpdate();
        wave.player->OnFixUpdate();
    }
    state.counters["allocs/pass"] = static_cast<double>(g_allocations.load() - before) /
                                    static_cast<double>(state.iterations());
    RunData::SetIns(nullptr);
    ResetAll();
}
BENCHMARK(BM_EightWeaponsUpdatesOnly)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
