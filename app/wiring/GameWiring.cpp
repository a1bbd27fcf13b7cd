#include "wiring/GameWiring.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <system_error>
#include <thread>

#include "bridges/AccountsStartup.h"
#include "bridges/BridgeServices.h"
#include "combat/map/MapHooks.h"
#include "combat/map/MapServices.h"
#include "combat/monsters/MonsterComponents.h"
#include "combat/monsters/MonsterHooks.h"
#include "bridges/accounts/SDKManager.h"
#include "bridges/minigame/DYMgr.h"
#include "combat/projectiles/ProjectileHooks.h"
#include "combat/projectiles/ProjectileServices.h"
#include "combat/player/PlayerServices.h"
#include "combat/units/CombatHooks.h"
#include "combat/units/UnitComponents.h"
#include "data/content/ContentCheck.h"
#include "data/content/ContentDatabase.h"
#include "data/content/ContentServices.h"
#include "data/save/DataHooks.h"
#include "data/save/SaveServices.h"
#include "framework/app/AppFlow.h"
#include "framework/app/AppShell.h"
#include "framework/app/FrameworkSeams.h"
#include "framework/audio/SoundServices.h"
#include "framework/config/GameSettings.h"
#include "framework/ui/UIServices.h"
#include "framework/ui/UIStartup.h"
#include "platform/assets/Content.h"
#include "platform/assets/ResourceAssets.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Desktop.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SeamList.h"
#include "platform/crypto/ProtectedStore.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/fx/Effects.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Graphics.h"
#include "platform/render/SdlRenderer.h"
#include "platform/render/Window.h"
#include "platform/store/PlayerPrefs.h"
#include "run/RunHooks.h"
#include "run/effects/EffectKinds.h"
#include "screens/lobby/LobbyMenus.h"
#include "screens/lobby/start/LobbyScene.h"
#include "screens/lobby/cells/UIShowGetGoods.h"
#include "screens/offers/shop/ShopScreens.h"
#include "wiring/BattleWiring.h"
#include "screens/run/RunScreenTypes.h"
#include "screens/run/RunScreensLink.h"
#include "wiring/HeadlessDriver.h"
#include "wiring/StorageNotice.h"

namespace bagfire {

using namespace platform;

namespace {

struct Wiring {
    GameOptions options;
    bool started = false;
    bool stopped = false;
    bool headless = true;
    ExitStatus status = ExitStatus::Ok;
    long long frames = 0;
    Subscription autosave;
    Subscription driverHook;
    Subscription showAdHook;
    std::unique_ptr<HeadlessDriver> driver;
    std::unique_ptr<StorageNotice> storageNotice;
    std::chrono::steady_clock::time_point nextFrame;
};

Wiring& W() {
    static Wiring wiring;
    return wiring;
}

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wl = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wl && *wl);
}

/// The settings file, then the command line over it.
void ApplySettings(const GameOptions& opt) {
    GameSettings::Load();
    GameSettings s = GameSettings::Current();
    if (opt.resourceServer) s.ResourceServer = *opt.resourceServer;
    if (opt.apiServer) s.ApiServer = *opt.apiServer;
    if (opt.dateSite) s.DateSite = *opt.dateSite;
    if (opt.forceServer) s.ForceServer = *opt.forceServer;
    if (opt.useMyServer) s.UseMyServer = *opt.useMyServer;
    GameSettings::Set(s);
    auto named = [](const std::string& address) { return address.empty() ? std::string("none") : address; };
    Log::MessageF("Servers: resources {}, API {}, date site {}; time from the {}, {}", named(s.ResourceServer),
                  named(s.ApiServer), named(s.DateSite), s.UseMyServer ? "time endpoint" : "DATE header",
                  s.ForceServer ? "required" : "else the device clock");
}

/// The data folder as a folder the game can write: made when missing, probed with a file.
bool DataFolderWritable(const std::string& dir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (!fs::is_directory(dir, ec)) return false;
    const fs::path probe = fs::path(dir) / ".bagfire-write-test";
    FILE* f = std::fopen(probe.c_str(), "wb");
    if (!f) return false;
    const bool written = std::fputs("ok", f) >= 0;
    const bool closed = std::fclose(f) == 0;
    fs::remove(probe, ec);
    return written && closed;
}

bool Fail(ExitStatus status) {
    W().status = status;
    return false;
}

