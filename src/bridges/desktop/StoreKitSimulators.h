#pragma once
// Desktop stand-ins of the stores' client libraries and the app's account bridges, built on
// the Java-bridge simulator: each answers the way the real kit does (later, by a message to
// the named scene object) with an answer a test or the desktop game sets beforehand:
// success, failure, cancel or no answer at all. Every call is recorded on the simulator
// (AndroidBridge::FindClass(name)->Calls()).
//
//   StoreKitSimulators::Register();
//   StoreKitSimulators::Scripts().tapLogin = {KitAnswer::Cancel};

#include <string>
#include <utility>

namespace bagfire {

enum class KitAnswer { Success, Failure, Cancel, Never };

/// How one kit question is answered. A code of 0 stands for the kit's usual code of that
/// answer (the TapTap cancel is 80002, for example).
struct KitScript {
    KitScript(KitAnswer a = KitAnswer::Success, int c = 0, std::string m = {})
        : answer(a), code(c), message(std::move(m)) {}
    KitAnswer answer;
    int code;
    std::string message;
};

struct StoreKitScripts {
    // TapTap kit.
    /// Someone is signed in already, so the status read finds a user.
    bool tapSignedIn = false;
    KitScript tapCurrentUser;
    KitScript tapLogin;
    /// The anti-addiction verdict sent after its start; Never sends none.
    KitScript tapAntiAddiction{KitAnswer::Success, 0, "play allowed"};
    // 4399 game box anti-addiction library.
    KitScript hykbLogin;
    /// A success comes with a signed-in user.
    bool hykbUser = true;
    // Xiaomi game centre.
    KitScript miLogin;
    // The TapTap account bridge ("taptapLoginOnly").
    KitScript tapBridgeLogin;
    std::string tapOpenId = "desktop-open-id";
    /// The anti-addiction result it reports after a login (decimal text, as the bridge sends).
    std::string tapBridgeVerdict = "0";
    // The Huawei account bridge ("silentSignInByHwId").
    KitScript huaweiSignIn;
};

class StoreKitSimulators {
public:
    static constexpr int TAP_FAILURE_CODE = 80000;
    static constexpr int HYKB_FAILURE_CODE = 1001;
    static constexpr int HYKB_CANCEL_CODE = 1002;
    static constexpr int MI_FAILURE_CODE = -102;
    static constexpr int MI_CANCEL_CODE = -12;

    /// The answers the simulators give (read when a question arrives).
    static StoreKitScripts& Scripts();
    /// Registers every store kit and account bridge simulator whose class no one has
    /// registered yet (a test's own simulator, or a real bridge, stays).
    static void Register();
    /// Default answers (part of the global reset; the bridge forgets the classes itself).
    static void Reset();
};

} // namespace bagfire
