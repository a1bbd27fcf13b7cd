// A heavy wave: the shipped shot templates of every kind fired 2,000 at a time into a
// crowd through the pools, as the weapon stat service fires them. Once the pools are
// warm a whole volley makes no object and asks the heap for nothing per shot; every
// heap allocation of the program is counted to show it.
#include <dlfcn.h>
#include <execinfo.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <cstdio>
#include <vector>

#include "combat/projectiles/PlayerLaserProjectile.h"
#include "combat/projectiles/PlayerProjectileKinds.h"
#include "combat/projectiles/ProjectileTemplates.h"
#include "combat/projectiles/ShotFixture.h"
#include "run/effects/Effect.h"

namespace {

// Every heap allocation made while a volley is measured is counted, and told apart by
// the innermost of the program's own functions on the stack: the game's code, or the
// engine and physics stand-ins below it (reworked for speed apart from this code).
std::atomic<long long> g_game{0};
std::atomic<long long> g_engine{0};
std::atomic<long long> g_physics{0};
bool g_measure = false;
bool g_inside = false;

[[maybe_unused, gnu::noinline]] void* Take(std::size_t n) { return std::malloc(n ? n : 1); }
[[maybe_unused, gnu::noinline]] void Give(void* p) { std::free(p); }

enum Layer : signed char { LIBRARY = -1, GAME = 0, ENGINE = 1, PHYSICS = 2 };

/// Which layer a return address lies in, by the name of its function (kept per address).
[[maybe_unused]] Layer LayerOf(void* pc) {
    constexpr size_t SLOTS = 8192;
    static void* keys[SLOTS];
    static Layer layers[SLOTS];
    size_t h = (reinterpret_cast<uintptr_t>(pc) >> 2) % SLOTS;
    for (size_t probe = 0; probe < SLOTS; ++probe, h = (h + 1) % SLOTS) {
        if (keys[h] == pc) return layers[h];
        if (keys[h]) continue;
        Dl_info info{};
        const char* name = dladdr(pc, &info) && info.dli_sname ? info.dli_sname : "";
        // Members are "_ZN7bagfire..." ("_ZNK7bagfire..." when const).
        const char* scope = std::strncmp(name, "_ZN7bagfire", 11) == 0    ? name + 11
                            : std::strncmp(name, "_ZNK7bagfire", 12) == 0 ? name + 12
                                                                         : nullptr;
        Layer layer = LIBRARY;
        if (scope) {
            layer = std::strncmp(scope, "8platform", 9) == 0 ? ENGINE : GAME;
            for (const char* physics : {"8platform9Physics2D", "8platform12PhysicsWorld", "8platform11SpatialGrid",
                                        "8platform9LooseGrid", "8platform10Collider2D", "8platform11Rigidbody2D",
                                        "8platform16CircleCollider2D"})
                if (std::strncmp(scope, physics, std::strlen(physics)) == 0) layer = PHYSICS;
        }
        keys[h] = pc;
        layers[h] = layer;
        return layer;
    }
    return GAME;
}

[[maybe_unused]] void Count() {
    if (!g_measure || g_inside) return;
    g_inside = true;
    void* frames[32];
    const int n = backtrace(frames, 32);
    // The innermost function of the program decides; an engine helper run on behalf of
    // the physics layer counts as the physics layer's.
    Layer layer = GAME;
    int seen = 0;
    for (int i = 1; i < n && seen < 3; ++i) {
        const Layer l = LayerOf(frames[i]);
        if (l == LIBRARY) continue;
        if (seen++ == 0) layer = l;
        if (l == PHYSICS) layer = PHYSICS;
        if (l == GAME) break;
    }
    (layer == PHYSICS ? g_physics : layer == ENGINE ? g_engine : g_game).fetch_add(1, std::memory_order_relaxed);
    g_inside = false;
}

} // namespace

