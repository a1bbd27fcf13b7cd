/*
 * Tests the preference store from single values up to the static PlayerPrefs front. Writes gather
 * in a pending batch that the same store already reads back; Save or closing the store puts the
 * batch on disk, and a process that ends without either loses it whole. One set of tests runs
 * against both a file and a memory store, while the file-only tests reopen, share, crash and
 * damage databases in a temporary folder. PlayerPrefs works on one current store, which is in
 * memory until a data folder is opened and again after Shutdown.
 */
#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/core/Log.h"
#include "platform/core/Reset.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/PreferenceStore.h"

using namespace bagfire::platform;
namespace fs = std::filesystem;

namespace {

// Owns a fresh folder for one test and removes it with its contents at the end. Declare it before
// any store that uses it: locals are destroyed in reverse order, so the store closes before its
// folder goes.
class TempDir {
public:
    TempDir() {
        // mkdtemp replaces the X characters in place, so it needs a writable buffer and not a
        // literal.
        std::string pattern = (fs::temp_directory_path() / "bagfire-store-XXXXXX").string();
        m_path = mkdtemp(pattern.data());
    }
    ~TempDir() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        fs::remove_all(m_path, ec);
    }
    std::string File(const std::string& name) const { return (fs::path(m_path) / name).string(); }
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

} // namespace

// Runs each test twice, with true for a store in a file and false for one in memory, so that both
// keep the same rules.
class StoreSemantics : public testing::TestWithParam<bool> {
protected:
    std::unique_ptr<PreferenceStore> Make() {
        return GetParam() ? PreferenceStore::Open(m_dir.File("p.db")) : PreferenceStore::OpenMemory();
    }
    // The stores are locals of the test bodies and the fixture outlives them, so the file is
    // closed before the folder is removed.
    TempDir m_dir;
};

TEST_P(StoreSemantics, ValuesKeepTheirKind) {
    auto store = Make();
    ASSERT_TRUE(store);
    store->SetInt("i", 42);
    store->SetFloat("f", 0.1f);
    store->SetString("s", "text 火");
    EXPECT_EQ(store->GetInt("i"), 42);
    EXPECT_EQ(store->GetFloat("f"), 0.1f);  // exactly the float that went in
    EXPECT_EQ(store->GetString("s"), "text 火");
    // The wrong kind reads the default, as a missing key does.
    EXPECT_EQ(store->GetInt("f", -1), -1);
    EXPECT_EQ(store->GetInt("s", -1), -1);
    EXPECT_EQ(store->GetFloat("i", -1.5f), -1.5f);
    EXPECT_EQ(store->GetFloat("s", -1.5f), -1.5f);
    EXPECT_EQ(store->GetString("i", "d"), "d");
    EXPECT_EQ(store->GetString("f", "d"), "d");
    EXPECT_EQ(store->GetInt("missing", 7), 7);
    EXPECT_EQ(store->GetString("missing"), "");
    // A later Set of another kind replaces the value and its kind.
    store->SetString("i", "now text");
    EXPECT_EQ(store->GetInt("i", -1), -1);
    EXPECT_EQ(store->GetString("i"), "now text");
}

