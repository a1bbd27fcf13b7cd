#pragma once
// The game's start-up wiring: everything the program sets up before its first frame
// (content, settings, engine, preference store, the services that survive scene loads,
// the scenes, and every hook a later layer fills in), the frame loop, and the shutdown.
// The binary and the tests of the shipped wiring run this same code; only the command
// line stays in main.

#include <optional>
#include <string>

#include "platform/core/Log.h"

namespace bagfire::platform {
class SeamList;
}

namespace bagfire {

struct GameOptions {
    bool headless = false;
    /// Frames to run; -1: until the game quits (headless: until the driver's goal).
    long long frames = -1;
    unsigned long long seed = 1;
    std::string dataDir;
    std::string contentDir;
    std::string screenshot;
    std::optional<std::string> resourceServer, apiServer, dateSite;
    std::optional<bool> forceServer, useMyServer;
    bool showToasts = false;
    /// Headless: play runs from the lobby as a player would (true), or stop once the lobby
    /// is up (false; with a frame budget the lobby idles until it is spent).
    bool playRuns = false;
    /// Runs played in a row on the one account before the game stops.
    int runs = 1;
    /// Headless: the difficulty each run plays (0 the first; -1: the one the lobby selects).
    int difficulty = -1;
    /// Where the driver writes a PNG of each screen it passes (empty: none).
    std::string shotsDir;
    /// An ad style (1-6) to ask for once the lobby is up; 0: none.
    int showAd = 0;
    platform::LogLevel logLevel = platform::LogLevel::Message;
    /// Tests run the wiring inside their own process: no window, no sound device.
    bool allowWindow = true;
};

/// Process exit statuses, so that scripts can tell the failures apart.
enum class ExitStatus : int {
    Ok = 0,
    /// The run failed (a screenshot that could not be written...).
    Failed = 1,
    /// Something the game cannot start without: content, settings, the data folder.
    CannotStart = 2,
    /// Headless, the game reached a state only a player could leave (a quit-only dialog).
    Stuck = 3,
};

class GameWiring {
public:
    /// Sets the game up. False when it cannot start: the reason is logged and Stop
    /// returns the status to exit with. Nothing has opened a window by then.
    static bool Start(const GameOptions& options);
    /// Runs frames until the game quits, the frame budget is spent or the headless
    /// driver gives up; then stops. Returns the process exit status.
    static int Run();
    /// One frame of the running game (the loop's body; tests step with it).
    static void Step();
    /// True once the game asked to quit or the headless driver is done.
    static bool Finished();
    /// Saves, closes the window and the sound device and shuts the engine down. Safe
    /// after a failed Start, and twice. Returns the process exit status.
    static int Stop();

    /// The two halves of Start's set-up that the battle benchmark and the determinism test
    /// share with the game: every hook the game's layers fill in for the layers below
    /// (before any content is read), and the component types and templates the battle's
    /// bodies are made of (after Engine::Init).
    static void InstallGameSeams();
    static void RegisterComponentTypes();

    /// Every hook of the game that a later layer fills in, with whether it is filled in.
    /// A layer that adds a hook struct lists it here.
    static void ListSeams(platform::SeamList& list);
};

} // namespace bagfire
