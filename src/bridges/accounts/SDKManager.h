#pragma once
// The channel account manager: one build serves one store (DevConfig::DownloadSources),
// and this component starts that store's client library when it is made, signs the
// player in when it starts, applies the store's anti-addiction verdicts and ends the app
// the channel's way on the back key.
//
//   channel  store            made                        started
//   1        4399 game box    -                           login through the anti-addiction library
//   4        TapTap (shipped) TapTap bootstrap            current user, else login; then anti-addiction
//   5        Huawei           -                           silent sign-in through the account bridge
//   17       Xiaomi           game-centre library         user agreed, then login once start-up is done
//   other    -                -                           -
//
// A login never passes unanswered: every kit question has a time-out (the setting
// LoginTimeoutSeconds) and a silent kit counts as a failed login. A failed or cancelled
// login is shown to the player, who can try again or quit. Only one manager exists; a
// second one gives way at once and signs nobody in. The log names the channel and
// "signed in" at most, never the user, the client id or the token.

#include <functional>
#include <memory>
#include <string>

#include "bridges/accounts/KitCall.h"
#include "platform/engine/Component.h"
#include "platform/engine/Task.h"

namespace bagfire {

class SDKManager : public platform::Component {
public:
    enum class LoginResult { RealNameCancle = -3, Error = -2, Cancle = -1, OK = 0, RealNameOK = 1 };
    using ResultCallback = std::function<void(LoginResult result, const std::string& message)>;
    using FailureCallback = std::function<void(int code, const std::string& message)>;

    static constexpr const char* OBJECT_NAME = "SDKManager";
    // Names of the store logins' SDK keys in the settings file ("SdkKeys").
    static constexpr const char* TAPTAP_CLIENT_ID_KEY = "TaptapClientId";
    static constexpr const char* TAPTAP_CLIENT_TOKEN_KEY = "TaptapClientToken";
    static constexpr const char* TAPTAP_SERVER_KEY = "TapTapServerUrl";
    static constexpr const char* HYKB_GAME_ID_KEY = "HykbGameId";
    static constexpr int CHANNEL_HYKB = 1;
    static constexpr int CHANNEL_TAPTAP = 4;
    static constexpr int CHANNEL_HUAWEI = 5;
    static constexpr int CHANNEL_ANALYTICS_ONLY = 10;
    static constexpr int CHANNEL_XIAOMI = 17;

    /// Identifiers from the settings; never written to the log.
    std::string TaptapClientId;
    std::string YourClientToken;
    std::string HykbGameId;

    /// The manager; null before the first one is made or once it is gone.
    static SDKManager* ins();

    /// Starts the channel's login. `success` runs on a finished login; `failure` on a
    /// failed, cancelled or unanswered one, with the result code and the kit's message.
    /// True for channels 4, 5 and 17; false otherwise (channel 1 included).
    bool LoginAccount(std::function<void()> success, FailureCallback failure);
    /// The login step of the app's start (the manager's own start runs it).
    void OnUserAgreed();
    /// Ends the app the channel's way.
    void ExitGame();
    /// The TapTap path: the current user, else the store's login; then the anti-addiction kit.
    platform::Task TapTapLogin(ResultCallback result);
    /// Starts the TapTap anti-addiction kit; its verdicts 500, 1030, 1050 and 9002 end the app.
    void AntiAddiction();
    /// The Xiaomi path: waits for start-up to finish, then logs in when the configuration asks.
    platform::Task MiLogin(ResultCallback result);
    /// The store-review hook of the result page; there is no review in this build.
    void OpenReview() {}
    platform::Task Google_Review();

    // Messages of the TapTap account bridge (forwarded to TapLogin).
    void TapLoginSuccess(const std::string& text);
    void TapLoginCancle(const std::string& text);
    void TapLoginError(const std::string& text);
    void TapAntiAddiction_LoginResult(const std::string& text);

    /// A failed login waits for the player's answer (try again or quit).
    bool LoginFailurePending() const { return m_failurePending; }
    /// The player's answers to the failure notice.
    void RetryLogin();
    void QuitAfterFailure();

    /// Whether the back key (Escape on the desktop) may end the app now: only on the
    /// lobby's home pages (the battle page or the title page, with nothing laid over them
    /// but the page bar), so that Escape in a popup, a text field or the battle never quits.
    static bool BackKeyQuits();
    /// Replaces that rule (tests, or a lobby that knows better); null restores it.
    static void SetBackKeyGate(std::function<bool()> gate);
    /// A fresh press of the back key on a home page that was already the screen when the
    /// last frame ended (`homeLastFrame`): a press that another screen used this frame, say
    /// to close its popup, never also ends the app.
    static bool BackKeyQuitsNow(bool homeLastFrame);
    /// Clears the manager reference and the gate (part of the global reset).
    static void Reset();

    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<SDKManager>(*this); }
    SDKManager() = default;
    SDKManager(const SDKManager& o) : platform::Component(o) {}

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    struct Attempt;

    void RegisterMessages();
    /// Wraps the callbacks of one login attempt; answers after the attempt closed are dropped.
    ResultCallback MakeResultCallback(std::function<void()> success, FailureCallback failure);
    /// Fails the current attempt when nothing answered it in time.
    platform::Task WatchAttempt(std::shared_ptr<Attempt> attempt, std::function<void()> onTimeout);
    void OnLoginFailed(int code, const std::string& message);
    void ShowLoginFailure();
    void OnAntiAddictionVerdict(const std::string& text);
    double LoginTimeout() const;
    static const char* ChannelName(int channel);

    bool m_duplicate = false;
    bool m_started = false;
    bool m_failurePending = false;
    bool m_failureCancelled = false;
    double m_noticeShownAt = -1e9;
    bool m_homeLastFrame = false;
    std::shared_ptr<Attempt> m_attempt;
    std::function<void()> m_lastSuccess;
    FailureCallback m_lastFailure;
    KitCalls m_calls;
};

} // namespace bagfire
