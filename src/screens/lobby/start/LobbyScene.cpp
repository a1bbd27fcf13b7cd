/*
 * Wires the lobby's menu scene into the scene manager and reports the lobby's hooks. Register
 * hands BuildMenu over as a callback, so the controller object is created only when that callback
 * runs. ListSeams is separate from that path: it reads the LobbyHooks object and adds one entry
 * per listed hook to the caller's list.
 */
#include "screens/lobby/start/LobbyScene.h"

#include "framework/app/AppFlow.h"
#include "platform/core/Log.h"
#include "platform/core/SeamList.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "screens/lobby/start/InitGame.h"
#include "screens/lobby/start/LobbyBackKey.h"
#include "screens/lobby/LobbyHooks.h"
#include "screens/lobby/LobbyMenus.h"

namespace bagfire {

namespace {
constexpr int MENU_BUILD_INDEX = 2;

void BuildMenu(platform::Scene) {
    LobbyMenus::RegisterViewTypes();
    platform::GameObject* controller = platform::GameObject::Create(LobbyScene::CONTROLLER_OBJECT);
    // InitGame and the back key share one object, so deactivating or destroying it stops both.
    controller->AddComponent<InitGame>();
    controller->AddComponent<LobbyBackKey>();
    platform::Log::Message("Lobby: the menu scene is up");
}
} // namespace

void LobbyScene::Register() {
    LobbyMenus::RegisterViewTypes();
    platform::SceneManager::RegisterScene(AppFlow::MENU_SCENE, MENU_BUILD_INDEX, BuildMenu);
}

void LobbyScene::ListSeams(platform::SeamList& list) {
    // The names below are plain strings, so a hook renamed or added in LobbyHooks must be changed
    // here by hand.
    const LobbyHooks& hooks = LobbyHooks::Get();
    list.Hook("LobbyHooks::OpenFirstGiftIfDue", hooks.OpenFirstGiftIfDue);
    list.Hook("LobbyHooks::LevelUpActivityCanShowFirstPage", hooks.LevelUpActivityCanShowFirstPage);
    list.Hook("LobbyHooks::LevelUpActivityRunning", hooks.LevelUpActivityRunning);
    list.Hook("LobbyHooks::LevelUpActivityCanShowBuyDiamond", hooks.LevelUpActivityCanShowBuyDiamond);
    list.Hook("LobbyHooks::OpenLevelUpActivity", hooks.OpenLevelUpActivity);
    list.Hook("LobbyHooks::ShopSetContentPos", hooks.ShopSetContentPos);
    list.Hook("LobbyHooks::GiftStoreSetPage", hooks.GiftStoreSetPage);
    list.Hook("LobbyHooks::ActivitySetConfig", hooks.ActivitySetConfig);
    list.Hook("LobbyHooks::PlayUnlockAnimation", hooks.PlayUnlockAnimation);
    list.Hook("LobbyHooks::TalentCanLevelUp", hooks.TalentCanLevelUp);
}

} // namespace bagfire