// The address sanitizer keeps the heap functions for itself: there the volley runs
// without the count.
#if defined(__SANITIZE_ADDRESS__)
#define BAGFIRE_COUNTS_ALLOCATIONS 0
#else
#define BAGFIRE_COUNTS_ALLOCATIONS 1
void* operator new(std::size_t n) {
    Count();
    if (void* p = Take(n)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { Give(p); }
void operator delete(void* p, std::size_t) noexcept { Give(p); }
#endif

namespace bagfire::test {
namespace {

using platform::Vector2;

class HeavyWaveTest : public ShotFixture {
protected:
    void SetUp() override {
        ShotFixture::SetUp();
        ProjectileTemplates::Register();
        // The shipped pools in place of the fixture's own.
        platform::Object::Destroy(pool->gameObject());
        Frames(1);
        platform::GameObject* pools = platform::Templates::Instantiate(ProjectileTemplates::POOLS);
        pool = pools->GetComponent<ProjectilesPool>();
        effectPool = pools->GetComponent<EffectPoolManager>();
        // The crowd in view; shots that fly past it leave the view.
        ExtensionsStatic::SetBattleGeometry(
            {[](Vector2 p) { return std::abs(p.x) > 1200 || std::abs(p.y) > 1200; }, {}, {}});
        player = Player({0, 0});
        Unit::SetLocalPlayer(player);
        weapon = Weapon(player);
        weapon->hits.reserve(100000);  // the record of the test's own weapon
        names = ProjectileTemplates::WeaponProjectileNames();
        platform::XoshiroSource rng(11);
        for (int i = 0; i < 300; ++i) {
            const float a = rng.Range(0.0f, 2 * platform::Mathf::PI), r = rng.Range(200.0f, 700.0f);
            crowd.push_back(Target({std::cos(a) * r, std::sin(a) * r}, 1000000000));
            crowd.back()->IgnoreRepel = true;  // the crowd stands: every volley meets it alike
        }
        stats.damage = 3;
        stats.Piercing = 1;
        stats.Bounce = 1;
        stats.maxRange = 900;
        stats.ProjectileSpeed = 900;
        auto crit = std::make_shared<Effect>();
        crit->Key = "effect_pierce_on_crit";
        crit->value = 1;
        effects = {crit};
        ProjectileHooks::Get().RandomEnemy = [this]() -> Unit* { return crowd[m_next++ % crowd.size()]; };
    }
    void TearDown() override {
        Unit::SetLocalPlayer(nullptr);
        ShotFixture::TearDown();
    }

    /// One shot of the n-th kind, fired the way the weapon stat service fires one.
    void FireOne(size_t n) {
        const std::string& name = names[n % names.size()];
        auto* p = dynamic_cast<PlayerProjectile*>(pool->DequeueProjectile(name));
        ASSERT_NE(p, nullptr) << name;
        const float degrees = static_cast<float>((n * 37) % 360);
        const float a = degrees * platform::Mathf::Deg2Rad;
        const Vector2 dir{std::cos(a), std::sin(a)};
        p->transform()->SetRotation(degrees);
        p->WeaponStats = stats;
        p->MaxRange = stats.maxRange;
        Unit* target = crowd[n % crowd.size()];
        p->InitData(dir * static_cast<float>(stats.ProjectileSpeed), {0, 0}, name, nullptr, target);
        p->SetEffect(&run, effects);
        p->SetKnockbackVector(dir, 5);
        p->SetEffectScale(1);
        p->SetDamage(stats.damage, 1, 0.2f, 1.5f, nullptr, false);
        p->SetFrom(player, false, weapon);
        if (auto* cudgel = dynamic_cast<GoldenCudgelPlayerProjectile*>(p)) cudgel->SetData(3, 20);
        ++fired;
    }
    /// A volley of 2,000 shots, 100 a frame, then frames until every shot is back.
    void Volley() {
        for (size_t frame = 0; frame < 20; ++frame) {
            for (size_t i = 0; i < 100; ++i) FireOne(fired);
            Frames(1);
        }
        for (int i = 0; i < 400 && pool->LiveProjectileCount() > 0; ++i) Frames(1);
    }
    int DamageDealt() const {
        long long lost = 0;
        for (const TestUnit* u : crowd) lost += Lost(u);
        return static_cast<int>(lost);
    }

    TestPlayer* player = nullptr;
    EffectPoolManager* effectPool = nullptr;
    ShotWeapon* weapon = nullptr;
    std::vector<std::string> names;
    std::vector<TestUnit*> crowd;
    RangedWeaponStats stats;
    EffectList effects;
    size_t fired = 0;

private:
    size_t m_next = 0;
};

TEST_F(HeavyWaveTest, TwoThousandShotsOfEveryKindHitTheCrowdAndAWarmVolleyAllocatesNothingPerShot) {
    // Warm: every kind ready for all of its shots of a volley at once, the explosions of
    // every exploding shot, the looks up to their cap; then a volley to settle the rest.
    for (const std::string& name : names) pool->Prewarm(name, 2000 / static_cast<int>(names.size()) + 2);
    pool->PrewarmExplosions(600);
    effectPool->Prewarm(effectPool->HitPartycle, EffectPoolManager::MAX_GRAPHICAL_EFFECTS + 2);
    Volley();
    ASSERT_EQ(pool->LiveProjectileCount(), 0);
    const int64_t made = pool->MadeCount();
    const int dealtBefore = DamageDealt();
    const size_t firedBefore = fired;

    g_measure = true;
    Volley();
    g_measure = false;
    const long long game = g_game.load(), engine = g_engine.load(), physics = g_physics.load();

    EXPECT_EQ(fired - firedBefore, 2000u);
    EXPECT_EQ(pool->MadeCount(), made);  // every shot, explosion and look came from the pools
    EXPECT_GT(DamageDealt() - dealtBefore, 2000);  // the volley landed in the crowd
    // The shots, their pools, their hits and looks ask the heap for nothing; what the
    // engine and the physics layer ask for themselves is shown beside it.
    if (!BAGFIRE_COUNTS_ALLOCATIONS) return;
    EXPECT_EQ(game, 0) << game << " heap allocations of the game during a volley of 2,000 shots";
    std::printf("[ volley ] 2,000 shots: heap allocations of the game %lld, of the engine %lld, of the physics %lld\n",
                game, engine, physics);
}

} // namespace
} // namespace bagfire::test
