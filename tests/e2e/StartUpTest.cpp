#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/fs/TempDir.h"
#include "support/process/GameProcess.h"

using bagfire::test::GameRun;
using bagfire::test::RunGame;

TEST(StartUp, HeadlessRunGoesFromConsentToTheLobbyOffline) {
    bagfire::test::TempDir data;
    GameRun first = RunGame("--headless --stop-at-lobby --data-dir " + data.Path().string());
    ASSERT_EQ(first.status, 0) << first.output;
    for (const char* step : {"Privacy: asking for consent", "Privacy: consent page up", "Driver: pressing agree",
                             "Privacy: agreed", "NetworkTime: synchronised", "FirstScene: configuration applied",
                             "FirstScene: start-up done, loading Menu", "Driver: the lobby is up"})
        EXPECT_NE(first.output.find(step), std::string::npos) << step << "\n" << first.output;
    // The driver's click on the page's agree button did the agreeing.
    EXPECT_EQ(first.output.find("agreeing directly"), std::string::npos) << first.output;
    // A clean start has nothing to warn about.
    for (const char* level : {"[warning]", "[error]"})
        EXPECT_EQ(first.output.find(level), std::string::npos) << first.output;

    // The consent is stored: the second start goes straight through.
    GameRun second = RunGame("--headless --stop-at-lobby --data-dir " + data.Path().string());
    ASSERT_EQ(second.status, 0) << second.output;
    EXPECT_NE(second.output.find("Privacy: agreed earlier"), std::string::npos) << second.output;
    EXPECT_EQ(second.output.find("Driver: pressing agree"), std::string::npos);
    EXPECT_EQ(second.output.find("consent page up"), std::string::npos) << "a returning player never sees the page";
    EXPECT_NE(second.output.find("Driver: the lobby is up"), std::string::npos);
    for (const char* level : {"[warning]", "[error]"})
        EXPECT_EQ(second.output.find(level), std::string::npos) << second.output;
}

TEST(StartUp, TheStartUpLogIsShortInEnglishAndSaysEachThingOnce) {
    bagfire::test::TempDir data;
    // Start-up alone: up to the lobby.
    GameRun run = RunGame("--headless --stop-at-lobby --data-dir " + data.Path().string());
    ASSERT_EQ(run.status, 0) << run.output;
    std::vector<std::string> lines;
    for (size_t start = 0; start < run.output.size();) {
        size_t end = run.output.find('\n', start);
        if (end == std::string::npos) end = run.output.size();
        lines.push_back(run.output.substr(start, end - start));
        start = end + 1;
    }
    // About a line per service and step; the configuration document alone was a hundred.
    EXPECT_LT(lines.size(), 60u) << "the configuration document is not dumped:\n" << run.output;
    // The channel login's own status line, written as its kit words it (the only one).
    const std::vector<std::string> quotedByTheLoginKit = {"当前未登录"};
    for (const std::string& line : lines) {
        const bool quoted = std::find(quotedByTheLoginKit.begin(), quotedByTheLoginKit.end(), line) != quotedByTheLoginKit.end();
        if (!quoted) {
            for (unsigned char c : line) ASSERT_LT(c, 0x80) << "not English: " << line;
        }
        EXPECT_EQ(std::count(lines.begin(), lines.end(), line), 1) << "said twice: " << line;
    }
    EXPECT_TRUE(run.Printed("FirstScene: built-in configuration")) << run.output;
    EXPECT_TRUE(run.Printed("bytes)")) << "where the configuration came from and its size";
    // A first start has no earlier exit: nothing accrued, not the days since 1970.
    EXPECT_TRUE(run.Printed("stamina gained while away: 0 ")) << run.output;

    GameRun quiet = RunGame("--headless --stop-at-lobby --log-level warning --data-dir " + data.Path().string());
    EXPECT_EQ(quiet.status, 0) << quiet.output;
    EXPECT_EQ(quiet.output, "") << "a clean start has nothing to warn about";
}

TEST(StartUp, AWindowWithoutVsyncStillPacesItsFramesToTheTargetRate) {
    // SDL's dummy driver asked for by name: a window whose renderer never waits for a
    // display, which without pacing would spin a core.
    bagfire::test::TempDir data;
    const auto begin = std::chrono::steady_clock::now();
    GameRun run = RunGame("--frames 90 --data-dir " + data.Path().string(), 60,
                          "-u WAYLAND_DISPLAY DISPLAY=:0 SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy");
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    ASSERT_EQ(run.status, 0) << run.output;
    ASSERT_TRUE(run.Printed("starting (window)")) << run.output;
    EXPECT_GE(seconds, 1.4) << "90 frames at 60 per second last a second and a half at least";
}
