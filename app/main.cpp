// bagfire: the command line. Everything after it is the game's wiring (wiring/GameWiring).
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <system_error>

#include <CLI/CLI.hpp>

#include "data/content/ContentCheck.h"
#include "platform/assets/Content.h"
#include "run/effects/EffectKinds.h"
#include "wiring/GameWiring.h"

using bagfire::ExitStatus;
using bagfire::GameOptions;
namespace fs = std::filesystem;

namespace {

/// Refuses what would only fail later, before anything starts: a nonsense number, a
/// screenshot into a folder that does not exist, a data folder that is a file.
std::string CheckOptions(const GameOptions& opt, long long seed) {
    // The seed is read as a signed number so that a negative one can still be seen here; cast
    // straight to unsigned, -1 would turn into 18446744073709551615 and pass as a seed.
    if (seed < 0) return "--seed must be 0 or more (got " + std::to_string(seed) + ")";
    // With an error code passed in, the filesystem queries below answer false on an error instead
    // of throwing, so a path that cannot be examined counts as not being a folder.
    std::error_code ec;
    if (!opt.screenshot.empty()) {
        const fs::path shot(opt.screenshot);
        // A bare name such as "last.png" has an empty parent path, which would never count as a
        // folder, so the current folder stands in for it.
        const fs::path folder = shot.has_parent_path() ? shot.parent_path() : fs::path(".");
        if (!fs::is_directory(folder, ec))
            return "--screenshot " + opt.screenshot + ": the folder " + folder.string() + " does not exist";
        // Catches a path like "out/": its parent "out" exists and passes the test above, but the
        // path itself names a folder.
        if (fs::is_directory(shot, ec)) return "--screenshot " + opt.screenshot + " is a folder, not a file";
    }
    // A data folder that does not exist yet is accepted; only an existing path of another kind is
    // refused.
    if (!opt.dataDir.empty() && fs::exists(opt.dataDir, ec) && !fs::is_directory(opt.dataDir, ec))
        return "--data-dir " + opt.dataDir + " is a file, not a folder";
    // An empty string means that nothing was refused; main tests for exactly that.
    return {};
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"bagfire - an arena roguelike with a backpack"};
    app.set_version_flag("--version", std::string("bagfire ") + BAGFIRE_VERSION);
    GameOptions opt;
    // Kept apart from opt.seed, which is unsigned, until CheckOptions has ruled out negative
    // values.
    long long seed = 1;
    bool checkContent = false;
    bool stopAtLobby = false;
    // These keys have to match the names --log-level accepts further down, because the lookup
    // after parsing throws on a name missing here.
    const std::map<std::string, bagfire::platform::LogLevel> levels{
        {"message", bagfire::platform::LogLevel::Message},
        {"warning", bagfire::platform::LogLevel::Warning},
        {"error", bagfire::platform::LogLevel::Error}};
    app.add_flag("--headless", opt.headless, "Run without a window, stepping frames on a virtual clock");
    // Returns an empty string to accept a value and the complaint otherwise, as CLI11 expects of a
    // validator. It sees only values given on the command line, so the defaults in GameOptions do
    // not pass through it.
    const CLI::Validator atLeastOne(
        [](std::string& value) -> std::string {
            long long n = 0;
            // The whole text has to be used up: "3x" yields 3 but stops at the x and is refused. A
            // number too large for long long sets ec and gets the same answer.
            auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
            if (ec != std::errc() || end != value.data() + value.size()) return "a whole number is expected";
            return n >= 1 ? std::string() : "must be 1 or more (got " + value + ")";
        },
        "N >= 1");
    app.add_option("--frames", opt.frames, "Stop after N frames (1 or more)")->check(atLeastOne);
    app.add_option("--seed", seed, "Seed of the random source (0 or more)");
    app.add_option("--data-dir", opt.dataDir, "Where the preference store lives (default $XDG_DATA_HOME/bagfire)");
    app.add_option("--content", opt.contentDir, "Content folder (default: next to the binary or in the source tree)");
    app.add_option("--screenshot", opt.screenshot, "Write the last frame to this PNG file before exiting");
    app.add_option("--shots", opt.shotsDir, "Write a PNG of each screen the headless driver passes into this folder");
    app.add_flag("--stop-at-lobby", stopAtLobby, "Headless: stop once the lobby is up instead of playing runs");
    app.add_option("--runs", opt.runs, "Headless: runs to play in a row on one account (1 or more, default 1)")
        ->check(atLeastOne);
    app.add_option("--difficulty", opt.difficulty,
                   "Headless: the difficulty each run plays (0 the first; one the account has not reached is opened)")
        ->check(CLI::NonNegativeNumber);
    app.add_flag("--show-toasts", opt.showToasts, "Show a toast of each style when the lobby is up (with --frames)");
    // Both ends of the range are accepted, so 1 and 6 are valid styles and 0 is refused.
    app.add_option("--show-ad", opt.showAd, "Ask for an ad of this style (1-6) when the lobby is up")
        ->check(CLI::Range(1, 6));
    app.add_flag("--check-content", checkContent, "Load and check every content asset, print the report and exit");
    app.add_option("--resource-server", opt.resourceServer, "Resource server address (configuration, consent pages)");
    app.add_option("--api-server", opt.apiServer, "API server address (\"/time\", verification, feedback)");
    app.add_option("--date-site", opt.dateSite, "Public web site whose DATE header stands in for the time endpoint");
    app.add_option("--force-server", opt.forceServer, "true: no trusted time ends in the quit-only dialog");
    app.add_option("--use-my-server", opt.useMyServer, "true: the time endpoint; false: the DATE header");
    std::string logLevel = "message";
    // The comparison is case-sensitive: "Warning" is refused, "warning" is taken.
    app.add_option("--log-level", logLevel, "Lowest level of log lines shown: message, warning or error")
        ->check(CLI::IsMember({"message", "warning", "error"}));
    // CLI11 also reports --help and --version by throwing, so the catch handles the good endings
    // as well as the refusals.
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Help and version end well; a refused option ends like any other that cannot start.
        const int printed = app.exit(e);
        // CLI11 has its own non-zero codes for different parse errors; they are folded into one
        // status here, so callers of the program see only the game's own.
        return printed == 0 ? 0 : static_cast<int>(ExitStatus::CannotStart);
    }

    if (std::string problem = CheckOptions(opt, seed); !problem.empty()) {
        std::fprintf(stderr, "bagfire: %s\n", problem.c_str());
        return static_cast<int>(ExitStatus::CannotStart);
    }
    // Nothing is lost in this cast, since negative seeds have already been turned away.
    opt.seed = static_cast<unsigned long long>(seed);
    opt.logLevel = levels.at(logLevel);
    opt.playRuns = !stopAtLobby;

    // The content check returns from here, so GameWiring is never started for it.
    if (checkContent) {
        // Effect assets are built by their kinds, so the kinds come before any content.
        bagfire::RegisterEffectKinds();
        if (!opt.contentDir.empty()) bagfire::platform::Content::SetRoot(opt.contentDir);
        return bagfire::RunContentCheck(bagfire::FindContentDir(opt.contentDir));
    }
    // After a failed start Run is skipped, and Stop supplies the exit status.
    if (!bagfire::GameWiring::Start(opt)) return bagfire::GameWiring::Stop();
    return bagfire::GameWiring::Run();
}
