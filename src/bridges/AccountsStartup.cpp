#include "bridges/AccountsStartup.h"

#include "bridges/accounts/HuaWeiAccount.h"
#include "bridges/accounts/SDKManager.h"
#include "bridges/accounts/XiaomiLogin.h"
#include "bridges/desktop/OaidBridgeSimulator.h"
#include "bridges/desktop/StoreKitSimulators.h"
#include "bridges/device/VorqAndroidTools.h"
#include "bridges/identity/RealName.h"
#include "bridges/identity/UIFeedBack.h"
#include "bridges/minigame/WXReport.h"
#include "bridges/minigame/WXShare.h"
#include "bridges/minigame/WeChatRank.h"
#include "framework/app/AppFlow.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TemplateFiles.h"
#include "platform/ui/ViewAssets.h"

namespace bagfire {

namespace {

/// Each component on its own object under the services: a store component that does not
/// belong to this build removes only its own object.
template <class T>
void AddService(const char* name) {
    // The lambda keeps the pointer and not a copy of the text, so a name passed here must outlive
    // the registration, as a string literal does.
    AppFlow::AddStartupService(name, [name](platform::GameObject& services) {
        auto* go = platform::GameObject::Create(name);
        // Parenting comes before AddComponent, so a component that calls KeepAcrossSceneLoads in
        // Awake finds a parent and leaves its survival to the services object.
        go->transform()->SetParent(services.transform(), false);
        go->AddComponent<T>();
    });
}

} // namespace

void AccountsStartup::RegisterViewTypes() {
    platform::ui::ViewAssets::RegisterComponentTypes();
    // "RealName" stands for the whole group below: once it is known, a repeated call registers
    // none of them again.
    if (platform::ComponentTypes::Has("RealName")) return;
    platform::ComponentTypes::Register<RealName>("RealName");
    platform::ComponentTypes::Register<UIFeedBack>("UIFeedBack");
    platform::ComponentTypes::Register<WeChatRank>("WeChatRank");
    platform::ComponentTypes::Register<WXReport>("WXReport");
    platform::ComponentTypes::Register<WXShare>("WXShare");
    platform::ComponentTypes::Register<WX_CODE::OpenData>("OpenData");
    platform::ComponentTypes::Register<VorqAndroidTools>("VorqAndroidTools");
}

void AccountsStartup::RegisterDesktopKits() {
    StoreKitSimulators::Register();
    OaidBridgeSimulator::Register();
}

void AccountsStartup::AddStartupServices() {
    AddService<SDKManager>(SDKManager::OBJECT_NAME);
    AddService<HuaWeiAccount>(HuaWeiAccount::OBJECT_NAME);
    AddService<HWNativeMgr>("HWNativeMgr");
    AddService<XiaomiLogin>(XiaomiLogin::OBJECT_NAME);
    AddService<FaceBookBridge>("FaceBookBridge");
    AddService<VorqAndroidTools>("VorqAndroidTools");
}

void AccountsStartup::Install() {
    RegisterViewTypes();
    RegisterDesktopKits();
    AddStartupServices();
}

} // namespace bagfire
