// Lookups by type answer from what they remembered of earlier casts and from the count
// of live components by type. These pin that the remembered answers stay right: the
// pointer to an interface sitting at an offset inside its object, many types at once,
// and a search for a type whose last component went (or whose first one came).
#include <gtest/gtest.h>

#include <random>
#include <utility>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"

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


// An object remembers its last answers by type: they must follow components coming
// and going, also for types that share a remembered slot (more types than slots).
TEST(ComponentLookupTest, RememberedAnswersFollowComponentsComingAndGoing) {
    GameObject* go = GameObject::Create("go");
    auto ask = [go] {
        return std::vector<const void*>{go->GetComponent<Numbered<0>>(), go->GetComponent<Numbered<1>>(),
                                        go->GetComponent<Numbered<2>>(), go->GetComponent<Numbered<3>>(),
                                        go->GetComponent<Numbered<4>>(), go->GetComponent<Numbered<5>>(),
                                        go->GetComponent<IFirst>(),      go->GetComponent<Both>()};
    };
    using Row = std::vector<const void*>;
    EXPECT_EQ(ask(), Row(8, nullptr));
    auto* n1 = go->AddComponent<Numbered<1>>();
    auto* n4 = go->AddComponent<Numbered<4>>();
    for (int round = 0; round < 2; ++round)
        EXPECT_EQ(ask(), (Row{nullptr, n1, nullptr, nullptr, n4, nullptr, static_cast<IFirst*>(n1), nullptr}));
    auto* both = go->AddComponent<Both>();
    Object::DestroyImmediate(n1);
    for (int round = 0; round < 2; ++round)
        EXPECT_EQ(ask(), (Row{nullptr, nullptr, nullptr, nullptr, n4, nullptr, static_cast<IFirst*>(n4), both}));
    Object::Destroy(n4);
    Engine::StepFrame(1.0 / 60);
    EXPECT_EQ(ask(), (Row{nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, static_cast<IFirst*>(both), both}));
    // Another object's answers are its own.
    GameObject* other = GameObject::Create("other");
    EXPECT_EQ(other->GetComponent<Both>(), nullptr);
    EXPECT_EQ(go->GetComponent<Both>(), both);
}

// A search by type answers from the components of the matching types; it must give what
// the walk of every scene in order gives (FindObjectsOfType walks): the first in scene
// order, a parent before its children, siblings in their order, inactive objects only
// when asked, the scene that survives loads last. Seeded random edits of a small world,
// checked after each, with few candidates and with many.
TEST(ComponentLookupTest, SearchesAnswerTheFirstInSceneAndHierarchyOrder) {
    SceneManager::RegisterScene("Extra", -1, [](Scene) {});
    std::mt19937 rng(5);
    std::vector<Ref<GameObject>> objects;
    auto pick = [&]() -> GameObject* {
        for (int tries = 0; tries < 8 && !objects.empty(); ++tries)
            if (GameObject* g = objects[rng() % objects.size()].get()) return g;
        return nullptr;
    };
    auto check = [](int step) {
        SCOPED_TRACE(step);
        for (bool inactive : {false, true}) {
            auto all = Object::FindObjectsOfType<Derived>(inactive);
            EXPECT_EQ(Object::FindObjectOfType<Derived>(inactive), all.empty() ? nullptr : all.front()) << inactive;
            auto seconds = Object::FindObjectsOfType<ISecond>(inactive);
            EXPECT_EQ(Object::FindObjectOfType<ISecond>(inactive), seconds.empty() ? nullptr : seconds.front());
            auto firsts = Object::FindObjectsOfType<IFirst>(inactive);
            EXPECT_EQ(Object::FindObjectOfType<IFirst>(inactive), firsts.empty() ? nullptr : firsts.front());
        }
    };
    for (int step = 0; step < 400; ++step) {
        const unsigned op = rng() % 10;
        GameObject* target = pick();
        if (op <= 2 || !target) {
            // Mostly few objects of each type; later on many, so that both ways of searching run.
            GameObject* go = GameObject::Create("o", rng() % 3 && target ? target->transform() : nullptr);
            objects.emplace_back(go);
            switch (rng() % 4) {
            case 0: go->AddComponent<Derived>(); break;
            case 1: go->AddComponent<Both>(); break;
            case 2: go->AddComponent<OnlySecond>(); break;
            default: break;
            }
        } else if (op == 3) {
            target->SetActive(!target->activeSelf());
        } else if (op == 4) {
            target->transform()->SetSiblingIndex(static_cast<int>(rng() % 4));
        } else if (op == 5) {
            GameObject* parent = pick();
            if (parent && parent != target && !parent->transform()->IsChildOf(target->transform()))
                target->transform()->SetParent(rng() % 4 ? parent->transform() : nullptr);
        } else if (op == 6 && step % 5 == 0) {
            Object::DestroyImmediate(target);
        } else if (op == 7 && !target->transform()->parent() && step % 3 == 0) {
            Object::DontDestroyOnLoad(target);
        } else if (op == 8 && step == 120) {
            SceneManager::LoadScene("Extra", LoadSceneMode::Additive);
            SceneManager::SetActiveScene(SceneManager::GetSceneByName("Extra"));
        } else if (op == 8 && step % 7 == 0) {
            if (auto* c = target->GetComponent<ISecond>()) dynamic_cast<Component*>(c)->SetEnabled(false);
            target->AddComponent<Derived>();
        }
        check(step);
    }
}

} // namespace
