// The headless driver's walk through the lobby to the start of a run: as the binary runs
// it (seeded, with pictures of the screens it passes), and in this process on an account
// whose loadout the driver must complete first.
#include <filesystem>
#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "support/process/GameProcess.h"
#include "framework/app/AppFlow.h"
#include "platform/core/Log.h"
#include "platform/core/Reset.h"
#include "platform/engine/SceneManager.h"
#include "platform/store/PlayerPrefs.h"
#include "support/fs/TempDir.h"
#include "wiring/GameWiring.h"

namespace {

using bagfire::test::GameRun;
using bagfire::test::RunGame;

std::string SummaryOf(const std::string& output) {
    std::smatch m;
    return std::regex_search(output, m, std::regex("Driver: summary: [^\\n]*")) ? m.str() : std::string();
}

TEST(LobbyDriver, TheBinaryWalksTheLobbyToTheBattleTheSameWayForASeed) {
    bagfire::test::TempDir first, second;
    const std::string shots = (first.Path() / "shots").string();
    GameRun a = RunGame("--headless --seed 7 --data-dir " + (first.Path() / "data").string() + " --shots " + shots);
    ASSERT_EQ(a.status, 0) << a.output;
    for (const char* step : {"Driver: the lobby is up", "Driver: pressing start", "SceneMgr: loading \"GameLevel\"",
                             "Driver: the battle scene is up"})
        EXPECT_NE(a.output.find(step), std::string::npos) << step << "\n" << a.output;
    for (const char* level : {"[warning]", "[error]"}) EXPECT_EQ(a.output.find(level), std::string::npos) << a.output;
    const std::string summary = SummaryOf(a.output);
    EXPECT_NE(summary.find("stamina 100 -> 95"), std::string::npos) << summary;
    EXPECT_NE(summary.find("6 weapons carried"), std::string::npos) << summary;
    for (const char* picture : {"lobby.png", "battle_page.png"})
        EXPECT_GT(std::filesystem::file_size(std::filesystem::path(shots) / picture), 1000u) << picture;

    GameRun b = RunGame("--headless --seed 7 --data-dir " + (second.Path() / "data").string());
    ASSERT_EQ(b.status, 0) << b.output;
    EXPECT_EQ(SummaryOf(b.output), summary);

    GameRun lobbyOnly = RunGame("--headless --stop-at-lobby --data-dir " + (second.Path() / "data").string());
    ASSERT_EQ(lobbyOnly.status, 0) << lobbyOnly.output;
    EXPECT_EQ(lobbyOnly.output.find("Driver: pressing start"), std::string::npos);
}

/// Runs the shipped wiring in this process until it stops; false when it did not start.
bool RunWiring(const std::string& dataDir, bool playToBattle) {
    bagfire::GameOptions options;
    options.headless = true;
    options.allowWindow = false;
    options.dataDir = dataDir;
    options.contentDir = BAGFIRE_SOURCE_CONTENT_DIR;
    options.playToBattle = playToBattle;
    if (!bagfire::GameWiring::Start(options)) return false;
    for (int frame = 0; frame < 20000 && !bagfire::GameWiring::Finished(); ++frame) bagfire::GameWiring::Step();
    return true;
}

TEST(LobbyDriver, FillsAShortLoadoutOnTheLoadoutPageBeforeStarting) {
    bagfire::test::TempDir data;
    ASSERT_TRUE(RunWiring(data.Path().string(), true));  // a first run: six carried
    EXPECT_EQ(bagfire::GameWiring::Stop(), 0);
    bagfire::platform::ResetAll();

    // The account has cleared level 1 since: the loadout now holds seven.
    ASSERT_TRUE(bagfire::platform::PlayerPrefs::OpenDataDir(data.Path().string()));
    bagfire::platform::PlayerPrefs::SetInt("Txt_Character_Ranger_Level", 1);
    bagfire::platform::PlayerPrefs::Shutdown();
    bagfire::platform::ResetAll();

    bagfire::platform::LogCapture log;
    ASSERT_TRUE(RunWiring(data.Path().string(), true));
    EXPECT_EQ(bagfire::platform::SceneManager::GetActiveScene().name(), bagfire::AppFlow::GAME_SCENE);
    EXPECT_TRUE(log.Contains("6 of 7 weapons carried; filling the loadout")) << "the driver went through the page";
    EXPECT_TRUE(log.Contains("7 weapons carried"));
    EXPECT_EQ(log.Count(bagfire::platform::LogLevel::Error), 0);
    EXPECT_EQ(bagfire::GameWiring::Stop(), 0);
}

} // namespace
