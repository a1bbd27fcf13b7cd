// The headless driver's walk through the lobby to the start of a run: as the binary runs
// it (seeded, with pictures of the screens it passes), and in this process on an account
// whose loadout the driver must complete first. The runs are cut to one short wave.
#include <filesystem>
#include <fstream>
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
#include "platform/engine/Engine.h"
#include "wiring/DriverSteps.h"
#include "wiring/GameWiring.h"
#include "wiring/LobbyDriver.h"

namespace {

using bagfire::test::GameRun;
using bagfire::test::RunGame;

std::string SummaryOf(const std::string& output) {
    std::smatch m;
    return std::regex_search(output, m, std::regex("Driver: run 1 starts: [^\\n]*")) ? m.str() : std::string();
}

/// The shipped content with the easiest difficulty cut to one wave of a few seconds.
std::filesystem::path ShortContent(const bagfire::test::TempDir& dir) {
    const std::filesystem::path copy = dir.Path() / "content";
    std::filesystem::copy(BAGFIRE_SOURCE_CONTENT_DIR, copy, std::filesystem::copy_options::recursive);
    const std::filesystem::path file = copy / "cards" / "difficulties.json";
    std::string text = bagfire::test::ReadText(file);
    // The first difficulty's wave count and wave times, written as the content writes them.
    text = std::regex_replace(text, std::regex("\"MaxWave\": 20"), "\"MaxWave\": 1", std::regex_constants::format_first_only);
    std::ofstream(file) << text;
    return copy;
}

TEST(LobbyDriver, TheBinaryWalksTheLobbyToTheBattleTheSameWayForASeed) {
    bagfire::test::TempDir first, second;
    const std::string content = " --content " + ShortContent(first).string();
    const std::string shots = (first.Path() / "shots").string();
    GameRun a = RunGame("--headless --seed 7 --data-dir " + (first.Path() / "data").string() + " --shots " + shots + content, 120);
    ASSERT_EQ(a.status, 0) << a.output;
    for (const char* step : {"Driver: the lobby is up", "Driver: pressing start", "SceneMgr: loading \"GameLevel\"",
                             "Driver: the battle scene is up"})
        EXPECT_NE(a.output.find(step), std::string::npos) << step << "\n" << a.output;
    for (const char* level : {"[warning] Driver", "[error]"}) EXPECT_EQ(a.output.find(level), std::string::npos) << a.output;
    const std::string summary = SummaryOf(a.output);
    EXPECT_NE(summary.find("stamina 100 -> 95"), std::string::npos) << summary;
    EXPECT_NE(summary.find("6 weapons carried"), std::string::npos) << summary;
    for (const char* picture : {"lobby.png", "battle_page.png"})
        EXPECT_GT(std::filesystem::file_size(std::filesystem::path(shots) / picture), 1000u) << picture;

    GameRun b = RunGame("--headless --seed 7 --data-dir " + (second.Path() / "data").string() + content, 120);
    ASSERT_EQ(b.status, 0) << b.output;
    EXPECT_EQ(SummaryOf(b.output), summary);

    GameRun lobbyOnly = RunGame("--headless --stop-at-lobby --data-dir " + (second.Path() / "data").string());
    ASSERT_EQ(lobbyOnly.status, 0) << lobbyOnly.output;
    EXPECT_EQ(lobbyOnly.output.find("Driver: pressing start"), std::string::npos);
}

TEST(LobbyDriver, PlaysTheDifficultyItIsToldAndOpensItOnAFreshAccount) {
    struct Case {
        const char* difficulty;
        bool plays;
        const char* line;  ///< what the output must hold
    };
    const Case cases[] = {
        {"0", true, "Driver: run 1 starts: difficulty 0 "},
        {"2", true, "Driver: difficulty 2 opened for this account"},
        {"99", false, "there is no difficulty 99"},
    };
    bagfire::test::TempDir copy;
    const std::filesystem::path content = ShortContent(copy);
    {
        // Every difficulty cut to one wave, so each case is a short run.
        const std::filesystem::path file = content / "cards" / "difficulties.json";
        const std::string text = bagfire::test::ReadText(file);
        std::ofstream(file) << std::regex_replace(text, std::regex("\"MaxWave\": \\d+"), "\"MaxWave\": 1");
    }
    for (const Case& c : cases) {
        bagfire::test::TempDir data;
        GameRun run = RunGame("--headless --seed 5 --difficulty " + std::string(c.difficulty) + " --data-dir " +
                                  (data.Path() / "data").string() + " --content " + content.string(),
                              120);
        EXPECT_EQ(run.status == 0, c.plays) << c.difficulty << "\n" << run.output;
        EXPECT_NE(run.output.find(c.line), std::string::npos) << c.difficulty << "\n" << run.output;
        if (c.plays) {
            EXPECT_NE(run.output.find("Driver: summary: run 1: difficulty " + std::string(c.difficulty) + " "),
                      std::string::npos)
                << run.output;
        }
    }
}

std::string Dump(const bagfire::platform::LogCapture& log) {
    std::string out;
    for (const auto& line : log.Lines())
        if (line.text.rfind("Driver", 0) == 0 || line.level != bagfire::platform::LogLevel::Message) out += line.text + "\n";
    return out;
}

/// Runs the shipped wiring in this process until it stops; false when it did not start.
bool RunWiring(const std::string& dataDir, const std::string& contentDir) {
    bagfire::GameOptions options;
    options.headless = true;
    options.allowWindow = false;
    options.dataDir = dataDir;
    options.contentDir = contentDir;
    options.playRuns = true;
    if (!bagfire::GameWiring::Start(options)) return false;
    for (int frame = 0; frame < 200000 && !bagfire::GameWiring::Finished(); ++frame) bagfire::GameWiring::Step();
    return true;
}

TEST(LobbyDriver, FillsAShortLoadoutOnTheLoadoutPageBeforeStarting) {
    bagfire::test::TempDir data, copy;
    const std::string content = ShortContent(copy).string();
    ASSERT_TRUE(RunWiring(data.Path().string(), content));  // a first run: six carried
    EXPECT_EQ(bagfire::GameWiring::Stop(), 0);
    bagfire::platform::ResetAll();

    // The account has cleared level 1 since: the loadout now holds seven.
    ASSERT_TRUE(bagfire::platform::PlayerPrefs::OpenDataDir(data.Path().string()));
    bagfire::platform::PlayerPrefs::SetInt("Txt_Character_Ranger_Level", 1);
    bagfire::platform::PlayerPrefs::Shutdown();
    bagfire::platform::ResetAll();

    bagfire::platform::LogCapture log;
    ASSERT_TRUE(RunWiring(data.Path().string(), content));
    // The whole run was played: back in the lobby.
    EXPECT_EQ(bagfire::platform::SceneManager::GetActiveScene().name(), bagfire::AppFlow::MENU_SCENE);
    EXPECT_TRUE(log.Contains("Driver: run 1 is back in the lobby"));
    EXPECT_TRUE(log.Contains("6 of 7 weapons carried; filling the loadout")) << "the driver went through the page";
    EXPECT_TRUE(log.Contains("7 weapons carried"));
    EXPECT_EQ(log.Count(bagfire::platform::LogLevel::Error), 0) << Dump(log);
    EXPECT_EQ(bagfire::GameWiring::Stop(), 0);
}

// A later run's driver is made long after the clock started (a tutorial fight and a whole run
// can take minutes of game time): its wait for the lobby counts from when it was made.
TEST(LobbyDriver, ALaterRunsWaitForTheLobbyCountsFromItsOwnStart) {
    bagfire::platform::ResetAll();
    bagfire::platform::EngineOptions options;
    options.headless = true;
    bagfire::platform::Engine::Init(options);
    bagfire::platform::Engine::StepSeconds(150);  // longer than the lobby's wait limit
    bagfire::driver::ScreenShots shots("");
    bagfire::LobbyDriver lobby(shots, 2);
    EXPECT_EQ(lobby.Step(), bagfire::LobbyDriver::Outcome::Running) << lobby.failure();
    bagfire::platform::Engine::Shutdown();
    bagfire::platform::ResetAll();
}

} // namespace
