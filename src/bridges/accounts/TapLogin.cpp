/*
 * Runs one account login through a Java bridge class and turns the bridge's text answers into
 * results for one stored callback. InitSDK binds the class and has to run before LoginAccount,
 * which stores the callback and then calls the bridge. A success answer only stores the open id;
 * the callback gets that id with a later anti-addiction verdict. A cancel or an error ends the
 * login at once: the callback is taken out and handed the answer's text.
 */
#include "bridges/accounts/TapLogin.h"

#include <charconv>

#include "bridges/device/DeviceInfo.h"
#include "framework/core/Singleton.h"
#include "platform/android/AndroidJavaException.h"
#include "platform/core/Log.h"

namespace bagfire {

using platform::Log;

TapLogin& TapLogin::ins() { return Singleton<TapLogin>::Instance(); }

void TapLogin::InitSDK(const std::string& clientId, const std::string& objectName) {
    try {
        platform::AndroidJavaObject activity = DeviceInfo::CurrentActivity();
        tap = platform::AndroidJavaClass(BRIDGE_CLASS);
        tap.CallStatic("initSDK", activity, clientId, objectName);
    } catch (const std::exception& e) {
        Log::ErrorF("TapLogin:{}", e.what());
    }
}

void TapLogin::LoginAccount(SDKManager::ResultCallback cb) {
    callback = std::move(cb);
    try {
        tap.CallStatic("taptapLoginOnly");
    } catch (const std::exception& e) {
        Log::ErrorF("TapLogin:{}", e.what());
    }
}

void TapLogin::TapLoginSuccess(const std::string& text) { OpenId = text; }

void TapLogin::TapLoginCancle(const std::string& text) {
    if (!callback) return;
    // Dropped before the call, so that a callback starting a new login keeps its own.
    auto cb = std::move(callback);
    callback = {};
    cb(SDKManager::LoginResult::Cancle, text);
}

void TapLogin::TapLoginError(const std::string& text) {
    if (!callback) return;
    auto cb = std::move(callback);
    callback = {};
    cb(SDKManager::LoginResult::Error, text);
}

void TapLogin::TapAntiAddiction_LoginResult(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text must be one decimal number: "-3" passes, while an empty text, "-3x" or "+3"
    // is ignored.
    if (ec != std::errc() || ptr != end || text.empty()) return;
    using R = SDKManager::LoginResult;
    struct Verdict {
        int value;
        const char* line;
        bool calls;
        R result;
    };
    static constexpr Verdict VERDICTS[] = {
        {0, "Tap防沉迷登陆成功", true, R::RealNameOK},
        {-1, "Tap防沉迷的登出", false, R::OK},
        {-2, "Tap防沉迷未成年允许游戏弹窗", true, R::RealNameOK},
        {-3, "Tap防沉迷未成年玩家无法进行游戏", true, R::RealNameCancle},
        {-4, "Tap防沉迷实名认证过程中点击了关闭实名窗", true, R::RealNameCancle},
        {-5, "Tap防沉迷实名认证过程中点击了切换账号按钮", false, R::OK},
    };
    // Value -3 reaches the callback as RealNameCancle with the stored OpenId, -1 and -5 are only
    // logged, and a value without a row does nothing.
    for (const Verdict& v : VERDICTS) {
        if (v.value != value) continue;
        Log::Message(v.line);
        // The callback stays: the kit may reach further verdicts for the same login.
        if (v.calls && callback) callback(v.result, OpenId);
        return;
    }
}

} // namespace bagfire
