// How colliders behave through the life of pooled battle objects: switched off
// and on, deactivated and reused, mirrored, rescaled and measured from inside an
// outline. Each case is a situation the battle code meets every wave.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Physics2D.h"

using namespace bagfire::platform;

namespace {

class Counter : public Component, public ITriggerListener2D {
public:
    int enters = 0, exits = 0;
    void OnTriggerEnter2D(Collider2D*) override { ++enters; }
    void OnTriggerExit2D(Collider2D*) override { ++exits; }
};

class PooledCollidersTest : public testing::Test {
protected:
    void SetUp() override {
        EngineOptions o;
        o.headless = true;
        o.headlessFrameSeconds = 0.02;  // one fixed step per frame
        Engine::Init(o);
    }
    // A unit: a body with a hurt-box trigger.
    GameObject* Unit(Vector2 pos, float radius = 10) {
        GameObject* go = GameObject::Create("unit");
        go->transform()->SetPosition(pos);
        go->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
        auto* c = go->AddComponent<CircleCollider2D>();
        c->SetRadius(radius);
        c->SetIsTrigger(true);
        go->AddComponent<Counter>();
        return go;
    }
    // A hit box without a body: moved by its transform, as projectiles are.
    GameObject* HitBox(Vector2 pos, Vector2 size, Transform* parent = nullptr) {
        GameObject* go = GameObject::Create("hitbox", parent);
        go->transform()->SetPosition(pos);
        auto* b = go->AddComponent<BoxCollider2D>();
        b->SetSize(size);
        b->SetIsTrigger(true);
        go->AddComponent<Counter>();
        return go;
    }
    static Counter& Of(GameObject* go) { return *go->GetComponent<Counter>(); }
};

TEST_F(PooledCollidersTest, EveryWayBackIntoTheWorldIsANewEnterAndStandingStillIsNot) {
    // A unit standing in an area is entered once; each way of taking the area out
    // and putting it back where the unit stands gives exactly one more enter.
    struct Case {
        const char* what;
        void (*out)(GameObject*);
        void (*back)(GameObject*);
    };
    const Case cases[] = {
        {"collider off and on", [](GameObject* g) { g->GetComponent<Collider2D>()->SetEnabled(false); },
         [](GameObject* g) { g->GetComponent<Collider2D>()->SetEnabled(true); }},
        {"object deactivated and reused", [](GameObject* g) { g->SetActive(false); },
         [](GameObject* g) { g->SetActive(true); }},
        {"moved away and back", [](GameObject* g) { g->transform()->SetPosition({5000, 0, 0}); },
         [](GameObject* g) { g->transform()->SetPosition({0, 0, 0}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* unit = Unit({0, 0});
        GameObject* area = HitBox({0, 0}, {60, 60});
        for (int i = 0; i < 5; ++i) Engine::Step();
        EXPECT_EQ(Of(unit).enters, 1);
        EXPECT_EQ(Of(area).enters, 1);

        c.out(area);
        Engine::Step();
        EXPECT_EQ(Of(unit).exits, 1);
        c.back(area);
        for (int i = 0; i < 3; ++i) Engine::Step();
        EXPECT_EQ(Of(unit).enters, 2);
        EXPECT_EQ(Of(area).enters, 2);
        EXPECT_EQ(Of(unit).exits, 1);
        Object::DestroyImmediate(unit);
        Object::DestroyImmediate(area);
    }
}

TEST_F(PooledCollidersTest, MirroredAndRescaledCollidersFollowTheirTransforms) {
    // A hit box held at +30 on a container mirrored to face left sits at -30.
    GameObject* bones = GameObject::Create("bones");
    bones->transform()->SetLocalScale({-2, 2, 1});
    GameObject* box = HitBox({0, 0}, {10, 10}, bones->transform());
    box->transform()->SetLocalPosition({15, 0, 0});
    auto* boxCollider = box->GetComponent<Collider2D>();
    EXPECT_TRUE(boxCollider->OverlapPoint({-30, 0}));
    EXPECT_FALSE(boxCollider->OverlapPoint({30, 0}));
    GameObject* unit = Unit({-30, 0}, 4);
    Engine::Step();
    EXPECT_EQ(Of(unit).enters, 1);

    // An outline on a scaled object: point tests and bounds see the scale at once.
    GameObject* ring = GameObject::Create("ring");
    ring->transform()->SetPosition({1000, 0, 0});
    auto* outline = ring->AddComponent<PolygonCollider2D>();
    outline->SetIsTrigger(true);
    outline->SetPoints({{-10, -10}, {10, -10}, {10, 10}, {-10, 10}});
    EXPECT_FALSE(outline->OverlapPoint({1040, 0}));
    ring->transform()->SetLocalScale({5, 5, 1});
    EXPECT_TRUE(outline->OverlapPoint({1040, 0}));
    EXPECT_NEAR(outline->bounds().center().x, 1000, 1e-3f);
    EXPECT_NEAR(outline->bounds().width, 100, 1e-3f);
    ring->transform()->SetLocalScale({0.2f, 0.2f, 1});
    EXPECT_FALSE(outline->OverlapPoint({1005, 0}));
}

TEST_F(PooledCollidersTest, AProbeInsideAnOutlineMeasuresItsWayToTheNearestRealEdge) {
    // An L-shaped arena: its convex pieces meet along inner seams that must not count.
    GameObject* arena = GameObject::Create("arena");
    auto* outline = arena->AddComponent<PolygonCollider2D>();
    outline->SetPoints({{0, 0}, {1000, 0}, {1000, 400}, {400, 400}, {400, 1000}, {0, 1000}});
    GameObject* probe = GameObject::Create("probe");
    auto* circle = probe->AddComponent<CircleCollider2D>();
    circle->SetRadius(0.1f);
    circle->SetIsTrigger(true);

    struct Case {
        Vector2 at;
        float depth;  // distance from the probe's centre to the nearest edge
        Vector2 normalAxis;
    };
    for (const Case& c : {Case{{30, 500}, 30, {1, 0}}, Case{{700, 370}, 30, {0, 1}}, Case{{200, 200}, 200, {0, 0}},
                          Case{{380, 600}, 20, {1, 0}}}) {
        probe->transform()->SetPosition({c.at.x, c.at.y, 0});
        ColliderDistance2D d = Physics2D::Distance(outline, circle);
        SCOPED_TRACE(testing::Message() << "probe at " << c.at.x << "," << c.at.y);
        ASSERT_TRUE(d.isValid);
        EXPECT_TRUE(d.isOverlapped);
        EXPECT_NEAR(std::abs(d.distance), c.depth + 0.1f, 1e-2f);
        if (c.normalAxis != Vector2{}) {
            EXPECT_NEAR(std::abs(Vector2::Dot(d.normal, c.normalAxis)), 1, 1e-3f);
        }
    }
}

TEST_F(PooledCollidersTest, ABodyPlacedByItsTransformMovesOnFromThereAtItsVelocity) {
    GameObject* unit = Unit({0, -2000});
    auto* rb = unit->GetComponent<Rigidbody2D>();
    rb->SetVelocity({50, 0});
    Engine::Step();
    unit->transform()->SetPosition({0, 0, 0});  // fell off the map: put back at the origin
    Engine::Step();
    EXPECT_NEAR(unit->transform()->position().x, 1, 1e-3f);  // one step of 0.02 s
    EXPECT_NEAR(unit->transform()->position().y, 0, 1e-3f);
    EXPECT_NEAR(rb->velocity().x, 50, 1e-4f);
}

} // namespace
