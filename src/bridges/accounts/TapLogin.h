#pragma once
// The TapTap account through the app's own Java bridge ("com.zdq.taptapaccount.TapAccount"):
// a bridge path beside the TapTap kit that nothing in the game starts. Its answers arrive
// as messages to the account manager's object, which forwards them here. The open id the
// bridge reports is an account identifier: it is kept, handed to the callback, never logged.

#include <string>

#include "bridges/accounts/SDKManager.h"
#include "platform/android/AndroidJavaClass.h"

namespace bagfire {

class TapLogin {
public:
    static constexpr const char* BRIDGE_CLASS = "com.zdq.taptapaccount.TapAccount";

    /// The one instance, made on first use.
    static TapLogin& ins();

    platform::AndroidJavaClass tap;
    /// The pending login result callback; kept until replaced, dropped after a cancel or an error.
    SDKManager::ResultCallback callback;
    std::string OpenId;

    /// Binds the bridge: "initSDK"(current activity, client id, scene object name).
    void InitSDK(const std::string& clientId, const std::string& objectName);
    /// Keeps the callback and asks the bridge for a login ("taptapLoginOnly").
    void LoginAccount(SDKManager::ResultCallback cb);

    void TapLoginSuccess(const std::string& text);
    void TapLoginCancle(const std::string& text);
    void TapLoginError(const std::string& text);
    /// The anti-addiction verdict as decimal text; other texts are ignored.
    void TapAntiAddiction_LoginResult(const std::string& text);
};

} // namespace bagfire
