// The backpack's view and texts are written by scripts/gen_backpack_ui.py; the committed
// files must be exactly what the script writes.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "support/fs/TempDir.h"

namespace bagfire {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(GeneratedView, TheCommittedBackpackViewIsWhatItsScriptWrites) {
    if (std::system("python3 -c 'import json' > /dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not installed";
    const fs::path content = BAGFIRE_SOURCE_CONTENT_DIR;
    test::TempDir out;
    const std::string cmd = "cd '" + content.parent_path().string() + "' && python3 scripts/gen_backpack_ui.py '" +
                            out.Path().string() + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    for (const char* file : {"ui/UIBackPack.json", "i18n/screens_run.json"})
        EXPECT_EQ(ReadAll(out.Path() / file), ReadAll(content / file)) << file << " differs from the script's output";
}

} // namespace
} // namespace bagfire
