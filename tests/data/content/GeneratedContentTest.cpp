// The wave lists, cards and the nickname table are written by scripts kept in
// the repository; the committed files must be exactly what the scripts write.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "ContentTestSupport.h"

namespace bagfire {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps line endings as they are, so the comparison is byte for byte. A file that
// cannot be opened reads as empty text, which is why the tests check the script's exit status
// before comparing.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

fs::path SourceRoot() { return fs::path(testing::ShippedContentDir()).parent_path(); }

// Importing json checks that the interpreter really runs, not merely that a command of that name
// exists.
bool HavePython() { return std::system("python3 -c 'import json' > /dev/null 2>&1") == 0; }

TEST(GeneratedContent, CommittedContentIsWhatTheGeneratorWrites) {
    ASSERT_TRUE(HavePython()) << "python3 is missing: scripts/bootstrap installs it (scripts/deps.txt)";
    testing::TempContentDir out;
    // The script path is relative, so the shell first changes to the source root. The quotes keep
    // paths with spaces in one piece.
    const std::string cmd = "cd '" + SourceRoot().string() + "' && python3 scripts/gen_content.py '" + out.Path() + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(out.Path())) {
        if (!entry.is_regular_file()) continue;
        const fs::path relative = fs::relative(entry.path(), out.Path());
        // The walk goes from generated files to committed ones, so additional files in the content
        // folder are not an error.
        const fs::path committed = fs::path(testing::ShippedContentDir()) / relative;
        ASSERT_TRUE(fs::exists(committed)) << relative << " is generated but not committed";
        EXPECT_EQ(ReadAll(entry.path()), ReadAll(committed)) << relative << " differs from the generator's output";
        ++files;
    }
    // Without this count, a script that succeeds but writes nothing would pass the loop.
    EXPECT_GT(files, 30);
}

TEST(GeneratedContent, CommittedNicknameTableIsWhatTheGeneratorWrites) {
    ASSERT_TRUE(HavePython()) << "python3 is missing: scripts/bootstrap installs it (scripts/deps.txt)";
    testing::TempContentDir out;
    const std::string target = out.Path() + "/names.cpp";
    const std::string cmd = "cd '" + SourceRoot().string() + "' && python3 scripts/gen_names.py '" + target + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    EXPECT_EQ(ReadAll(target), ReadAll(SourceRoot() / "src/data/content/RandomNames_Table.cpp"));
}

} // namespace
} // namespace bagfire
