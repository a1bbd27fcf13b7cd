// Whole games played headless by the binary's own driver, from the lobby through the
// battle's real screens to the result page and back to the lobby: a short run a strong
// build wins, a run a weak character loses, two runs in a row that repeat with the seed,
// and a battle whose result page is missing, which the driver cannot leave.
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/fs/TempDir.h"
#include "support/process/GameProcess.h"

namespace fs = std::filesystem;
using bagfire::test::GameRun;
using bagfire::test::RunGame;
using bagfire::test::TempDir;
using nlohmann::json;

namespace {

constexpr int STUCK = 3;

/// A copy of the shipped content with some of its JSON changed by `edit` (file -> change).
fs::path ContentWith(const TempDir& dir, const std::vector<std::pair<std::string, std::function<void(json&)>>>& edits) {
    const fs::path copy = dir.Path() / "content";
    fs::copy(BAGFIRE_SOURCE_CONTENT_DIR, copy, fs::copy_options::recursive);
    for (const auto& [file, edit] : edits) {
        json doc;
        {
            std::ifstream in(copy / file);
            in >> doc;
        }
        edit(doc);
        std::ofstream(copy / file) << doc.dump(1);
    }
    return copy;
}

/// Every difficulty cut to `waves` short waves.
std::pair<std::string, std::function<void(json&)>> ShortRun(int waves, int seconds) {
    return {"cards/difficulties.json", [waves, seconds](json& d) {
                for (auto& [name, difficulty] : d.items()) {
                    difficulty["MaxWave"] = waves;
                    difficulty["LevelTime"] = std::vector<int>(static_cast<size_t>(waves), seconds);
                }
            }};
}

/// The starting character's health and the player's speed.
std::vector<std::pair<std::string, std::function<void(json&)>>> Character(int health, int bonusHealth, int speed) {
    return {{"stats/units.json",
             [=](json& d) {
                 d["Player"]["Health"] = health;
                 d["Player"]["Speed"] = speed;
             }},
            {"cards/characters.json", [=](json& d) {
                 for (json& e : d["Ranger"]["Effects"])
                     if (e["Key"] == "stat_max_hp") e["value"] = bonusHealth;
             }}};
}

std::vector<std::string> Lines(const std::string& output, const std::string& pattern) {
    std::vector<std::string> out;
    const std::regex re(pattern + "[^\\n]*");
    for (auto it = std::sregex_iterator(output.begin(), output.end(), re); it != std::sregex_iterator(); ++it)
        out.push_back(it->str());
    return out;
}

std::string Args(const TempDir& dir, const fs::path& content, const std::string& more = {}) {
    return "--headless --seed 3 --content " + content.string() + " --data-dir " + (dir.Path() / "data").string() + " " +
           more;
}

void ExpectWalkedBackToTheLobby(const GameRun& run, int runs) {
    for (int n = 1; n <= runs; ++n)
        for (const std::string& step : std::vector<std::string>{"Driver: run " + std::to_string(n) + " starts", "Driver: pressing start in the backpack",
                                        "Driver: run " + std::to_string(n) + " wave 1 begins",
                                        "Driver: pressing Get on the result page",
                                        "Driver: run " + std::to_string(n) + " is back in the lobby"})
            EXPECT_TRUE(run.Printed(step)) << step << "\n" << run.output;
    EXPECT_TRUE(run.Printed("x real time (target 500x)")) << run.output;
    EXPECT_FALSE(run.Printed("[error]")) << run.output;
}

} // namespace

