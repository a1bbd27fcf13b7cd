// The login paths that wait for a store kit: TapTap (with its anti-addiction kit) and Xiaomi.
#include <algorithm>
#include <array>

#include "bridges/accounts/SDKManager.h"
#include "bridges/accounts/StoreKits.h"
#include "framework/config/ClientStaticConfig.h"
#include "framework/config/DevConfig.h"
#include "framework/core/Singleton.h"
#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/serial/JsonNode.h"

namespace bagfire {

using platform::Log;

namespace {

/// The anti-addiction kit's verdicts that end the app.
constexpr std::array<int, 4> QUIT_VERDICTS = {500, 1030, 1050, 9002};

/// Puts a question to a kit; a failing bridge counts as no question asked.
template <class F>
bool Ask(const char* what, F&& call) {
    // True means only that the question was put; the answer comes later through the KitCall. False
    // lets the caller report a failure at once instead of waiting out the time-out.
    try {
        call();
        return true;
    } catch (const std::exception& e) {
        Log::ErrorF("SDKManager: the kit call {} failed: {}", what, e.what());
        return false;
    }
}

} // namespace

// Puts up to two questions in turn, each with its own time-out, so with 60 s a failure by silence
// can take about 120 s. Each path that ends the task reports exactly one result.
platform::Task SDKManager::TapTapLogin(ResultCallback result) {
    const std::string receiver = gameObject()->name();
    const double timeout = LoginTimeout();

    // The call is opened before the question is asked, because the kit needs its id to name the
    // answer.
    KitCall current = m_calls.Begin(timeout);
    if (!Ask("getCurrentUser", [&] { TapTapKit::GetCurrentUser(receiver, current.Id()); })) {
        result(LoginResult::Error, "the TapTap kit is unavailable");
        co_return;
    }
    co_await current;
    const KitReply status = current.Reply();
    bool signedIn = false;
    // Tested before the other fields, which mean nothing without an answer; a silent kit ends the
    // attempt without a login question.
    if (!status.answered) {
        Log::Warning("SDKManager: TapTap did not say whether anyone is signed in");
        result(LoginResult::Error, status.message);
        co_return;
    }
    if (status.ok && status.hasUser) {
        Log::Message("已登录");
        signedIn = true;
    } else if (status.ok) {
        Log::Message("当前未登录");
    } else {
        Log::Message("判断登陆状态失败： message:" + status.message);
        // Only a cancel ends the attempt here; other error codes fall through to the login
        // question with signedIn still false.
        if (status.code == TapTapKit::CANCEL_CODE) {
            Log::Message("登录取消");
            result(LoginResult::Cancle, status.message);
            co_return;
        }
        // Nobody knows whether a user is signed in: asking for a login settles it.
    }

    if (!signedIn) {
        KitCall login = m_calls.Begin(timeout);
        if (!Ask("login", [&] { TapTapKit::Login(receiver, login.Id()); })) {
            result(LoginResult::Error, "the TapTap kit is unavailable");
            co_return;
        }
        co_await login;
        const KitReply answer = login.Reply();
        if (!answer.answered) {
            Log::Warning("SDKManager: the TapTap login got no answer");
            result(LoginResult::Error, answer.message);
            co_return;
        }
        // An ok answer without a user is no login either; unless its code is the cancel code it is
        // reported as an Error.
        if (!answer.ok || !answer.hasUser) {
            Log::MessageF("encounter exception:{} message:{}", answer.code, answer.message);
            const bool cancelled = answer.code == TapTapKit::CANCEL_CODE;
            if (cancelled) Log::Message("登录取消");
            result(cancelled ? LoginResult::Cancle : LoginResult::Error, answer.message);
            co_return;
        }
        // The user object stays with the kit: the log names the store only.
        Log::Message("login sucess:TapTap signed in");
    }
    // The success callback runs inside this call, so the anti-addiction kit starts only after it
    // has returned.
    result(LoginResult::OK, "");
    AntiAddiction();
}

// A failed start is only logged and does not undo the login. Verdicts arrive later as messages
// handled by OnAntiAddictionVerdict.
void SDKManager::AntiAddiction() {
    const std::string receiver = gameObject()->name();
    Ask("initAntiAddiction", [&] { TapTapKit::InitAntiAddiction(YourClientToken, false, receiver); });
}

void SDKManager::OnAntiAddictionVerdict(const std::string& text) {
    platform::JsonNode verdict = platform::JsonNode::Parse(text);
    // Text that is not a JSON object is logged and ignored, so a garbled message cannot end the
    // app.
    if (!verdict.IsObject()) {
        Log::Warning("SDKManager: unreadable anti-addiction verdict");
        return;
    }
    const int code = verdict["code"].AsInt();
    Log::MessageF("code: {} error Message: {}", code, verdict["message"].AsString());
    // Code 1030 is in the list and quits; a code outside it, such as 0, has only been logged
    // above.
    if (std::find(QUIT_VERDICTS.begin(), QUIT_VERDICTS.end(), code) != QUIT_VERDICTS.end())
        platform::Application::Quit();
}

platform::Task SDKManager::MiLogin(ResultCallback result) {
    while (!DevConfig::InitConfigOver) co_await platform::NextFrame();
    // Read only after the wait above, once the configuration is in. When the switch is off the
    // task ends without a result, so neither callback runs.
    if (!ClientStaticConfig::Instance().OpenSDKLogin) co_return;
    // Opened after the start-up wait, so slow loading does not use up the time allowed for the
    // login.
    KitCall login = m_calls.Begin(LoginTimeout());
    const std::string receiver = gameObject()->name();
    if (!Ask("miLogin", [&] { Singleton<MiGameCenterKit>::Instance().Login(receiver, login.Id()); })) {
        result(LoginResult::Error, "the Xiaomi game centre is unavailable");
        co_return;
    }
    co_await login;
    const KitReply answer = login.Reply();
    // Must come before the code test: an unanswered reply keeps the default code 0, which would
    // otherwise pass as a success.
    if (!answer.answered) {
        Log::Warning("SDKManager: the Xiaomi login got no answer");
        result(LoginResult::Error, answer.message);
    } else if (answer.code == 0) {
        Log::Message("登录成功！！！");
        result(LoginResult::OK, "");
    } else {
        Log::Message("登录失败！！！  errorCode:" + std::to_string(answer.code));
        // Every non-zero code becomes Error, a cancel included; a code of 7 reaches the failure
        // callback as result -2 with the message "7".
        result(LoginResult::Error, std::to_string(answer.code));
    }
}

} // namespace bagfire
