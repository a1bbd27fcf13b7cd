/*
 * Defines the shared build values and registers their reset during static initialization, so a
 * global reset restores the start values.
 */
#include "framework/config/DevConfig.h"

#include "platform/core/Reset.h"

namespace bagfire {

int DevConfig::DownloadSources = 4;
bool DevConfig::InitConfigOver = false;

void DevConfig::Reset() {
    DownloadSources = 4;
    InitConfigOver = false;
}

namespace {
const bool registered = [] {
    platform::RegisterReset("DevConfig", [] { DevConfig::Reset(); });
    return true;
}();
} // namespace

} // namespace bagfire
