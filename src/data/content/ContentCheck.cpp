#include "data/content/ContentCheck.h"

#include <cstdio>
#include <cstdlib>

#include "data/content/ContentDatabase.h"
#include "data/content/EffectFactory.h"
#include "platform/assets/Content.h"

namespace bagfire {

std::string FindContentDir(const std::string& explicitDir) {
    if (!explicitDir.empty()) return explicitDir;
    return platform::Content::Root().string();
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
