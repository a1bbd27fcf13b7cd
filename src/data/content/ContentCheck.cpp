/*
 * Picks the content folder and offers two checks of it. CheckStartContent() tests files first and
 * then loads the top-level assets through ContentDatabase, which leaves the database pointed at
 * that folder. RunContentCheck() instead has the database check the folder with a separate reader,
 * prints the report and turns the result into an exit code.
 */
#include "data/content/ContentCheck.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "data/content/ContentDatabase.h"
#include "data/content/GameData.h"
#include "data/content/ItemServiceContent.h"
#include "data/content/LobbyContent.h"
#include "data/content/MissionData_SO.h"
#include "data/content/RunContent.h"
#include "data/content/EffectFactory.h"
#include "platform/assets/Content.h"

namespace bagfire {

std::string FindContentDir(const std::string& explicitDir) {
    if (!explicitDir.empty()) return explicitDir;
    return platform::Content::Root().string();
}

namespace {

std::string Join(const std::vector<std::string>& parts) {
    std::string out;
    for (const std::string& p : parts) out += (out.empty() ? "" : ", ") + p;
    return out;
}

// Tests for the file before loading, so that an absent file and one that does not load are told
// apart in the message.
template <class T>
void RequireAsset(const std::filesystem::path& root, std::vector<std::string>& missing) {
    const std::string file = std::string("Singletons/") + T::TypeName + ".json";
    std::error_code ec;
    if (!std::filesystem::is_regular_file(root / file, ec)) missing.push_back(file);
    else if (!ContentDatabase::Get<T>()) missing.push_back(file + " (does not load)");  // the reader said why
}

// The comma fold runs the checks from left to right, so the message lists assets in the order of
// the template arguments.
template <class... T>
void RequireAssets(const std::filesystem::path& root, std::vector<std::string>& missing) {
    (RequireAsset<T>(root, missing), ...);
}

} // namespace

std::string CheckStartContent(const std::string& contentDir) {
    namespace fs = std::filesystem;
    // Passing an error code makes these file tests report failure through their result instead of
    // throwing.
    std::error_code ec;
    const fs::path root(contentDir);
    const std::string prefix = "The content folder " + contentDir;
    // These three cases return at once, because listing every single file of an absent or empty
    // folder would hide the real cause.
    if (!fs::exists(root, ec)) return prefix + " does not exist";
    if (!fs::is_directory(root, ec)) return prefix + " is not a folder";
    if (fs::is_empty(root, ec)) return prefix + " is empty";

    std::vector<std::string> missing;
    for (const char* file : {"config.json", "ui/PrivacyPage.json", "ui/MenuToast.json"})
        if (!fs::is_regular_file(root / file, ec)) missing.push_back(file);
    const fs::path i18n = root / "i18n";
    // The directory test comes first because is_empty() on a plain file would look at its size.
    if (!fs::is_directory(i18n, ec) || fs::is_empty(i18n, ec)) missing.push_back("i18n/ (the translations)");
    // Must come before RequireAssets(), since Get() reads from the database's current folder; it
    // also drops assets loaded from an earlier one.
    ContentDatabase::SetContentDir(contentDir);
    RequireAssets<GameData, ItemServiceContent, MissionData_SO, ProgressData, ActivityData, FundData, GiftPackData,
                  MonthlyCardData, PassLevelData, ShopData, SignData, GameStoreData>(root, missing);
    if (missing.empty()) return {};
    return prefix + " cannot be used; missing: " + Join(missing);
}

int RunContentCheck(const std::string& contentDir) {
    std::printf("checking content in %s (%zu effect kinds known)\n", contentDir.c_str(), EffectFactory::Kinds().size());
    // The report lists every problem; the log would only repeat them.
    platform::Log::SetConsoleEnabled(false);
    ContentReport report = ContentDatabase::Check(contentDir);
    platform::Log::SetConsoleEnabled(true);
    std::fputs(report.ToText().c_str(), stdout);
    std::fflush(stdout);
    // Only errors make the exit code a failure; warnings are printed but still count as success.
    return report.Ok() ? EXIT_SUCCESS : EXIT_FAILURE;
}

} // namespace bagfire
