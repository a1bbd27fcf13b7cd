/*
 * Runs one store's sign-in from start-up to the player's answer. Awake claims the single instance,
 * hooks up the kit messages and boots the kit; Start then begins a login, whose results pass
 * through one guarded callback per attempt. That guard drops results once the attempt is closed,
 * and a watchdog closes attempts on channels whose kits are not asked through KitCalls. Failures
 * set a pending flag and show a notice, which Update keeps alive until the player retries or
 * quits. The instance and the back-key gate live in one process-wide state that the global reset
 * clears.
 */
#include "bridges/accounts/SDKManager.h"

#include "bridges/BridgeBuild.h"
#include "bridges/BridgeObjects.h"
#include "bridges/accounts/HYKBChannel.h"
#include "bridges/accounts/HuaWeiAccount.h"
#include "bridges/accounts/StoreKits.h"
#include "bridges/accounts/TapLogin.h"
#include "bridges/device/DeviceInfo.h"
#include "framework/app/AppFlow.h"
#include "framework/app/AppShell.h"
#include "framework/config/DevConfig.h"
#include "framework/config/GameSettings.h"
#include "framework/core/Singleton.h"
#include "framework/helpers/ExtensionsStatic.h"
#include "framework/ui/UIManagers.h"
#include "platform/core/Log.h"
#include "platform/core/Reset.h"
#include "platform/engine/Application.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/render/KeyInput.h"

