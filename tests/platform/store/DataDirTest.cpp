/*
 * Runs the game binary for three headless frames with a data folder and checks that it exits with
 * status 0 and leaves a default.db there that PreferenceStore can open.
 */
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/store/PreferenceStore.h"

using namespace bagfire::platform;
namespace fs = std::filesystem;

TEST(DataDir, GameKeepsItsStoreInTheGivenFolder) {
    std::string pattern = (fs::temp_directory_path() / "bagfire-datadir-XXXXXX").string();
    const std::string dir = mkdtemp(pattern.data());
    // The space in the folder name needs the single quotes in the command.
    const std::string data = dir + "/profile data";
    std::string command = std::string("'") + BAGFIRE_BINARY + "' --headless --frames 3 --data-dir '" + data +
                          "' > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    ASSERT_TRUE(fs::exists(data + "/default.db"));
    EXPECT_TRUE(PreferenceStore::Open(data + "/default.db"));
    std::error_code ec;
    fs::remove_all(dir, ec);
}