/// Every hook the game's layers fill in for the layers below them.
void InstallSeams() {
    // Effect kinds (and the run state's own hooks) come before any content is read.
    RegisterEffectKinds();
    DataHooks::Install();
    ProjectileServices::Install();
    MapServices::Install();
    PlayerServices::Install();
    MonsterHooks::InstallCombatServices();
    // The content tables' icons, sprites and templates, by their resource paths.
    Services().LoadAsset = [](const std::string& path, const std::string& displayName) {
        return platform::ResourceAssets::Load(path, displayName);
    };
    // A first boss kill's reward: the lobby's reward popup grants and lists it.
    MonsterHooks::Get().ShowRewardPopup = [](const std::vector<GoodsItem>& goods, std::function<void()> closed) {
        const bool opened = LobbyMenus::OpenOverlay<UIShowGetGoods>(
            MenuType::MenuGetGoods, [goods, closed](UIShowGetGoods* popup) { popup->InitData(goods, true, closed); });
        if (opened) return;
        // No popup to be had: the reward is granted all the same.
        for (const GoodsItem& item : goods)
            if (item.Config) item.Config->AddGoods(item.Value, true);
        if (closed) closed();
    };
    // The end-of-run screens' store-review and share hooks (empty hooks of the channel in this build).
    RunScreensLink& runScreens = RunScreensLink::Get();
    runScreens.OpenReview = [] {
        if (SDKManager* sdk = SDKManager::ins()) sdk->OpenReview();
    };
    runScreens.StarkShare = [](bool video) { DYMgr::StarkShare(video); };
}

void RegisterServicesAndScenes(bool headless) {
    // The lobby's own "Menu" scene and the battle, before the app flow fills in bare ones.
    LobbyScene::Register();
    ShopScreens::Install();
    BattleWiring::Install();
    // The run's screens are named in views the battle's menus load.
    RegisterRunScreenTypes();
    AppFlow::RegisterScenes();
    SoundServices::AddToStartup();
    UIStartup::AddMenuManager();
    // Ads, analytics and reports, on the desktop's SDK stand-ins.
    BridgeServices::Start(headless);
    // The channel login, the device helper and the identity screens (store kits simulated here).
    AccountsStartup::Install();
}

/// With --show-ad: once the lobby is up, asks for an ad of that style (again every half
/// second while the network has none ready, ten times at most), so that it can be seen.
void ShowAdWhenInLobby(int style) {
    static int tries = 0;
    static bool done = false;
    if (done || SceneManager::GetActiveScene().name() != AppFlow::MENU_SCENE) return;
    if (Time::frameCount() % 30 != 0) return;
    if (UIServices::Get().ShowAD(style, [] { Log::Message("Driver: the ad completed"); },
                                 [] { Log::Message("Driver: the ad failed"); }, {})) {
        Log::MessageF("Driver: an ad of style {} is showing", style);
        done = true;
    } else if (++tries >= 10) {
        Log::WarningF("Driver: no ad of style {} could be shown", style);
        done = true;
    }
}

} // namespace

void GameWiring::InstallGameSeams() { InstallSeams(); }

void GameWiring::RegisterComponentTypes() {
    Physics2D::RegisterComponentTypes();  // template files may name these components
    Graphics::RegisterComponentTypes();
    Effects::RegisterComponentTypes();
    AudioSource::RegisterComponentTypes();
    UnitComponents::RegisterTypes();
    ProjectileServices::RegisterTypes();
    MapServices::RegisterTypes();
    PlayerServices::RegisterTemplates();
    MonsterComponents::RegisterTypes();
}

