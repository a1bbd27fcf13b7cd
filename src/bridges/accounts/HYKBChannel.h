#pragma once
// The 4399 game box channel: its anti-addiction library signs the player in. The
// library's listeners answer as messages to the account manager's object (HykbKit), which
// forwards them here. Codes 2003 and 2005 are the library's own verdicts that end the
// app; every failure also reaches the login's result callback.

#include <string>

#include "bridges/accounts/SDKManager.h"

namespace bagfire {

class HYKBChannel {
public:
    /// The one instance, made on first use.
    static HYKBChannel& ins();

    /// The pending login result callback, kept until replaced.
    SDKManager::ResultCallback callback;

    /// Keeps the callback and starts the library (game id, portrait, the listener on `receiver`).
    void InitSDK(const std::string& gameId, SDKManager::ResultCallback cb, const std::string& receiver);

    // Forwarded to the library; nothing in the game calls them.
    void DoLogin(const std::string& receiver);
    void DoSwitchAccount(const std::string& receiver);
    bool GetUser();
    void Logout();

    /// The anti-addiction listener's answer (HykbKit::LOGIN_ANSWER).
    void OnLoginAnswer(const std::string& text);
    /// The user listener's answer (HykbKit::USER_ANSWER).
    void OnUserAnswer(const std::string& text);
    /// The initialisation listener's answer (HykbKit::INIT_ANSWER).
    void OnInitAnswer(const std::string& text);
};

} // namespace bagfire
