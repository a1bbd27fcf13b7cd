// bagfire: command line, window or headless, and the end-to-end driver.
#include <cstdlib>
#include <optional>
#include <string>

#include <CLI/CLI.hpp>

#include "bridges/AccountsStartup.h"
#include "data/content/ContentCheck.h"
#include "data/content/ContentDatabase.h"
#include "data/content/GameData.h"
#include "data/save/SaveServices.h"
#include "framework/app/AppFlow.h"
#include "framework/ui/UIStartup.h"
#include "framework/config/GameSettings.h"
#include "framework/helpers/ExtensionsStatic.h"
#include "platform/assets/Content.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/crypto/ProtectedStore.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "platform/fx/Effects.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Graphics.h"
#include "platform/render/SdlRenderer.h"
#include "platform/render/Window.h"
#include "platform/store/PlayerPrefs.h"
#include "run/effects/EffectKinds.h"

using namespace bagfire::platform;

namespace {

struct Options {
    bool headless = false;
    long long frames = -1;
    unsigned long long seed = 1;
    std::string dataDir, contentDir;
    bool checkContent = false;
    std::optional<std::string> resourceServer, apiServer, dateSite;
    std::optional<bool> forceServer, useMyServer;
    std::string screenshot;
    bool showToasts = false;
};

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wl = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wl && *wl);
}

/// The settings file, then the command line over it.
void ApplySettings(const Options& opt) {
    bagfire::GameSettings::Load();
    bagfire::GameSettings s = bagfire::GameSettings::Current();
    if (opt.resourceServer) s.ResourceServer = *opt.resourceServer;
    if (opt.apiServer) s.ApiServer = *opt.apiServer;
    if (opt.dateSite) s.DateSite = *opt.dateSite;
    if (opt.forceServer) s.ForceServer = *opt.forceServer;
    if (opt.useMyServer) s.UseMyServer = *opt.useMyServer;
    bagfire::GameSettings::Set(s);
    Log::MessageF("Servers: resources \"{}\", API \"{}\", date site \"{}\" ({}; {})", s.ResourceServer, s.ApiServer,
                  s.DateSite, s.UseMyServer ? "time endpoint" : "DATE header",
                  s.ForceServer ? "a trusted time is required" : "the device clock may stand in");
}

/// The end-to-end driver, once per frame: clicks agree on the consent page; without a frame
/// budget it ends the run when the lobby is reached (until it can play a run there).
void DriveHeadless(const Options& opt) {
    bagfire::AppFlow::PressAgreeIfAsked();
    static bool reached = false;
    if (!reached && SceneManager::GetActiveScene().name() == bagfire::AppFlow::MENU_SCENE) {
        reached = true;
        Log::Message("Driver: the lobby is up");
        if (opt.showToasts) bagfire::UIStartup::ShowToastSamples();
        if (opt.frames < 0) Application::Quit();
    }
}

/// Steps frames until the frame budget is spent or the game asks to quit.
int RunLoop(const Options& opt) {
    long long frame = 0;
    while (!Application::isQuitRequested() && (opt.frames < 0 || frame < opt.frames)) {
        Engine::Step();
        ++frame;
    }
    Log::MessageF("bagfire stopping after {} frames", frame);
    // The last frame, drawn offscreen: works with or without a window.
    bool shotFailed = !opt.screenshot.empty() && !Graphics::SaveScreenshot(opt.screenshot);
    Audio::Close();
    Window::Close();
    Engine::Shutdown();
    PlayerPrefs::Shutdown();  // saves what the last frame and the shutdown wrote
    return shotFailed ? EXIT_FAILURE : EXIT_SUCCESS;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"bagfire - an arena roguelike with a backpack"};
    app.set_version_flag("--version", std::string("bagfire ") + BAGFIRE_VERSION);
    Options opt;
    app.add_flag("--headless", opt.headless, "Run without a window, stepping frames on a virtual clock");
    app.add_option("--frames", opt.frames, "Stop after N frames");
    app.add_option("--seed", opt.seed, "Seed of the random source");
    app.add_option("--data-dir", opt.dataDir, "Where the preference store lives (default $XDG_DATA_HOME/bagfire)");
    app.add_option("--content", opt.contentDir, "Content folder (default: next to the binary or in the source tree)");
    app.add_option("--screenshot", opt.screenshot, "Write the last frame to this PNG file before exiting");
    app.add_flag("--show-toasts", opt.showToasts, "Show a toast of each style when the lobby is up (with --frames)");
    app.add_flag("--check-content", opt.checkContent, "Load and check every content asset, print the report and exit");
    app.add_option("--resource-server", opt.resourceServer, "Resource server address (configuration, consent pages)");
    app.add_option("--api-server", opt.apiServer, "API server address (\"/time\", verification, feedback)");
    app.add_option("--date-site", opt.dateSite, "Public web site whose DATE header stands in for the time endpoint");
    app.add_option("--force-server", opt.forceServer, "true: no trusted time ends in the quit-only dialog");
    app.add_option("--use-my-server", opt.useMyServer, "true: the time endpoint; false: the DATE header");
    CLI11_PARSE(app, argc, argv);

    // Effect assets are built by their kinds, so the kinds come before any content.
    bagfire::RegisterEffectKinds();
    if (!opt.contentDir.empty()) Content::SetRoot(opt.contentDir);
    if (opt.checkContent) return bagfire::RunContentCheck(bagfire::FindContentDir(opt.contentDir));
    bagfire::ContentDatabase::SetContentDir(bagfire::FindContentDir(opt.contentDir));
    bagfire::ExtensionsStatic::SetArmatureOffsetSource([] {
        auto content = bagfire::GameData::Instance();
        return content ? content->ArmatureOffset : bagfire::platform::Vector3{};
    });
    ApplySettings(opt);

    bool headless = opt.headless || !HasDisplay() || !Window::Open("bagfire", 1280, 720);
    Random::InitState(opt.seed);
    EngineOptions engineOptions;
    engineOptions.headless = headless;
    Engine::Init(engineOptions);
    Physics2D::RegisterComponentTypes();  // template files may name these components
    Graphics::RegisterComponentTypes();
    SdlRenderer::SetMeasureUiText(true);  // text wraps by the font it is drawn in
    Effects::RegisterComponentTypes();
    AudioSource::RegisterComponentTypes();
    // Headless runs stay silent; a window opens the sound device when there is one.
    if (!headless) Audio::OpenDevice();
    Log::MessageF("bagfire {} starting ({})", BAGFIRE_VERSION, headless ? "headless" : "window");
    const std::string dataDir = opt.dataDir.empty() ? PlayerPrefs::DefaultDataDir() : opt.dataDir;
    if (!PlayerPrefs::OpenDataDir(dataDir))
        Log::Error("Preferences are kept in memory only this session: the data folder cannot be used");
    ProtectedStore::SetDirectory(dataDir);
    // The account must be in memory before anything reads it.
    bagfire::SaveServices::Start();
    // Writes made during a frame reach the disk together at its end, so a crash
    // loses at most the frame it happened in.
    Subscription autosave = Engine::AddHook(EnginePhase::EndOfFrame, [] { PlayerPrefs::Save(); });
    bagfire::AppFlow::RegisterScenes();
    bagfire::UIStartup::AddMenuManager();
    // The channel login, the device helper and the identity screens (store kits simulated here).
    bagfire::AccountsStartup::Install();
    bagfire::AppFlow::Start();
    Subscription driver;
    if (headless) driver = Engine::AddHook(EnginePhase::EndOfFrame, [&opt] { DriveHeadless(opt); });
    return RunLoop(opt);
}
