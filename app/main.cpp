// bagfire: command line, window or headless, and the end-to-end driver.
#include <cstdlib>
#include <string>

#include <CLI/CLI.hpp>

#include "data/content/ContentCheck.h"
#include "data/content/ContentDatabase.h"
#include "data/save/SaveServices.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/crypto/ProtectedStore.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/store/PlayerPrefs.h"
#if __has_include("run/effects/EffectKinds.h")
#include "run/effects/EffectKinds.h"
#define BAGFIRE_HAVE_EFFECT_KINDS 1
#endif

using namespace bagfire::platform;

namespace {

struct Options {
    bool headless = false;
    long long frames = -1;
    unsigned long long seed = 1;
    std::string dataDir, contentDir;
    bool checkContent = false;
};

// The window comes with the renderer; until then every run is headless.
constexpr bool WINDOW_AVAILABLE = false;

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wl = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wl && *wl);
}

/// Steps frames until the frame budget is spent or the game asks to quit.
int RunLoop(const Options& opt) {
    long long frame = 0;
    while (!Application::isQuitRequested() && (opt.frames < 0 || frame < opt.frames)) {
        Engine::Step();
        ++frame;
    }
    Log::MessageF("bagfire stopping after {} frames", frame);
    Engine::Shutdown();
    PlayerPrefs::Shutdown();  // saves what the last frame and the shutdown wrote
    return EXIT_SUCCESS;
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
    app.add_flag("--check-content", opt.checkContent, "Load and check every content asset, print the report and exit");
    CLI11_PARSE(app, argc, argv);

#ifdef BAGFIRE_HAVE_EFFECT_KINDS
    bagfire::RegisterEffectKinds();
#endif
    const std::string contentDir = bagfire::FindContentDir(opt.contentDir, argv[0]);
    if (opt.checkContent) return bagfire::RunContentCheck(contentDir);
    bagfire::ContentDatabase::SetContentDir(contentDir);

    bool headless = opt.headless || !HasDisplay() || !WINDOW_AVAILABLE;
    Random::InitState(opt.seed);
    EngineOptions engineOptions;
    engineOptions.headless = headless;
    Engine::Init(engineOptions);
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
    return RunLoop(opt);
}