namespace bagfire {

using platform::Log;

// Shared by the result callback, the watchdog task and the manager, so an old attempt stays
// readable after a retry has replaced it.
struct SDKManager::Attempt {
    /// Some result reached the attempt.
    bool answered = false;
    /// Later results are dropped: the attempt failed, timed out or was replaced.
    bool closed = false;
    // The watchdog calls this copy directly, because the result callback ignores everything once
    // closed is set.
    FailureCallback failure;
};

namespace {

constexpr double DEFAULT_LOGIN_TIMEOUT = 60;
/// Real seconds between two showings of the failure notice while it cannot be seen.
constexpr double NOTICE_RESHOW_SECONDS = 1;
constexpr const char* FAILED_TEXT = "Txt_Login_Failed";
constexpr const char* CANCELLED_TEXT = "Txt_Login_Cancelled";

struct State {
    platform::Ref<SDKManager> instance;
    std::function<bool()> gate;
};

// The reset hook is registered once, on the first use of the state; the comma expression only
// serves to give the static a value.
State& S() {
    static State state;
    static const bool registered = (platform::RegisterReset("SDKManager", [] { SDKManager::Reset(); }), true);
    (void)registered;
    return state;
}

// Default back-key rule. In the menu scene a missing UI manager or an empty menu stack still
// counts as home, while one overlay other than the page bar rules it out.
bool HomeScreenOnly() {
    if (platform::SceneManager::GetActiveScene().name() != AppFlow::MENU_SCENE) return false;
    UIManagers* ui = UIManagers::Instance();
    if (!ui) return true;
    for (const auto& overlay : ui->menuOverlays)
        if (overlay && overlay->MenuID != MenuType::MenuNavigation) return false;
    // The stack is read from its top, skipping empty entries, so the first live menu alone
    // decides.
    for (auto it = ui->menuStack.rbegin(); it != ui->menuStack.rend(); ++it) {
        if (!*it) continue;
        const MenuType top = (*it)->MenuID;
        return top == MenuType::MenuChoicePage || top == MenuType::MenuUI;
    }
    return true;
}

} // namespace

SDKManager* SDKManager::ins() { return S().instance.get(); }

void SDKManager::Reset() {
    S().instance.Reset();
    S().gate = {};
}

// An empty gate means the default rule, which is why passing null to SetBackKeyGate restores it.
bool SDKManager::BackKeyQuits() {
    const auto& gate = S().gate;
    return gate ? gate() : HomeScreenOnly();
}

void SDKManager::SetBackKeyGate(std::function<bool()> gate) { S().gate = std::move(gate); }

// Home must hold both at the end of the last frame and now, so a popup opened earlier in this
// frame blocks the quit as well.
bool SDKManager::BackKeyQuitsNow(bool homeLastFrame) {
    return homeLastFrame && platform::KeyInput::GetKeyDown(platform::KeyCode::Escape) && BackKeyQuits();
}

const char* SDKManager::ChannelName(int channel) {
    switch (channel) {
    case CHANNEL_HYKB: return "4399";
    case CHANNEL_TAPTAP: return "TapTap";
    case CHANNEL_HUAWEI: return "Huawei";
    case CHANNEL_XIAOMI: return "Xiaomi";
    default: return "no store";
    }
}

// KitCalls::Begin takes 0 as "never times out", so a zero or negative setting must not get
// through: 0 becomes 60, while 15 stays 15.
double SDKManager::LoginTimeout() const {
    const double seconds = GameSettings::Current().LoginTimeoutSeconds;
    // A login that may wait for ever would leave the player without an answer.
    return seconds > 0 ? seconds : DEFAULT_LOGIN_TIMEOUT;
}

void SDKManager::Awake() {
    if (SDKManager* first = ins(); first && first != this) {
        // The flag keeps Start, Update and LateUpdate idle if they still run on the refused
        // component.
        m_duplicate = true;
        Log::Warning("SDKManager: a second account manager was refused");
        platform::Object::Destroy(gameObject());
        return;
    }
    S().instance = this;
    KeepAcrossSceneLoads(this);
    Log::Message("SDKManager Init............");
    // Values already set on the component win; the build keys only fill empty ones.
    if (TaptapClientId.empty()) TaptapClientId = BridgeBuild::Key(TAPTAP_CLIENT_ID_KEY);
    if (YourClientToken.empty()) YourClientToken = BridgeBuild::Key(TAPTAP_CLIENT_TOKEN_KEY);
    if (HykbGameId.empty()) HykbGameId = BridgeBuild::Key(HYKB_GAME_ID_KEY);
    // Handlers go in before the kit is started below, so a message sent during its start already
    // finds a receiver.
    RegisterMessages();
    switch (DevConfig::DownloadSources) {
    case CHANNEL_TAPTAP:
        if (TaptapClientId.empty() || YourClientToken.empty())
            Log::Message("SDKManager: the TapTap client id or token setting is empty (the desktop kit needs none)");
        // A failed kit start is logged and not passed on, so the component still reaches Start and
        // the login there reports the trouble to the player.
        try {
            TapTapKit::Init(TaptapClientId, YourClientToken, BridgeBuild::Key(TAPTAP_SERVER_KEY), "CN");
        } catch (const std::exception&) {
            // The kit's text may repeat what it was given; the failure shows at the login.
            Log::Error("SDKManager: the TapTap bootstrap failed");
        }
        break;
    case CHANNEL_XIAOMI:
        try {
            Singleton<MiGameCenterKit>::Instance().Init(DeviceInfo::CurrentActivity());
        } catch (const std::exception& e) {
            Log::ErrorF("SDKManager: the Xiaomi game centre failed to start: {}", e.what());
        }
        break;
    default: break;
    }
}

void SDKManager::Start() {
    // The second flag limits the automatic login to one, even if Start is run again; later
    // attempts come from LoginAccount or RetryLogin.
    if (m_duplicate || m_started) return;
    m_started = true;
    OnUserAgreed();
}

void SDKManager::Update() {
    if (m_duplicate) return;
    if (BackKeyQuitsNow(m_homeLastFrame)) ExitGame();
    if (!m_failurePending) return;
    // A scene change closes every menu, the notice with them: bring it back until answered.
    UIManagers* ui = UIManagers::Instance();
    // Nothing is shown without a UI manager, while a toast is already up, or while the creation
    // lock is set; otherwise notices would pile up.
    if (!ui || ui->IsOverlayMenu(MenuType::MenuToast) || ui->CreateToastLock) return;
    const double now = platform::Time::realtimeSinceStartupAsDouble();
    // A notice shown at 10.0 s is left alone at 10.6 s and may be shown again from 11.0 s, since
    // ShowLoginFailure stamps the time at each showing.
    if (now - m_noticeShownAt < NOTICE_RESHOW_SECONDS) return;
    ShowLoginFailure();
}

void SDKManager::LateUpdate() {
    // Sampled after the frame's updates for the next Update to read. It starts false, so a press
    // in the very first frame cannot quit.
    if (!m_duplicate) m_homeLastFrame = BackKeyQuits();
}

void SDKManager::OnDestroy() {
    // A refused duplicate is destroyed too, and must not clear the reference to the real manager.
    if (S().instance.get() == this) S().instance.Reset();
    // Open calls end unanswered and the attempt is closed, so a login task that still resumes has
    // its result dropped instead of reaching the callbacks.
    m_calls.CancelAll();
    if (m_attempt) m_attempt->closed = true;
}

void SDKManager::RegisterMessages() {
    // The handlers hold a checked reference, not a bare this, because a kit may answer after the
    // manager is gone.
    platform::Ref<SDKManager> self(this);
    // One handler serves three messages, because the call id inside the text picks the open call.
    // An answer that comes after its time-out names no open call and ends up in the log line.
    auto answer = [self](const std::string& text) {
        if (self && !self->m_calls.Answer(text)) Log::Message("SDKManager: a kit answer nobody waits for was dropped");
    };
    RegisterMessageHandler(TapTapKit::CURRENT_USER_ANSWER, answer);
    RegisterMessageHandler(TapTapKit::LOGIN_ANSWER, answer);
    RegisterMessageHandler(MiGameCenterKit::LOGIN_ANSWER, answer);
    // A verdict belongs to no KitCall, so it bypasses m_calls and is acted on whenever it arrives.
    RegisterMessageHandler(TapTapKit::ANTI_ADDICTION_ANSWER,
                           [self](const std::string& text) { if (self) self->OnAntiAddictionVerdict(text); });
    RegisterMessageHandler(HykbKit::LOGIN_ANSWER, [](const std::string& text) { HYKBChannel::ins().OnLoginAnswer(text); });
    RegisterMessageHandler(HykbKit::USER_ANSWER, [](const std::string& text) { HYKBChannel::ins().OnUserAnswer(text); });
    RegisterMessageHandler(HykbKit::INIT_ANSWER, [](const std::string& text) { HYKBChannel::ins().OnInitAnswer(text); });
    RegisterMessageHandler("TapLoginSuccess", [self](const std::string& text) { if (self) self->TapLoginSuccess(text); });
    RegisterMessageHandler("TapLoginCancle", [self](const std::string& text) { if (self) self->TapLoginCancle(text); });
    RegisterMessageHandler("TapLoginError", [self](const std::string& text) { if (self) self->TapLoginError(text); });
    RegisterMessageHandler("TapAntiAddiction_LoginResult",
                           [self](const std::string& text) { if (self) self->TapAntiAddiction_LoginResult(text); });
}

void SDKManager::TapLoginSuccess(const std::string& text) { TapLogin::ins().TapLoginSuccess(text); }
void SDKManager::TapLoginCancle(const std::string& text) { TapLogin::ins().TapLoginCancle(text); }
void SDKManager::TapLoginError(const std::string& text) { TapLogin::ins().TapLoginError(text); }
void SDKManager::TapAntiAddiction_LoginResult(const std::string& text) {
    TapLogin::ins().TapAntiAddiction_LoginResult(text);
}

void SDKManager::OnUserAgreed() {
    platform::Ref<SDKManager> self(this);
    // This login passes no success callback; only a failure has a visible effect, through
    // OnLoginFailed.
    FailureCallback failed = [self](int code, const std::string& message) {
        if (self) self->OnLoginFailed(code, message);
    };
    switch (DevConfig::DownloadSources) {
    case CHANNEL_HYKB:
    case CHANNEL_TAPTAP:
    case CHANNEL_HUAWEI: LoginAccount({}, failed); break;
    case CHANNEL_XIAOMI:
        // The agreement is reported before the login is asked for. If that throws, the login is
        // still tried, and its own result decides what the player sees.
        try {
            Singleton<MiGameCenterKit>::Instance().OnUserAgreed();
        } catch (const std::exception& e) {
            Log::ErrorF("SDKManager: the Xiaomi game centre refused the agreement: {}", e.what());
        }
        LoginAccount({}, failed);
        break;
    default: break;
    }
}

SDKManager::ResultCallback SDKManager::MakeResultCallback(std::function<void()> success, FailureCallback failure) {
    // Only one attempt is live at a time: closing the previous one silences its late answers and
    // its watchdog.
    if (m_attempt) m_attempt->closed = true;
    auto attempt = std::make_shared<Attempt>();
    // Copied here because the lambda below moves the parameter away.
    attempt->failure = failure;
    m_attempt = attempt;
    const int channel = DevConfig::DownloadSources;
    return [attempt, success = std::move(success), failure = std::move(failure), channel](LoginResult result,
                                                                                        const std::string& message) {
        if (attempt->closed) return;
        // Set for each result, RealNameOK included, so the watchdog no longer counts the attempt
        // as silent.
        attempt->answered = true;
        switch (result) {
        // OK leaves the attempt open, so a later real-name refusal still counts: OK (0) runs
        // success, a following RealNameCancle (-3) runs failure with -3, and whatever comes after
        // that is dropped.
        case LoginResult::OK:
            Log::MessageF("SDKManager: {} signed in", ChannelName(channel));
            if (success) success();
            break;
        case LoginResult::Cancle:
        case LoginResult::Error:
        case LoginResult::RealNameCancle:
            // Closed before the callback runs, so a second error raised meanwhile cannot report
            // the failure twice.
            attempt->closed = true;
            if (failure) failure(static_cast<int>(result), message);
            break;
        default: break;  // RealNameOK: nothing to do
        }
    };
}

bool SDKManager::LoginAccount(std::function<void()> success, FailureCallback failure) {
    // Kept for RetryLogin, and copied before the moves below empty the parameters.
    m_lastSuccess = success;
    m_lastFailure = failure;
    ResultCallback result = MakeResultCallback(std::move(success), std::move(failure));
    switch (DevConfig::DownloadSources) {
    case CHANNEL_HYKB:
        HYKBChannel::ins().InitSDK(HykbGameId, result, gameObject()->name());
        // This channel's answers carry no KitCall time-out, so a watchdog covers the silence;
        // there is nothing to undo when it fires.
        StartTask(WatchAttempt(m_attempt, {}));
        return false;
    // No watchdog here or for Xiaomi: those tasks ask through KitCalls, which time each question
    // themselves.
    case CHANNEL_TAPTAP: StartTask(TapTapLogin(std::move(result))); return true;
    case CHANNEL_HUAWEI:
        if (HuaWeiAccount* account = HuaWeiAccount::ins()) {
            account->Login(result);
            // The account is looked up again when the time-out fires, as it may have gone during
            // the wait.
            StartTask(WatchAttempt(m_attempt, [] {
                if (HuaWeiAccount* hw = HuaWeiAccount::ins()) hw->AbandonLogin();
            }));
        } else {
            // Reported before LoginAccount returns, so callers must expect the failure callback to
            // run inside this call.
            result(LoginResult::Error, "the Huawei account is missing");
        }
        return true;
    case CHANNEL_XIAOMI: StartTask(MiLogin(std::move(result))); return true;
    // No kit will answer on this channel, so the attempt is closed and neither callback runs.
    default: m_attempt->closed = true; return false;
    }
}

// Always sleeps the full time-out, then checks. With 60 s, an answer at 12 s just makes it end
// quietly at 60 s. The attempt is held by value, so a retry started meanwhile is not mistaken for
// it.
platform::Task SDKManager::WatchAttempt(std::shared_ptr<Attempt> attempt, std::function<void()> onTimeout) {
    const float timeout = static_cast<float>(LoginTimeout());
    co_await platform::WaitForSecondsRealtime(timeout);
    if (attempt->answered || attempt->closed) co_return;
    // Closed before onTimeout, so a result that giving up may trigger is dropped and the failure
    // is reported once.
    attempt->closed = true;
    Log::WarningF("SDKManager: the {} sign-in got no answer in {} s", ChannelName(DevConfig::DownloadSources), timeout);
    if (onTimeout) onTimeout();
    if (attempt->failure) attempt->failure(static_cast<int>(LoginResult::Error), "no answer");
}

// Codes -1 and -3 count as cancelled, others such as -2 as failed. The kit's message is left out
// of the log.
void SDKManager::OnLoginFailed(int code, const std::string&) {
    m_failurePending = true;
    m_failureCancelled = code == static_cast<int>(LoginResult::Cancle) ||
                         code == static_cast<int>(LoginResult::RealNameCancle);
    Log::WarningF("SDKManager: the {} sign-in {} (result {})", ChannelName(DevConfig::DownloadSources),
                  m_failureCancelled ? "was cancelled" : "failed", code);
    ShowLoginFailure();
}

void SDKManager::ShowLoginFailure() {
    m_noticeShownAt = platform::Time::realtimeSinceStartupAsDouble();
    platform::Ref<SDKManager> self(this);
    const std::string text =
        ExtensionsStatic::GetTranslation(m_failureCancelled ? CANCELLED_TEXT : FAILED_TEXT, std::vector<std::string>{});
    AppShell::ShowQuitOnlyDialog(
        text, [self] { if (self) self->RetryLogin(); },
        [self] {
            // With the manager gone, the player's choice to quit must still end the app.
            if (self) self->QuitAfterFailure();
            else platform::Application::Quit();
        });
}

void SDKManager::RetryLogin() {
    // A notice can be shown more than once, so a second answer finds the flag cleared and starts
    // no extra login.
    if (!m_failurePending) return;
    // Cleared before the login, which may fail at once and set the flag again; clearing it
    // afterwards would lose that failure.
    m_failurePending = false;
    Log::MessageF("SDKManager: trying the {} sign-in again", ChannelName(DevConfig::DownloadSources));
    LoginAccount(m_lastSuccess, m_lastFailure);
}

void SDKManager::QuitAfterFailure() {
    // Stops Update from bringing the notice back while the app is ending.
    m_failurePending = false;
    ExitGame();
}

void SDKManager::ExitGame() {
    switch (DevConfig::DownloadSources) {
    case CHANNEL_XIAOMI:
        try {
            Singleton<MiGameCenterKit>::Instance().AppExit();
            // The kit ends the app itself; only if the call throws does control fall through to
            // the plain quit, as it does for Huawei when the account is missing.
            return;
        } catch (const std::exception& e) {
            Log::ErrorF("SDKManager: the Xiaomi exit failed: {}", e.what());
        }
        break;
    case CHANNEL_HUAWEI:
        if (HuaWeiAccount* account = HuaWeiAccount::ins()) {
            account->QuitGame();
            return;
        }
        break;
    default: break;
    }
    platform::Application::Quit();
}

// Waits one frame and ends, so callers can await it like a real review.
platform::Task SDKManager::Google_Review() { co_await platform::NextFrame(); }

} // namespace bagfire
