#pragma once
// The stores' client libraries as the game calls them: the TapTap bootstrap, account and
// anti-addiction kit, the 4399 game box's anti-addiction library and the Xiaomi game
// centre. Each is reached through the Java bridge by class and method name, and answers
// later with a message (method name, one JSON text) to the scene object whose name it was
// given; see KitCall for the answer text. On the desktop the kits are simulated
// (desktop/StoreKitSimulators). A failing bridge call throws
// platform::AndroidJavaException; callers catch it.

#include <string>

#include "platform/android/JavaValue.h"

namespace bagfire {

class TapTapKit {
public:
    static constexpr const char* CLASS = "bagfire.kits.TapTapKit";
    static constexpr const char* CURRENT_USER_ANSWER = "TapKit_CurrentUser";
    static constexpr const char* LOGIN_ANSWER = "TapKit_Login";
    /// {"code": int, "message": text}, sent whenever the kit reaches a verdict.
    static constexpr const char* ANTI_ADDICTION_ANSWER = "TapKit_AntiAddiction";
    /// The error code of a login the player cancelled.
    static constexpr int CANCEL_CODE = 80002;

    static void Init(const std::string& clientId, const std::string& clientToken, const std::string& serverUrl,
                     const std::string& region);
    /// Answers CURRENT_USER_ANSWER: ok with "user" true when someone is signed in.
    static void GetCurrentUser(const std::string& receiver, int callId);
    /// Shows the store's login; answers LOGIN_ANSWER: ok with the user, or a failure code.
    static void Login(const std::string& receiver, int callId);
    static void InitAntiAddiction(const std::string& gameId, bool showSwitchAccount, const std::string& receiver);
};

class HykbKit {
public:
    static constexpr const char* CLASS = "bagfire.kits.HykbKit";
    /// The anti-addiction listener: ok (with or without a user) or a failure code and message.
    static constexpr const char* LOGIN_ANSWER = "HykbKit_Login";
    /// The user listener: {"event": "loginFailed" | "loginSucceeded" | "userSwitched", "code", "message"}.
    static constexpr const char* USER_ANSWER = "HykbKit_User";
    /// The initialisation listener: ok, or a failure message.
    static constexpr const char* INIT_ANSWER = "HykbKit_SdkInit";
    static constexpr const char* PORTRAIT = "portrait";

    static void Init(const std::string& gameId, const std::string& orientation, const std::string& receiver);
    static bool GetUser();
    static void Login(const std::string& receiver);
    static void SwitchAccount(const std::string& receiver);
    static void Logout();
};

/// The Xiaomi game-centre library; one client per process (Singleton<MiGameCenterKit>).
class MiGameCenterKit {
public:
    static constexpr const char* CLASS = "bagfire.kits.MiGameCenterKit";
    /// {"call": id, "code": int}: 0 is a finished login, anything else its error code.
    static constexpr const char* LOGIN_ANSWER = "MiKit_Login";

    void Init(const platform::AndroidJavaObject& activity);
    void OnUserAgreed();
    /// The library's own exit (it ends the app); no listener.
    void AppExit();
    void Login(const std::string& receiver, int callId);
    bool Started() const { return m_started; }

private:
    bool m_started = false;
};

} // namespace bagfire