TEST_P(StoreSemantics, EdgeValues) {
    auto store = Make();
    store->SetInt("min", INT_MIN);
    store->SetInt("max", INT_MAX);
    store->SetFloat("tiny", std::numeric_limits<float>::denorm_min());
    store->SetFloat("inf", std::numeric_limits<float>::infinity());
    store->SetString("", "empty key");
    store->SetString("empty", "");
    // The explicit length keeps the b after the NUL; from the bare literal the string would be
    // just "a".
    std::string withNul("a\0b", 3);
    store->SetString("nul", withNul);
    // Quotes and SQL in a key must be taken as plain key text. The later read of "max" shows that
    // the other entries are still there.
    store->SetString("key with 'quotes'; DROP TABLE prefs; --", "safe");
    EXPECT_EQ(store->GetInt("min"), INT_MIN);
    EXPECT_EQ(store->GetInt("max"), INT_MAX);
    EXPECT_EQ(store->GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
    EXPECT_TRUE(std::isinf(store->GetFloat("inf")));
    EXPECT_EQ(store->GetString(""), "empty key");
    // An empty value is still a value: the key exists, and reading it gives the empty text, not
    // the default "d".
    EXPECT_TRUE(store->HasKey("empty"));
    EXPECT_EQ(store->GetString("empty", "d"), "");
    EXPECT_EQ(store->GetString("nul"), withNul);
    EXPECT_EQ(store->GetString("key with 'quotes'; DROP TABLE prefs; --"), "safe");
    EXPECT_EQ(store->GetInt("max"), INT_MAX);
}

TEST_P(StoreSemantics, KeysAndDeletion) {
    auto store = Make();
    EXPECT_FALSE(store->HasKey("a"));
    store->SetInt("a", 1);
    store->SetInt("b", 2);
    EXPECT_TRUE(store->HasKey("a"));
    store->DeleteKey("a");
    // Deleting a key that does not exist must do nothing.
    store->DeleteKey("never there");
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_EQ(store->GetInt("a", 9), 9);
    EXPECT_TRUE(store->HasKey("b"));
    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_TRUE(store->Save());
    EXPECT_TRUE(store->Save());  // nothing pending is fine too
}

// DeleteAll here covers rows already saved, and the writes after it must survive it. Order
// decides: c is set and then deleted, so it is gone, while b is deleted with the rest and then set
// to 5, so it reads 5.
TEST_P(StoreSemantics, PendingDeletionsAndWritesReadBackBeforeAndAfterSave) {
    auto store = Make();
    store->SetInt("a", 1);
    store->SetInt("b", 2);
    store->Save();
    store->DeleteAll();
    store->SetInt("c", 3);
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_EQ(store->GetInt("c"), 3);
    store->DeleteKey("c");
    store->SetInt("b", 5);
    EXPECT_FALSE(store->HasKey("c"));
    // The first pass reads while the batch is pending and the second after it was saved; both must
    // give the same answers. The second Save has nothing to write and still succeeds.
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_FALSE(store->HasKey("a"));
        EXPECT_FALSE(store->HasKey("c"));
        EXPECT_EQ(store->GetInt("b"), 5);
        EXPECT_TRUE(store->Save());
        EXPECT_FALSE(store->HasUnsavedChanges());
    }
}

TEST_P(StoreSemantics, WritesAfterASaveTakeTheirOwnKeysAndValues) {
    // Saved entries are reused for later writes: a reused one must carry the new key and
    // value only, whatever kind and length the old ones had.
    auto store = Make();
    // The first batch has a long key and a long value, so a leftover from it would show in the
    // short entries written later.
    store->SetString("a-rather-long-key-that-does-not-fit-a-short-string", std::string(200, 'x'));
    store->SetInt("b", 2);
    store->SetFloat("c", 0.5f);
    ASSERT_TRUE(store->Save());
    for (int round = 0; round < 3; ++round) {
        store->SetInt("k" + std::to_string(round), round);
        store->SetString("t", "round " + std::to_string(round));
        // b is overwritten in each round and ends at 12, while k0, k1 and k2 are new keys that
        // must all remain.
        store->SetInt("b", 10 + round);
        EXPECT_TRUE(store->HasUnsavedChanges());
        ASSERT_TRUE(store->Save());
        EXPECT_FALSE(store->HasUnsavedChanges());
    }
    EXPECT_EQ(store->GetString("a-rather-long-key-that-does-not-fit-a-short-string"), std::string(200, 'x'));
    EXPECT_EQ(store->GetInt("b"), 12);
    EXPECT_EQ(store->GetFloat("c"), 0.5f);
    for (int round = 0; round < 3; ++round) EXPECT_EQ(store->GetInt("k" + std::to_string(round), -1), round);
    EXPECT_EQ(store->GetString("t"), "round 2");
    // No round wrote k3, so finding it would mean an entry took a wrong key.
    EXPECT_FALSE(store->HasKey("k3"));
}

INSTANTIATE_TEST_SUITE_P(FileAndMemory, StoreSemantics, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "File" : "Memory"; });

