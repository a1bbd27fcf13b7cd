#include "bridges/accounts/HYKBChannel.h"

#include "bridges/accounts/StoreKits.h"
#include "framework/core/Singleton.h"
#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/serial/JsonNode.h"

namespace bagfire {

using platform::Log;

namespace {

constexpr int QUIT_CODE_A = 2003;
constexpr int QUIT_CODE_B = 2005;

/// Runs a library call; a failing bridge is logged and counts as nothing done.
template <class F>
bool Guarded(const char* what, F&& call) {
    try {
        call();
        return true;
    } catch (const std::exception& e) {
        Log::ErrorF("[HYKBChannel] {} failed: {}", what, e.what());
        return false;
    }
}

} // namespace

HYKBChannel& HYKBChannel::ins() { return Singleton<HYKBChannel>::Instance(); }

void HYKBChannel::InitSDK(const std::string& gameId, SDKManager::ResultCallback cb, const std::string& receiver) {
    callback = std::move(cb);
    if (gameId.empty()) Log::Warning("[HYKBChannel] the game id setting is empty");
    const bool started = Guarded("init", [&] { HykbKit::Init(gameId, HykbKit::PORTRAIT, receiver); });
    // A library that cannot start will never answer: that is a failed login now.
    if (!started && callback) callback(SDKManager::LoginResult::Error, "the 4399 library could not start");
}

void HYKBChannel::DoLogin(const std::string& receiver) { Guarded("login", [&] { HykbKit::Login(receiver); }); }

void HYKBChannel::DoSwitchAccount(const std::string& receiver) {
    Guarded("switchAccount", [&] { HykbKit::SwitchAccount(receiver); });
}

bool HYKBChannel::GetUser() {
    bool user = false;
    Guarded("getUser", [&] { user = HykbKit::GetUser(); });
    return user;
}

void HYKBChannel::Logout() { Guarded("logout", [] { HykbKit::Logout(); }); }

void HYKBChannel::OnLoginAnswer(const std::string& text) {
    int call = 0;
    KitReply reply;
    if (!KitReply::Parse(text, call, reply)) {
        Log::Warning("[HYKBChannel] unreadable answer of the anti-addiction library");
        return;
    }
    if (reply.ok) {
        // Success without a user is no sign-in yet; the manager's time-out covers a
        // library that stays silent after it.
        if (reply.hasUser && callback) callback(SDKManager::LoginResult::OK, "");
        return;
    }
    if (reply.code == QUIT_CODE_A || reply.code == QUIT_CODE_B) platform::Application::Quit();
    else Log::Message("hykb防成谜SDK登录失败：" + reply.message);
    if (callback) callback(SDKManager::LoginResult::Error, std::to_string(reply.code) + reply.message);
}

void HYKBChannel::OnUserAnswer(const std::string& text) {
    platform::JsonNode answer = platform::JsonNode::Parse(text);
    if (!answer.IsObject()) return;
    // Signing in and switching users change nothing here; only a failure is worth a line.
    if (answer["event"].AsString() == "loginFailed")
        Log::ErrorF("hykb登录失败:code:{} -message:{}", answer["code"].AsInt(), answer["message"].AsString());
}

void HYKBChannel::OnInitAnswer(const std::string& text) {
    int call = 0;
    KitReply reply;
    if (!KitReply::Parse(text, call, reply)) return;
    if (reply.ok) Log::Error("hykb登录SDK:初始化成功");
    else Log::Error("hykb登录SDK初始化失败" + reply.message);
}

} // namespace bagfire
