// The heaviest battle, on the shipped game code: the battle scene "GameLevel" built as the
// game builds it (the start-up wiring's hooks and component types, the director's scene
// with its spawner, pools, map and wave clock), a new run of the first character with
// eight shipped weapons of different kinds in its backpack, and a wave that never ends.
// Between frames the benchmark keeps the wave at its size through the director's own
// operations: the shipped monster kinds in turn are wished into the arena through the
// spawner (birth marker, pool, on-dead action), and the player's ranged weapons fire
// extra shots through the weapon service with their real stats until the projectiles
// are at the size. Everything else is the game's: steering at the local player, the
// weapons' own targeting and firing, hits through the real hurt boxes, deaths, loot
// drops and pickups, floating texts, pooled bodies coming back.
//
// Each frame is one fixed step and one update (Engine::Step with a 20 ms frame and a
// 20 ms fixed step), as the director runs them. After a ramp to the steady state it
// prints, per size, the frame's p50 / p99 / max, the top-up's own cost, the counters
// that prove the work was done, an outcome checksum and the heap allocations per frame.
//
//   bench_battle_heaviest [--frames N] [--ramp N] [--size ENEMIES/SHOTS ...] [--seed S]
//
// BENCH_ALLOC_SITES=N prints, per size, the N call stacks that allocated most often in the
// measured frames (to find what a warm frame still asks of the heap).
//
// Targets (one core, optimised build): 1,000 enemies / 2,000 projectiles p50 <= 1.0 ms,
// p99 <= 2 ms; doubling costs <= 2.2x; no allocation per frame once warm.
#include <algorithm>
#include <chrono>
#include <ctime>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "combat/player/PlayerController.h"
#include "combat/projectiles/ProjectilesPool.h"
#include "combat/units/CombatHooks.h"
#include "combat/units/Unit.h"
#include "combat/weapons/WeaponBase.h"
#include "combat/weapons/WeaponService.h"
#include "data/content/CharacterCard.h"
#include "data/content/DifficultyCard.h"
#include "data/content/GameData.h"
#include "data/content/PlayerManager.h"
#include "data/content/ServerGameConfig.h"
#include "data/content/UnitStats.h"
#include "data/content/WeaponCard.h"
#include "data/content/WeaponStats.h"
#include "data/save/SaveManager.h"
#include "director/battle/GameManager.h"
#include "director/spawn/EntitySpawnerManager.h"
#include "director/spawn/SpawnZone.h"
#include "framework/audio/SoundServices.h"
#include "framework/core/UpdateManager.h"
#include "framework/ui/UIManagers.h"
#include "framework/ui/UIServices.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Reset.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/render/Screen.h"
#include "platform/ui/ViewAssets.h"
#include "run/RunData.h"
#include "run/backpack/BagGrid.h"
#include "screens/run/backpack/UIBackPack.h"
#include "screens/run/backpack/UIBag.h"
#include "wiring/BattleWiring.h"
#include "wiring/GameWiring.h"

#include "CountedAllocations.h"

using namespace bagfire;
using namespace bagfire::platform;

namespace {

constexpr float FRAME = 0.02f;
/// At most this many monsters wished in and shots fired by the top-up between two frames.
constexpr int SPAWNS_PER_FRAME = 60;
constexpr int SHOTS_PER_FRAME = 200;

struct Size {
    int enemies = 0;
    int shots = 0;
};

struct Figures {
    Size size;
    double p50 = 0, p99 = 0, max = 0, topUpP50 = 0;
    double cpuP50 = 0, cpuP99 = 0;  ///< the frame's processor time on this thread
    double allocsPerFrame = 0;
    long long spawns = 0, made = 0, hits = 0, damage = 0, kills = 0, shotsFired = 0;
    double liveEnemies = 0, liveShots = 0, liveMarkers = 0;
    int gold = 0;
    uint64_t checksum = 0;
    int state = 0;  ///< the match state at the end (1: playing)
    bool ok = false;
};

/// FNV-1a over the values that tell the outcome.
struct Checksum {
    uint64_t h = 1469598103934665603ull;
    void Add(long long v) {
        for (int i = 0; i < 8; ++i) {
            h ^= static_cast<uint64_t>(v >> (8 * i)) & 0xff;
            h *= 1099511628211ull;
        }
    }
};

/// Processor time of the calling thread, in seconds. On a shared machine a frame's
/// wall time includes the time it waited for a core; this does not.
double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

/// The whole battle of one size.
class Battle {
public:
    explicit Battle(uint64_t seed) : m_seed(seed) {}
    ~Battle() {
        RunData::SetIns(nullptr);
        m_save.reset();
        ResetAll();
    }

