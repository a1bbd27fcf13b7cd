/*
 * Answers the mini-game calls with fixed results and passes the show notice to a single listener.
 * SetListener replaces that listener, OnShowOneParam turns the launch entries into one bool for
 * it, and Reset, registered when the program starts, drops it together with the path.
 */
#include "bridges/minigame/DYMgr.h"

#include "bridges/device/DeviceInfo.h"
#include "platform/core/Log.h"
#include "platform/core/Reset.h"

namespace bagfire {

namespace {
// The comma expression registers the reset while statics are initialized and then yields true for
// the constant.
const bool RESET_REGISTERED = (platform::RegisterReset("DYMgr", [] { DYMgr::Reset(); }), true);

bool EntryIs(const std::map<std::string, std::string>& param, const char* key, const char* value) {
    auto it = param.find(key);
    return it != param.end() && it->second == value;
}
} // namespace

std::string DYMgr::recordPath;
DYMgr::BoolCallback DYMgr::OnShowCallback;

void DYMgr::StartRecord() {
    (void)RESET_REGISTERED;
    if (DeviceInfo::OperatingSystem().find("iOS") != std::string::npos)
        platform::Log::Message("StartRecord  System is IOS..............");
}

void DYMgr::StarkShare(bool) {}

void DYMgr::CheckDYSceneCanUse(const BoolCallback& callback) {
    // The answer comes within the call, so the caller's callback runs before this returns.
    if (callback) callback(false);
}

void DYMgr::NavigateToScene(const BoolCallback&) {}

void DYMgr::SetListener(BoolCallback callback, bool) { OnShowCallback = std::move(callback); }

void DYMgr::OnShowOneParam(const std::map<std::string, std::string>& param) {
    if (!OnShowCallback) return;
    // Copied first: the listener may replace itself.
    BoolCallback listener = OnShowCallback;
    // Either entry is enough: "launchFrom" as "homepage" gives true whatever "location" holds.
    listener(EntryIs(param, "launchFrom", "homepage") || EntryIs(param, "location", "sidebar_card"));
}

void DYMgr::Reset() {
    OnShowCallback = {};
    recordPath.clear();
}

} // namespace bagfire
