// Ordinary mistakes on a first run: each ends at once with a clear message and a non-zero
// status (or, where the game can go on, goes on and says why), and none runs forever.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/fs/TempDir.h"
#include "support/process/GameProcess.h"

namespace fs = std::filesystem;
using bagfire::test::GameRun;
using bagfire::test::RunGame;
using bagfire::test::TempDir;

namespace {

// Runs the game binary once for each mistake and judges it by its exit status and its printed
// text. Each case gets what it needs from a temporary folder: a fresh data folder, a damaged copy
// of the shipped content or a path of the wrong kind. The two statuses here separate a run refused
// at the start from one that began and then met a dialog it could not get past. RunGame's second
// argument limits the run's time, and its optional third one changes the environment.
constexpr int CANNOT_START = 2;
// The game ends itself with this status, so it differs from a run cut off by the time limit.
constexpr int STUCK = 3;

/// A copy of the shipped content to break one piece of.
fs::path CopyContent(const TempDir& dir) {
    // The folder's name is fixed because the tests damage files through paths such as
    // "content/config.json", relative to the same temporary folder.
    const fs::path copy = dir.Path() / "content";
    // Without the recursive option the subfolders, such as Singletons, would be left out and the
    // copy would fail for the wrong reason.
    fs::copy(BAGFIRE_SOURCE_CONTENT_DIR, copy, fs::copy_options::recursive);
    return copy;
}

// The leading space lets callers append this to other arguments. Nothing here creates the folder,
// so a case with a new TempDir starts with no saved account.
std::string Data(const TempDir& dir) { return " --data-dir " + (dir.Path() / "data").string(); }

} // namespace

TEST(BadInput, StatesNobodyCanAnswerHeadlessEndTheRunWithTheDialogsText) {
    struct Case {
        const char* name;
        const char* brokenConfig;  // written over the built-in configuration, or null
        const char* args;
    };
    // The first case reaches the dialog through an option alone, with the content intact. The
    // second text is well-formed JSON, but holds a list under PauseADNumber.
    for (const Case& c : std::vector<Case>{
             {"no trusted time and the build insists", nullptr, "--force-server true"},
             {"no readable configuration at all", "{\"PauseADNumber\": [1]}", ""},
         }) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        std::string args = std::string("--headless ") + c.args + Data(dir);
        if (c.brokenConfig) {
            const fs::path content = CopyContent(dir);
            dir.Write("content/config.json", c.brokenConfig);
            args += " --content " + content.string();
        }
        GameRun run = RunGame(args, 60);
        // A failed ASSERT leaves the whole test, so the cases after a hanging one are not run.
        ASSERT_FALSE(run.TimedOut()) << run.output;
        EXPECT_EQ(run.status, STUCK) << run.output;
        EXPECT_TRUE(run.Printed("The network cannot be reached")) << "the dialog's text is in the log\n" << run.output;
        EXPECT_TRUE(run.Printed("nobody can answer it headless")) << run.output;
    }
}

TEST(BadInput, AContentFolderThatCannotServeStopsBeforeAnythingOpens) {
    TempDir dir;
    // This folder is created but left empty, while the "missing" one in the table is never
    // created; the two must give different messages.
    const fs::path empty = dir.Path() / "empty";
    fs::create_directories(empty);
    const fs::path partial = dir.Path() / "partial";
    dir.Write("partial/config.json", "{}");
    // A full copy with one bad file, so the message has to name that file rather than list missing
    // ones.
    const fs::path broken = CopyContent(dir);
    dir.Write("content/Singletons/ShopData.json", "{ not json");
    struct Case {
        fs::path folder;
        std::vector<std::string> said;
    };
    for (const Case& c : std::vector<Case>{
             {dir.Path() / "missing", {"does not exist"}},
             {empty, {"is empty"}},
             {partial, {"missing:", "ui/PrivacyPage.json", "i18n/", "Singletons/GameData.json"}},
             {broken, {"Singletons/ShopData.json (does not load)"}},
         }) {
        SCOPED_TRACE(c.folder.string());
        GameRun run = RunGame("--content " + c.folder.string() + Data(dir), 30);
        EXPECT_EQ(run.status, CANNOT_START) << run.output;
        EXPECT_TRUE(run.Printed("The content folder " + c.folder.string())) << run.output;
        for (const std::string& s : c.said) EXPECT_TRUE(run.Printed(s)) << s << "\n" << run.output;
        // The text stops at the bracket to match both "starting (headless)" and "starting
        // (window)".
        EXPECT_FALSE(run.Printed("starting (")) << "nothing started";
        // At most four line ends are allowed, even for the partial folder, which has several
        // missing items to name.
        EXPECT_LT(std::count(run.output.begin(), run.output.end(), '\n'), 5) << "one clear error\n" << run.output;
    }
}

