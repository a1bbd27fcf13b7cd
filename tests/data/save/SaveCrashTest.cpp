// A child process saves the account in a loop and is killed at random moments; the
// account must always load whole, with the last committed values.
#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <signal.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "data/save/Prefs.h"
#include "data/save/SaveManager.h"
#include "platform/core/Log.h"
#include "platform/store/PlayerPrefs.h"

using namespace bagfire;
using platform::PlayerPrefs;
namespace fs = std::filesystem;

namespace {

/// Every save of the loop writes a state in which all these agree with GoldsNumber.
void WriteGeneration(PlayerSave& s, int generation) {
    s.GoldsNumber = generation;
    std::fill(s.FundState.begin(), s.FundState.end(), generation);
    s.EquipDatas.clear();
    for (int i = 0; i < generation % 7; ++i) {
        auto piece = std::make_shared<EquipData>();
        piece->Id = generation;
        piece->ExtraEffects = {{"stat_luck", generation}};
        s.EquipDatas.push_back(piece);
    }
}

bool Consistent(const PlayerSave& s) {
    const int g = s.GoldsNumber;
    if (s.FundState.size() != 900 || s.EquipDatas.size() != static_cast<std::size_t>(g % 7)) return false;
    for (int v : s.FundState)
        if (v != g) return false;
    for (const auto& piece : s.EquipDatas)
        if (!piece || piece->Id != g || piece->ExtraEffects.size() != 1 || piece->ExtraEffects[0].second != g)
            return false;
    return true;
}

/// Saves in a loop, writing one byte to `progressFd` after each save has returned.
[[noreturn]] void SaveForever(const std::string& dir, int progressFd) {
    platform::Log::SetConsoleEnabled(false);
    if (!PlayerPrefs::OpenDataDir(dir)) _exit(3);
    SaveManager sm;
    if (!sm.Awake()) _exit(4);
    int generation = sm.state.GoldsNumber;
    for (int i = 0; i < 1000000; ++i) {
        WriteGeneration(sm.state, ++generation);
        sm.Save();
        const char tick = 1;
        if (write(progressFd, &tick, 1) < 0) {
            // The parent reads only the first tick of a round; a full pipe must not stop the loop.
        }
    }
    _exit(0);
}

} // namespace

TEST(SaveCrashTest, AccountAlwaysLoadsWholeAfterSigkill) {
    std::random_device rd;
    const fs::path dir = fs::temp_directory_path() / ("bagfire-crash-" + std::to_string(rd()) + std::to_string(getpid()));
    fs::create_directories(dir);
    std::mt19937 rng(12345);
    std::uniform_int_distribution<int> delayMs(0, 25);

    // Start from a consistent account, so even a kill before the first save of the loop finds one.
    {
        ASSERT_TRUE(PlayerPrefs::OpenDataDir(dir.string()));
        SaveManager seed;
        ASSERT_TRUE(seed.Awake());
        WriteGeneration(seed.state, 1);
        ASSERT_TRUE(seed.Save());
        SaveManager::ResetStatics();
    }
    int lastGeneration = 1;
    int progressed = 0;
    constexpr int KILLS = 25;
    for (int round = 0; round < KILLS; ++round) {
        PlayerPrefs::Shutdown();
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            fcntl(fds[1], F_SETFL, O_NONBLOCK);
            SaveForever(dir.string(), fds[1]);
        }
        close(fds[1]);
        // Kill at a random moment after the child's first save of the round, so every
        // round also checks that a save that returned is never lost.
        char tick = 0;
        ASSERT_EQ(read(fds[0], &tick, 1), 1) << "the child never saved";
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(rng)));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended on its own with " << status;

        ASSERT_TRUE(PlayerPrefs::OpenDataDir(dir.string()));
        SaveManager::ResetStatics();
        platform::LogCapture log;
        SaveManager sm;
        ASSERT_TRUE(sm.Awake());
        EXPECT_EQ(log.Count(platform::LogLevel::Error), 0) << "round " << round;
        EXPECT_FALSE(prefs::HasKey("save.unreadable")) << "round " << round;
        EXPECT_TRUE(Consistent(sm.state)) << "round " << round << " gold " << sm.state.GoldsNumber;
        EXPECT_GT(sm.state.GoldsNumber, lastGeneration) << "a save that returned was lost in round " << round;
        if (sm.state.GoldsNumber > lastGeneration) ++progressed;
        lastGeneration = sm.state.GoldsNumber;
    }
    PlayerPrefs::Shutdown();
    EXPECT_EQ(progressed, KILLS);
    std::error_code ec;
    fs::remove_all(dir, ec);
}
