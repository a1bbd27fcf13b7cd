/*
 * Checks two small components by stepping the engine: one keeps its object alive across scene
 * loads and removes later copies, the other shows a banner only while the network is unreachable.
 */
#include <gtest/gtest.h>

#include "framework/app/AppShell.h"
#include "framework/app/DontDestroy.h"
#include "framework/app/NetCheck.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"

using namespace bagfire;
using namespace bagfire::platform;

TEST(DontDestroy, FirstCarrierWinsAndCopiesDestroyThemselves) {
    SceneManager::RegisterScene("A", 0, [](Scene) {});
    SceneManager::RegisterScene("B", 1, [](Scene) {});
    SceneManager::LoadScene("A");
    auto* first = GameObject::Create("first");
    first->AddComponent<DontDestroy>();
    SceneManager::LoadScene("B");
    EXPECT_EQ(GameObject::Find("first"), first);
    // A Ref turns false when its object is destroyed, which lets the test ask about the copy
    // afterwards. The step gives that destruction time to happen.
    Ref<GameObject> copy = GameObject::Create("copy");
    copy->AddComponent<DontDestroy>();
    Engine::Step();
    EXPECT_FALSE(copy);
    EXPECT_EQ(DontDestroy::Instance()->gameObject(), first);
}

TEST(NetCheck, HidesItselfAndShowsOnlyWhileUnreachable) {
    // Captured by reference, so changing the variable later changes what the banner sees in its
    // next frame.
    bool reachable = true;
    AppShell::SetReachability([&] { return reachable; });
    auto* go = GameObject::Create("banner");
    auto* banner = go->AddComponent<NetCheck>();
    EXPECT_FALSE(go->activeSelf()) << "deactivates itself when created";

    // The test has to switch it on, since the banner has just deactivated its own object.
    go->SetActive(true);
    Engine::Step();
    EXPECT_FALSE(banner->m_Show);
    EXPECT_EQ(banner->m_Canvas.alpha, 0);

    reachable = false;
    Engine::Step();
    EXPECT_TRUE(banner->m_Show);
    EXPECT_EQ(banner->m_Canvas.alpha, 1);
    EXPECT_TRUE(banner->m_Canvas.blocksRaycasts);
    Engine::StepSeconds(0.1);
    EXPECT_LT(banner->m_BackAlpha, 1.0f) << "the background blinks";
    // About 1.1 seconds after the blink began, all four loops are over. An even number of
    // there-and-back loops ends on the starting value, here 1.
    Engine::StepSeconds(1.0);
    EXPECT_FLOAT_EQ(banner->m_BackAlpha, 1.0f) << "four yoyo loops end where they began";

    reachable = true;
    Engine::Step();
    EXPECT_EQ(banner->m_Canvas.alpha, 0);
    EXPECT_FALSE(banner->m_Canvas.blocksRaycasts);
}
