/*
 * Builds objects from registered builder functions, clones existing objects, recycles instances
 * through a pool and delivers text messages to components by object name. The fixture registers
 * one "Enemy" template and clears the shared journal before each of its tests, so lifecycle
 * entries can be compared exactly. Cloning takes two routes: template objects are rebuilt by their
 * builder, plain ones are copied component by component.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Messages.h"
#include "platform/engine/Templates.h"

using namespace bagfire::platform;
using namespace bagfire::platform::test;
using ::testing::ElementsAre;

namespace {

struct Health : Component {
    int hp = 10;
    bool sawSibling = false;
    // The builder adds Recorder after Health, so this is true only if Awake is held back until the
    // builder has finished.
    void Awake() override { sawSibling = GetComponent<Recorder>() != nullptr; }
    // The copy constructor carries over field values such as hp. Recorder cannot be cloned, which
    // the plain-object test relies on.
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Health>(*this); }
};

class TemplatesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Journal().clear();
        Templates::Register("Enemy", [](GameObject& go) {
            go.AddComponent<Health>();
            go.AddComponent<Recorder>("enemy");
            auto* gun = GameObject::Create("Gun", &go);
            gun->transform()->SetLocalPosition({1, 0, 0});
        });
    }
};

TEST_F(TemplatesTest, InstantiateBuildsTheWholeObjectBeforeAwake) {
    auto* parent = GameObject::Create("arena");
    parent->transform()->SetLocalPosition({10, 0, 0});
    // The position is in world space: under a parent at x = 10, the object still reads x = 3.
    GameObject* e = Object::Instantiate("Enemy", {3, 4, 0}, 90, parent->transform());
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->name(), "Enemy(Clone)");
    EXPECT_EQ(e->templateName(), "Enemy");
    EXPECT_TRUE(e->GetComponent<Health>()->sawSibling);
    EXPECT_EQ(e->transform()->parent(), parent->transform());
    EXPECT_FLOAT_EQ(e->transform()->position().x, 3);
    EXPECT_FLOAT_EQ(e->transform()->rotation(), 90);
    EXPECT_NE(e->transform()->Find("Gun"), nullptr);
    EXPECT_THAT(Journal(), ElementsAre("enemy.Awake", "enemy.OnEnable"));
}

TEST_F(TemplatesTest, UnknownTemplateIsLoggedAndGivesNull) {
    LogCapture log;
    EXPECT_EQ(Object::Instantiate("Nope"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Nope"));
}

TEST_F(TemplatesTest, CloningATemplateObjectRebuildsItWithItsPlacement) {
    GameObject* e = Templates::Instantiate("Enemy");
    e->transform()->SetLocalPosition({5, 6, 0});
    // Recorder is present on the copy although it cannot be cloned, because the builder runs
    // again. The source's local position is then carried over, and the name gains a second
    // "(Clone)".
    GameObject* copy = Object::Instantiate(e);
    EXPECT_EQ(copy->name(), "Enemy(Clone)(Clone)");
    EXPECT_FLOAT_EQ(copy->transform()->localPosition().y, 6);
    EXPECT_NE(copy->GetComponent<Recorder>(), nullptr);
}

TEST_F(TemplatesTest, CloningAPlainObjectCopiesCloneableComponents) {
    LogCapture log;
    auto* go = GameObject::Create("plain");
    go->AddComponent<Health>()->hp = 3;
    go->AddComponent<Recorder>();  // not cloneable
    GameObject::Create("kid", go);
    // Given a component, Instantiate copies its whole object, children included, and returns the
    // matching component on the copy.
    auto* h = Object::Instantiate(go->GetComponent<Health>());
    ASSERT_NE(h, nullptr);
    EXPECT_NE(h->gameObject(), go);
    EXPECT_EQ(h->hp, 3);
    EXPECT_EQ(h->gameObject()->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(h->transform()->childCount(), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "cannot be cloned"));
}

TEST_F(TemplatesTest, PoolReusesReleasedInstances) {
    GameObjectPool pool("Enemy");
    GameObject* a = pool.Get();
    GameObject* b = pool.Get();
    EXPECT_NE(a, b);
    pool.Release(a);
    // A second release must be ignored. Otherwise the same object would be stored twice and could
    // be handed to two users.
    pool.Release(a);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(pool.countInactive(), 1);
    EXPECT_EQ(pool.Get(), a);
    EXPECT_TRUE(a->activeSelf());
    pool.Release(b);
    // An instance destroyed while it lies in the pool must drop out of the count, and the next Get
    // has to supply a live object instead.
    Object::DestroyImmediate(b);
    EXPECT_EQ(pool.countInactive(), 0);
    GameObject* c = pool.Get();
    EXPECT_NE(c, nullptr);
    EXPECT_TRUE(c->activeInHierarchy());
}

TEST_F(TemplatesTest, PoolOfUnknownTemplateGivesNull) {
    LogCapture log;
    GameObjectPool pool("Missing");
    EXPECT_EQ(pool.Get(), nullptr);
}

struct Receiver : Component {
    std::vector<std::string> got;
    void Awake() override {
        RegisterMessageHandler("OnAdLoaded", [this](const std::string& text) { got.push_back(text); });
    }
};

TEST(MessagesTest, DeliveredByObjectNameAtTheNextFrame) {
    auto* r = GameObject::Create("AdBridge")->AddComponent<Receiver>();
    SendMessage("AdBridge", "OnAdLoaded", "banner");
    // Sending only queues the message, so the handler has not run until the engine steps.
    EXPECT_TRUE(r->got.empty());
    Engine::Step();
    EXPECT_EQ(r->got, (std::vector<std::string>{"banner"}));
}

TEST(MessagesTest, UnknownObjectOrMethodIsLogged) {
    GameObject::Create("AdBridge")->AddComponent<Receiver>();
    LogCapture log;
    SendMessage("Nobody", "OnAdLoaded", "x");
    SendMessage("AdBridge", "OnOther", "x");
    // Neither send is checked on its own; by the end of this step both the missing object and the
    // missing handler must have been reported by name.
    Engine::Step();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Nobody"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "OnOther"));
}

} // namespace
