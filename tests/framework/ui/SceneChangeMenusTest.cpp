/*
 * Runs a real level change with a toast overlay and a stacked toast copy both open. The scene
 * switcher and loader live on an object that survives the change, and the test steps the engine
 * until the new scene's root exists. It then checks that the manager has dropped its menus, while
 * the copy runs out its time and calls its close callback once.
 */
#include <gtest/gtest.h>

#include "framework/app/Loading.h"
#include "framework/app/SceneMgr.h"
#include "framework/ui/UIManagers.h"
#include "framework/ui/UIMenuToast.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"

using namespace bagfire;
using namespace bagfire::platform;

TEST(SceneChangeMenus, MenusAreDestroyedButStackedToastsFinishAcrossTheChange) {
    SceneManager::RegisterScene("Menu", 0, [](Scene) {});
    SceneManager::RegisterScene("GameLevel", 1, [](Scene) { GameObject::Create("LevelRoot"); });
    SceneManager::LoadScene("Menu");
    auto* services = GameObject::Create("Services");
    // Without this the switcher would be destroyed along with the scene it is replacing.
    Object::DontDestroyOnLoad(services);
    auto* switcher = services->AddComponent<SceneMgr>();
    services->AddComponent<Loading>();
    auto* mgr = GameObject::Create("UIManagers")->AddComponent<UIManagers>();
    Engine::Step();

    int closes = 0;
    mgr->ShowToast(ToastType::Tips3, "stay?", -1);
    // The toast view loads over some frames; five is the limit, so a failed load ends in the
    // assertion below instead of an endless loop.
    for (int i = 0; i < 5 && !mgr->GetMenu<UIMenuToast>(MenuType::MenuToast); ++i) Engine::Step();
    ASSERT_TRUE(mgr->IsOverlayMenu(MenuType::MenuToast));
    mgr->CreateToast(ToastType::Tips4, "copy", 3, {}, {}, [&] { ++closes; });
    ASSERT_EQ(mgr->StackedToasts().size(), 1u);

    ASSERT_TRUE(switcher->LoadLevel("GameLevel"));
    Engine::StepSeconds(1.2);
    ASSERT_NE(GameObject::Find("LevelRoot"), nullptr);
    EXPECT_TRUE(mgr->menus.empty());
    EXPECT_TRUE(mgr->menuOverlays.empty());
    EXPECT_TRUE(mgr->AllMenu.empty());
    EXPECT_EQ(mgr->StackedToasts().size(), 1u) << "a stacked copy is not among the menus";
    // Together with the 1.2 seconds above this makes 4.2, past the copy's duration of 3, so it
    // must have closed by now.
    Engine::StepSeconds(3);
    EXPECT_TRUE(mgr->StackedToasts().empty());
    EXPECT_EQ(closes, 1);
}
