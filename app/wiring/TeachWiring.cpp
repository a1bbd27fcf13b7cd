/*
 * Lets start-up, the battle, the backpack and the content services ask about the tutorial without
 * knowing its classes. Install hands each of them small functions that query TeachManager at the
 * moment of the call, so the answers follow the scene that is loaded then. BuildScreens adds the
 * tutorial fight's part when a battle scene is built.
 */
#include "wiring/TeachWiring.h"

#include "data/content/ContentServices.h"
#include "director/battle/DirectorHooks.h"
#include "director/cutscene/CutsceneManager.h"
#include "director/cutscene/CutsceneScene.h"
#include "framework/app/AppFlow.h"
#include "framework/ui/UIManagers.h"
#include "platform/ui/RectTransform.h"
#include "screens/lobby/teach/TeachManager.h"
#include "screens/lobby/teach/TutorialFight.h"
#include "screens/lobby/teach/UITeach.h"
#include "screens/lobby/teach/UITeachItem.h"
#include "screens/run/backpack/BackpackBattleLink.h"

namespace bagfire {

void TeachWiring::Install() {
    // A first launch plays the cutscene, whose fight teaches and then leads to the lobby.
    AppFlow::SetSceneAfterStartUp([] {
        // Decided when start-up asks for the scene, not when Install runs.
        return CutsceneManager::IsFirstEnterGame() ? CutsceneScene::SCENE : AppFlow::MENU_SCENE;
    });

    DirectorHooks& director = DirectorHooks::Get();
    director.HasTeachManager = [] { return TeachManager::ins() != nullptr; };
    director.TeachWaitEvent = [](const std::string& event) { TeachManager::CheckOnWaitEvent(event); };

    BackpackBattleLink& backpack = BackpackBattleLink::Get();
    backpack.HasTeachManager = [] { return TeachManager::ins() != nullptr; };
    backpack.IsTeachRunning = [] { return TeachManager::IsTeachRunning(); };
    backpack.TeachEvent = [](int waitType, const std::string& name) {
        TeachManager::CheckGameTeachOver(nullptr, waitType, name);
    };
    // Walks from the menus to the tutorial overlay, its current page and that page's first finger.
    // Each link may be missing, and the result is then null, so callers must be ready for no
    // finger.
    backpack.TeachFinger = []() -> platform::ui::RectTransform* {
        UIManagers* menus = UIManagers::Instance();
        UITeach* overlay = menus ? menus->GetMenu<UITeach>(MenuType::MenuTeach) : nullptr;
        UITeachItem* page = overlay ? overlay->CurTeachItem() : nullptr;
        return page && !page->Fingers.empty() ? page->Fingers.front().get() : nullptr;
    };

    Services().IsTeachRunning = [] { return TeachManager::IsTeachRunning(); };
}

void TeachWiring::BuildScreens() { TutorialFight::AddToBattle(); }

} // namespace bagfire
