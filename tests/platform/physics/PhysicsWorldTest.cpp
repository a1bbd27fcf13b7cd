/*
 * Tests the physics world below the component layer, through body and shape handles. A test makes
 * bodies with one shape on them, moves them by velocity or transform, steps the world and takes
 * the trigger events collected since the last take. Small scenes check single rules with numbers
 * worked out by hand, while two random crowds compare the world with a direct calculation of the
 * same geometry. The layer matrix is shared by the worlds, so tests that change it put it back.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Random.h"

#include "platform/physics/CollisionLayers.h"
#include "platform/physics/PhysicsWorld.h"

using namespace bagfire::platform;

namespace {

// Fifty steps a second: a velocity of 50 moves a body one unit per step, and 1000 moves it 20.
constexpr float STEP = 1.0f / 50.0f;

// The test framework builds a new fixture for each test, so each one starts with an empty world.
// Tests that loop over cases either make a world of their own per case or keep the cases far
// apart.
class PhysicsWorldTest : public testing::Test {
protected:
    PhysicsWorld world;

    // Makes a body with a single circle centred on it and returns the shape. The body is reached
    // through GetShapeBody(), so callers need to keep one handle only.
    ShapeHandle Circle(BodyType type, Vector2 pos, float r, bool trigger = true, int layer = 0, uint64_t user = 0) {
        BodyHandle b = world.CreateBody(type, pos);
        ShapeDef d;
        d.geometry = ShapeGeometry::Circle({}, r);
        d.isTrigger = trigger;
        d.layer = layer;
        d.userData = user;
        return world.CreateShape(b, d);
    }
    // The size is the full width and height, and the angle turns the body in degrees: {40, 20} at
    // 90 is 20 wide and 40 tall.
    ShapeHandle Box(BodyType type, Vector2 pos, Vector2 size, bool trigger = true, int layer = 0, float angle = 0) {
        BodyHandle b = world.CreateBody(type, pos, angle);
        ShapeDef d;
        d.geometry = ShapeGeometry::Box({}, size);
        d.isTrigger = trigger;
        d.layer = layer;
        return world.CreateShape(b, d);
    }
    // Places the body directly and sets its angle to 0, so a shape that was turned would lose its
    // turn. Contacts follow at the next step.
    void Move(ShapeHandle s, Vector2 pos) { world.SetTransform(world.GetShapeBody(s), pos, 0); }
    // Takes what was collected since the last take, so events caused between two steps, such as a
    // disabled shape's end, are included with those of the step.
    std::vector<TriggerEvent> StepEvents() {
        world.Step(STEP);
        return world.TakeTriggerEvents();
    }
};

// Distance from a point (in the box's frame) to a box's outline, negative inside.
float BoxGap(Vector2 p, Vector2 half) {
    // Folds the point into one quarter of the box and measures how far it lies beyond each face.
    // With half size {10, 10}, the point (13, 14) gives (3, 4) and a distance of 5 to the corner.
    // The point (7, 0) gives (-3, -10); nothing is outside, so the larger value, -3, is the
    // distance to the nearest face.
    Vector2 e{std::fabs(p.x) - half.x, std::fabs(p.y) - half.y};
    float outside = Vector2{std::max(e.x, 0.0f), std::max(e.y, 0.0f)}.magnitude();
    return outside > 0 ? outside : std::max(e.x, e.y);
}

// Accepts the pair in either order, for tests where it does not matter which shape is named first.
bool Involves(const TriggerEvent& e, ShapeHandle x, ShapeHandle y) {
    return (e.a == x && e.b == y) || (e.a == y && e.b == x);
}

TEST_F(PhysicsWorldTest, TriggerPairReportsBeginOnceAndEndOnce) {
    ShapeHandle zone = Box(BodyType::Static, {0, 0}, {100, 100});
    ShapeHandle mover = Circle(BodyType::Kinematic, {-200, 0}, 10);
    world.SetVelocity(world.GetShapeBody(mover), {1000, 0});  // 20 units a step

    std::vector<std::pair<int, bool>> seen;  // step, began
    for (int i = 0; i < 30; ++i)
        for (auto& e : StepEvents()) {
            EXPECT_TRUE(Involves(e, zone, mover));
            seen.push_back({i, e.began});
        }
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_TRUE(seen[0].second);
    EXPECT_FALSE(seen[1].second);
    // Entered when its edge reached x=-50 (x=-60 centre), left after x=+60.
    float enterX = -200 + 20 * (seen[0].first + 1), exitX = -200 + 20 * (seen[1].first + 1);
    // Step index 6 puts the centre at -200 + 140 = -60, where the edges just meet. The next
    // position, -40, is excluded by the upper bound, so the begin must come at that exact contact.
    // For the end, both 60 and 80 are accepted.
    EXPECT_GE(enterX, -60);
    EXPECT_LT(enterX, -40);
    EXPECT_GE(exitX, 60);
    EXPECT_LE(exitX, 80);
    EXPECT_NEAR(world.GetPosition(world.GetShapeBody(mover)).x, -200 + 30 * 20, 0.01f);
}

TEST_F(PhysicsWorldTest, KinematicAndStaticPairsMeetButTwoStaticsDoNot) {
    struct Case { BodyType a, b; bool meets; };
    for (Case c : {Case{BodyType::Kinematic, BodyType::Kinematic, true}, Case{BodyType::Kinematic, BodyType::Static, true},
                   Case{BodyType::Dynamic, BodyType::Static, true}, Case{BodyType::Static, BodyType::Static, false}}) {
        // A new world per case keeps the shapes of one pair from meeting those of the next. The
        // centres are 5 apart with radii of 10, so each pair overlaps and only the body types
        // decide whether it is reported.
        PhysicsWorld w;
        BodyHandle ba = w.CreateBody(c.a, {0, 0}), bb = w.CreateBody(c.b, {5, 0});
        ShapeDef d;
        d.geometry = ShapeGeometry::Circle({}, 10);
        d.isTrigger = true;
        w.CreateShape(ba, d);
        w.CreateShape(bb, d);
        w.Step(STEP);
        EXPECT_EQ(w.TakeTriggerEvents().size(), c.meets ? 1u : 0u) << static_cast<int>(c.a) << static_cast<int>(c.b);
    }
}

TEST_F(PhysicsWorldTest, SolidShapesOnlyMeetThroughATrigger) {
    Circle(BodyType::Dynamic, {0, 0}, 10, false);
    Circle(BodyType::Dynamic, {5, 0}, 10, false);
    EXPECT_TRUE(StepEvents().empty());
    // The trigger is wide enough to hold both solids even if they have pushed each other apart. It
    // yields one event per solid, while the two solids still report nothing between themselves.
    ShapeHandle t = Circle(BodyType::Static, {0, 0}, 30, true);
    auto ev = StepEvents();
    EXPECT_EQ(ev.size(), 2u);
    for (auto& e : ev) EXPECT_TRUE(e.a == t || e.b == t);
}

TEST_F(PhysicsWorldTest, LayerMatrixFiltersPairsAndChangesApplyToTouchingPairs) {
    int player = LayerMask::NameToLayer("Player");
    int enemyShots = LayerMask::NameToLayer("EnemyProjectiles");
    int playerShots = LayerMask::NameToLayer("PlayerProjectiles");
    // An unknown name gives -1, which is no valid layer for the shapes below, so the test stops
    // here in that case.
    ASSERT_GE(player, 0);
    ShapeHandle body = Circle(BodyType::Dynamic, {0, 0}, 10, true, player);
    ShapeHandle hostile = Circle(BodyType::Kinematic, {5, 0}, 10, true, enemyShots);
    Circle(BodyType::Kinematic, {-5, 0}, 10, true, playerShots);  // own shots pass through
    // The three circles all overlap, so a single event also shows that the two shots do not meet
    // each other.
    auto ev = StepEvents();
    ASSERT_EQ(ev.size(), 1u);
    EXPECT_TRUE(Involves(ev[0], body, hostile));

    // No body moves between these steps. The world must therefore notice the changed matrix
    // itself, ending the contact and beginning it again once the third argument, false, lifts the
    // ignore.
    CollisionMatrix::IgnoreLayerCollision(player, enemyShots);
    ev = StepEvents();
    ASSERT_EQ(ev.size(), 1u);
    EXPECT_FALSE(ev[0].began);
    CollisionMatrix::IgnoreLayerCollision(player, enemyShots, false);
    ev = StepEvents();
    ASSERT_EQ(ev.size(), 1u);
    EXPECT_TRUE(ev[0].began);
}

TEST_F(PhysicsWorldTest, FriendlyFireLayersMeetBothSides) {
    int neutralShots = LayerMask::NameToLayer("Neutral_Projectiles");
    EXPECT_GE(LayerMask::NameToLayer("AIPlayer"), 0);
    EXPECT_GE(LayerMask::NameToLayer("Neutral_Weapon"), 0);
    // Neutral shots meet both sides, whereas a shot on "PlayerProjectiles" passes through
    // "Player". Moving a shot to the neutral layer is thus enough to make it hit its own side.
    EXPECT_TRUE(CollisionMatrix::CanCollide(neutralShots, LayerMask::NameToLayer("Player")));
    EXPECT_TRUE(CollisionMatrix::CanCollide(neutralShots, LayerMask::NameToLayer("Enemy")));
    EXPECT_TRUE(CollisionMatrix::CanCollide(LayerMask::NameToLayer("Neutral_Weapon"), LayerMask::NameToLayer("Player")));
    EXPECT_FALSE(CollisionMatrix::CanCollide(LayerMask::NameToLayer("PlayerProjectiles"), LayerMask::NameToLayer("Player")));
    EXPECT_EQ(LayerMask::GetMask({"Player", "Enemy"}),
              (1 << LayerMask::NameToLayer("Player")) | (1 << LayerMask::NameToLayer("Enemy")));
}

TEST_F(PhysicsWorldTest, DisabledOrDestroyedShapeReportsItsEnd) {
    for (bool destroy : {false, true}) {
        PhysicsWorld w;
        BodyHandle zb = w.CreateBody(BodyType::Static), mb = w.CreateBody(BodyType::Kinematic, {5, 0});
        ShapeDef d;
        d.geometry = ShapeGeometry::Circle({}, 10);
        d.isTrigger = true;
        // The two shapes carry different user data, so the event can be matched to its side later,
        // even when the shape itself no longer exists.
        d.userData = 7;
        ShapeHandle zone = w.CreateShape(zb, d);
        d.userData = 9;
        ShapeHandle mover = w.CreateShape(mb, d);
        w.Step(STEP);
        ASSERT_EQ(w.TakeTriggerEvents().size(), 1u);

        if (destroy) w.DestroyBody(mb);
        else w.SetShapeEnabled(mover, false);
        auto ev = w.TakeTriggerEvents();  // reported without waiting for a step
        ASSERT_EQ(ev.size(), 1u) << destroy;
        EXPECT_FALSE(ev[0].began);
        EXPECT_TRUE(Involves(ev[0], zone, mover));
        // The order of the two shapes is not assumed: the mover's side is picked by its handle.
        // Its user data must still be 9 after the body was destroyed, so it has to be kept in the
        // event.
        EXPECT_EQ(ev[0].a == mover ? ev[0].userDataA : ev[0].userDataB, 9u);
        // Destroying the body makes its shape's handle invalid, while a disabled shape keeps a
        // valid handle and can be turned on again.
        EXPECT_EQ(w.IsValid(mover), !destroy);
        EXPECT_FALSE(w.OverlapPoint({5, 0}, LayerMask::ALL) == mover);

        if (!destroy) {
            // Enabling the shape over the zone counts as a new contact, reported with a begin by
            // the next step.
            w.SetShapeEnabled(mover, true);
            w.Step(STEP);
            auto again = w.TakeTriggerEvents();
            ASSERT_EQ(again.size(), 1u);
            EXPECT_TRUE(again[0].began);
        }
    }
}

TEST_F(PhysicsWorldTest, ResizingKeepsATouchingPairQuiet) {
    ShapeHandle zone = Circle(BodyType::Static, {0, 0}, 10);
    ShapeHandle mover = Circle(BodyType::Kinematic, {15, 0}, 10);
    ASSERT_EQ(StepEvents().size(), 1u);
    // The centres are 15 apart. Radii of 10 and 8 still add up to 18, so replacing the geometry
    // must not produce an end followed by a begin.
    world.SetGeometry(mover, ShapeGeometry::Circle({}, 8));
    EXPECT_TRUE(StepEvents().empty());
    // The offset moves the circle's centre to x = 35, and with radius 4 it starts at 31, well
    // clear of the zone that ends at 10.
    world.SetGeometry(mover, ShapeGeometry::Circle({20, 0}, 4));  // offset away from the zone
    auto ev = StepEvents();
    ASSERT_EQ(ev.size(), 1u);
    EXPECT_FALSE(ev[0].began);
    EXPECT_EQ(world.GetTouching(zone).size(), 0u);
}

TEST_F(PhysicsWorldTest, EndsAreReportedBeforeBeginsOfTheSameStep) {
    ShapeHandle left = Circle(BodyType::Static, {-100, 0}, 10);
    ShapeHandle right = Circle(BodyType::Static, {100, 0}, 10);
    ShapeHandle mover = Circle(BodyType::Kinematic, {-100, 0}, 10);
    ASSERT_EQ(StepEvents().size(), 1u);
    // One move leaves the left circle and lands on the right one, so a single step has both an end
    // and a begin to report.
    Move(mover, {100, 0});
    auto ev = StepEvents();
    ASSERT_EQ(ev.size(), 2u);
    EXPECT_FALSE(ev[0].began);
    EXPECT_TRUE(Involves(ev[0], left, mover));
    EXPECT_TRUE(ev[1].began);
    EXPECT_TRUE(Involves(ev[1], right, mover));
}

TEST_F(PhysicsWorldTest, OverlapQueriesRespectShapeMaskAndEnabledFlag) {
    int enemy = LayerMask::NameToLayer("Enemy");
    ShapeHandle c = Circle(BodyType::Static, {0, 0}, 10, true, enemy);
    ShapeHandle b = Box(BodyType::Static, {100, 0}, {40, 20}, false, 0, 90);  // turned: 20 wide, 40 tall
    // An L-shaped outline: the notch at (75, 75) lies outside.
    BodyHandle lb = world.CreateBody(BodyType::Static, {0, 0});
    ShapeDef ld;
    ld.geometry = ShapeGeometry::Polygon({{0, 0}, {100, 0}, {100, 50}, {50, 50}, {50, 100}, {0, 100}});
    ld.isTrigger = true;
    ShapeHandle l = world.CreateShape(lb, ld);

    EXPECT_EQ(world.OverlapPoint({3, 3}, LayerMask::ALL), c);  // oldest first among c and l
    EXPECT_EQ(world.OverlapPointAll({3, 3}, LayerMask::ALL), (std::vector<ShapeHandle>{c, l}));
    EXPECT_EQ(world.OverlapPointAll({3, 3}, ~(1 << enemy)), (std::vector<ShapeHandle>{l}));
    EXPECT_TRUE(world.OverlapPointAll({75, 75}, LayerMask::ALL).empty());
    EXPECT_EQ(world.OverlapPoint({25, 75}, LayerMask::ALL), l);
    // This point lies inside only because the box is turned: unturned it would end at y = 10. In
    // the same way (115, 0) is outside now but would lie within an unturned box, which reaches to
    // x = 120.
    EXPECT_EQ(world.OverlapPoint({100, 18}, LayerMask::ALL), b);
    EXPECT_FALSE(world.OverlapPoint({115, 0}, LayerMask::ALL));

    // The query circle reaches x = -9, just inside the shape's edge at -10. Moved to -17 it
    // reaches only -11 and misses.
    EXPECT_EQ(world.OverlapCircleAll({-15, 0}, 6, LayerMask::ALL), (std::vector<ShapeHandle>{c}));
    EXPECT_TRUE(world.OverlapCircleAll({-17, 0}, 6, LayerMask::ALL).empty());
    EXPECT_EQ(world.OverlapCircle({125, 0}, 16, LayerMask::ALL), b);
    EXPECT_EQ(world.OverlapBoxAll({40, -30}, {200, 10}, 0, LayerMask::ALL).size(), 0u);
    // The box crosses three shapes and must return them in creation order, c, b, l, not by
    // position. Fifteen units below b's centre would still hit; the query before, from y = -35 to
    // -25, passes under its lower edge at -20.
    EXPECT_EQ(world.OverlapBoxAll({40, 0}, {200, 10}, 0, LayerMask::ALL), (std::vector<ShapeHandle>{c, b, l}));
    // A 10 x 10 box turned by 45 degrees reaches about 7.1 from its centre, so it stays beyond 67
    // on both axes and inside the notch, which starts at 50.
    EXPECT_EQ(world.OverlapBox({75, 75}, {10, 10}, 45, LayerMask::ALL), ShapeHandle{});

    // Queries see a disabled shape or a changed layer at once, with no step in between.
    world.SetShapeEnabled(c, false);
    EXPECT_EQ(world.OverlapPoint({3, 3}, LayerMask::ALL), l);
    world.SetShapeLayer(l, enemy);
    EXPECT_FALSE(world.OverlapPoint({3, 3}, ~(1 << enemy)));
}

TEST_F(PhysicsWorldTest, RaycastsFindFirstAndAllHitsInOrder) {
    ShapeHandle near = Box(BodyType::Static, {50, 0}, {20, 20});
    ShapeHandle far = Circle(BodyType::Static, {150, 0}, 10, false);
    ShapeHandle masked = Circle(BodyType::Static, {100, 0}, 10, true, LayerMask::NameToLayer("Ignore Raycast"));
    int32_t mask = ~(1 << LayerMask::NameToLayer("Ignore Raycast"));

    // The direction has length 2, yet the hit must be 40 units away: distances are in world units
    // whatever the direction's length. The box's near face is at 50 - 10 = 40, and the fraction is
    // that distance over the maximum of 500.
    auto hit = world.Raycast({0, 0}, {2, 0}, 500, mask);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->shape, near);
    EXPECT_NEAR(hit->distance, 40, 0.01f);
    EXPECT_NEAR(hit->point.x, 40, 0.01f);
    EXPECT_NEAR(hit->normal.x, -1, 1e-4f);
    EXPECT_NEAR(hit->fraction, 40.0f / 500.0f, 1e-5f);

    auto all = world.RaycastAll({0, 0}, {1, 0}, 500, mask);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1].shape, far);
    EXPECT_NEAR(all[1].distance, 140, 0.01f);
    EXPECT_EQ(world.RaycastAll({0, 0}, {1, 0}, 500, LayerMask::ALL).size(), 3u);
    // Hits are sorted along the ray and not by age. The masked circle was created last but stands
    // at x = 100, between the other two.
    EXPECT_EQ(world.RaycastAll({0, 0}, {1, 0}, 500, LayerMask::ALL)[1].shape, masked);
    EXPECT_FALSE(world.Raycast({0, 0}, {1, 0}, 30, mask));
    EXPECT_FALSE(world.Raycast({0, 0}, {-1, 0}, 500, mask));

    // A ray that starts inside a shape hits it at distance 0, with a normal pointing back against
    // the ray.
    auto inside = world.Raycast({50, 0}, {0, 1}, 500, mask);  // starts inside the box
    ASSERT_TRUE(inside);
    EXPECT_EQ(inside->shape, near);
    EXPECT_EQ(inside->distance, 0);
    EXPECT_EQ(inside->normal, (Vector2{0, -1}));
}

TEST_F(PhysicsWorldTest, DistanceIsSignedAndPointsLieOnSurfaces) {
    ShapeHandle a = Circle(BodyType::Static, {0, 0}, 10);
    ShapeHandle b = Circle(BodyType::Static, {30, 0}, 5);
    auto d = world.Distance(a, b);
    ASSERT_TRUE(d.isValid);
    // The centres are 30 apart, less the radii 10 and 5. The two points lie on the facing
    // surfaces, at 10 and at 30 - 5 = 25.
    EXPECT_NEAR(d.distance, 15, 1e-3f);
    EXPECT_FALSE(d.isOverlapped);
    EXPECT_NEAR(d.pointA.x, 10, 1e-3f);
    EXPECT_NEAR(d.pointB.x, 25, 1e-3f);

    ShapeHandle box = Box(BodyType::Static, {100, 0}, {20, 20});
    d = world.Distance(box, b);
    EXPECT_NEAR(d.distance, 55, 1e-3f);
    // Swapping the arguments keeps the distance but swaps the points: pointA belongs to the first
    // shape, here the circle ending at 35, and pointB to the box starting at 90.
    d = world.Distance(b, box);
    EXPECT_NEAR(d.distance, 55, 1e-3f);
    EXPECT_NEAR(d.pointA.x, 35, 1e-3f);
    EXPECT_NEAR(d.pointB.x, 90, 1e-3f);

    // A small probe deep inside a concave outline measures to the real edge.
    BodyHandle lb = world.CreateBody(BodyType::Static);
    ShapeDef ld;
    ld.geometry = ShapeGeometry::Polygon({{0, 0}, {400, 0}, {400, 200}, {200, 200}, {200, 400}, {0, 400}});
    ld.isTrigger = true;
    ShapeHandle arena = world.CreateShape(lb, ld);
    ShapeHandle probe = Circle(BodyType::Static, {100, 150}, 0.1f);
    d = world.Distance(arena, probe);
    EXPECT_TRUE(d.isOverlapped);
    // The centre is 100 from the edge x = 0 and 150 from y = 0. The probe's radius of 0.1 adds to
    // the depth, giving -100.1.
    EXPECT_NEAR(d.distance, -(100 + 0.1f), 1e-3f);
    EXPECT_NEAR(std::fabs(d.normal.x), 1, 1e-4f);  // nearest edge is x = 0 (or x = 200): both 100 away

    ShapeHandle other = Box(BodyType::Static, {130, 0}, {20, 20});
    d = world.Distance(box, other);
    EXPECT_NEAR(d.distance, 10, 0.05f);
    ShapeHandle overlapping = Box(BodyType::Static, {115, 0}, {20, 20});
    // The first box ends at 110 and this one starts at 105, so they overlap by 5 across. They
    // overlap by 20 in height, so the shortest way out is sideways and the normal lies along x.
    d = world.Distance(box, overlapping);
    EXPECT_TRUE(d.isOverlapped);
    EXPECT_NEAR(d.distance, -5, 0.05f);
    EXPECT_NEAR(std::fabs(d.normal.x), 1, 1e-3f);

    // A disabled shape has no distance to anything, and callers have to check isValid before they
    // read the other fields.
    world.SetShapeEnabled(b, false);
    EXPECT_FALSE(world.Distance(a, b).isValid);
}

TEST_F(PhysicsWorldTest, BodiesMoveByVelocityAndOnlyDynamicOnesAreStopped) {
    // The wall starts at x = 90 and is tall enough to stand in both paths. The dynamic circle,
    // radius 10, is held near x = 80, while the kinematic one goes on through to 25 x 10 = 250.
    Box(BodyType::Static, {100, 0}, {20, 200}, false);  // a wall
    ShapeHandle dyn = Circle(BodyType::Dynamic, {0, 0}, 10, false);
    ShapeHandle kin = Circle(BodyType::Kinematic, {0, 50}, 10, false);
    for (auto s : {dyn, kin}) world.SetVelocity(world.GetShapeBody(s), {500, 0});
    for (int i = 0; i < 25; ++i) {
        world.Step(STEP);
        // Units set their velocity every frame, so the wall's push is undone each step.
        world.SetVelocity(world.GetShapeBody(kin), {500, 0});
    }
    EXPECT_LT(world.GetPosition(world.GetShapeBody(dyn)).x, 81);
    EXPECT_NEAR(world.GetPosition(world.GetShapeBody(kin)).x, 250, 0.5f);
    EXPECT_EQ(world.BodyCount(), 3);
    EXPECT_EQ(world.ShapeCount(), 3);
}

// Only bodies with somewhere to go are stepped, and each exactly once, however
// it got there: a velocity set, cleared and set again, a body type switched
// away and back, a moving body destroyed and its record reused by a new one.
TEST_F(PhysicsWorldTest, BodiesWithAVelocityMoveOnceAStepAndTheStepNamesThem) {
    auto body = [&](Vector2 pos) { return world.GetShapeBody(Circle(BodyType::Kinematic, pos, 5)); };
    BodyHandle a = body({0, 0}), still = body({0, 100});
    // One row of a running story: each change starts from the state the row before has left, so
    // the rows cannot be reordered or run alone.
    struct Step {
        const char* what;
        std::function<void()> change;
        BodyHandle* who;
        float dx;  // expected move of *who this step (1 unit = 50 per second)
    };
    // Declared before the list because the rows take its address and capture it by reference. It
    // gets its value when the row that destroys the first body runs.
    BodyHandle b{};
    std::vector<Step> steps = {
        {"set moving", [&] { world.SetVelocity(a, {50, 0}); }, &a, 1},
        {"keeps moving", [] {}, &a, 1},
        {"stopped", [&] { world.SetVelocity(a, {0, 0}); }, &a, 0},
        {"moving again", [&] { world.SetVelocity(a, {100, 0}); }, &a, 2},
        {"made static", [&] { world.SetBodyType(a, BodyType::Static); }, &a, 0},
        {"kinematic, set moving", [&] {
             world.SetBodyType(a, BodyType::Kinematic);
             world.SetVelocity(a, {50, 0});
         }, &a, 1},
        {"destroyed, its record reused by a mover", [&] {
             world.DestroyBody(a);
             b = body({0, 200});
             world.SetVelocity(b, {50, 0});
         }, &b, 1},
        {"the new one keeps moving", [] {}, &b, 1},
    };
    for (const Step& st : steps) {
        st.change();
        // Read after the change, since the change may have created the very body that is measured.
        // The difference then covers the step alone.
        Vector2 before = world.GetPosition(*st.who);
        world.Step(STEP);
        EXPECT_NEAR(world.GetPosition(*st.who).x - before.x, st.dx, 1e-4f) << st.what;
        const std::vector<BodyHandle>& named = world.MovedBodies();
        bool listed = std::find(named.begin(), named.end(), *st.who) != named.end();
        EXPECT_EQ(listed, st.dx != 0) << st.what;
        EXPECT_EQ(std::count(named.begin(), named.end(), *st.who), listed ? 1 : 0) << st.what;
        // A body that was given no velocity must not be named, whatever happens to the others.
        EXPECT_TRUE(std::find(named.begin(), named.end(), still) == named.end()) << st.what;
    }
}

// A crowd that moves, teleports, appears, vanishes, toggles and changes layer:
// after every step the pairs the world has reported as touching must be exactly
// the pairs that really overlap, and every report must make sense (no second
// begin, no end without a begin). Pairs within a hair of touching are left out
// of the comparison, where the backend's scale may round either way.
TEST(PhysicsWorldChurn, ReportedTouchesMatchABruteForceReference) {
    PhysicsWorld world;
    // A fixed seed makes the same crowd on each run, so a failing round can be repeated.
    XoshiroSource rng(11);
    const int layers[] = {0, LayerMask::NameToLayer("Enemy"), LayerMask::NameToLayer("PlayerProjectiles")};
    // The test's own record of what it asked of the world. The expected contacts are worked out
    // from this record, with just the positions read back from the world.
    struct Item {
        ShapeHandle shape;
        BodyHandle body;
        bool circle = true, trigger = true, enabled = true, alive = true, moving = true;
        float r = 0;
        Vector2 half;
        int layer = 0;
    };
    std::vector<Item> items;
    auto spawn = [&] {
        Item it;
        it.moving = rng.Value() < 0.8f;
        it.circle = rng.Value() < 0.5f;
        it.trigger = rng.Value() < 0.8f;
        // The upper bound is exclusive, so the index is 0, 1 or 2 and stays within the three
        // layers.
        it.layer = layers[rng.Range(0, 3)];
        Vector2 pos{rng.Range(0.0f, 600.0f), rng.Range(0.0f, 600.0f)};
        it.body = world.CreateBody(it.moving ? BodyType::Kinematic : BodyType::Static, pos);
        ShapeDef d;
        if (it.circle) {
            it.r = rng.Range(3.0f, 30.0f);
            d.geometry = ShapeGeometry::Circle({}, it.r);
        } else {
            it.half = {rng.Range(3.0f, 30.0f), rng.Range(3.0f, 30.0f)};
            d.geometry = ShapeGeometry::Box({}, it.half * 2.0f);
        }
        d.isTrigger = it.trigger;
        d.layer = it.layer;
        it.shape = world.CreateShape(it.body, d);
        if (it.moving) world.SetVelocity(it.body, {rng.Range(-400.0f, 400.0f), rng.Range(-400.0f, 400.0f)});
        items.push_back(it);
    };
    for (int i = 0; i < 150; ++i) spawn();

    // How far apart two items are: negative when overlapping.
    auto gap = [&](const Item& a, const Item& b) {
        Vector2 pa = world.GetPosition(a.body), pb = world.GetPosition(b.body);
        if (a.circle && b.circle) return (pa - pb).magnitude() - a.r - b.r;
        // For two boxes the larger of the two axis gaps is taken. It can be less than the real
        // distance when they are apart diagonally, but its sign is right, and the sign is what the
        // comparison needs. This holds because the bodies here are kept at angle 0.
        if (!a.circle && !b.circle)
            return std::max(std::fabs(pa.x - pb.x) - a.half.x - b.half.x, std::fabs(pa.y - pb.y) - a.half.y - b.half.y);
        const Item& box = a.circle ? b : a;
        const Item& c = a.circle ? a : b;
        Vector2 pbox = world.GetPosition(box.body), pc = world.GetPosition(c.body);
        return BoxGap(pc - pbox, box.half) - c.r;
    };
    using Key = std::pair<ShapeHandle, ShapeHandle>;
    // Puts the smaller handle first so that a pair has one key, whichever order an event or a loop
    // names it in.
    auto key = [](ShapeHandle x, ShapeHandle y) { return y < x ? Key{y, x} : Key{x, y}; };
    std::set<Key> reported;
    // Replays the events onto the set of touching pairs. An insert that finds the pair already
    // there is a second begin, and an erase that removes nothing is an end without a begin.
    auto take = [&](int round) {
        for (const TriggerEvent& e : world.TakeTriggerEvents()) {
            Key k = key(e.a, e.b);
            if (e.began) EXPECT_TRUE(reported.insert(k).second) << "second begin in round " << round;
            else EXPECT_EQ(reported.erase(k), 1u) << "end without a begin in round " << round;
        }
    };

    int mismatches = 0;
    for (int round = 0; round < 120; ++round) {
        for (Item& it : items) {
            if (!it.alive) continue;
            // One draw decides the fate of an item: about 1 in 100 is destroyed, 2 are toggled, 2
            // are teleported and 1 changes layer. At most one of these happens to an item in a
            // round.
            float r = rng.Value();
            if (r < 0.01f) {
                world.DestroyBody(it.body);
                // Dead items stay in the list, so the check below also proves that their contacts
                // were ended.
                it.alive = false;
            } else if (r < 0.03f) {
                it.enabled = !it.enabled;
                world.SetShapeEnabled(it.shape, it.enabled);
            } else if (r < 0.05f) {
                world.SetTransform(it.body, {rng.Range(0.0f, 600.0f), rng.Range(0.0f, 600.0f)}, 0);
            } else if (r < 0.06f) {
                it.layer = layers[rng.Range(0, 3)];
                world.SetShapeLayer(it.shape, it.layer);
            }
            if (it.alive && it.moving) {
                // Bounce inside the arena.
                Vector2 p = world.GetPosition(it.body), v = world.GetVelocity(it.body);
                // The velocity is turned only while it still points outwards. Without that test,
                // an item that needs several rounds to come back would turn around again in each
                // of them.
                if ((p.x < 0 && v.x < 0) || (p.x > 600 && v.x > 0)) v.x = -v.x;
                if ((p.y < 0 && v.y < 0) || (p.y > 600 && v.y > 0)) v.y = -v.y;
                world.SetVelocity(it.body, v);
            }
        }
        // Spawning appends to the list, so it waits until the loop above, which holds references
        // into it, is done.
        if (round % 10 == 0) spawn(), spawn();
        // For rounds 60 to 89 two items on the second layer must not touch. Existing contacts have
        // to end and come back when the rule is lifted.
        if (round == 60) CollisionMatrix::IgnoreLayerCollision(layers[1], layers[1]);
        if (round == 90) CollisionMatrix::IgnoreLayerCollision(layers[1], layers[1], false);
        if (round % 3 == 0) take(round);  // reports may be taken at any time
        world.Step(STEP);
        take(round);

        for (size_t i = 0; i < items.size(); ++i)
            for (size_t j = i + 1; j < items.size(); ++j) {
                const Item& a = items[i];
                const Item& b = items[j];
                // The rules for a pair in one place: both alive and enabled, at least one trigger,
                // at least one moving body, and layers that may meet. A pair that fails one of
                // them must not be reported, however close the shapes are.
                bool eligible = a.alive && b.alive && a.enabled && b.enabled && (a.trigger || b.trigger) &&
                                (a.moving || b.moving) && CollisionMatrix::CanCollide(a.layer, b.layer);
                bool was = reported.count(key(a.shape, b.shape)) > 0;
                if (!eligible) {
                    mismatches += was;
                    EXPECT_FALSE(was) << "round " << round << ": pair " << i << "," << j << " cannot touch";
                    continue;
                }
                float g = gap(a, b);
                if (std::fabs(g) < 0.01f) continue;
                bool want = g < 0;
                if (want != was) ++mismatches;
                EXPECT_EQ(was, want) << "round " << round << ": pair " << i << "," << j << " gap " << g;
            }
        // Checked after the whole round, so the log shows each wrong pair of that round but not
        // the flood of errors that would follow from it.
        ASSERT_EQ(mismatches, 0) << "stopping at the first round that went wrong";
    }
    // The matrix outlives this world, so later tests need it back in its original state.
    CollisionMatrix::RestoreDefaults();
}

// Circle and point queries against a mixed crowd (circles, boxes, turned boxes,
// bodies turned and turned back) must find exactly the shapes a direct
// measurement finds, oldest first, while the crowd keeps changing between them.
TEST(PhysicsWorldQueries, CircleQueriesMatchADirectMeasurement) {
    PhysicsWorld world;
    XoshiroSource rng(5);
    struct Item {
        ShapeHandle shape;
        BodyHandle body;
        bool circle;
        float r = 0, angle = 0;
        Vector2 half;
        bool alive = true;
    };
    std::vector<Item> items;
    auto spawn = [&] {
        Item it{};
        it.circle = rng.Value() < 0.4f;
        // About three in ten items start turned. The angle is kept here because the test computes
        // its own outline and has to pass the angle again with each SetTransform().
        it.angle = rng.Value() < 0.3f ? rng.Range(0.0f, 90.0f) : 0.0f;
        it.body = world.CreateBody(BodyType::Kinematic, {rng.Range(0.0f, 800.0f), rng.Range(0.0f, 800.0f)}, it.angle);
        ShapeDef d;
        d.isTrigger = true;
        if (it.circle) {
            it.r = rng.Range(2.0f, 40.0f);
            d.geometry = ShapeGeometry::Circle({}, it.r);
        } else {
            it.half = {rng.Range(2.0f, 60.0f), rng.Range(2.0f, 60.0f)};
            d.geometry = ShapeGeometry::Box({}, it.half * 2.0f);
        }
        it.shape = world.CreateShape(it.body, d);
        items.push_back(it);
    };
    for (int i = 0; i < 300; ++i) spawn();
    // Distance from a point to the item's outline, negative inside.
    auto gap = [&](const Item& it, Vector2 q) {
        Vector2 p = world.GetPosition(it.body);
        if (it.circle) return (q - p).magnitude() - it.r;
        // Turns the point back by the body's angle so that the box can be measured as if it were
        // upright. For a box at 90 degrees, a point 5 above its centre becomes (5, 0) in the box's
        // frame.
        float a = -it.angle * Mathf::Deg2Rad;
        Vector2 d = q - p;
        Vector2 local{d.x * std::cos(a) - d.y * std::sin(a), d.x * std::sin(a) + d.y * std::cos(a)};
        return BoxGap(local, it.half);
    };
    for (int round = 0; round < 40; ++round) {
        for (Item& it : items) {
            if (!it.alive) continue;
            float r = rng.Value();
            if (r < 0.5f) {
                if (rng.Value() < 0.2f) it.angle = rng.Value() < 0.5f ? 0.0f : rng.Range(0.0f, 90.0f);
                Vector2 p = world.GetPosition(it.body) + Vector2{rng.Range(-10.0f, 10.0f), rng.Range(-10.0f, 10.0f)};
                world.SetTransform(it.body, p, it.angle);
            } else if (r < 0.52f) {
                world.DestroyBody(it.body);
                it.alive = false;
            }
        }
        spawn();
        world.Step(STEP);
        for (int q = 0; q < 30; ++q) {
            // Four times a round (q = 3, 10, 17 and 24) a living item is moved with no step before
            // the next query, which must already find it at the new place.
            if (q % 7 == 3) {  // a change between queries
                Item& it = items[static_cast<size_t>(rng.Range(0, static_cast<int>(items.size())))];
                if (it.alive) world.SetTransform(it.body, world.GetPosition(it.body) + Vector2{25, -5}, it.angle);
            }
            Vector2 c{rng.Range(-50.0f, 850.0f), rng.Range(-50.0f, 850.0f)};
            // Each fifth query has radius 0 and is sent as a point query, so both kinds are
            // checked against the same measurement.
            float radius = q % 5 == 0 ? 0.0f : rng.Range(1.0f, 120.0f);
            std::vector<ShapeHandle> want;
            bool ambiguous = false;
            // Items are kept in creation order, so this list is oldest first by construction. The
            // comparison below is of whole vectors and therefore checks the order as well as the
            // members.
            for (const Item& it : items) {
                if (!it.alive) continue;
                float g = gap(it, c) - radius;
                ambiguous |= std::fabs(g) < 0.01f;
                if (g < 0) want.push_back(it.shape);
            }
            // One shape within 0.01 of the query's edge is enough to drop the query, since its
            // place in the result could go either way.
            if (ambiguous) continue;
            std::vector<ShapeHandle> got = radius > 0 ? world.OverlapCircleAll(c, radius, LayerMask::ALL)
                                                      : world.OverlapPointAll(c, LayerMask::ALL);
            ASSERT_EQ(got, want) << "round " << round << " query " << q << " at " << c.x << "," << c.y << " r " << radius;
        }
    }
}

TEST(CollisionLayers, NamesAndMatrixResetToTheProjectTable) {
    int enemy = LayerMask::NameToLayer("Enemy");
    EXPECT_EQ(LayerMask::LayerToName(enemy), "Enemy");
    EXPECT_EQ(LayerMask::NameToLayer("NoSuchLayer"), -1);
    EXPECT_EQ(LayerMask::LayerToName(40), "");
    LayerMask::SetLayerName(30, "Scratch");
    CollisionMatrix::IgnoreLayerCollision(0, enemy);
    EXPECT_FALSE(CollisionMatrix::CanCollide(enemy, 0));
    // The rule was set as (0, enemy) but is read from the enemy's side: bit 0 of its mask must be
    // clear, so the matrix is symmetric.
    EXPECT_EQ(CollisionMatrix::GetLayerCollisionMask(enemy) & 1, 0);
    // Restoring the defaults resets the layer names together with the matrix, so the name given to
    // layer 30 is gone too.
    CollisionMatrix::RestoreDefaults();
    EXPECT_TRUE(CollisionMatrix::CanCollide(enemy, 0));
    EXPECT_EQ(LayerMask::NameToLayer("Scratch"), -1);
}

} // namespace

// A fast trigger circle (a shot moved by its transform) that crosses a body between two
// steps touches it when it is continuous, and only then; what it set out from ends as
// usual, and a long jump (a body put somewhere else) sweeps nothing.
TEST_F(PhysicsWorldTest, AContinuousTriggerTouchesWhatItPassedOverBetweenSteps) {
    struct Case {
        const char* what;
        bool continuous;
        Vector2 from, to;
        bool touched;
    };
    // The radii add up to 24. A path 12 above the target's centre crosses it and one 40 above
    // misses it, while both end points, 60 to either side, are clear. The last case covers 1200
    // units in one step instead of 120, and is taken as a jump.
    const Case cases[] = {
        {"discrete: flies through", false, {-60, 12}, {60, 12}, false},
        {"continuous: passes over", true, {-60, 12}, {60, 12}, true},
        {"continuous: passes beside", true, {-60, 40}, {60, 40}, false},
        {"continuous: a jump is not a flight", true, {-600, 12}, {600, 12}, false},
    };
    float lane = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        lane += 5000;  // each case far from the others
        ShapeHandle target = Circle(BodyType::Static, {0, lane}, 18);
        ShapeHandle shot = Circle(BodyType::Kinematic, {c.from.x, c.from.y + lane}, 6);
        world.SetContinuous(world.GetShapeBody(shot), c.continuous);
        // This step settles the shot at its starting point, which is where the sweep of the next
        // step sets out from.
        ASSERT_TRUE(StepEvents().empty());
        Move(shot, {c.to.x, c.to.y + lane});
        const auto ev = StepEvents();
        const bool began = !ev.empty() && ev[0].began && Involves(ev[0], target, shot);
        EXPECT_EQ(began, c.touched);
        if (c.touched) {
            // Gone by the next step: the touch ends.
            const auto after = StepEvents();
            // The shot stands at x = 60, away from the target, so a touch found by the sweep lasts
            // for one step and then ends by itself.
            ASSERT_EQ(after.size(), 1u);
            EXPECT_FALSE(after[0].began);
        }
    }
}

TEST_F(PhysicsWorldTest, AContinuousTriggerLeavingWhatItTouchedEndsThatTouch) {
    ShapeHandle target = Circle(BodyType::Static, {0, 0}, 18);
    ShapeHandle shot = Circle(BodyType::Kinematic, {0, 0}, 6);
    world.SetContinuous(world.GetShapeBody(shot), true);
    ASSERT_EQ(StepEvents().size(), 1u);
    // The path starts on top of the target, and the sweep must not count that as a new touch. Just
    // the end is expected, with the shot 80 away and the radii adding up to 24.
    Move(shot, {80, 0});
    const auto ev = StepEvents();
    ASSERT_EQ(ev.size(), 1u);
    EXPECT_FALSE(ev[0].began);
    EXPECT_TRUE(Involves(ev[0], target, shot));
}

// A crowd sliding over a row of targets: every step ends some touches and begins
// others. Reports must be ends first, then begins, each in creation order of the
// two shapes (older shape's first, then the other's), each pair once, whether
// the step found a handful of pairs or hundreds, and whatever the shapes' slots
// (freed slots are taken again by shapes made later). A concave outline is split
// into pieces that may all touch one circle: still one report.
TEST_F(PhysicsWorldTest, ReportsComeInCreationOrderOncePerPairAtAnyCrowdSize) {
    struct Case {
        const char* what;
        int movers;
    };
    const Case cases[] = {{"a handful of pairs", 4}, {"hundreds of pairs", 160}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PhysicsWorld w;
        // Numbers the shapes as they are made, starting at 0. Handles alone would not tell the age
        // of a shape, so events are translated into these numbers before their order is checked.
        std::vector<std::pair<ShapeHandle, int>> made;  // shape, creation number
        auto order = [&](ShapeHandle h) {
            for (auto& [s, n] : made)
                if (s == h) return n;
            // An unknown handle fails the test and yields -1, which keeps the lambda's return
            // value defined.
            ADD_FAILURE() << "a report names a shape the test did not make";
            return -1;
        };
        auto make = [&](BodyType type, Vector2 pos, ShapeGeometry g) {
            ShapeDef d;
            d.geometry = std::move(g);
            d.isTrigger = true;
            ShapeHandle s = w.CreateShape(w.CreateBody(type, pos), d);
            made.push_back({s, static_cast<int>(made.size())});
            return s;
        };
        // Slots freed before the crowd is made: later shapes take them, so slot
        // order is not creation order.
        std::vector<BodyHandle> early;
        for (int i = 0; i < 8; ++i) early.push_back(w.CreateBody(BodyType::Static, {-9000, -9000}));
        for (BodyHandle b : early) w.DestroyBody(b);
        std::vector<ShapeHandle> movers;
        // Movers stand 7 apart in rows of 40, with 30 between the rows. At radius 9 neighbours
        // overlap from the start, which gives many pairs among the movers themselves. They are
        // made before the targets and are thus the older side of a contact with one.
        for (int i = 0; i < c.movers; ++i)
            movers.push_back(make(BodyType::Kinematic, {static_cast<float>(i % 40) * 7.0f, static_cast<float>(i / 40) * 30.0f},
                                  ShapeGeometry::Circle({}, 9)));
        // Targets along the row: circles and an L-shaped outline (two pieces).
        for (int i = 0; i < 12; ++i) make(BodyType::Static, {i * 25.0f, 0}, ShapeGeometry::Circle({}, 6));
        make(BodyType::Static, {150, 40},
             ShapeGeometry::Polygon({{-30, -30}, {30, -30}, {30, -10}, {-10, -10}, {-10, 30}, {-30, 30}}));
        int begins = 0, ends = 0;
        for (int step = 0; step < 30; ++step) {
            // The crowd drifts 4 units to the right per step while y swings down and up by 3. Over
            // 30 steps that is 120 units, enough to pass several targets, which stand 25 apart.
            for (size_t i = 0; i < movers.size(); ++i) {
                Vector2 p = w.GetPosition(w.GetShapeBody(movers[i]));
                w.SetTransform(w.GetShapeBody(movers[i]), {p.x + 4.0f, p.y + (step % 2 ? 3.0f : -3.0f)}, 0);
            }
            w.Step(STEP);
            const auto ev = w.TakeTriggerEvents();
            std::set<std::pair<int, int>> seen;
            // Creation numbers start at 0, so (-1, -1) sorts before any real pair and the first
            // event passes the order check.
            std::pair<int, int> last{-1, -1};
            bool inBegins = false;
            for (const TriggerEvent& e : ev) {
                const std::pair<int, int> k{order(e.a), order(e.b)};
                ASSERT_LT(k.first, k.second) << "the older shape comes first";
                EXPECT_TRUE(seen.insert(k).second) << "a pair reported twice in one step";
                // The first begin closes the run of ends. The order starts afresh for the begins,
                // so the last pair is reset, and the flag stays set so that a later end fails the
                // check below.
                if (e.began && !inBegins) {
                    inBegins = true;
                    last = {-1, -1};
                }
                EXPECT_EQ(e.began, inBegins) << "an end after a begin";
                // Pairs compare by their first number and then by their second. The comparison is
                // strict, so the same pair twice in a row fails as well.
                EXPECT_LT(last, k) << "out of creation order at step " << step;
                last = k;
                (e.began ? begins : ends) += 1;
            }
        }
        // The crowd really did come and go.
        EXPECT_GT(begins, c.movers);
        EXPECT_GT(ends, c.movers / 2);
    }
}