    bool Build() {
        ResetAll();
        // BENCH_LOG=1 shows the game's log (to see why a battle could not be built).
        Log::SetConsoleEnabled(std::getenv("BENCH_LOG") != nullptr);
        GameWiring::InstallGameSeams();
        EngineOptions o;
        o.headless = true;
        o.headlessFrameSeconds = FRAME;
        Engine::Init(o);
        Time::SetFixedDeltaTime(FRAME);
        GameWiring::RegisterComponentTypes();
        ui::ViewAssets::RegisterComponentTypes();
        BattleWiring::Install();
        Random::InitState(m_seed);
        Screen::SetResolution(640, 1136);

        SceneManager::RegisterScene("Menu", 2, [](Scene) {});
        SceneManager::LoadScene("Menu");
        GameObject* services = GameObject::Create("Services");
        Object::DontDestroyOnLoad(services);
        services->AddComponent<UpdateManager>();
        services->AddComponent<UIManagers>();
        SoundServices::Build(*services);  // the sound service the game starts with (silent headless)
        m_save = std::make_unique<SaveManager>();
        if (!m_save->Awake()) return Fail("the account could not be made");
        m_content = GameData::Instance();
        if (!m_content || m_content->AllDifficulty.empty() || m_content->AllCharacter.empty())
            return Fail("no content");
        UIServices& ui = UIServices::Get();
        ui.ReportEvent = [](const std::string&, const std::string&) {};
        ui.ShowAD = [](int, std::function<void()> success, std::function<void()>, std::function<void()> shown) {
            if (shown) shown();
            if (success) success();
            return true;
        };
        if (!NewRun()) return false;
        Engine::StepFrames(1);

        SceneManager::LoadScene("GameLevel");
        if (!StepUntil([] { return UIBackPack::Instance() && UIBackPack::Instance()->IsShown(); }, 3000))
            return Fail("the backpack did not open for the first wave");
        if (!AddWeapons()) return false;
        for (const auto& m : m_content->AllMonsters)
            if (m && m->Settings && !m->Settings->TemplatePath.empty()) m_kinds.push_back(m->Settings.get());
        if (m_kinds.empty()) return Fail("no monster kinds in the content");

        CombatHooks::Get().TookDamageHandlers.Add(CombatCallback<const TookDamageInfo&>::Owned(
            *services, 0x6265, [this](const TookDamageInfo& info) {
                ++m_hits;
                m_damage += info.value;
            }));
        UIBackPack::Instance()->OnClickStartGame();
        if (!StepUntil([] { return GameManager::MatchState() == MatchState::Playing; }, 3000))
            return Fail("the wave did not start (match state " +
                        std::to_string(static_cast<int>(GameManager::MatchState())) + ", backpack " +
                        (UIBackPack::Instance()->IsShown() ? "shown" : "hidden") + ", " +
                        std::to_string(UIBackPack::Instance()->Bag->GetAllWeapon().size()) + " on the grid, " +
                        std::to_string(UIBackPack::Instance()->RowPieces().size()) + " in the row)");
        if (!Player()) return Fail("no local player");
        return true;
    }

    /// Keeps the wave at its size; returns the seconds it took.
    double TopUp(Size size) {
        const auto t0 = std::chrono::steady_clock::now();
        PlayerController* player = Player();
        // The player stands in the middle of the wave for as long as it is measured: it is
        // hurt as always, but never down to the revive offer (which would wait for a press).
        if (player) player->CurrentStats.health = player->MaxStats.health = 1000000000;
        // An offer toast that pauses the battle (calling the miner, a last chance) is
        // turned down at once, as a player closing it would.
        if (GameManager* gm = GameManager::Instance(); gm && GameManager::MatchState() == MatchState::Pause)
            gm->GamePause(false);
        EntitySpawnerManager* spawner = EntitySpawnerManager::Instance();
        SpawnZone* zone = SpawnZone::Instance();
        if (spawner && zone) {
            const int live = spawner->Enemies().Count() + spawner->Bosses().Count() + spawner->MarkerCount();
            for (int i = 0; i < std::min(SPAWNS_PER_FRAME, size.enemies - live); ++i) {
                UnitStats* kind = m_kinds[m_nextKind++ % m_kinds.size()];
                spawner->OnEnemyWatedToSpawnAnEnemy(kind, zone->GetRandomPointDistanceEdge(60));
                ++m_spawns;
            }
        }
        ProjectilesPool* pool = ProjectilesPool::Instance();
        if (pool && player) {
            m_ranged.clear();
            for (const auto& ref : player->CurrentWeapons)
                if (WeaponBase* w = ref.get())
                    if (auto* stats = dynamic_cast<const RangedWeaponStats*>(w->CurrentStats.get()))
                        m_ranged.push_back({w, stats});
            const Vector3 at = player->transform()->position();
            for (int i = 0; !m_ranged.empty() && i < std::min(SHOTS_PER_FRAME, size.shots - pool->LiveProjectileCount());
                 ++i) {
                const auto& [weapon, stats] = m_ranged[m_nextShot % m_ranged.size()];
                const float degrees = static_cast<float>((m_nextShot * 37) % 360);
                const float a = degrees * Mathf::Deg2Rad;
                ++m_nextShot;
                if (WeaponService::SpawnProjectile(degrees, *stats, {at.x, at.y}, {std::cos(a), std::sin(a)},
                                                   nullptr, player, false, weapon))
                    ++m_fired;
            }
        }
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }

