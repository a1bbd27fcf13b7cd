// bagfire_screen_preview: the in-run screens on their own, before the battle that opens
// them exists. It sets up a run on the shipped content and opens the backpack: in a
// window it is played with the mouse (the start button pays a wave's silver and opens
// the backpack of the next wave); headless, --demo plays a few moves with the pointer
// and --screenshot writes the last frame.
//
// With --screen hud the battle's head-up display opens instead (its speed, pause and
// kill-all buttons answer the mouse), with --screen pick the level-up pick with a crate
// and three levels queued.
//
//   bagfire_screen_preview                       a window, until it is closed
//   bagfire_screen_preview --headless --demo --frames 60 --screenshot backpack.png
//   bagfire_screen_preview --screen pick --headless --frames 30 --screenshot pick.png
#include <cstdlib>
#include <string>

#include <CLI/CLI.hpp>

#include "data/content/ContentDatabase.h"
#include "data/content/GameData.h"
#include "data/content/WeaponCard.h"
#include "data/save/SaveManager.h"
#include "framework/ui/UIManagers.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "platform/fx/Effects.h"
#include "platform/render/Graphics.h"
#include "platform/render/Screen.h"
#include "platform/render/SdlRenderer.h"
#include "platform/render/Window.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "run/RunData.h"
#include "run/effects/EffectKinds.h"
#include "combat/units/LiveStats.h"
#include "screens/lobby/LobbyMenus.h"
#include "screens/run/RunScreenTypes.h"
#include "screens/run/RunScreensLink.h"
#include "screens/run/backpack/BackpackBattleLink.h"
#include "screens/run/backpack/UIBackPack.h"
#include "screens/run/backpack/UIBag.h"
#include "screens/run/backpack/UIBagItemView.h"
#include "screens/run/backpack/UIDragItemView.h"
#include "screens/run/bars/UIPlayerBank.h"
#include "screens/run/hud/MenuGame.h"
#include "screens/run/pick/MenuSelectProp.h"

using namespace bagfire;
using namespace bagfire::platform;

namespace {

struct Options {
    bool headless = false;
    bool demo = false;
    long long frames = -1;
    unsigned long long seed = 1;
    std::string screenshot;
    std::string screen = "backpack";
};

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wl = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wl && *wl);
}

/// The player the battle would own: health that follows the run's maximum health.
struct PreviewPlayer {
    int health = 0;
    RunData* run = nullptr;
    int Max() const { return run ? std::max(1, static_cast<int>(run->GetAllStat("stat_max_hp")) * 10) : 0; }
};

Vector2 Centre(const Component* c) {
    ui::Canvas::ForceUpdateCanvases();
    const Vector3 p = ui::RectTransform::Of(c)->position();
    return {p.x, p.y};
}

/// Drags a piece by its anchor square onto a cell, as a finger would, frame by frame.
void Drag(UIDragItemView* piece, UIBagItemView* cell) {
    if (!piece || !cell || piece->Items().empty()) return;
    const Vector2 press = Centre(piece->Items().front());
    ui::EventSystem::PointerDown(press);
    ui::EventSystem::PointerMove(press + Vector2{12, 0});
    Engine::Step();
    const Vector2 grip = press + Vector2{12, 0} - Centre(piece->Items().front());
    const Vector2 end = Centre(cell) + grip;
    for (int i = 1; i <= 8; ++i) {
        ui::EventSystem::PointerMove(press + (end - press) * (static_cast<float>(i) / 8));
        Engine::Step();
    }
    ui::EventSystem::PointerUp(end);
    for (int i = 0; i < 20; ++i) Engine::Step();
}