bool GameWiring::Start(const GameOptions& opt) {
    Wiring& w = W();
    w = Wiring{};
    w.options = opt;
    w.started = true;
    Log::SetConsoleLevel(opt.logLevel);

    InstallSeams();
    const std::string contentDir = FindContentDir(opt.contentDir);
    if (std::string problem = CheckStartContent(contentDir); !problem.empty()) {
        Log::Error(problem);
        return Fail(ExitStatus::CannotStart);
    }
    if (!opt.contentDir.empty()) Content::SetRoot(opt.contentDir);
    ApplySettings(opt);

    const std::string dataDir = opt.dataDir.empty() ? PlayerPrefs::DefaultDataDir() : opt.dataDir;
    const bool storeWritable = DataFolderWritable(dataDir);

    bool headless = opt.headless || !opt.allowWindow;
    if (!headless && !HasDisplay()) {
        Log::Message("No display (DISPLAY and WAYLAND_DISPLAY are unset); running headless");
        headless = true;
    }
    if (!headless && !Window::Open("bagfire", 1280, 720)) headless = true;  // the window says why
    w.headless = headless;
    // A player in a window gets the consent pages in the browser; headless they are logged.
    if (!headless) AppShell::SetUrlOpener([](const std::string& url) { Desktop::OpenUrl(url); });
    if (!storeWritable && headless) {
        Log::ErrorF("The data folder {} cannot be written; a headless run would lose its progress, so it stops",
                    dataDir);
        return Fail(ExitStatus::CannotStart);
    }

    Random::InitState(opt.seed);
    EngineOptions engineOptions;
    engineOptions.headless = headless;
    Engine::Init(engineOptions);
    RegisterComponentTypes();
    SdlRenderer::SetMeasureUiText(true);  // text wraps by the font it is drawn in
    // Headless runs stay silent; a window opens the sound device when there is one.
    if (!headless && opt.allowWindow) Audio::OpenDevice();
    Log::MessageF("bagfire {} starting ({}), content {}, data {}", BAGFIRE_VERSION, headless ? "headless" : "window",
                  contentDir, dataDir);

    if (!storeWritable || !PlayerPrefs::OpenDataDir(dataDir)) {
        if (headless) {
            Log::ErrorF("The preference store in {} cannot be opened; a headless run stops", dataDir);
            return Fail(ExitStatus::CannotStart);
        }
        Log::ErrorF("The data folder {} cannot be used: progress is kept in memory only this session", dataDir);
        w.storageNotice = std::make_unique<StorageNotice>(dataDir);
    } else {
        ProtectedStore::SetDirectory(dataDir);
    }
    // The account must be in memory before anything reads it.
    SaveServices::Start();
    // Writes made during a frame reach the disk together at its end, so a crash
    // loses at most the frame it happened in.
    w.autosave = Engine::AddHook(EnginePhase::EndOfFrame, [] { PlayerPrefs::Save(); });
    RegisterServicesAndScenes(headless);
    AppFlow::Start();
    if (opt.showAd != 0)
        w.showAdHook = Engine::AddHook(EnginePhase::EndOfFrame, [style = opt.showAd] { ShowAdWhenInLobby(style); });
    if (headless) {
        HeadlessDriver::Options driving;
        // The lobby's demonstrations (toasts, an ad) stay in the lobby to be looked at.
        driving.play = opt.playRuns && !opt.showToasts && opt.showAd == 0;
        driving.quitAtLobby = opt.frames < 0;
        driving.showToasts = opt.showToasts;
        driving.runs = opt.runs;
        driving.difficulty = opt.difficulty;
        driving.seed = opt.seed;
        driving.shotsDir = opt.shotsDir;
        w.driver = std::make_unique<HeadlessDriver>(driving);
        w.driverHook = Engine::AddHook(EnginePhase::EndOfFrame, [] {
            if (W().driver) W().driver->Drive();
        });
    }
    w.nextFrame = std::chrono::steady_clock::now();
    return true;
}

void GameWiring::Step() {
    Wiring& w = W();
    Engine::Step();
    ++w.frames;
    if (w.storageNotice) w.storageNotice->Update();
    if (w.headless) return;
    // In a window a frame lasts at least one period of the target rate: vsync usually
    // takes care of that, a renderer without it would otherwise spin a core.
    const int fps = Application::targetFrameRate() > 0 ? Application::targetFrameRate() : 60;
    const auto period = std::chrono::nanoseconds(1'000'000'000LL / fps);
    w.nextFrame += period;
    const auto now = std::chrono::steady_clock::now();
    if (w.nextFrame > now) std::this_thread::sleep_until(w.nextFrame);
    else if (now - w.nextFrame > 4 * period) w.nextFrame = now;  // too far behind: do not race to catch up
}

bool GameWiring::Finished() {
    const Wiring& w = W();
    if (Application::isQuitRequested()) return true;
    return w.options.frames >= 0 && w.frames >= w.options.frames;
}

int GameWiring::Run() {
    while (!Finished()) Step();
    return Stop();
}

int GameWiring::Stop() {
    Wiring& w = W();
    if (!w.started || w.stopped) return static_cast<int>(w.status);
    w.stopped = true;
    if (w.driver) w.driver->Stopped();
    if (w.status == ExitStatus::Ok) {
        Log::MessageF("bagfire stopping after {} frames", w.frames);
        if (w.driver && w.driver->Stuck()) w.status = ExitStatus::Stuck;
        // The last frame, drawn offscreen: works with or without a window.
        if (!w.options.screenshot.empty() && !Graphics::SaveScreenshot(w.options.screenshot))
            w.status = ExitStatus::Failed;
    }
    w.driverHook.Reset();
    w.showAdHook.Reset();
    w.driver.reset();
    w.storageNotice.reset();
    w.autosave.Reset();
    Audio::Close();
    Window::Close();
    Engine::Shutdown();
    PlayerPrefs::Shutdown();  // saves what the last frame and the shutdown wrote
    return static_cast<int>(w.status);
}

void GameWiring::ListSeams(SeamList& list) {
    FrameworkSeams::List(list);
    DataHooks::ListSeams(list);
    RunHooks::ListSeams(list);
    CombatHooks::ListSeams(list);
    ProjectileHooks::ListSeams(list);
    MapHooks::ListSeams(list);
    PlayerServices::ListSeams(list);
    MonsterHooks::ListSeams(list);
    LobbyScene::ListSeams(list);
    BattleWiring::ListSeams(list);
    RunScreensLink::ListSeams(list);
}

} // namespace bagfire
