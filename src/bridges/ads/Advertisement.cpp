#include "bridges/ads/Advertisement.h"

#include "platform/core/Reset.h"
#include "platform/engine/Time.h"
#include "platform/store/PlayerPrefs.h"

namespace bagfire {

bool Advertisement::NOAD = false;

namespace {
const bool registered = [] {
    platform::RegisterReset("Advertisement", [] { Advertisement::ResetStatics(); });
    return true;
}();
} // namespace

void Advertisement::ResetStatics() { NOAD = false; }

bool Advertisement::ForeverNOAD() { return platform::PlayerPrefs::GetInt(FOREVER_KEY, 0) == 1; }

platform::Task Advertisement::PlayAD(std::function<void()> callback) {
    if (NOAD || ForeverNOAD()) co_return;
    const int startFrame = platform::Time::frameCount();
    co_await platform::WaitForEndOfFrame();
    // Started from outside a frame, the first end of frame may still count as the start's.
    while (platform::Time::frameCount() == startFrame) co_await platform::WaitForEndOfFrame();
    if (callback) callback();
}

} // namespace bagfire