    Figures Measure(Size size, int ramp, int frames) {
        Figures f;
        f.size = size;
        for (int i = 0; i < ramp; ++i) {
            TopUp(size);
            Engine::Step();
        }
        std::vector<double> times, cpuTimes, topUps;
        times.reserve(static_cast<size_t>(frames));
        cpuTimes.reserve(static_cast<size_t>(frames));
        topUps.reserve(static_cast<size_t>(frames));
        const long long spawns0 = m_spawns, hits0 = m_hits, damage0 = m_damage, fired0 = m_fired;
        const int kills0 = Run().KillEnemy;
        EntitySpawnerManager* spawner = EntitySpawnerManager::Instance();
        ProjectilesPool* pool = ProjectilesPool::Instance();
        const int made0 = spawner ? spawner->MadeCount() : 0;
        long long allocs = 0;
        const char* sites = std::getenv("BENCH_ALLOC_SITES");
        for (int i = 0; i < frames; ++i) {
            topUps.push_back(TopUp(size));
            const long long a0 = bench::Allocations();
            if (sites) bench::TraceAllocations(true);
            const double c0 = ThreadSeconds();
            const auto t0 = std::chrono::steady_clock::now();
            Engine::Step();
            times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
            cpuTimes.push_back(ThreadSeconds() - c0);
            if (sites) bench::TraceAllocations(false);
            allocs += bench::Allocations() - a0;
            if (spawner) {
                f.liveEnemies += spawner->Enemies().Count() + spawner->Bosses().Count();
                f.liveMarkers += spawner->MarkerCount();
            }
            if (pool) f.liveShots += pool->LiveProjectileCount();
        }
        std::vector<double> sorted = times;
        std::sort(sorted.begin(), sorted.end());
        auto at = [&sorted](double q) { return sorted[std::min(sorted.size() - 1, static_cast<size_t>(q * sorted.size()))]; };
        f.p50 = at(0.5) * 1e3;
        f.p99 = at(0.99) * 1e3;
        f.max = sorted.back() * 1e3;
        std::sort(cpuTimes.begin(), cpuTimes.end());
        f.cpuP50 = cpuTimes[cpuTimes.size() / 2] * 1e3;
        f.cpuP99 = cpuTimes[std::min(cpuTimes.size() - 1, static_cast<size_t>(0.99 * cpuTimes.size()))] * 1e3;
        std::sort(topUps.begin(), topUps.end());
        f.topUpP50 = topUps[topUps.size() / 2] * 1e3;
        f.allocsPerFrame = static_cast<double>(allocs) / frames;
        if (sites) bench::PrintAllocationSites(std::max(1, std::atoi(sites)), frames);
        f.spawns = m_spawns - spawns0;
        f.made = spawner ? spawner->MadeCount() - made0 : 0;
        f.hits = m_hits - hits0;
        f.damage = m_damage - damage0;
        f.kills = Run().KillEnemy - kills0;
        f.shotsFired = m_fired - fired0;
        f.liveEnemies /= frames;
        f.liveShots /= frames;
        f.liveMarkers /= frames;
        f.gold = Run().Gold;
        Checksum c;
        for (long long v : {m_spawns, m_hits, m_damage, m_fired, static_cast<long long>(Run().KillEnemy),
                            static_cast<long long>(Run().Gold), static_cast<long long>(Run().GameGold * 100)})
            c.Add(v);
        if (spawner)
            for (Unit* u : spawner->GetllAllEnemies())
                if (u && !u->IsDead) {
                    const Vector3 p = u->transform()->position();
                    c.Add(std::lround(p.x * 16));
                    c.Add(std::lround(p.y * 16));
                    c.Add(u->CurrentStats.health);
                }
        f.checksum = c.h;
        f.state = static_cast<int>(GameManager::MatchState());
        f.ok = true;
        return f;
    }

