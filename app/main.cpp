// bagfire: command line, window or headless, and the end-to-end driver.
#include <cstdlib>
#include <string>

#include <CLI/CLI.hpp>

#include "platform/core/Log.h"
#include "platform/core/Random.h"

using namespace bagfire::platform;

int main(int argc, char** argv) {
    CLI::App app{"bagfire - an arena roguelike with a backpack"};
    app.set_version_flag("--version", std::string("bagfire ") + BAGFIRE_VERSION);
    bool headless = false;
    long long frames = -1;
    unsigned long long seed = 1;
    std::string dataDir, contentDir;
    app.add_flag("--headless", headless, "Run without a window, stepping frames on a virtual clock");
    app.add_option("--frames", frames, "Stop after N frames");
    app.add_option("--seed", seed, "Seed of the random source");
    app.add_option("--data-dir", dataDir, "Where the preference store lives (default $XDG_DATA_HOME/bagfire)");
    app.add_option("--content", contentDir, "Content folder (default: next to the binary or in the source tree)");
    CLI11_PARSE(app, argc, argv);

    Random::InitState(seed);
    Log::MessageF("bagfire {} starting ({})", BAGFIRE_VERSION, headless ? "headless" : "window");
    return EXIT_SUCCESS;
}
