#include <algorithm>
#include <chrono>
#include <filesystem>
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
                             "FirstScene: start-up done, loading Cutscene", "Driver: the lobby is up"})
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

TEST(StartUp, AFirstLaunchPlaysTheCutsceneAndItsTutorialFightOnTheWayToTheLobby) {
    bagfire::test::TempDir data;
    bagfire::test::TempDir shots;
    GameRun first = RunGame("--headless --seed 1 --stop-at-lobby --shots " + shots.Path().string() + " --data-dir " +
                            data.Path().string());
    ASSERT_EQ(first.status, 0) << first.output;
    // In this order: the cutscene, its fight with its tutorial, the cutscene again, the lobby.
    size_t at = 0;
    for (const char* step : {"FirstScene: start-up done, loading Cutscene", "Driver: the cutscene plays (the first visit)",
                             "GameLevel: this is the tutorial fight", "TeachManager: the tutorial starts with 2 script(s)",
                             "Driver: the tutorial fight wave 1 begins", "loading Cutscene",
                             "Driver: the tutorial fight is over", "Driver: the cutscene plays (after the tutorial fight)",
                             "Driver: the lobby is up"}) {
        const size_t found = first.output.find(step, at);
        EXPECT_NE(found, std::string::npos) << step << "\n" << first.output;
        if (found != std::string::npos) at = found;
    }
    for (const char* level : {"[warning]", "[error]"})
        EXPECT_EQ(first.output.find(level), std::string::npos) << first.output;
    for (const char* picture : {"cutscene_first_visit", "cutscene_later_visit", "tutorial_backpack"})
        EXPECT_TRUE(std::filesystem::exists(shots.Path() / (std::string(picture) + ".png"))) << picture;

    GameRun second = RunGame("--headless --stop-at-lobby --data-dir " + data.Path().string());
    ASSERT_EQ(second.status, 0) << second.output;
    EXPECT_TRUE(second.Printed("FirstScene: start-up done, loading Menu")) << second.output;
    EXPECT_FALSE(second.Printed("Driver: the cutscene plays")) << "the cutscene is a first launch's only";
    EXPECT_FALSE(second.Printed("tutorial fight")) << second.output;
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
    // Between start-up and the lobby a first launch plays the cutscene and its tutorial
    // fight (checked on their own above); start-up is what comes before and after them.
    const auto upTo = std::find_if(lines.begin(), lines.end(),
                                   [](const std::string& l) { return l.find("FirstScene: start-up done") != std::string::npos; });
    const auto backAt = std::find_if(lines.rbegin(), lines.rend(), [](const std::string& l) {
                            return l.find("SceneMgr: loading \"Menu\"") != std::string::npos;
                        }).base();
    ASSERT_NE(upTo, lines.end()) << run.output;
    ASSERT_TRUE(backAt > upTo) << run.output;
    std::vector<std::string> firstLaunch(upTo + 1, backAt - 1);
    lines.erase(upTo + 1, backAt - 1);
    for (const std::string& line : firstLaunch)
        for (unsigned char c : line) ASSERT_LT(c, 0x80) << "not English: " << line;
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