    const std::string& failure() const { return m_failure; }

private:
    bool Fail(const std::string& why) {
        m_failure = why;
        return false;
    }
    static bool StepUntil(const std::function<bool()>& done, int frames) {
        for (int i = 0; i < frames && !done(); ++i) Engine::Step();
        return done();
    }
    static PlayerController* Player() {
        GameManager* gm = GameManager::Instance();
        return gm ? dynamic_cast<PlayerController*>(gm->LocalPlayer.get()) : nullptr;
    }
    RunData& Run() const { return *RunData::ins(); }

    /// A new single-player run of the first character on the first difficulty, as the lobby
    /// readies it, on a wave as long as the benchmark needs.
    bool NewRun() {
        ServerGameConfig::ins().EnterMode(ServerGameConfig::GameMode::Single, false, false);
        auto me = PlayerManager::ins().InitMyPlayer();
        if (!me || !me->RunData) return Fail("no run state");
        RunData::SetIns(nullptr);
        RunData& run = *me->RunData;
        run.Reset(false);
        run.ApplyWeaponSelectionBack();
        auto character = m_content->AllCharacter.front();
        run.AddCharacter(character);
        me->Card = character;
        auto difficulty = m_content->AllDifficulty.front();
        for (int& seconds : difficulty->LevelTime) seconds = 1000000;
        if (difficulty->LevelTime.empty()) difficulty->LevelTime.push_back(1000000);
        run.SetDifficulty(difficulty);
        // The starting weapon, as the lobby gives it: the backpack lays it on its grid.
        for (const auto& w : m_content->AllWeapon)
            if (w && w->Level() == 1 && !w->IsLock()) {
                run.AddWeapon(w, true);
                break;
            }
        run.AddStartingItem();
        run.InitElitesSpawn(10, 0.4f);
        RunData::GameWave = 0;
        RunData::NumberofWaves = difficulty->MaxWave;
        return true;
    }

    /// Eight shipped weapons of different kinds (guns and blades) in the backpack: laid on
    /// its grid by the backpack's own operation while there is room, the rest on a grid of
    /// the benchmark's (the player makes its weapons from the run's pieces either way).
    bool AddWeapons() {
        static const char* const names[] = {"Txt_Weapon_Pistol",   "Txt_Weapon_FlameThrower", "Txt_Weapon_Grenade",
                                            "Txt_Weapon_MachineGun", "Txt_Weapon_Crossbow",   "Txt_Weapon_Dagger",
                                            "Txt_Weapon_Spear",     "Txt_Weapon_Broadsword"};
        UIBackPack* backpack = UIBackPack::Instance();
        auto carried = [this](const std::string& name) {
            for (const UIDragItem* piece : Run().DragWeapons)
                if (piece && piece->WeaponCard && piece->WeaponCard->ItemName == name) return true;
            return false;
        };
        m_grid.AddCells({0, 0}, 4, 2);
        int cell = 0;
        for (const char* name : names)
            for (const auto& c : m_content->AllWeapon) {
                if (Run().DragWeapons.size() >= 8 || !c || c->ItemName != name || c->Level() != 1 || carried(name))
                    continue;
                const size_t before = Run().DragWeapons.size();
                if (backpack->Bag && backpack->Bag->GetAllWeapon().size() < 3) backpack->AddWeaponPiece(c);
                if (Run().DragWeapons.size() == before) {
                    UIDragItem* piece = m_grid.AddPiece(c);
                    m_grid.Place(piece, {cell % 4, cell / 4}, {{0, 0}});
                    Run().AddWeapon(piece);
                    ++cell;
                }
                break;
            }
        if (Run().DragWeapons.size() != 8)
            return Fail("the backpack holds " + std::to_string(Run().DragWeapons.size()) + " weapons, not eight");
        return true;
    }

    uint64_t m_seed;
    std::unique_ptr<SaveManager> m_save;
    std::shared_ptr<GameData> m_content;
    BagGrid m_grid;
    std::vector<UnitStats*> m_kinds;
    std::vector<std::pair<WeaponBase*, const RangedWeaponStats*>> m_ranged;
    size_t m_nextKind = 0, m_nextShot = 0;
    long long m_spawns = 0, m_hits = 0, m_damage = 0, m_fired = 0;
    std::string m_failure;
};

} // namespace

