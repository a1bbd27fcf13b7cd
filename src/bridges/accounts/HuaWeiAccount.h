#pragma once
// The Huawei account (channel 5 only): a silent sign-in through the app's account bridge
// ("com.zdq.hwaccount.HWAccount"), answered by the bridge's "LoginSuccess" or "LoginFail"
// message to this object. On any other channel the component removes its object at once.

#include <memory>
#include <string>

#include "bridges/accounts/SDKManager.h"
#include "platform/android/AndroidJavaClass.h"
#include "platform/engine/Component.h"

namespace bagfire {

class HuaWeiAccount : public platform::Component {
public:
    static constexpr const char* BRIDGE_CLASS = "com.zdq.hwaccount.HWAccount";
    static constexpr const char* OBJECT_NAME = "HuaWeiAccount";
    static constexpr const char* SIGNED_IN_KEY = "OppoPrivary";

    bool debug = false;
    bool isLogining = false;
    bool isLoginSuccess = false;

    static HuaWeiAccount* ins();

    /// Asks the bridge for a silent sign-in; ignored while one is running. `result`
    /// hears the bridge's answer.
    void Login(SDKManager::ResultCallback result = {});
    /// Gives up the running sign-in (its answer is dropped), so that a new one can start.
    void AbandonLogin();
    /// The first success: marks it, stores "OppoPrivary" = 1 and, when the sign-in ran
    /// before start-up, goes on to the start-up scene.
    void LoginSuccess();
    void LoginFail(const std::string& text);
    void PlayerIsNotAdult() {}
    void InitSuccess() {}
    void DischargeRate() {}
    void QuitGame();

    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<HuaWeiAccount>(*this); }
    HuaWeiAccount() = default;
    HuaWeiAccount(const HuaWeiAccount& o) : platform::Component(o) {}

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    platform::AndroidJavaClass m_bridge;
    SDKManager::ResultCallback m_result;
};

/// Huawei's native ads (channel 5 only); nothing in the game shows them.
class HWNativeMgr : public platform::Component {
public:
    class LargeImageNative* native = nullptr;
    platform::GameObject* nativeView = nullptr;

    static HWNativeMgr* ins();
    static void ShowNativeAd();
    void LoadNativeAd(const std::string&) {}
    bool HasCache() const { return false; }

    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<HWNativeMgr>(*this); }
    HWNativeMgr() = default;
    HWNativeMgr(const HWNativeMgr& o) : platform::Component(o) {}

protected:
    void Awake() override;
    void OnDestroy() override;
};

/// The large-image native ad's view; it has no behaviour of its own.
class LargeImageNative : public platform::Component {
public:
    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<LargeImageNative>(*this); }
};

} // namespace bagfire
