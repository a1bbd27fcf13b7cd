// The run screens' views and texts are written by scripts (gen_backpack_ui.py for the
// backpack, gen_run_views.py for the others); the committed files must be exactly what the
// scripts write.
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "support/fs/TempDir.h"

namespace bagfire {
namespace {

namespace fs = std::filesystem;
using test::ReadText;

// The script writes into a temporary folder and its files are compared as text with the committed
// ones, so a hand edit the script does not reproduce fails here, as does a script change whose
// output was not committed.
TEST(GeneratedView, TheCommittedBackpackViewIsWhatItsScriptWrites) {
    // Importing json shows that python3 starts and finds its standard library; any non-zero status
    // skips the test instead of failing it.
    if (std::system("python3 -c 'import json' > /dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not installed";
    const fs::path content = BAGFIRE_SOURCE_CONTENT_DIR;
    test::TempDir out;
    // The command changes to the content folder's parent so that the relative scripts/ path
    // resolves. With &&, a failed cd also gives a non-zero status, which the assertion below
    // catches.
    const std::string cmd = "cd '" + content.parent_path().string() + "' && python3 scripts/gen_backpack_ui.py '" +
                            out.Path().string() + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    for (const char* file : {"ui/UIBackPack.json", "i18n/screens_run.json"})
        EXPECT_EQ(ReadText(out.Path() / file), ReadText(content / file)) << file << " differs from the script's output";
}

TEST(GeneratedView, TheCommittedViewsOfTheOtherRunScreensAreWhatTheirScriptWrites) {
    if (std::system("python3 -c 'import json' > /dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not installed";
    const fs::path content = BAGFIRE_SOURCE_CONTENT_DIR;
    test::TempDir out;
    const std::string cmd = "cd '" + content.parent_path().string() + "' && python3 scripts/gen_run_views.py '" +
                            out.Path().string() + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    // Only the files named here are compared, so a view newly added to the script stays unchecked
    // until it joins this list.
    for (const char* file : {"ui/MenuPause.json", "ui/MenuGameOver.json", "ui/UIWarehouse.json", "ui/UIGameReward.json",
                             "ui/UIGameFinish.json", "ui/UIMoveJoystick.json", "ui/FrameRate.json",
                             "i18n/screens_run_menus.json"})
        EXPECT_EQ(ReadText(out.Path() / file), ReadText(content / file)) << file << " differs from the script's output";
}

TEST(GeneratedView, TheCommittedViewsOfTheHeadUpDisplayAndThePickAreWhatTheirScriptWrites) {
    if (std::system("python3 -c 'import json' > /dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not installed";
    const fs::path content = BAGFIRE_SOURCE_CONTENT_DIR;
    test::TempDir out;
    const std::string cmd = "cd '" + content.parent_path().string() + "' && python3 scripts/gen_hud_views.py '" +
                            out.Path().string() + "'";
    // A failed script ends the test here, before the comparisons could report misleading
    // differences.
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    for (const char* file : {"ui/MenuGame.json", "ui/MenuSelectProp.json", "i18n/screens_run_hud.json"})
        EXPECT_EQ(ReadText(out.Path() / file), ReadText(content / file)) << file << " differs from the script's output";
}

} // namespace
} // namespace bagfire