int main(int argc, char** argv) {
    int frames = 600, ramp = 400;
    uint64_t seed = 7;
    std::vector<Size> sizes;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool more = i + 1 < argc;
        if (a == "--frames" && more) frames = std::max(10, std::atoi(argv[++i]));
        else if (a == "--ramp" && more) ramp = std::max(0, std::atoi(argv[++i]));
        else if (a == "--seed" && more) seed = std::strtoull(argv[++i], nullptr, 10);
        else if (a == "--size" && more) {
            Size s;
            if (std::sscanf(argv[++i], "%d/%d", &s.enemies, &s.shots) == 2) sizes.push_back(s);
        } else {
            std::fprintf(stderr, "usage: %s [--frames N] [--ramp N] [--seed S] [--size ENEMIES/SHOTS ...]\n", argv[0]);
            return 2;
        }
    }
    if (sizes.empty()) sizes = {{500, 1000}, {1000, 2000}, {2000, 4000}};

    std::printf("battle: seed %" PRIu64 ", %d ramp frames, %d measured frames (one fixed step + one update each)\n",
                seed, ramp, frames);
    std::printf("%-11s %8s %8s %8s %8s %8s | %7s %6s %7s %6s %6s | %7s %6s %6s | %s\n", "enemy/shot", "p50 ms",
                "p99 ms", "max ms", "topup", "alloc/f", "spawns", "made", "hits", "kills", "fired", "enemies",
                "shots", "marks", "checksum");
    std::vector<Figures> all;
    int status = 0;
    for (const Size& s : sizes) {
        Figures f;
        {
            Battle battle(seed);
            if (!battle.Build()) {
                std::fprintf(stderr, "battle %d/%d: %s\n", s.enemies, s.shots, battle.failure().c_str());
                return 1;
            }
            f = battle.Measure(s, ramp, frames);
        }
        std::printf("%5d/%-5d %8.3f %8.3f %8.3f %8.3f %8.2f | %7lld %6lld %7lld %6lld %6lld | %7.0f %6.0f %6.0f | %016" PRIx64
                    "\n",
                    s.enemies, s.shots, f.p50, f.p99, f.max, f.topUpP50, f.allocsPerFrame, f.spawns, f.made, f.hits,
                    f.kills, f.shotsFired, f.liveEnemies, f.liveShots, f.liveMarkers, f.checksum);
        std::printf("  processor time of a frame on this thread: p50 %.3f ms, p99 %.3f ms\n", f.cpuP50, f.cpuP99);
        if (f.state != static_cast<int>(MatchState::Playing))
            std::printf("  (the wave is no longer playing: match state %d)\n", f.state);
        if (const auto* gm = GameManager::Instance(); gm && gm->LocalPlayer && gm->LocalPlayer->IsDead)
            std::printf("  (the local player died)\n");
        std::fflush(stdout);
        all.push_back(f);
    }
    // The targets: the 1,000 / 2,000 battle, and each doubling.
    for (size_t i = 0; i < all.size(); ++i) {
        const Figures& f = all[i];
        if (f.size.enemies == 1000 && f.size.shots == 2000) {
            const bool met = f.p50 <= 1.0 && f.p99 <= 2.0;
            std::printf("target 1000/2000: p50 %.3f ms (<= 1.0), p99 %.3f ms (<= 2.0): %s\n", f.p50, f.p99,
                        met ? "met" : "MISSED");
            if (!met) status = 3;
        }
        if (i > 0 && all[i - 1].size.enemies * 2 == f.size.enemies && all[i - 1].p50 > 0) {
            const double ratio = f.p50 / all[i - 1].p50;
            const double cpuRatio = all[i - 1].cpuP50 > 0 ? f.cpuP50 / all[i - 1].cpuP50 : 0.0;
            std::printf("doubling %d -> %d: %.2fx (<= 2.2): %s (processor time %.2fx)\n", all[i - 1].size.enemies,
                        f.size.enemies, ratio, ratio <= 2.2 ? "met" : "MISSED", cpuRatio);
            if (ratio > 2.2) status = 3;
        }
        if (f.allocsPerFrame > 0.0)
            std::printf("allocations %d/%d: %.2f per frame (target 0)\n", f.size.enemies, f.size.shots,
                        f.allocsPerFrame);
    }
    // Missed targets are reported, not failed: the benchmark is read, never gated.
    (void)status;
    return 0;
}
