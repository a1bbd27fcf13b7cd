/*
 * Checks how transforms combine position, rotation in degrees and scale through their parents, and
 * how the hierarchy is edited and searched. World values are derived from local ones by scaling,
 * then rotating, then translating, and setting a world value solves for the local one. Comparisons
 * go through a helper with a small tolerance because rotations introduce rounding.
 */
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"

using namespace bagfire::platform;

namespace {

void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(TransformTest, WorldValuesComposeThroughParents) {
    auto* p = GameObject::Create("p")->transform();
    p->SetLocalPosition({10, 0, 0});
    p->SetLocalRotation(90);
    p->SetLocalScale({2, 2, 1});
    auto* c = GameObject::Create("c", p)->transform();
    c->SetLocalPosition({1, 0, 0});
    c->SetLocalRotation(45);
    // The local point (1, 0) is scaled to (2, 0), turned by 90 degrees to (0, 2) and moved by (10,
    // 0) to (10, 2).
    ExpectNear(c->position(), {10, 2, 0});
    EXPECT_NEAR(c->rotation(), 135.0f, 1e-4f);
    ExpectNear(c->lossyScale(), {2, 2, 1});
    ExpectNear(c->right(), {-0.70710678f, 0.70710678f, 0});

    // The inverse path: (10, 4) less the parent's position is (0, 4), turned back by 90 degrees it
    // is (4, 0), and divided by the scale of 2 it is (2, 0).
    c->SetPosition({10, 4, 0});
    ExpectNear(c->localPosition(), {2, 0, 0});
    c->SetRotation(90);
    EXPECT_NEAR(c->localRotation(), 0.0f, 1e-4f);
    ExpectNear(p->InverseTransformPoint(p->TransformPoint({3, -1, 0})), {3, -1, 0});
}

TEST(TransformTest, RotationsReadNormalised) {
    auto* t = GameObject::Create("t")->transform();
    t->SetLocalRotation(-90);
    EXPECT_NEAR(t->localRotation(), 270.0f, 1e-4f);
    EXPECT_NEAR(t->eulerAngles().z, 270.0f, 1e-4f);
    // 270 + 450 = 720, two full turns, so the rotation reads 0.
    t->Rotate(450);
    EXPECT_NEAR(t->rotation(), 0.0f, 1e-3f);
}

TEST(TransformTest, SetParentKeepsWorldOrLocalValues) {
    auto* p = GameObject::Create("p")->transform();
    p->SetLocalPosition({5, 5, 0});
    p->SetLocalScale({2, 2, 2});
    auto* a = GameObject::Create("a")->transform();
    a->SetLocalPosition({7, 5, 0});
    // Passing true keeps the world values, so the local ones absorb the parent: (7 - 5) / 2 = 1
    // for x, and 1 / 2 for the scale.
    a->SetParent(p, true);
    ExpectNear(a->position(), {7, 5, 0});
    ExpectNear(a->localPosition(), {1, 0, 0});
    ExpectNear(a->localScale(), {0.5f, 0.5f, 0.5f});

    auto* b = GameObject::Create("b")->transform();
    b->SetLocalPosition({1, 0, 0});
    // Passing false keeps the local values, so the child moves in the world to 5 + 2 * 1 = 7 on x.
    b->SetParent(p, false);
    ExpectNear(b->localPosition(), {1, 0, 0});
    ExpectNear(b->position(), {7, 5, 0});

    // Without the second argument the world position is kept: b stays at (7, 5) instead of falling
    // back to its local (1, 0).
    b->SetParent(nullptr);
    ExpectNear(b->position(), {7, 5, 0});
    EXPECT_EQ(b->parent(), nullptr);
    EXPECT_EQ(p->childCount(), 1);
}

TEST(TransformTest, RefusesCycles) {
    auto* a = GameObject::Create("a")->transform();
    auto* b = GameObject::Create("b", a)->transform();
    b->gameObject();
    // Placing a under its own child would close a loop, so the call must leave both parents
    // unchanged.
    a->SetParent(b);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(b->parent(), a);
}

TEST(TransformTest, ChildrenFindAndSiblingOrder) {
    auto* root = GameObject::Create("root")->transform();
    auto* a = GameObject::Create("a", root)->transform();
    auto* b = GameObject::Create("b", root)->transform();
    auto* c = GameObject::Create("c", root)->transform();
    GameObject::Create("deep", b);
    EXPECT_EQ(root->Find("b/deep")->name(), "deep");
    EXPECT_EQ(root->Find("b/missing"), nullptr);
    EXPECT_EQ(root->Find("c"), c);
    EXPECT_EQ(root->GetChild(0), a);
    EXPECT_EQ(c->GetSiblingIndex(), 2);

    c->SetAsFirstSibling();
    std::vector<std::string> order;
    for (Transform* t : *root) order.push_back(t->name());
    EXPECT_EQ(order, (std::vector<std::string>{"c", "a", "b"}));
    a->SetAsLastSibling();
    EXPECT_EQ(a->GetSiblingIndex(), 2);
    // An index past the end is clamped to the last place. The order goes from c, a, b to c, b, a
    // after the previous move, and back to c, a, b here.
    b->SetSiblingIndex(99);
    EXPECT_EQ(root->GetChild(2), b);
    EXPECT_EQ(root->GetChild(7), nullptr);
    EXPECT_TRUE(b->IsChildOf(root));
    EXPECT_EQ(root->Find("b/deep")->root(), root);
}

TEST(TransformTest, TranslateInSelfOrWorldSpace) {
    auto* t = GameObject::Create("t")->transform();
    t->SetLocalRotation(90);
    // The default space is the object's own: turned by 90 degrees, its x axis points along world
    // y.
    t->Translate({1, 0, 0});
    ExpectNear(t->position(), {0, 1, 0});
    t->Translate({1, 0, 0}, Space::World);
    ExpectNear(t->position(), {1, 1, 0});
}

TEST(TransformTest, ZeroScaleParentDoesNotPoisonInverse) {
    auto* p = GameObject::Create("p")->transform();
    // A zero scale has no inverse, so that axis must give 0 rather than infinity or NaN, while y
    // still converts normally.
    p->SetLocalScale({0, 1, 1});
    Vector3 v = p->InverseTransformPoint({3, 2, 0});
    EXPECT_EQ(v.x, 0.0f);
    EXPECT_EQ(v.y, 2.0f);
}

} // namespace
