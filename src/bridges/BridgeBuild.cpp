/*
 * Answers from a process-wide override first and the compiler's setting second; SDK keys are
 * looked up in the current settings on every call, so nothing is cached here.
 */
#include "bridges/BridgeBuild.h"

#include <optional>

#include "framework/config/GameSettings.h"
#include "platform/core/Reset.h"

namespace bagfire {

namespace {

std::optional<bool>& DebugOverride() {
    static std::optional<bool> value;
    static const bool registered = [] {
        platform::RegisterReset("BridgeBuild", [] { BridgeBuild::Reset(); });
        return true;
    }();
    (void)registered;
    return value;
}

} // namespace

bool BridgeBuild::IsDebug() {
    // Tests whether an override exists, not its value: after SetDebug(false) a build without
    // NDEBUG still answers false.
    if (auto& value = DebugOverride()) return *value;
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
}

void BridgeBuild::SetDebug(bool debug) { DebugOverride() = debug; }

std::string BridgeBuild::Key(std::string_view name) { return GameSettings::Current().SdkKey(name); }

void BridgeBuild::Reset() { DebugOverride().reset(); }

} // namespace bagfire
