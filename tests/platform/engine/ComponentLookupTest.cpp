// Lookups by type answer from what they remembered of earlier casts and from the count
// of live components by type. These pin that the remembered answers stay right: the
// pointer to an interface sitting at an offset inside its object, many types at once,
// and a search for a type whose last component went (or whose first one came).
#include <gtest/gtest.h>

#include <utility>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

using namespace bagfire::platform;

namespace {

struct IFirst {
    virtual ~IFirst() = default;
    int first = 1;
};
struct ISecond {
    virtual ~ISecond() = default;
    int second = 2;
};
struct Unrelated {
    virtual ~Unrelated() = default;
};

// The interfaces sit after the component's own fields, so their pointers differ from the object's.
class Both : public Component, public IFirst, public ISecond {};
class OnlySecond : public Component, public ISecond {
public:
    double padding[3] = {};
};
class Derived final : public OnlySecond {};

template <int N>
class Numbered : public Component, public IFirst {};

TEST(ComponentLookupTest, InterfacesAreFoundAtTheirPlaceInEveryObjectTheFirstTimeAndLater) {
    GameObject* go = GameObject::Create("go");
    auto* both = go->AddComponent<Both>();
    auto* second = go->AddComponent<OnlySecond>();
    auto* derived = go->AddComponent<Derived>();
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(go->GetComponent<IFirst>(), static_cast<IFirst*>(both));
        EXPECT_EQ(go->GetComponent<ISecond>(), static_cast<ISecond*>(both));
        EXPECT_EQ(go->GetComponent<OnlySecond>(), second);
        EXPECT_EQ(go->GetComponent<Derived>(), derived);
        EXPECT_EQ(go->GetComponent<Unrelated>(), nullptr);
        const auto seconds = go->GetComponents<ISecond>();
        ASSERT_EQ(seconds.size(), 3u);
        EXPECT_EQ(seconds[1], static_cast<ISecond*>(second));
        EXPECT_EQ(seconds[2], static_cast<ISecond*>(derived));
        EXPECT_EQ(seconds[2]->second, 2);
        const Component* asConst = derived;
        EXPECT_EQ(ComponentCast<const OnlySecond>(asConst), derived);
        EXPECT_EQ(ComponentCast<Both>(static_cast<Component*>(nullptr)), nullptr);
    }
}

// More types than the first table holds: each keeps its own answer as the table grows.
TEST(ComponentLookupTest, ManyTypesKeepTheirOwnAnswers) {
    GameObject* go = GameObject::Create("go");
    std::vector<Component*> made;
    [&]<int... I>(std::integer_sequence<int, I...>) {
        (made.push_back(go->AddComponent<Numbered<I>>()), ...);
    }(std::make_integer_sequence<int, 48>{});
    const auto firsts = go->GetComponents<IFirst>();
    ASSERT_EQ(firsts.size(), made.size());
    for (size_t i = 0; i < made.size(); ++i) {
        EXPECT_EQ(firsts[i], ComponentCast<IFirst>(made[i])) << i;
        EXPECT_EQ(ComponentCast<ISecond>(made[i]), nullptr) << i;
    }
    EXPECT_EQ(go->GetComponent<Numbered<47>>(), made[47]);
    EXPECT_EQ(go->GetComponent<Numbered<0>>(), made[0]);
}

struct FindCase {
    const char* what;
    bool destroyObject;  // else only the component goes
};

// A search that found nothing must find the type's next component, and one that found
// a component must not find it once it is gone.
TEST(ComponentLookupTest, SearchesFollowTheLastComponentOfATypeGoingAndTheNextComing) {
    const FindCase cases[] = {{"the object is destroyed", true}, {"only the component is destroyed", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Object::FindObjectOfType<Derived>(), nullptr);
        EXPECT_TRUE(Object::FindObjectsOfType<Derived>(true).empty());

        GameObject* go = GameObject::Create("holder");
        auto* d = go->AddComponent<Derived>();
        EXPECT_EQ(Object::FindObjectOfType<Derived>(), d);
        EXPECT_EQ(Object::FindObjectOfType<ISecond>(), static_cast<ISecond*>(d));
        go->SetActive(false);
        EXPECT_EQ(Object::FindObjectOfType<Derived>(), nullptr);
        EXPECT_EQ(Object::FindObjectOfType<Derived>(true), d);
        go->SetActive(true);

        if (c.destroyObject) Object::Destroy(go);
        else Object::Destroy(d);
        Engine::StepFrame(1.0 / 60);
        EXPECT_EQ(Object::FindObjectOfType<Derived>(true), nullptr);
        EXPECT_EQ(Object::FindObjectOfType<ISecond>(true), nullptr);

        // A component of another type behind the same interface is found through it.
        GameObject* other = GameObject::Create("other");
        auto* both = other->AddComponent<Both>();
        EXPECT_EQ(Object::FindObjectOfType<ISecond>(), static_cast<ISecond*>(both));
        EXPECT_EQ(Object::FindObjectOfType<Derived>(), nullptr);
        Object::DestroyImmediate(other);
        EXPECT_EQ(Object::FindObjectOfType<ISecond>(true), nullptr);
    }
}

} // namespace