TEST(PreferenceStore, SavedValuesSurviveReopening) {
    TempDir dir;
    std::string path = dir.File("profile.db");
    {
        auto store = PreferenceStore::Open(path);
        store->SetInt("gold", 200);
        store->SetString("save", std::string(100000, 'x'));
        EXPECT_TRUE(store->HasUnsavedChanges());
        EXPECT_TRUE(store->Save());
        EXPECT_FALSE(store->HasUnsavedChanges());
        store->DeleteKey("gold");
        store->SetFloat("speed", 1.5f);
        // closing saves what is pending, as quitting does
    }
    auto store = PreferenceStore::Open(path);
    ASSERT_TRUE(store);
    EXPECT_FALSE(store->HasKey("gold"));
    EXPECT_EQ(store->GetFloat("speed"), 1.5f);
    EXPECT_EQ(store->GetString("save").size(), 100000u);
}

// The child saves a = 2, then sets a and b to 3 and ends without saving. The parent must find a =
// 2 and b = 1: the saved batch is whole, and nothing of the second one shows.
TEST(PreferenceStore, UnsavedWritesAreLostWholeOnACrash) {
    TempDir dir;
    std::string path = dir.File("crash.db");
    {
        auto store = PreferenceStore::Open(path);
        store->SetInt("a", 1);
        store->SetInt("b", 1);
        store->Save();
    }
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto store = PreferenceStore::Open(path);
        store->SetInt("a", 2);
        store->Save();
        store->SetInt("a", 3);
        store->SetInt("b", 3);
        // _exit runs no destructors, so the store is not closed and its pending writes are not
        // saved. It also keeps the child from going on to run the remaining tests.
        _exit(0);  // no Save, no close: the second batch never happened
    }
    int status = 0;
    // The child must have ended before the parent opens the file, or the result would depend on
    // timing.
    waitpid(child, &status, 0);
    auto store = PreferenceStore::Open(path);
    EXPECT_EQ(store->GetInt("a"), 2);
    EXPECT_EQ(store->GetInt("b"), 1);
}

TEST(PreferenceStore, TwoStoresShareOneFile) {
    TempDir dir;
    auto a = PreferenceStore::Open(dir.File("shared.db"));
    auto b = PreferenceStore::Open(dir.File("shared.db"));
    ASSERT_TRUE(a && b);
    a->SetInt("from_a", 1);
    b->SetInt("from_b", 2);  // a's unsaved batch does not lock b out
    // A pending batch is visible only to the store that holds it; b sees from_a once a has saved.
    EXPECT_FALSE(b->HasKey("from_a"));
    EXPECT_TRUE(a->Save());
    EXPECT_TRUE(b->Save());
    EXPECT_EQ(b->GetInt("from_a"), 1);
    EXPECT_EQ(a->GetInt("from_b"), 2);
}

TEST(PreferenceStore, UnreadableFileIsKeptAsideAndReplaced) {
    TempDir dir;
    std::string path = dir.File("broken.db");
    std::string garbage = "this is not a database, but it might be someone's only copy of something";
    {
        std::ofstream out(path, std::ios::binary);
        for (int i = 0; i < 200; ++i) out << garbage;
    }
    // The capture has to exist before Open, because that is where the message is logged.
    LogCapture log;
    auto store = PreferenceStore::Open(path);
    ASSERT_TRUE(store);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "kept aside"));
    EXPECT_FALSE(store->HasKey("anything"));
    store->SetInt("fresh", 1);
    EXPECT_TRUE(store->Save());
    int aside = 0;
    for (const auto& entry : fs::directory_iterator(dir.Path())) {
        // rfind with position 0 looks only at the start of the name, so this is a prefix test.
        if (entry.path().filename().string().rfind("broken.db.corrupt-", 0) == 0) {
            ++aside;
            // The size must match the 200 copies written, so the old file was kept whole and not
            // cut short.
            EXPECT_EQ(fs::file_size(entry.path()), garbage.size() * 200);
        }
    }
    EXPECT_EQ(aside, 1);
}

