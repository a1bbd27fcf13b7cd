#include "data/content/ContentCheck.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "data/content/ContentDatabase.h"
#include "data/content/EffectFactory.h"

namespace bagfire {

namespace fs = std::filesystem;

std::string FindContentDir(const std::string& explicitDir, const std::string& programPath) {
    if (!explicitDir.empty()) return explicitDir;
    if (const char* env = std::getenv("BAGFIRE_CONTENT_DIR"); env && *env) return env;
    std::error_code ec;
    fs::path dir = fs::absolute(fs::path(programPath), ec).parent_path();
    for (int up = 0; up < 4 && !dir.empty(); ++up) {
        if (fs::exists(dir / "content" / "Singletons", ec)) return (dir / "content").string();
        dir = dir.parent_path();
    }
    return "content";
}

int RunContentCheck(const std::string& contentDir) {
    std::printf("checking content in %s (%zu effect kinds known)\n", contentDir.c_str(), EffectFactory::Kinds().size());
    // The report lists every problem; the log would only repeat them.
    platform::Log::SetConsoleEnabled(false);
    ContentReport report = ContentDatabase::Check(contentDir);
    platform::Log::SetConsoleEnabled(true);
    std::fputs(report.ToText().c_str(), stdout);
    std::fflush(stdout);
    return report.Ok() ? EXIT_SUCCESS : EXIT_FAILURE;
}

} // namespace bagfire
