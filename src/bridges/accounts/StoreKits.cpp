/*
 * Passes each kit request to a static method of that kit's Java class. Requests that take a
 * receiver return nothing here; their answers come back later as messages to the scene object of
 * that name. Nothing is caught, so a bridge exception reaches the caller, which has to handle it.
 */
#include "bridges/accounts/StoreKits.h"

#include "platform/android/AndroidJavaClass.h"

namespace bagfire {

using platform::AndroidJavaClass;

void TapTapKit::Init(const std::string& clientId, const std::string& clientToken, const std::string& serverUrl,
                     const std::string& region) {
    AndroidJavaClass(CLASS).CallStatic("init", clientId, clientToken, serverUrl, region);
}

// The call id travels with the question so that the answer can name the KitCall it completes.
void TapTapKit::GetCurrentUser(const std::string& receiver, int callId) {
    AndroidJavaClass(CLASS).CallStatic("getCurrentUser", receiver, callId);
}

void TapTapKit::Login(const std::string& receiver, int callId) {
    AndroidJavaClass(CLASS).CallStatic("login", receiver, callId);
}

void TapTapKit::InitAntiAddiction(const std::string& gameId, bool showSwitchAccount, const std::string& receiver) {
    AndroidJavaClass(CLASS).CallStatic("initAntiAddiction", gameId, showSwitchAccount, receiver);
}

void HykbKit::Init(const std::string& gameId, const std::string& orientation, const std::string& receiver) {
    AndroidJavaClass(CLASS).CallStatic("init", gameId, orientation, receiver);
}

// Unlike the other requests, this one hands its answer straight back as the return value.
bool HykbKit::GetUser() { return AndroidJavaClass(CLASS).CallStatic<bool>("getUser"); }

void HykbKit::Login(const std::string& receiver) { AndroidJavaClass(CLASS).CallStatic("login", receiver); }

void HykbKit::SwitchAccount(const std::string& receiver) {
    AndroidJavaClass(CLASS).CallStatic("switchAccount", receiver);
}

void HykbKit::Logout() { AndroidJavaClass(CLASS).CallStatic("logout"); }

void MiGameCenterKit::Init(const platform::AndroidJavaObject& activity) {
    AndroidJavaClass(CLASS).CallStatic("init", activity);
    // Reached only when the Java call did not throw, so a failed start leaves the flag as it was.
    m_started = true;
}

void MiGameCenterKit::OnUserAgreed() { AndroidJavaClass(CLASS).CallStatic("onUserAgreed"); }

void MiGameCenterKit::AppExit() { AndroidJavaClass(CLASS).CallStatic("appExit"); }

void MiGameCenterKit::Login(const std::string& receiver, int callId) {
    AndroidJavaClass(CLASS).CallStatic("miLogin", receiver, callId);
}

} // namespace bagfire
