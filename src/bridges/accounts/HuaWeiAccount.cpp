/*
 * Runs the Huawei silent sign-in and keeps the single live instance of each of the two components.
 * Login stores the callback and calls the Java bridge; the answer comes back as a named message,
 * which the handlers set up in Awake route to LoginSuccess or LoginFail. Those end the running
 * state and hand the result to the stored callback. The instance slots are filled in Awake,
 * emptied in OnDestroy and cleared by the global reset.
 */
#include "bridges/accounts/HuaWeiAccount.h"

#include "bridges/BridgeBuild.h"
#include "bridges/BridgeObjects.h"
#include "bridges/device/DeviceInfo.h"
#include "data/save/Prefs.h"
#include "framework/config/DevConfig.h"
#include "platform/core/Log.h"
#include "platform/core/Reset.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneManager.h"

namespace bagfire {

using platform::Log;

namespace {

constexpr int START_SCENE_INDEX = 1;

platform::Ref<HuaWeiAccount>& AccountSlot() {
    static platform::Ref<HuaWeiAccount> slot;
    // The comma expression registers the reset and yields true; being a static initialiser, it
    // runs once, on the first use of the slot.
    static const bool registered = (platform::RegisterReset("HuaWeiAccount", [] { AccountSlot().Reset(); }), true);
    (void)registered;
    return slot;
}

platform::Ref<HWNativeMgr>& NativeSlot() {
    static platform::Ref<HWNativeMgr> slot;
    static const bool registered = (platform::RegisterReset("HWNativeMgr", [] { NativeSlot().Reset(); }), true);
    (void)registered;
    return slot;
}

} // namespace

HuaWeiAccount* HuaWeiAccount::ins() { return AccountSlot().get(); }

void HuaWeiAccount::Awake() {
    // Another channel or a second instance ends here, before the slot, the message handlers or the
    // bridge are touched, so the first instance stays in charge.
    if (DevConfig::DownloadSources != SDKManager::CHANNEL_HUAWEI || (ins() && ins() != this)) {
        platform::Object::Destroy(gameObject());
        return;
    }
    AccountSlot() = this;
    KeepAcrossSceneLoads(this);
    debug = BridgeBuild::IsDebug();
    // The handlers hold a Ref and test it before each use, so a message does not reach a component
    // that is gone.
    platform::Ref<HuaWeiAccount> self(this);
    RegisterMessageHandler("LoginSuccess", [self](const std::string&) { if (self) self->LoginSuccess(); });
    RegisterMessageHandler("LoginFail", [self](const std::string& text) { if (self) self->LoginFail(text); });
    RegisterMessageHandler("PlayerIsNotAdult", [self](const std::string&) { if (self) self->PlayerIsNotAdult(); });
    RegisterMessageHandler("InitSuccess", [self](const std::string&) { if (self) self->InitSuccess(); });
    RegisterMessageHandler("DischargeRate", [self](const std::string&) { if (self) self->DischargeRate(); });
    try {
        // The activity itself is not used, but if fetching it throws, the bridge class is not
        // opened and m_bridge keeps its default value. Awake still completes.
        platform::AndroidJavaObject activity = DeviceInfo::CurrentActivity();
        (void)activity;
        m_bridge = platform::AndroidJavaClass(BRIDGE_CLASS);
        if (debug) m_bridge.CallStatic("enableDebug", debug, debug);
    } catch (const std::exception&) {
        // A bridge that cannot start shows itself when the sign-in is asked for.
    }
}

void HuaWeiAccount::OnDestroy() {
    // A duplicate destroyed from Awake also comes through here; the comparison keeps it from
    // emptying the slot of the instance in use.
    if (AccountSlot().get() == this) AccountSlot().Reset();
}

void HuaWeiAccount::Login(SDKManager::ResultCallback result) {
    // A call during a running sign-in is dropped together with its callback, which will not be
    // called.
    if (isLogining) return;
    isLogining = true;
    m_result = std::move(result);
    try {
        m_bridge.CallStatic("silentSignInByHwId");
    } catch (const std::exception& e) {
        // A bridge call that throws takes the same path as a refused sign-in: the running flag is
        // cleared and the callback hears Error with the exception's text.
        LoginFail(e.what());
    }
}

void HuaWeiAccount::AbandonLogin() {
    isLogining = false;
    m_result = {};
}

void HuaWeiAccount::LoginSuccess() {
    if (isLoginSuccess) return;
    isLoginSuccess = true;
    isLogining = false;
    Log::Message("HW LoginSuccess！！！");
    prefs::SetInt(SIGNED_IN_KEY, 1);
    // The sign-in was meant to run before start-up; once start-up runs, reloading it
    // would start everything twice.
    if (platform::SceneManager::GetActiveScene().buildIndex() < START_SCENE_INDEX)
        platform::SceneManager::LoadSceneAsync(START_SCENE_INDEX);
    // The callback is moved out and the member cleared before the call, with isLogining already
    // false. A callback that starts a new Login therefore does not get its freshly stored callback
    // wiped afterwards.
    if (auto result = std::move(m_result)) {
        m_result = {};
        result(SDKManager::LoginResult::OK, "");
    }
}

void HuaWeiAccount::LoginFail(const std::string& text) {
    Log::Message("HW LoginFail msg:" + text);
    isLogining = false;
    if (auto result = std::move(m_result)) {
        m_result = {};
        result(SDKManager::LoginResult::Error, text);
    }
}

void HuaWeiAccount::QuitGame() { platform::Application::Quit(); }

HWNativeMgr* HWNativeMgr::ins() { return NativeSlot().get(); }

void HWNativeMgr::Awake() {
    if (DevConfig::DownloadSources != SDKManager::CHANNEL_HUAWEI || (ins() && ins() != this)) {
        platform::Object::Destroy(gameObject());
        return;
    }
    NativeSlot() = this;
    KeepAcrossSceneLoads(this);
}

void HWNativeMgr::OnDestroy() {
    if (NativeSlot().get() == this) NativeSlot().Reset();
}

void HWNativeMgr::ShowNativeAd() {
    HWNativeMgr* mgr = ins();
    // Does nothing while there is no instance or no view has been assigned.
    if (mgr && mgr->nativeView) mgr->nativeView->SetActive(true);
}

} // namespace bagfire
