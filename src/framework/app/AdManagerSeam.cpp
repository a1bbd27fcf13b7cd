/*
 * Three static function slots let framework code call ad code built above it; a slot nobody has
 * filled is an empty std::function, so test it before calling.
 */
#include "framework/app/AdManagerSeam.h"

#include "platform/core/Reset.h"

namespace bagfire {

std::function<void(const std::string&)> AdManagerSeam::InitSDK;
std::function<void(bool)> AdManagerSeam::SetNoAD;
std::function<void(platform::Component&, std::function<void()>)> AdManagerSeam::PlayAD;

void AdManagerSeam::Reset() {
    InitSDK = nullptr;
    SetNoAD = nullptr;
    PlayAD = nullptr;
}

namespace {
const bool registered = [] {
    platform::RegisterReset("AdManagerSeam", [] { AdManagerSeam::Reset(); });
    return true;
}();
} // namespace

} // namespace bagfire