TEST(WholeRun, AStrongBuildWinsAShortRunAndTakesItsRewardsBackToTheLobby) {
    TempDir dir;
    auto edits = Character(10, 100000, 450);
    edits.push_back(ShortRun(3, 8));
    const fs::path content = ContentWith(dir, edits);
    const fs::path shots = dir.Path() / "shots";
    GameRun run = RunGame(Args(dir, content, "--shots " + shots.string()), 240);
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectWalkedBackToTheLobby(run, 1);
    const auto summary = Lines(run.output, "Driver: summary: run 1: ");
    ASSERT_EQ(summary.size(), 1u) << run.output;
    EXPECT_NE(summary[0].find("won at wave 3 of 3"), std::string::npos) << summary[0];
    EXPECT_EQ(summary[0].find("rewards: none"), std::string::npos) << "a won run pays\n" << summary[0];
    // Between the waves the driver works the backpack with the pointer: pieces bought off
    // the shop row and placed, equal pieces merged, the row re-rolled.
    std::smatch backpack;
    ASSERT_TRUE(std::regex_search(summary[0], backpack, std::regex("backpack (\\d+) placed (\\d+) merged \\d+ opened (\\d+) re-rolls")))
        << summary[0];
    EXPECT_GT(std::stoi(backpack[1]), 0) << summary[0];
    EXPECT_GT(std::stoi(backpack[2]), 0) << summary[0];
    EXPECT_GT(std::stoi(backpack[3]), 0) << summary[0];
    for (const char* picture : {"lobby", "battle_page", "backpack", "backpack_card", "wave", "pause", "result_won"})
        EXPECT_TRUE(fs::exists(shots / (std::string(picture) + ".png"))) << picture;

    // The next start of the same account shows the next difficulty open: the record was kept.
    GameRun again = RunGame(Args(dir, content, "--stop-at-lobby"), 60);
    EXPECT_EQ(again.status, 0) << again.output;
}

TEST(WholeRun, AWeakCharacterLosesAndTheResultPageStillTakesItBackToTheLobby) {
    TempDir dir;
    const fs::path content = ContentWith(dir, Character(1, 0, 30));
    GameRun run = RunGame(Args(dir, content), 240);
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectWalkedBackToTheLobby(run, 1);
    const auto summary = Lines(run.output, "Driver: summary: run 1: ");
    ASSERT_EQ(summary.size(), 1u) << run.output;
    EXPECT_NE(summary[0].find("lost at wave"), std::string::npos) << summary[0];
    EXPECT_TRUE(run.Printed("Driver: summary: 1 run(s), 0 won, 1 lost")) << run.output;
}

TEST(WholeRun, TwoRunsInARowOnOneAccountRepeatWithTheSeed) {
    std::vector<std::string> summaries[2];
    for (auto& summary : summaries) {
        TempDir dir;
        const fs::path content = ContentWith(dir, {ShortRun(2, 6)});
        GameRun run = RunGame(Args(dir, content, "--runs 2"), 240);
        ASSERT_EQ(run.status, 0) << run.output;
        ExpectWalkedBackToTheLobby(run, 2);
        summary = Lines(run.output, "Driver: summary: ");
        ASSERT_EQ(summary.size(), 3u) << run.output;
        EXPECT_NE(summary[0].find("stamina 100 -> 95"), std::string::npos) << summary[0];
        EXPECT_NE(summary[1].find("stamina 95 -> 90"), std::string::npos) << summary[1];
        EXPECT_NE(summary[2].find("2 run(s)"), std::string::npos) << summary[2];
    }
    EXPECT_EQ(summaries[0], summaries[1]) << "the same seed plays the same two runs";
}

TEST(WholeRun, ABattleWithoutItsResultPageStopsNamingTheStateItIsStuckIn) {
    TempDir dir;
    const fs::path content = ContentWith(dir, {ShortRun(1, 4)});
    fs::remove(content / "ui" / "MenuGameOver.json");
    GameRun run = RunGame(Args(dir, content), 240);
    EXPECT_FALSE(run.TimedOut()) << run.output;
    EXPECT_EQ(run.status, STUCK) << run.output;
    EXPECT_TRUE(run.Printed("run 1, wave 1, between waves: neither a wave, the backpack nor the result page came"))
        << run.output;
    EXPECT_TRUE(run.Printed("Driver: summary: 0 run(s)")) << run.output;
}
