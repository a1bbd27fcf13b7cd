/*
 * Runs whole engine frames and checks which trigger reports reach the components on both objects,
 * and what the static queries answer for colliders placed through transforms. Small helpers build
 * a trigger collider with a probe on the same object; the probe writes one line per report into a
 * shared journal, and a test steps the engine, empties the journal and compares the lines. Because
 * the journal is shared, the lines of one stage must be taken before the next begins, or they
 * count towards it. The final test changes transforms between a collider and the root and looks
 * for the resulting contact.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Reset.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/Physics2D.h"

using namespace bagfire::platform;

namespace {

// The journal is a function-local static, returned by reference so that the probes, SetUp() and
// Take() work on the same vector. It outlives a single test, which is why SetUp() clears it.
std::vector<std::string>& Journal() {
    static std::vector<std::string> j;
    return j;
}

// Writes "<object> enter <other>" / "<object> exit <other>" for every report.
class TriggerProbe : public Component, public ITriggerListener2D {
public:
    // Optional hooks, run after the line has been written. A hook may therefore destroy or disable
    // the other object without losing the record of the report that triggered it.
    std::function<void(Collider2D*)> onEnter, onExit;
    void OnTriggerEnter2D(Collider2D* other) override {
        Journal().push_back(gameObject()->name() + " enter " + other->gameObject()->name());
        if (onEnter) onEnter(other);
    }
    void OnTriggerExit2D(Collider2D* other) override {
        Journal().push_back(gameObject()->name() + " exit " + other->gameObject()->name());
        if (onExit) onExit(other);
    }
};

// Starts a headless engine for each test. With a frame of 0.02 seconds a velocity of 1000 carries
// a body 20 units per Engine::Step(), and the distances in the tests are worked out from that.
class Physics2DTest : public testing::Test {
protected:
    void SetUp() override {
        Journal().clear();
        EngineOptions o;
        o.headless = true;
        o.headlessFrameSeconds = 0.02;  // one fixed step per frame
        Engine::Init(o);
    }

    // Builds a trigger box without a Rigidbody2D, so it stays where its transform puts it. The
    // size is the full width and height: {100, 100} at the origin reaches from -50 to 50 on both
    // axes.
    GameObject* Zone(const char* name, Vector2 pos, Vector2 size, const char* layer = "Default") {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(pos);
        go->SetLayer(LayerMask::NameToLayer(layer));
        auto* box = go->AddComponent<BoxCollider2D>();
        box->SetSize(size);
        box->SetIsTrigger(true);
        go->AddComponent<TriggerProbe>();
        return go;
    }
    // Builds a trigger circle on a kinematic body, so its velocity moves it but contacts do not
    // push it. A velocity of {} leaves it in place until a test moves or resizes it.
    GameObject* Mover(const char* name, Vector2 pos, float radius, Vector2 velocity, const char* layer = "Default") {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(pos);
        go->SetLayer(LayerMask::NameToLayer(layer));
        auto* rb = go->AddComponent<Rigidbody2D>();
        rb->SetBodyType(RigidbodyType2D::Kinematic);
        rb->SetVelocity(velocity);
        auto* c = go->AddComponent<CircleCollider2D>();
        c->SetRadius(radius);
        c->SetIsTrigger(true);
        go->AddComponent<TriggerProbe>();
        return go;
    }
    // Copies the journal before clearing it, so the result holds just the lines written since the
    // last call. Calling it without using the result throws away lines that a later check should
    // not see.
    static std::vector<std::string> Take() {
        auto j = Journal();
        Journal().clear();
        return j;
    }
    using Lines = std::vector<std::string>;
};

TEST_F(Physics2DTest, EnterAndExitReachBothSidesOnceInOrder) {
    GameObject* zone = Zone("zone", {0, 0}, {100, 100});
    // The circle's right edge starts at -190 and meets the zone's left edge at -50 after seven
    // steps, with the centre at -60. It has left once the centre is past 60, so 30 steps cover
    // both the enter and the exit.
    GameObject* shot = Mover("shot", {-200, 0}, 10, {1000, 0});  // 20 units a step
    // Keeps the frame number beside each line, to show that both sides hear of the enter in the
    // same frame and that the exit comes in a later one.
    std::vector<std::pair<int, std::string>> seen;
    for (int frame = 0; frame < 30; ++frame) {
        Engine::Step();
        for (auto& line : Take()) seen.push_back({frame, line});
    }
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].second, "zone enter shot");  // the older collider hears first
    EXPECT_EQ(seen[1].second, "shot enter zone");
    EXPECT_EQ(seen[2].second, "zone exit shot");
    EXPECT_EQ(seen[3].second, "shot exit zone");
    EXPECT_EQ(seen[0].first, seen[1].first);
    EXPECT_LT(seen[1].first, seen[2].first);
    // The body moved its object: 30 steps at 20 units.
    EXPECT_NEAR(shot->transform()->position().x, 400, 0.01f);
    EXPECT_FALSE(zone->GetComponent<Collider2D>()->IsTouching(shot->GetComponent<Collider2D>()));
}

// The player box reaches from -25 to 25. The own shot covers -25 to -5 and the enemy shot 5 to 25,
// so both lie over the player but are 10 units apart from one another. Whether a report arrives is
// then decided by the layers alone.
TEST_F(Physics2DTest, LayerMatrixDecidesWhoMeetsAndLayerChangesApplyAtTheNextStep) {
    Zone("player", {0, 0}, {50, 50}, "Player");
    GameObject* own = Mover("ownShot", {-15, 0}, 10, {}, "PlayerProjectiles");
    Mover("enemyShot", {15, 0}, 10, {}, "EnemyProjectiles");
    Engine::Step();
    EXPECT_EQ(Take(), (Lines{"player enter enemyShot", "enemyShot enter player"}));

    // A bot's shot under friendly fire moves to the neutral layer and starts to hit.
    own->SetLayer(LayerMask::NameToLayer("Neutral_Projectiles"));
    Engine::Step();
    EXPECT_EQ(Take(), (Lines{"player enter ownShot", "ownShot enter player"}));
    // Ignoring a pair of layers also ends a contact that already exists, at the next step and with
    // an exit for both sides. The enemy shot's contact goes on and adds no line.
    Physics2D::IgnoreLayerCollision(LayerMask::NameToLayer("Player"), LayerMask::NameToLayer("Neutral_Projectiles"));
    Engine::Step();
    EXPECT_EQ(Take(), (Lines{"player exit ownShot", "ownShot exit player"}));
}

// Checks that an exit is sent by the call that breaks the contact, not by the next step. A
// disabled collider leaves both probes able to hear it; on a deactivated object the shot's own
// probe hears nothing, so just the zone's line is expected. Shrinking inside the zone breaks
// nothing and must stay quiet.
TEST_F(Physics2DTest, ColliderTurnedOffMidContactSendsItsExitAtOnce) {
    struct Case { const char* what; Lines expected; };
    for (const Case& c : {Case{"disable collider", {"zone exit shot", "shot exit zone"}},
                          Case{"deactivate object", {"zone exit shot"}},
                          Case{"shrink", {}}}) {
        Journal().clear();
        GameObject* zone = Zone("zone", {0, 0}, {100, 100});
        // The circle covers 20 to 60 and so straddles the zone's edge at 50. With radius 1 it
        // covers 39 to 41 and still touches the zone.
        GameObject* shot = Mover("shot", {40, 0}, 20, {});
        Engine::Step();
        ASSERT_EQ(Take().size(), 2u) << c.what;
        std::string what = c.what;
        if (what == "disable collider") shot->GetComponent<CircleCollider2D>()->SetEnabled(false);
        if (what == "deactivate object") shot->SetActive(false);
        if (what == "shrink") shot->GetComponent<CircleCollider2D>()->SetRadius(1);  // still inside
        EXPECT_EQ(Take(), c.expected) << c.what;  // before any further step
        // A further step must not report the same exit a second time.
        Engine::Step();
        EXPECT_TRUE(Take().empty()) << c.what;
        // Both objects go at once so that the next case starts without them. In the shrink case
        // the contact still exists here, so the Take() below drops whatever its end has written.
        Object::DestroyImmediate(shot);
        Object::DestroyImmediate(zone);
        Take();
    }
}

TEST_F(Physics2DTest, DestroyedColliderSendsItsExitWhenItGoes) {
    Zone("zone", {0, 0}, {100, 100});
    GameObject* shot = Mover("shot", {40, 0}, 20, {});
    Engine::Step();
    Take();
    Object::Destroy(shot);
    EXPECT_TRUE(Take().empty());  // destruction waits for the end of the frame
    Engine::Step();
    // The contact ends as the shot is destroyed, so the zone alone hears of it and there is no
    // line from the shot.
    EXPECT_EQ(Take(), (Lines{"zone exit shot"}));
}

// The zone is the older side and hears of the contact first, so its hook can break the contact
// before the shot's turn comes. Mode 0 destroys the shot at the end of the frame, mode 1 destroys
// it at once, and mode 2 disables its collider.
TEST_F(Physics2DTest, DestroyingOrDisablingTheOtherSideInsideACallbackIsSafe) {
    for (int mode = 0; mode < 3; ++mode) {
        Journal().clear();
        GameObject* zone = Zone("zone", {0, 0}, {100, 100});
        GameObject* shot = Mover("shot", {40, 0}, 20, {});
        // Covers -60 to -20, which overlaps the zone but not the shot at 20 to 60. Its contact
        // shows that delivery goes on after another pair was broken in a callback.
        GameObject* bystander = Mover("late", {-40, 0}, 20, {});
        zone->GetComponent<TriggerProbe>()->onEnter = [mode](Collider2D* other) {
            GameObject* go = other->gameObject();
            // The zone's hook also runs for the bystander, which must be left alone.
            if (go->name() != "shot") return;
            if (mode == 0) Object::Destroy(go);
            if (mode == 1) Object::DestroyImmediate(go);
            if (mode == 2) go->GetComponent<CircleCollider2D>()->SetEnabled(false);
        };
        Engine::Step();
        auto lines = Take();
        // The shot never hears of the contact it lost; the zone still meets the bystander.
        for (auto& l : lines) EXPECT_NE(l, "shot enter zone") << mode;
        EXPECT_NE(std::find(lines.begin(), lines.end(), "late enter zone"), lines.end()) << mode;
        // Deferred destruction still lands at the end of this frame.
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "zone exit shot"), 1) << mode;
        // The exit belonged to the frame before, so this one has nothing left to report in any of
        // the three modes.
        Engine::Step();
        EXPECT_TRUE(Take().empty()) << mode;
        Object::DestroyImmediate(zone);
        // Modes 0 and 1 have destroyed the shot already, and its pointer must not be used again.
        if (mode == 2) Object::DestroyImmediate(shot);
        Object::DestroyImmediate(bystander);
    }
}

TEST_F(Physics2DTest, ChildCollidersRideTheirBodyAndIgnoreIt) {
    GameObject* unit = GameObject::Create("unit");
    auto* rb = unit->AddComponent<Rigidbody2D>();
    unit->AddComponent<CircleCollider2D>()->SetRadius(10);
    GameObject* hurt = GameObject::Create("hurt", unit);
    hurt->transform()->SetLocalPosition({0, 30, 0});
    auto* hurtBox = hurt->AddComponent<BoxCollider2D>();
    hurtBox->SetIsTrigger(true);
    hurtBox->SetSize({20, 20});
    hurt->AddComponent<TriggerProbe>();
    // The child has no body of its own, so its collider belongs to the body on the parent. That is
    // also why the box and the parent's circle, two colliders of one body, do not report each
    // other.
    EXPECT_EQ(hurtBox->attachedRigidbody(), rb);

    // The pickup covers 195 to 205 across and 25 to 35 up. The unit moves 10 units a step, so the
    // 20-wide hurt box first reaches it at x = 190, on step 19. The unit's own circle ends at y =
    // 10 and passes below.
    Zone("pickup", {200, 30}, {10, 10});
    rb->SetVelocity({500, 0});
    for (int i = 0; i < 20; ++i) Engine::Step();
    auto lines = Take();
    // The hurt box never reports its own body; it finds the pickup 30 units above the unit's path.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "hurt enter pickup"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "hurt enter unit"), 0);
    EXPECT_NEAR(unit->transform()->position().x, 200, 0.01f);
    Rect b = hurtBox->bounds();
    EXPECT_NEAR(b.center().x, 200, 0.01f);
    EXPECT_NEAR(b.center().y, 30, 0.01f);
}

TEST_F(Physics2DTest, TransformMovesAndSizeChangesReachTheWorld) {
    GameObject* zone = Zone("zone", {0, 0}, {20, 20});
    GameObject* shot = Mover("shot", {100, 0}, 5, {});
    Engine::Step();
    EXPECT_TRUE(Take().empty());
    // The circle now reaches from 100 down to x = 5, past the zone's edge at 10. Neither object
    // has moved, so the enter comes from the new radius alone.
    shot->GetComponent<CircleCollider2D>()->SetRadius(95);
    Engine::Step();
    EXPECT_EQ(Take().size(), 2u);
    zone->transform()->SetPosition({-500, 0});  // a static collider moved by code
    Engine::Step();
    EXPECT_EQ(Take(), (Lines{"zone exit shot", "shot exit zone"}));
    // Scale grows the collider too.
    zone->transform()->SetPosition({0, 0});
    shot->GetComponent<CircleCollider2D>()->SetRadius(40);
    zone->transform()->SetLocalScale({7, 7, 1});  // box now 140 wide: reaches x = 70, past 100 - 40
    Engine::Step();
    EXPECT_EQ(Take().size(), 2u);
    // A collider on its body's own object follows that object's scale as well.
    shot->transform()->SetLocalScale({0.5f, 0.5f, 1});  // radius 20: reaches x = 80 only
    Engine::Step();
    EXPECT_EQ(Take(), (Lines{"zone exit shot", "shot exit zone"}));
}

TEST_F(Physics2DTest, StaticQueriesFindCollidersByShapeAndLayer) {
    GameObject* a = Zone("a", {0, 0}, {20, 20}, "Enemy");
    GameObject* b = Zone("b", {100, 0}, {20, 20}, "Enemy");
    GameObject* solid = GameObject::Create("wall");
    solid->transform()->SetPosition({200, 0});
    solid->AddComponent<CircleCollider2D>()->SetRadius(10);
    GameObject* hidden = Zone("hidden", {0, 50}, {20, 20}, "Ignore Raycast");
    // No frame runs in this test, so the transforms are brought into the world by hand before the
    // queries.
    Physics2D::SyncTransforms();
    auto* ca = a->GetComponent<Collider2D>();
    auto* cb = b->GetComponent<Collider2D>();
    auto* cw = solid->GetComponent<Collider2D>();

    EXPECT_EQ(Physics2D::OverlapPoint({5, 5}), ca);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 50}), nullptr);  // default mask skips "Ignore Raycast"
    EXPECT_EQ(Physics2D::OverlapPoint({0, 50}, Physics2D::AllLayers), hidden->GetComponent<Collider2D>());
    // Radius 45 around x = 50 covers 5 to 95, which reaches into both boxes (they end at 10 and
    // start at 90). Radius 35 covers 15 to 85 and falls between them.
    EXPECT_EQ(Physics2D::OverlapCircleAll({50, 0}, 45), (std::vector<Collider2D*>{ca, cb}));
    EXPECT_EQ(Physics2D::OverlapCircle({50, 0}, 35), nullptr);
    // The circle covers 50 to 250 and also holds the wall, which the layer mask removes.
    EXPECT_EQ(Physics2D::OverlapCircleAll({150, 0}, 100, LayerMask::GetMask({"Enemy"})), (std::vector<Collider2D*>{cb}));
    // The box covers -50 to 250 and crosses three colliders. The single-result form gives the one
    // created first.
    EXPECT_EQ(Physics2D::OverlapBox({100, 0}, {300, 4}, 0), ca);
    EXPECT_EQ(Physics2D::OverlapBoxAll({100, 0}, {300, 4}, 0).size(), 3u);

    auto hit = Physics2D::Raycast({-100, 0}, {1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, ca);
    EXPECT_NEAR(hit.distance, 90, 1e-3f);
    auto all = Physics2D::RaycastAll({-100, 0}, {1, 0}, 1000);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[2].collider, cw);
    EXPECT_NEAR(all[2].point.x, 190, 1e-3f);

    // The two boxes are triggers and drop out of the queries, so the ray passes through them to
    // the solid wall. The setting is static and is turned back on below for whatever runs later.
    Physics2D::SetQueriesHitTriggers(false);
    EXPECT_EQ(Physics2D::Raycast({-100, 0}, {1, 0}).collider, cw);
    EXPECT_EQ(Physics2D::OverlapPoint({5, 5}), nullptr);
    Physics2D::SetQueriesHitTriggers(true);

    ColliderDistance2D d = Physics2D::Distance(cb, cw);
    EXPECT_TRUE(d.isValid);
    EXPECT_NEAR(d.distance, 80, 1e-3f);
    // The wall now covers 105 to 125 and the box ends at 110, which gives an overlap of 5,
    // reported as -5.
    solid->transform()->SetPosition({115, 0});  // Distance measures where it stands now
    d = cw->Distance(cb);
    EXPECT_TRUE(d.isOverlapped);
    EXPECT_NEAR(d.distance, -5, 1e-3f);
    EXPECT_TRUE(cw->OverlapPoint({120, 0}));
}

TEST_F(Physics2DTest, ResetDropsTheWorld) {
    Zone("zone", {0, 0}, {20, 20});
    Mover("shot", {0, 0}, 5, {});
    Engine::Step();
    EXPECT_EQ(Physics2D::World().ShapeCount(), 2);
    ResetAll();
    EXPECT_EQ(Physics2D::World().ShapeCount(), 0);
    EXPECT_EQ(Physics2D::World().BodyCount(), 0);
    Journal().clear();
}

} // namespace

namespace {

// A body "unit" under a holder "squad", carrying a circle of radius 10 on its own
// object and, on a child object "arm" at +30, a box of 10 x 10; a probe "near"
// (6 x 6) sits at x = 80 on its own. Each case changes one transform on the way
// from a collider to the root, alone or while something unrelated is rescaled in
// the same step (which makes every collider look again), and the probe must see
// the result.
struct SyncCase {
    const char* what;
    bool unrelatedRescale;
    std::function<void(GameObject* squad, GameObject* unit, GameObject* arm)> change;
    bool touches;  // the probe and one of the unit's colliders touch after the step
};

} // namespace

// Before the change the arm covers 25 to 35, the circle ends at 10 and the probe covers 77 to 83,
// so nothing touches. The change must then show up after one step, or stay without effect in the
// first two cases.
TEST_F(Physics2DTest, ShapesFollowEveryTransformOnTheirWayToTheRootAndNothingElse) {
    // The cases below hold this lambda by reference, so it has to live as long as they do.
    auto grow = [](GameObject* g, float k) { g->transform()->SetLocalScale({k, k, 1}); };
    const SyncCase cases[] = {
        {"nothing changes", false, [](GameObject*, GameObject*, GameObject*) {}, false},
        {"nothing changes but something else is rescaled", true, [](GameObject*, GameObject*, GameObject*) {}, false},
        // The arm lands at +90, 30 wide.
        {"the holder above the body is rescaled", false, [&](GameObject* s, GameObject*, GameObject*) { grow(s, 3); }, true},
        {"the body's own object is rescaled", true, [&](GameObject*, GameObject* u, GameObject*) { grow(u, 3); }, true},
        // The box grows to 100 wide around +30.
        {"the arm is rescaled", false, [&](GameObject*, GameObject*, GameObject* a) { grow(a, 10); }, true},
        {"the arm moves within its body", true,
         [](GameObject*, GameObject*, GameObject* a) { a->transform()->SetLocalPosition({75, 0, 0}); }, true},
        {"the arm moves within its body, nothing else changes", false,
         [](GameObject*, GameObject*, GameObject* a) { a->transform()->SetLocalPosition({75, 0, 0}); }, true},
        {"the arm is re-parented into a grown sleeve of the body", false,
         [&](GameObject*, GameObject* u, GameObject* a) {
             GameObject* sleeve = GameObject::Create("sleeve", u->transform());
             grow(sleeve, 3);
             a->transform()->SetParent(sleeve->transform(), false);  // local +30 is now +90, 30 wide
         },
         true},
    };
    float lane = 0;
    for (const SyncCase& c : cases) {
        SCOPED_TRACE(c.what);
        lane += 1000;
        GameObject* squad = GameObject::Create("squad");
        squad->transform()->SetPosition({0, lane, 0});
        GameObject* unit = GameObject::Create("unit", squad->transform());
        unit->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
        auto* body = unit->AddComponent<CircleCollider2D>();
        body->SetRadius(10);
        body->SetIsTrigger(true);
        GameObject* arm = GameObject::Create("arm", unit->transform());
        arm->transform()->SetLocalPosition({30, 0, 0});
        auto* box = arm->AddComponent<BoxCollider2D>();
        box->SetSize({10, 10});
        box->SetIsTrigger(true);
        GameObject* probe = Zone("near", {80, lane}, {6, 6});
        GameObject* other = GameObject::Create("other");
        Engine::Step();
        ASSERT_TRUE(Take().empty());
        c.change(squad, unit, arm);
        if (c.unrelatedRescale) grow(other, 2);
        Engine::Step();
        bool touched = false;
        // Tests whether the line starts with "near enter". The unit's objects carry no probe, so
        // the contact can be read from the probe's side only.
        for (const std::string& line : Take()) touched |= line.rfind("near enter", 0) == 0;
        EXPECT_EQ(touched, c.touches);
        // Only the roots are listed: the unit, the arm and the sleeve hang below the squad.
        // Destruction waits for the end of a frame, hence the extra step, and Take() drops the
        // lines it causes.
        for (GameObject* g : {squad, probe, other}) Object::Destroy(g);
        Engine::Step();
        Take();
    }
}
