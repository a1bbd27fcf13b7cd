// Drawing one battle frame: the arena floor and edge, 1,000 monsters of every
// kind (elites and a boss among them) in their animations, 3,000 projectiles,
// loot, trees and effects, on the software renderer (headless, 1280 x 720), and
// the same walk on the null renderer. Reports the time per frame and the draw
// calls. `bench_battle_draw --shot FILE.png` also writes the frame as a picture,
// `--look FILE.png` a calmer moment of the same battle (to look at the art).
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/anim/ArmatureComponent.h"
#include "platform/anim/ArmatureFactory.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Reset.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/Image.h"
#include "platform/render/Material.h"
#include "platform/render/Screen.h"
#include "platform/render/SdlRenderer.h"
#include "platform/render/SpriteRenderer.h"

using namespace bagfire::platform;

namespace {

// The picture is 16:9. The arena is centred on the origin, so it spans x from -750 to 750 and y
// from -430 to 430.
constexpr int WIDTH = 1280, HEIGHT = 720;
constexpr float ARENA_W = 1500, ARENA_H = 860;

// The tables are indexed with their lengths written out as 15, 4, 13 and 10 in BuildBattle, so
// adding or removing an entry means changing the matching modulus too.
const char* const FODDER[] = {"Slime", "Bat", "Charger", "Spitter", "Lurker", "Pursuer", "Healer", "Buffer",
                              "Divider", "Slasher", "Lamprey", "Spawner", "Tentacle", "SlasherEgg", "Grass"};
const char* const ELITES[] = {"EliteBrute", "EliteWitch", "EliteHound", "EliteGolem"};
const char* const SHOTS[] = {"Pistol", "MachineGun", "Darts", "FrostGun", "Crossbow", "RocketLauncher", "Longbow",
                             "FlameThrower", "BlastCannon", "YinFan", "GoldenHoop", "Enemy_Spit", "Enemy_Fire"};
// Repeated names weight the mix: of the 40 pieces laid out, 12 are coins and 4 are of each other
// kind.
const char* const LOOT[] = {"Coin", "Coin", "Coin", "Silver", "Wood", "Food", "Fruit", "Crate", "Exp", "Heart"};

// Draws from the shared generator that BuildBattle seeds, so an added or removed call shifts every
// random value after it and changes the scene.
float Between(float a, float b) { return Random::Range(a, b); }

SpriteRenderer* Sprite(const std::string& picture, Vector2 at, const char* layer, float angle = 0, float scale = 1) {
    GameObject* go = GameObject::Create(picture);
    go->transform()->SetPosition({at.x, at.y, 0});
    go->transform()->SetRotation(angle);
    go->transform()->SetLocalScale({scale, scale, 1});
    auto* r = go->AddComponent<SpriteRenderer>();
    r->SetPicture(picture);
    r->SetSortingLayerName(layer);
    return r;
}

// Gives null when the armature cannot be built, so callers that go on to use the figure must check
// it.
ArmatureComponent* Figure(const std::string& name, Vector2 at, const char* anim, float seconds) {
    // The skeleton is loaded only if its data is not there yet, so hundreds of monsters of one
    // kind share a single load.
    if (!ArmatureFactory::GetData(name)) ArmatureFactory::LoadSkeletonData("anim/" + name, name);
    ArmatureComponent* figure = ArmatureFactory::BuildArmatureComponent(name, name, nullptr);
    if (!figure) return nullptr;
    figure->transform()->SetPosition({at.x, at.y, 0});
    figure->SetSortingLayerName("Player");
    figure->animation().Play(anim);
    // Starts the animation part-way in; with a different time for each monster, a crowd of one
    // kind does not move in step.
    figure->animation().Advance(seconds);
    return figure;
}

/// The arena of a battle at its busiest. Returns the number of things drawn.
int BuildBattle(int enemies, int projectiles) {
    // Clears whatever an earlier benchmark or picture left behind, so that scenes do not pile up.
    ResetAll();
    // A fixed seed gives the same layout on each run with the same counts, which keeps timings
    // comparable.
    Random::InitState(7);
    Screen::SetResolution(WIDTH, HEIGHT);
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->transform()->SetPosition({0, 0, -10});
    auto* cam = camGo->AddComponent<Camera>();
    cam->SetOrthographicSize(450);
    cam->SetBackgroundColor({0.1f, 0.1f, 0.12f, 1});

    auto* floor = Sprite("Image/Game/Map/Map_Base_Floor", {0, 0}, "Background");
    floor->SetDrawMode(SpriteDrawMode::Tiled);
    floor->SetSize({ARENA_W, ARENA_H});
    // Tiles are 128 apart and start half a tile in: x runs from -686 to 722, making 12 along the
    // top and 12 along the bottom. The loop below makes 7 for each side in the same way.
    for (float x = -ARENA_W / 2 + 64; x < ARENA_W / 2; x += 128) {
        Sprite("Image/Game/Map/Map_Base_Edge", {x, ARENA_H / 2 + 16}, "Ground");
        Sprite("Image/Game/Map/Map_Base_Edge", {x, -ARENA_H / 2 - 16}, "Ground", 180);
    }
    for (float y = -ARENA_H / 2 + 64; y < ARENA_H / 2; y += 128) {
        Sprite("Image/Game/Map/Map_Base_Edge", {-ARENA_W / 2 - 16, y}, "Ground", 90);
        Sprite("Image/Game/Map/Map_Base_Edge", {ARENA_W / 2 + 16, y}, "Ground", -90);
    }
    // The count starts at one for the floor, and the loops below add one per turn. With 1000
    // enemies and 3000 projectiles it reaches 1 + 14 + 1000 + 40 + 3000 + 40 + 12 = 4107.
    int drawn = 1;
    for (int i = 0; i < 14; ++i, ++drawn)
        Sprite(i % 3 == 0 ? "Image/Game/Map/Rock_1" : "Image/Game/Map/Bush",
               {Between(-ARENA_W / 2, ARENA_W / 2), Between(-ARENA_H / 2, ARENA_H / 2)}, "Ground");

    // Monsters: mostly fodder, some elites and one boss; walking, attacking, a few
    // dying, some flashing from a hit, some outlined (boosted).
    for (int i = 0; i < enemies; ++i, ++drawn) {
        // The first is the boss and each 97th an elite: among 1000 these are 97, 194 and so on to
        // 970, ten in all. The rest cycle through the fodder.
        std::string kind = i == 0 ? "FrostWyrm" : i % 97 == 0 ? ELITES[(i / 97) % 4] : FODDER[i % 15];
        const float a = Between(0, 6.283f), r = Between(140, 700);
        // A flattened ring around the hero. The largest radius, 700, reaches 735 across and 406
        // up, just inside the arena's 750 and 430; the smallest keeps the middle free.
        Vector2 at{std::cos(a) * r * 1.05f, std::sin(a) * r * 0.58f};
        // The boss gets a fixed place, but its random angle and radius have been drawn all the
        // same, so the monsters after it are unaffected.
        if (i == 0) at = {380, 150};
        // The first match wins: number 37 dies, while 407, a multiple of both 11 and 37, shoots.
        const char* anim = i % 11 == 0 ? "Shoot" : i % 37 == 0 ? "Die" : "Walk";
        ArmatureComponent* m = Figure(kind, at, anim, Between(0, 0.5f));
        if (!m) continue;
        if (at.x > 0) m->flipX = true;  // facing the hero in the middle
        if (i % 13 == 0) m->material()->SetFloat("_hint_range", 0.5f);
        if (i % 29 == 0) {
            m->material()->SetFloat("_lineWidth", 2.5f);
            m->material()->SetColor("_lineColor", {1, 0.3f, 0.3f, 1});
        }
    }
    Figure("Character_001", {0, 0}, "Walk2", 0.1f);
    for (int i = 0; i < 40; ++i, ++drawn)
        Sprite(std::string("Image/Game/Loot/") + LOOT[i % 10],
               {Between(-ARENA_W / 2, ARENA_W / 2), Between(-ARENA_H / 2, ARENA_H / 2)}, "Ground");
    Sprite("Image/Game/Structure/Turret", {-120, 60}, "Player");
    for (int i = 0; i < projectiles; ++i, ++drawn) {
        const float a = Between(0, 6.283f), r = Between(30, 760);
        // The same angle, turned from radians to degrees (1.571 becomes about 90), points each
        // shot roughly away from the hero.
        Sprite(std::string("Image/Game/Projectile/") + SHOTS[i % 13], {std::cos(a) * r, std::sin(a) * r * 0.6f}, "Effect",
               a * 57.3f);
    }
    // Floating damage numbers: plain, critical, and the hero's own hurt.
    for (int i = 0; i < 40; ++i, ++drawn) {
        GameObject* go = GameObject::Create("Damage");
        go->transform()->SetPosition({Between(-650, 650), Between(-380, 380), 0});
        auto* text = go->AddComponent<TextRenderer2D>();
        const int kind = i % 5;
        // As 7 and 40 share no factor, the 40 numbers take each value from 3 to 42 once; number 6
        // shows 42 % 40 + 3 = 5. Every fifth is a critical hit.
        text->text = std::to_string(3 + (i * 7) % 40) + (kind == 0 ? "!" : "");
        text->size = kind == 0 ? 34 : 26;
        text->color = kind == 0 ? Color{1, 0.85f, 0.2f, 1} : kind == 1 ? Color{1, 0.35f, 0.3f, 1} : Color::white();
        text->SetSortingLayerName("Foreground");
    }
    for (int i = 0; i < 12; ++i, ++drawn)
        Sprite(i % 2 ? "Image/Game/Fx/Explosion" : "Image/Game/Fx/Hit",
               {Between(-600, 600), Between(-350, 350)}, "Effect", 0, i % 2 ? 0.8f : 0.6f);
    return drawn;
}

// The scene is built and drawn once before the loop, so the timing covers only repeated drawing.
// Nothing advances the animations between frames, so each pass draws the same moment.
void BM_BattleFrameSoftwareRenderer(benchmark::State& state) {
    const int drawn = BuildBattle(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    auto out = SdlRenderer::CreateOffscreen(WIDTH, HEIGHT);
    if (!out) {
        state.SkipWithError("no software renderer");
        return;
    }
    Graphics::RenderFrame(*out);  // rasterises the pictures once, as the first frame of a battle does
    for (auto _ : state) Graphics::RenderFrame(*out);
    state.counters["drawn"] = drawn;
    state.counters["draw_calls"] = out->drawCalls();
    ResetAll();
}
// The full battle, monsters alone, projectiles alone and neither: comparing them shows what each
// group adds to the bare arena.
BENCHMARK(BM_BattleFrameSoftwareRenderer)->Args({1000, 3000})->Args({1000, 0})->Args({0, 3000})->Args({0, 0})->Unit(benchmark::kMillisecond);

// Draws the same scene into a renderer without pixels, so the gap to the software figures is
// roughly the cost of rasterising.
void BM_BattleFrameHeadless(benchmark::State& state) {
    const int drawn = BuildBattle(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    NullRenderer out({WIDTH, HEIGHT});
    for (auto _ : state) Graphics::RenderFrame(out);
    state.counters["drawn"] = drawn;
    state.counters["draw_calls"] = out.drawCalls();
    ResetAll();
}
BENCHMARK(BM_BattleFrameHeadless)->Args({1000, 3000})->Unit(benchmark::kMillisecond);

} // namespace

// Picture options are handled at once, in the order given, and the other arguments go on to the
// benchmark library. The benchmarks still run after a picture has been saved.
int main(int argc, char** argv) {
    Log::SetConsoleEnabled(false);
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        const bool busy = std::strcmp(argv[i], "--shot") == 0, calm = std::strcmp(argv[i], "--look") == 0;
        // A flag without a file name after it is not taken here; it falls through to the benchmark
        // library's arguments.
        if ((busy || calm) && i + 1 < argc) {
            // --look: a wave in its early seconds, to see the art; --shot: the measured frame.
            if (busy) BuildBattle(1000, 3000);
            else BuildBattle(90, 60);
            Log::SetConsoleEnabled(true);
            // The increment steps over the file name, so it is not passed on as an argument.
            const bool ok = Graphics::SaveScreenshot(argv[++i], WIDTH, HEIGHT);
            ResetAll();
            if (!ok) return 1;
            continue;
        }
        // The loop starts at 0, so the program's name comes first in the list, where Initialize
        // expects it.
        rest.push_back(argv[i]);
    }
    int n = static_cast<int>(rest.size());
    benchmark::Initialize(&n, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