/// A few moves of a player: every row piece that fits goes on the grid, then one
/// refresh, then the first piece that fits again; a bag piece is left lying in the row.
void PlayDemo(UIBackPack& screen) {
    for (int round = 0; round < 2; ++round) {
        for (UIDragItemView* piece : screen.RowPieces()) {
            if (piece->DragType != DragType::Weapon) continue;
            const auto spot = screen.Bag->FindFreeSpot(piece);
            if (!spot.empty()) Drag(piece, spot.front());
        }
        if (round == 0) {
            screen.OnClickRefresh();
            for (int i = 0; i < 20; ++i) Engine::Step();
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"bagfire_screen_preview - the backpack of a run, on its own"};
    Options opt;
    app.add_flag("--headless", opt.headless, "No window: step frames on the virtual clock");
    app.add_flag("--demo", opt.demo, "Play a few moves with the pointer before the frames run");
    app.add_option("--frames", opt.frames, "Stop after N frames");
    app.add_option("--seed", opt.seed, "Seed of the random source");
    app.add_option("--screenshot", opt.screenshot, "Write the last frame to this PNG file");
    app.add_option("--screen", opt.screen, "backpack, hud or pick")->check(CLI::IsMember({"backpack", "hud", "pick"}));
    CLI11_PARSE(app, argc, argv);

    RegisterEffectKinds();
    ContentDatabase::SetContentDir(ContentDatabase::DefaultContentDir());
    const bool headless = opt.headless || !HasDisplay() || !Window::Open("bagfire - backpack", 540, 960);
    Random::InitState(opt.seed);
    EngineOptions engineOptions;
    engineOptions.headless = headless;
    Engine::Init(engineOptions);
    Graphics::RegisterComponentTypes();
    SdlRenderer::SetMeasureUiText(true);
    Effects::RegisterComponentTypes();
    AudioSource::RegisterComponentTypes();
    if (headless) Screen::SetResolution(640, 1136);

    SceneManager::RegisterScene("GameLevel", 0, [](Scene) {});
    SceneManager::LoadScene("GameLevel");
    SaveManager save;
    if (!save.Awake()) Log::Warning("preview: the account save did not start; the run goes on without it");
    auto content = GameData::Instance();
    if (!content) {
        Log::Error("preview: the content does not load");
        return EXIT_FAILURE;
    }
    RunData run;
    RunData::SetIns(&run);
    RunData::Difficulty = content->AllDifficulty.empty() ? nullptr : content->AllDifficulty[0];
    run.Reset(false);
    RunData::NumberofWaves = 20;
    RunData::GameWave = 0;
    run.GameGold = 30;
    if (auto pistol = content->GetWeaponCard(20069)) run.AddWeapon(pistol, true);

    PreviewPlayer player{0, &run};
    player.health = player.Max();
    BackpackBattleLink& link = BackpackBattleLink::Get();
    link.HasLocalPlayer = [] { return true; };
    link.PlayerHealth = [&player] { return player.health; };
    link.PlayerMaxHealth = [&player] { return player.Max(); };
    link.SetPlayerHealth = [&player](int h) { player.health = h; };
    bool waveDue = false;
    link.ContinueStartGame = [&waveDue] { waveDue = true; };

    UIManagers* menus = GameObject::Create("UIManagers")->AddComponent<UIManagers>();
    LobbyMenus::RegisterViewTypes();
    RegisterRunScreenTypes();
    UIBackPack* screen = UIBackPack::Create();
    if (!screen) return EXIT_FAILURE;
    Engine::Step();
    if (opt.screen == "hud") {
        menus->PushMenu<MenuGame>(MenuType::MenuGame, [&run](MenuGame* hud) {
            run.UseSkillTimes = 1;
            hud->ShowSkillBtn();
            hud->PlayerBank->UpdateHealthUINew(46, 80, LiveStats{});
        });
    } else if (opt.screen == "pick") {
        RunScreensLink::Get().UpgradesToProcess() = {2, 3, 4};
        if (!content->AllProp.empty()) MenuSelectProp::BoxItems() = {content->AllProp.front()};
        menus->AddOverlayMenu<MenuSelectProp>(MenuType::MenuSelectProp);
    } else {
        screen->Show(true);
        if (opt.demo) PlayDemo(*screen);
    }

    long long frame = 0;
    while (!Application::isQuitRequested() && (opt.frames < 0 || frame < opt.frames)) {
        Engine::Step();
        ++frame;
        if (waveDue) {
            // The wave the battle would play: some silver and a scratch, then the next backpack.
            waveDue = false;
            run.AddGameGold(25);
            player.health = std::max(1, player.health - 3);
            screen->Show(false);
        }
    }
    bool shotFailed = !opt.screenshot.empty() && !Graphics::SaveScreenshot(opt.screenshot);
    Window::Close();
    Engine::Shutdown();
    RunData::SetIns(nullptr);
    return shotFailed ? EXIT_FAILURE : EXIT_SUCCESS;
}
