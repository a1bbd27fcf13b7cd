/*
 * Registers the menu scene with its builder and installs the lobby's answer to a refused stamina
 * spend. The view names are registered both with the seams and in the builder, so either one works
 * without the other having run.
 */
#include "screens/lobby/LobbyScene.h"

#include "data/save/SaveHooks.h"
#include "framework/app/AppFlow.h"
#include "framework/helpers/ExtensionsStatic.h"
#include "framework/ui/UIManagers.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "screens/lobby/InitGame.h"
#include "screens/lobby/LobbyMenus.h"

namespace bagfire {

namespace {
constexpr int MENU_BUILD_INDEX = 2;

void BuildMenu(platform::Scene) {
    // The names come before the controller, so they are known by the time it opens a view.
    LobbyMenus::RegisterViewTypes();
    platform::GameObject::Create(LobbyScene::CONTROLLER_OBJECT)->AddComponent<InitGame>();
    platform::Log::Message("Lobby: the menu scene is up");
}
} // namespace

void LobbyScene::InstallSeams() {
    LobbyMenus::RegisterViewTypes();
    // The manager is looked up at each call, not captured, so the hook can be installed before one
    // exists.
    SaveHooks::Get().ShowStaminaRefused = [](const std::string& textKey) {
        UIManagers* mgr = UIManagers::Instance();
        if (!mgr) return;
        mgr->ShowToast(ToastType::Tips4, ExtensionsStatic::GetTranslation(textKey), 3.0f);
        LobbyMenus::OpenOverlay(MenuType::MenuBuyStrength);
    };
}

void LobbyScene::Register() {
    platform::SceneManager::RegisterScene(AppFlow::MENU_SCENE, MENU_BUILD_INDEX, BuildMenu);
    InstallSeams();
}

} // namespace bagfire
