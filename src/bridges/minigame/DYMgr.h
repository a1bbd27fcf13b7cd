#pragma once
// The Douyin mini-game hooks (screen recording, sharing, the sidebar launch reward). This
// Android build has no Douyin platform, so the hooks are inert and answer fixed values;
// the battle page, the run start and finish and the result panel rely on exactly these.
// A build for that platform would supply the services behind the same calls.

#include <functional>
#include <map>
#include <string>

namespace bagfire {

class DYMgr {
public:
    using BoolCallback = std::function<void(bool)>;

    /// Where a recording would be kept; nothing reads it.
    static std::string recordPath;
    /// The listener of the platform's notice that the app came to the front.
    static BoolCallback OnShowCallback;

    /// Run start and restart: only a log line, and only on iOS.
    static void StartRecord();
    /// Run finish: nothing.
    static void StopRecord() {}
    /// The result panel's share button: nothing.
    static void StarkShare(bool isVideo);
    static void CreateShortcut() {}
    /// Answers false before it returns: the sidebar entry is never available here.
    static void CheckDYSceneCanUse(const BoolCallback& callback);
    /// Nothing; the callback is never called.
    static void NavigateToScene(const BoolCallback& callback);
    static bool CheckIsSibeBarInGame() { return false; }
    /// Sets OnShowCallback to `callback` (also an empty one); the flag is not used.
    static void SetListener(BoolCallback callback, bool isAdd);
    /// The platform's show notice: calls OnShowCallback with whether the app was opened
    /// from the home page ("launchFrom" is "homepage") or the sidebar card ("location" is
    /// "sidebar_card"); a missing entry matches nothing.
    static void OnShowOneParam(const std::map<std::string, std::string>& param);

    /// No listener, empty path (part of the global reset).
    static void Reset();
};

} // namespace bagfire