TEST(PreferenceStore, DamagedPagesAreDetected) {
    TempDir dir;
    std::string path = dir.File("damaged.db");
    {
        auto store = PreferenceStore::Open(path);
        // 200 values of 3000 characters make at least 600000 bytes, so the middle of the file lies
        // far from the header.
        for (int i = 0; i < 200; ++i) store->SetString("k" + std::to_string(i), std::string(3000, 'a' + i % 26));
        store->Save();
    }
    {
        // Scribble over the middle of the file, leaving the header intact.
        std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(static_cast<std::streamoff>(fs::file_size(path) / 2));
        std::string noise(8192, '\x5a');
        f.write(noise.data(), static_cast<std::streamsize>(noise.size()));
    }
    LogCapture log;
    auto store = PreferenceStore::Open(path);
    ASSERT_TRUE(store);
    // Whether the damage is found on opening or later, the store must end up usable and the log
    // must tell of the file kept aside.
    store->SetInt("after", 1);
    EXPECT_TRUE(store->Save());
    EXPECT_EQ(store->GetInt("after"), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "kept aside"));
}

// Opening a damaged store must carry over the rows that can still be read, in front of the damage
// and behind it, instead of starting empty.
TEST(PreferenceStore, RowsOnEitherSideOfADamagedPageAreCarriedIntoTheFreshStore) {
    TempDir dir;
    const std::string path = dir.File("account.db");
    constexpr int KEYS = 600;
    const std::string account = "<PlayerSave><GoldsNumber>1234</GoldsNumber></PlayerSave>";
    {
        auto store = PreferenceStore::Open(path);
        store->SetString("save", account);  // the first row: its page is not the damaged one
        store->SetInt("Privary", 1);
        store->SetFloat("AudioSound", 0.5f);
        for (int i = 0; i < KEYS; ++i) store->SetString("k" + std::to_string(i), std::string(200, 'a' + i % 26));
        ASSERT_TRUE(store->Save());
    }
    const auto size = fs::file_size(path);
    {
        // One page a third of the way in is overwritten: the table loses the rows on it.
        std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
        // Dividing and multiplying by 4096 rounds down to a multiple of it, so the noise covers
        // one block exactly. For a size of 163840 a third is 54613, which rounds down to 53248.
        f.seekp(static_cast<std::streamoff>((size / 3) / 4096 * 4096));
        std::string noise(4096, '\x5a');
        f.write(noise.data(), static_cast<std::streamsize>(noise.size()));
    }
    LogCapture log;
    auto store = PreferenceStore::Open(path);
    ASSERT_TRUE(store);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "kept aside"));
    EXPECT_EQ(store->GetString("save"), account) << "the account survives a page it does not live on";
    EXPECT_EQ(store->GetInt("Privary"), 1);
    EXPECT_FLOAT_EQ(store->GetFloat("AudioSound"), 0.5f);
    int kept = 0;
    for (int i = 0; i < KEYS; ++i) kept += store->HasKey("k" + std::to_string(i)) ? 1 : 0;
    EXPECT_TRUE(store->HasKey("k" + std::to_string(KEYS - 1))) << "rows past the damage are found too";
    // At 200 characters a value, a 4096-byte page holds about 20 rows, so a limit of 40 leaves
    // room. Together with the next check, kept must lie between 561 and 599.
    EXPECT_GT(kept, KEYS - 40) << "only the rows of the damaged page are lost";
    EXPECT_LT(kept, KEYS) << "the damage did hit the table (else this shows nothing)";
    EXPECT_FALSE(store->HasUnsavedChanges()) << "the salvage is on disk at once";

    // Closes the rebuilt store first, so that the second Open reads what is on disk. It must find
    // a healthy file and not set a second one aside, which the count below confirms.
    store.reset();
    auto reopened = PreferenceStore::Open(path);
    EXPECT_EQ(reopened->GetString("save"), account) << "a healthy file now";
    int aside = 0;
    // Names with -wal or -shm are side files of the database and are not counted, so one damaged
    // store counts as one.
    for (const auto& entry : fs::directory_iterator(dir.Path()))
        if (entry.path().filename().string().rfind("account.db.corrupt-", 0) == 0 &&
            entry.path().filename().string().find("-wal") == std::string::npos &&
            entry.path().filename().string().find("-shm") == std::string::npos)
            ++aside;
    EXPECT_EQ(aside, 1) << "the damaged file stays aside";
}

TEST(PreferenceStore, UnusablePathFailsCleanly) {
    TempDir dir;
    LogCapture log;
    // The parent folder does not exist: Open must return null and log the reason, not create the
    // folders.
    EXPECT_FALSE(PreferenceStore::Open(dir.File("no/such/folder/p.db")));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot"));
}