TEST(BadInput, OptionsThatWouldOnlyFailLaterAreRefusedFirst) {
    TempDir dir;
    // Write returns the path of the new file, which is later passed as a data folder to provoke
    // the refusal.
    const fs::path file = dir.Write("a-file", "x");
    struct Case {
        std::string args;
        const char* said;
    };
    for (const Case& c : std::vector<Case>{
             {"--frames 0", "--frames"},
             {"--frames -3", "--frames"},
             {"--seed -5", "--seed must be 0 or more"},
             {"--screenshot " + (dir.Path() / "no-such-folder" / "shot.png").string(), "does not exist"},
             {"--screenshot " + dir.Path().string(), "is a folder"},
             {"--data-dir " + file.string(), "is a file, not a folder"},
             {"--log-level loud", "--log-level"},
         }) {
        SCOPED_TRACE(c.args);
        GameRun run = RunGame("--headless " + c.args, 30);
        // Any non-zero status will do here, unlike the content folder test, which wants
        // CANNOT_START.
        EXPECT_NE(run.status, 0) << run.output;
        EXPECT_FALSE(run.TimedOut());
        EXPECT_TRUE(run.Printed(c.said)) << run.output;
        EXPECT_FALSE(run.Printed("starting (")) << "refused before the run\n" << run.output;
    }
}

TEST(BadInput, AnUnwritableDataFolderStopsAHeadlessRun) {
    // Nothing can be made below /proc, whoever runs the test.
    GameRun run = RunGame("--headless --data-dir /proc/bagfire-data", 30);
    EXPECT_EQ(run.status, CANNOT_START) << run.output;
    EXPECT_TRUE(run.Printed("/proc/bagfire-data cannot be written")) << run.output;
    EXPECT_FALSE(run.Printed("Driver: the lobby is up")) << "no blank account played silently";
}

// The three texts fail at different depths: JSON that is cut off, JSON that is not an object, and
// an object whose ForceServer has the wrong type. Each must be named in the log, and none may stop
// the game from reaching the lobby.
TEST(BadInput, ABrokenSettingsFileNamesItsFaultAndTheGameStartsOfflineOnTheDeviceClock) {
    struct Case {
        const char* text;
        std::vector<const char*> said;
    };
    for (const Case& c : std::vector<Case>{
             {"{\"ForceServer\": ", {"settings.json cannot be read", "the built-in settings are used"}},
             {"[1, 2]", {"settings.json cannot be read", "expected an object"}},
             {"{\"ForceServer\": \"yes\", \"ApiServer\": \"\"}", {"settings.json", "ForceServer", "expected bool"}},
         }) {
        SCOPED_TRACE(c.text);
        TempDir dir;
        const fs::path content = CopyContent(dir);
        dir.Write("content/settings.json", c.text);
        GameRun run = RunGame("--headless --stop-at-lobby --content " + content.string() + Data(dir), 60);
        EXPECT_EQ(run.status, 0) << run.output;
        for (const char* s : c.said) EXPECT_TRUE(run.Printed(s)) << s << "\n" << run.output;
        EXPECT_TRUE(run.Printed("the device clock stands in")) << run.output;
        // That text belongs to the dialog that ends a headless run with STUCK, so a bad settings
        // file must not lead there.
        EXPECT_FALSE(run.Printed("The network cannot be reached")) << "a typo is no network failure";
        EXPECT_TRUE(run.Printed("Driver: the lobby is up")) << run.output;
    }
}

// The run is not given --headless, so the game must choose that mode itself. WAYLAND_DISPLAY is
// removed as well, or a live Wayland session could still offer a window.
TEST(BadInput, AStaleDisplayIsSaidAndTheRunGoesOnHeadless) {
    TempDir dir;
    // No X server answers on display 97; without the check this opened an invisible window.
    GameRun run = RunGame("--frames 5" + Data(dir), 30, "-u WAYLAND_DISPLAY DISPLAY=:97");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(run.Printed("running headless")) << run.output;
    EXPECT_TRUE(run.Printed("starting (headless)")) << run.output;
    EXPECT_FALSE(run.Printed("x720 open")) << "no window of any kind\n" << run.output;
}

// The same folder stops a headless run with CANNOT_START, but in a window the game goes on and
// finishes with status 0.
TEST(BadInput, InAWindowAnUnwritableDataFolderIsToldToThePlayer) {
    TempDir dir;
    const std::string shot = (dir.Path() / "notice.png").string();
    // SDL's dummy drivers allow a windowed run on a machine without a screen or sound. The 200
    // frames leave time for the dialog to come up before the run ends.
    GameRun run = RunGame("--frames 200 --data-dir /proc/bagfire-data --screenshot " + shot, 60,
                          "-u WAYLAND_DISPLAY DISPLAY=:0 SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy");
    EXPECT_EQ(run.status, 0) << run.output;
    ASSERT_TRUE(run.Printed("starting (window)")) << run.output;
    EXPECT_TRUE(run.Printed("progress is kept in memory only")) << run.output;
    EXPECT_TRUE(run.Printed("Told the player that progress is not kept")) << "a dialog, not silence\n" << run.output;
    // Only the picture's existence is checked, not what it shows.
    EXPECT_TRUE(fs::exists(shot));
}
