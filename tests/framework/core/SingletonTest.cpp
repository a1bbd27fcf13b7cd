/*
 * Compares four ways of holding one shared object per type, which differ in who creates it and
 * when it goes. Two of them make it on first use, one as a plain object and one as a component on
 * a new game object; the other two return null until a component has been added by hand.
 * Object::Destroy takes effect during an engine step, so the tests step the engine before they
 * look at the result.
 */
#include <gtest/gtest.h>

#include "framework/core/Singleton.h"
#include "framework/core/SingletonBehavior.h"
#include "framework/core/SingletonComponent.h"
#include "framework/core/SingletonUI.h"
#include "platform/core/Reset.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"

using namespace bagfire;
using namespace bagfire::platform;

namespace {
struct Counter {
    int value = 0;
};
class AdAdapter : public SingletonBehavior<AdAdapter> {};
class AdRegistry : public SingletonComponent<AdRegistry> {};
class MenuHost : public SingletonUI<MenuHost> {};
} // namespace

TEST(Singleton, PlainObjectIsMadeOnceAndResetWithEverythingElse) {
    Singleton<Counter>::Instance().value = 5;
    EXPECT_EQ(Singleton<Counter>::Instance().value, 5);
    platform::ResetAll();
    EXPECT_FALSE(Singleton<Counter>::HasInstance());
    EXPECT_EQ(Singleton<Counter>::Instance().value, 0);
}

TEST(Singleton, BehaviorMakesAnObjectNamedAfterItsTypeThatSurvivesLoads) {
    SceneManager::RegisterScene("A", 0, [](Scene) {});
    SceneManager::RegisterScene("B", 1, [](Scene) {});
    SceneManager::LoadScene("A");
    AdAdapter* a = AdAdapter::Instance();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->gameObject()->name(), "AdAdapter");
    SceneManager::LoadScene("B");
    EXPECT_EQ(AdAdapter::Instance(), a);
    // A second copy destroys its own object at the end of the frame.
    Ref<GameObject> copy = GameObject::Create("copy");
    copy->AddComponent<AdAdapter>();
    Engine::Step();
    // A Ref turns false once its object is gone, which a raw pointer couldn't tell.
    EXPECT_FALSE(copy);
    EXPECT_EQ(AdAdapter::Instance(), a);
}

TEST(Singleton, SceneComponentKeepsTheFirstAndIsClearedWithIt) {
    EXPECT_EQ(AdRegistry::Instance(), nullptr);
    auto* first = GameObject::Create("first")->AddComponent<AdRegistry>();
    Ref<GameObject> second = GameObject::Create("second");
    // Unlike the behavior above, a duplicate is refused inside AddComponent, which returns null
    // and takes the whole game object with it, so callers must check the result.
    EXPECT_EQ(second->AddComponent<AdRegistry>(), nullptr) << "the copy is no component to use";
    EXPECT_FALSE(second) << "destroyed at once, not at the end of the frame";
    EXPECT_EQ(AdRegistry::Instance(), first);  // the copy's destroy step left it alone
    Engine::Step();
    EXPECT_EQ(AdRegistry::Instance(), first);
    Object::Destroy(first->gameObject());
    Engine::Step();
    EXPECT_EQ(AdRegistry::Instance(), nullptr);
}

TEST(Singleton, ScreenIsFoundByTypeAndLookedUpAgainOnceGone) {
    EXPECT_EQ(MenuHost::Instance(), nullptr);
    auto* host = GameObject::Create("host")->AddComponent<MenuHost>();
    EXPECT_EQ(MenuHost::Instance(), host);
    Object::Destroy(host->gameObject());
    Engine::Step();
    // The held pointer must not outlive the screen; the lookup finds nothing now and has to find
    // the new component below.
    EXPECT_EQ(MenuHost::Instance(), nullptr);
    auto* again = GameObject::Create("again")->AddComponent<MenuHost>();
    EXPECT_EQ(MenuHost::Instance(), again);
}
