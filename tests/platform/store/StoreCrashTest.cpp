// Kills a process in the middle of writing the store, again and again, and checks
// that every value is either the one saved before or the one being saved, that
// values saved together match, and that nothing acknowledged as saved is lost.
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include "platform/core/Random.h"
#include "platform/store/PreferenceStore.h"

using namespace bagfire::platform;
namespace fs = std::filesystem;

namespace {

// A 100 kB text that names its round in every line, so a text mixed from two
// rounds shows.
std::string RoundText(int64_t round) {
    std::string line = "round " + std::to_string(round) + " of the crash test\n";
    std::string text;
    text.reserve(100 * 1024 + line.size());
    while (text.size() < 100 * 1024) text += line;
    return text;
}

[[noreturn]] void Writer(const std::string& path, int ackFd) {
    auto store = PreferenceStore::Open(path);
    if (!store) _exit(3);
    int64_t round = store->GetInt("round", 0);
    for (;;) {
        ++round;
        store->SetString("text", RoundText(round));
        store->SetInt("round", static_cast<int>(round));
        store->SetFloat("half", static_cast<float>(round) / 2.0f);
        store->SetString("tail", std::to_string(round));
        if (!store->Save()) _exit(4);
        if (write(ackFd, &round, sizeof round) != sizeof round) _exit(5);
    }
}

int64_t DrainAcks(int fd, int64_t last) {
    int64_t value = 0;
    while (read(fd, &value, sizeof value) == sizeof value) last = value;
    return last;
}

} // namespace

TEST(StoreCrash, SigkillNeverTearsOrLosesSavedValues) {
    std::string pattern = (fs::temp_directory_path() / "bagfire-crash-XXXXXX").string();
    const std::string dir = mkdtemp(pattern.data());
    const std::string path = dir + "/prefs.db";
    Random::InitState(2024);

    int64_t acknowledged = 0;
    int64_t previous = 0;
    int progressed = 0;
    int planned = 0;  // kills that waited for at least one saved round
    const int KILLS = 40;
    for (int kill = 0; kill < KILLS; ++kill) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        fcntl(fds[0], F_SETFL, O_NONBLOCK);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            Writer(path, fds[1]);
        }
        close(fds[1]);
        // Let the writer finish a random number of rounds (none, in a third of the
        // kills, which then land while the file is opened or the first round is
        // written), then strike at a random moment of the next one. Counting rounds
        // rather than time keeps the test meaningful on a loaded machine.
        int roundsFirst = Random::Range(0, 3);
        planned += roundsFirst > 0;
        for (int r = 0; r < roundsFirst; ++r) {
            pollfd wait{fds[0], POLLIN, 0};
            if (poll(&wait, 1, 5000) <= 0) break;
            int64_t value = 0;
            if (read(fds[0], &value, sizeof value) == sizeof value) acknowledged = value;
        }
        timespec pause{0, static_cast<long>(Random::Range(0.0f, 3.0f) * 1e6f)};
        nanosleep(&pause, nullptr);
        ::kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer stopped on its own with " << WEXITSTATUS(status);
        acknowledged = DrainAcks(fds[0], acknowledged);
        close(fds[0]);

        auto store = PreferenceStore::Open(path);
        ASSERT_TRUE(store) << "kill " << kill;
        int64_t round = store->GetInt("round", 0);
        // Durable once saved: an acknowledged round is there; the one in flight may be too.
        ASSERT_GE(round, acknowledged) << "kill " << kill;
        ASSERT_LE(round, acknowledged + 1) << "kill " << kill;
        ASSERT_GE(round, previous);
        if (round > 0) {
            ASSERT_EQ(store->GetString("text"), RoundText(round)) << "kill " << kill;
            ASSERT_EQ(store->GetFloat("half"), static_cast<float>(round) / 2.0f);
            ASSERT_EQ(store->GetString("tail"), std::to_string(round));
        } else {
            ASSERT_FALSE(store->HasKey("text"));
        }
        progressed += round > previous;
        previous = round;
        acknowledged = round;
    }
    EXPECT_GE(progressed, planned);  // the kills really did land while rounds were written
    EXPECT_GT(planned, KILLS / 3);
    for (const auto& entry : fs::directory_iterator(dir))  // never once found unreadable
        EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos) << entry.path();
    std::error_code ec;
    fs::remove_all(dir, ec);
}