// The key is left set at the end, so running this test again in the same process fails at the
// first HasKey unless the store is reset in between.
TEST(PlayerPrefs, DefaultsToAFreshMemoryStorePerTest) {
    EXPECT_EQ(PlayerPrefs::Current().Path(), ":memory:");
    EXPECT_FALSE(PlayerPrefs::HasKey("leak"));
    PlayerPrefs::SetInt("leak", 1);
    PlayerPrefs::SetString("s", "v");
    PlayerPrefs::SetFloat("f", 2.5f);
    EXPECT_EQ(PlayerPrefs::GetInt("leak"), 1);
    EXPECT_EQ(PlayerPrefs::GetString("s"), "v");
    EXPECT_EQ(PlayerPrefs::GetFloat("f"), 2.5f);
    EXPECT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::DeleteKey("s");
    EXPECT_FALSE(PlayerPrefs::HasKey("s"));
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("f"));
    PlayerPrefs::SetInt("leak", 1);
}

TEST(PlayerPrefs, ResetDropsWhatTheLastTestWrote) {
    PlayerPrefs::SetInt("leak", 1);
    ResetAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("leak"));
}

TEST(PlayerPrefs, OpensOneFilePerProfile) {
    TempDir dir;
    // Neither folder exists yet, so OpenDataDir has to create both levels.
    std::string data = dir.File("data/nested");
    ASSERT_TRUE(PlayerPrefs::OpenDataDir(data));
    // With no profile named, the file is default.db.
    EXPECT_EQ(PlayerPrefs::Current().Path(), (fs::path(data) / "default.db").string());
    PlayerPrefs::SetInt("gold", 5);
    ASSERT_TRUE(PlayerPrefs::OpenDataDir(data, "second"));  // switching saves the first
    // The second profile has a file of its own, so gold is not there; going back to the first one
    // finds it again.
    EXPECT_FALSE(PlayerPrefs::HasKey("gold"));
    ASSERT_TRUE(PlayerPrefs::OpenDataDir(data));
    EXPECT_EQ(PlayerPrefs::GetInt("gold"), 5);
    PlayerPrefs::Shutdown();
    EXPECT_EQ(PlayerPrefs::Current().Path(), ":memory:");

    LogCapture log;
    // Refused profile names: ones with a slash, an empty one, one that starts with a dot and one
    // with a space. ProfilePath answers with an empty path and OpenDataDir with false, so a name
    // cannot lead out of the data folder.
    for (const char* bad : {"../escape", "a/b", "", ".hidden", "x y"}) {
        EXPECT_EQ(PlayerPrefs::ProfilePath(data, bad), "") << bad;
        EXPECT_FALSE(PlayerPrefs::OpenDataDir(data, bad)) << bad;
    }
    EXPECT_EQ(PlayerPrefs::Current().Path(), ":memory:");  // a refused open keeps the current store
}

TEST(PlayerPrefs, DefaultDataDirFollowsXdg) {
    // The values are copied into strings because setenv may invalidate the pointer that getenv
    // returned. An unset variable is kept as empty text.
    std::string savedXdg = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
    std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("XDG_DATA_HOME", "/xdg/data", 1);
    setenv("HOME", "/home/player", 1);
    EXPECT_EQ(PlayerPrefs::DefaultDataDir(), "/xdg/data/bagfire");
    // A relative XDG_DATA_HOME counts as not set, so the folder under HOME is used, just as when
    // the variable is missing.
    setenv("XDG_DATA_HOME", "relative/is/ignored", 1);
    EXPECT_EQ(PlayerPrefs::DefaultDataDir(), "/home/player/.local/share/bagfire");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(PlayerPrefs::DefaultDataDir(), "/home/player/.local/share/bagfire");
    // The environment belongs to the whole process, so it is put back for the tests that follow.
    // Empty text stands for a variable that was not set, which is why it is removed again.
    if (savedXdg.empty()) unsetenv("XDG_DATA_HOME");
    else setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    if (savedHome.empty()) unsetenv("HOME");
    else setenv("HOME", savedHome.c_str(), 1);
}
