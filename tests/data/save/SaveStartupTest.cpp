/*
 * Checks start-up from the outside in: the built program run as a process, the clock's view of the
 * account, and the services living across scenes. The process test runs the binary twice on one
 * data directory, and the second run must find what the first one stored. The other two work
 * inside the test process, where SaveManager has to be awake before CurrentSettings or
 * ClockAccount is used.
 */
#include <array>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "data/save/CurrentSettings.h"
#include "data/save/Prefs.h"
#include "data/save/SaveManager.h"
#include "framework/clock/ClockAccount.h"

using namespace bagfire;
namespace fs = std::filesystem;

namespace {
// Errors are folded into standard output, so log lines are found whichever stream they went to. If
// the pipe cannot be opened the result is empty.
std::string RunCommand(const std::string& command) {
    std::string out;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return out;
    // fgets takes at most 511 characters at a time; longer lines arrive in pieces and are joined
    // again in the result.
    std::array<char, 512> buf{};
    while (fgets(buf.data(), buf.size(), pipe)) out += buf.data();
    pclose(pipe);
    return out;
}
} // namespace

TEST(SaveStartupTest, HeadlessStartCreatesTheAccountAndTheNextStartReloadsIt) {
    std::random_device rd;
    // A random name gives the first run a directory without a save and keeps parallel test runs
    // apart.
    const fs::path dir = fs::temp_directory_path() / ("bagfire-start-" + std::to_string(rd()) + std::to_string(rd()));
    const std::string cmd = std::string(BAGFIRE_BINARY) + " --headless --frames 1 --data-dir " + dir.string();

    const std::string first = RunCommand(cmd);
    EXPECT_NE(first.find("Creating new save file"), std::string::npos) << first;
    const std::string second = RunCommand(cmd);
    EXPECT_EQ(second.find("Creating new save file"), std::string::npos) << second;
    EXPECT_NE(second.find("Loaded save: level 1, 100 gold"), std::string::npos) << second;
    std::error_code ec;
    // The overload with an error code does not throw on a file system error, so a failed clean-up
    // cannot fail the test.
    fs::remove_all(dir, ec);
}

TEST(SaveStartupTest, TheClockSeesTheAccountThroughTheSaveManager) {
    SaveManager sm;
    ASSERT_TRUE(sm.Awake());
    CurrentSettings cs;
    ASSERT_TRUE(cs.Awake());
    ClockAccount& account = ClockAccount::Current();
    EXPECT_EQ(account.StrengthMax(), 30);
    account.SetStrengthMax(120);
    EXPECT_EQ(SaveManager::StrengthMax, 120);
    account.SetHasMonthlyCard2(true);
    EXPECT_TRUE(SaveManager::HasMonthlyCard2);

    sm.state.StrengthNumber = 100;
    // 100 + 30 would be 130; the maximum of 120 set above caps it.
    account.UpdateStrength(30, false);
    EXPECT_EQ(sm.state.StrengthNumber, 120);
    EXPECT_EQ(account.Strength(), 120);

    // 0 differs from both the absent-key default of 1 and the expected 4, so the result can only
    // come from the daily reset.
    prefs::SetInt("DayADSweepTimes", 0);
    account.ClockDailyReset();
    EXPECT_EQ(sm.DayADSweepTimes(), 4);
    account.SetFreeTime(1893456000);
    EXPECT_EQ(prefs::GetString("FreeTime"), "1893456000");
    EXPECT_EQ(account.FreeTime(), 1893456000);
}

#include "data/save/SaveServices.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"

TEST(SaveStartupTest, ServicesSurviveSceneLoadsAndASecondCopyRemovesItself) {
    using namespace bagfire::platform;
    Engine::Init();
    SceneManager::RegisterScene("Menu", 1, [](Scene) {
        // A scene entered again brings its own copy of the services' object.
        GameObject* copy = GameObject::Create("SaveManager");
        copy->AddComponent<SaveManagerComponent>();
    });
    SaveServices::Start();
    SaveManager* first = SaveManager::Instance();
    ASSERT_TRUE(first);
    ASSERT_TRUE(CurrentSettings::Instance());
    // Marks the first manager's account, so a copy that loaded its own would be noticed after the
    // scene change.
    first->state.GoldsNumber = 777;
    Engine::StepFrames(1);
    EXPECT_TRUE(first->state.LanguageCode.has_value());  // the first-frame language step ran

    SaveManager::Instance()->state.DiamondNumber = 5;
    SceneManager::LoadScene("Menu");
    // The scene's objects are built and the surplus copy removes itself while these frames run.
    Engine::StepFrames(2);
    EXPECT_EQ(SaveManager::Instance(), first);
    EXPECT_EQ(SaveManager::Instance()->state.GoldsNumber, 777);
    SaveServices::Start();  // a second start changes nothing
    EXPECT_EQ(SaveManager::Instance(), first);
}
