// Steering: which way each kind of movement behaviour wants its unit to go.
#include "UnitFixture.h"

#include "data/content/ServerGameConfig.h"
#include "platform/core/Random.h"

namespace bagfire::test {
namespace {

using platform::Vector2;

class SteeringTest : public UnitFixture {
protected:
    // The seed makes the random radii and offsets the same on every run. The hook reads the holder
    // member at each call, so a test moves the player simply by moving that transform.
    void SetUp() override {
        UnitFixture::SetUp();
        platform::Random::InitState(5);
        holder = platform::GameObject::Create("player holder")->transform();
        CombatHooks::Get().LocalPlayerHolder = [this] { return holder; };
    }
    /// A standing unit at `at` carrying a behaviour of kind B, set up with it.
    template <class B>
    B* With(Vector2 at, std::function<void(B&)> configure = {}) {
        // The unit is made without the fixture's follower child, so the behaviour added below is
        // its only steering.
        TestUnit* u = Spawned(Stats(100), UnitShape::Still(), at);
        auto* b = platform::GameObject::Create("steering", u->gameObject())->AddComponent<B>();
        // Settings go in before Init so that whatever Init draws can depend on them, as
        // AllowWithin decides where a spot may lie.
        if (configure) configure(*b);
        b->Init(u);
        u->SetMovementBehavior(b);
        return b;
    }
    // Moves the unit that owns the behaviour, since steering is measured from the unit's position.
    static void MoveTo(Behavior* b, Vector2 p) { b->Parent()->transform()->SetPosition(platform::Vector3(p)); }
    platform::Transform* holder = nullptr;
};

// Radii are stored squared, as whole numbers: the stop radius is drawn from 150 up to but not
// including 240, the other from 500 up to 550. Fifty followers are made because each draws its
// own.
TEST_F(SteeringTest, AFollowerHeadsForThePlayerAndStopsAtItsOwnRadius) {
    for (int i = 0; i < 50; ++i) {
        auto* f = With<FollowPlayerMovementBehavior>({1000, 0});
        ASSERT_GE(f->StopSqr, 150 * 150);
        ASSERT_LT(f->StopSqr, 240 * 240);
        ASSERT_GE(f->DirSqr, 500 * 500);
        ASSERT_LT(f->DirSqr, 550 * 550);
    }
    holder->SetPosition({100, 100});
    auto* f = With<FollowPlayerMovementBehavior>({1100, 100});
    // The movement is the full offset to the player, 100 - 1100 = -1000, not a vector of length
    // one.
    EXPECT_EQ(f->GetMovement(), (Vector2{-1000, 0}));
    EXPECT_EQ(Vector2(f->Parent()->GetMovement()), (Vector2{-1000, 0})) << "the unit asks its behaviour";
    const float r = std::sqrt(static_cast<float>(f->StopSqr));
    MoveTo(f, {100 + r + 1, 100});
    EXPECT_NE(f->GetMovement(), Vector2{});
    MoveTo(f, {100 + r - 1, 100});
    EXPECT_EQ(f->GetMovement(), Vector2{}) << "inside its radius it stands";
    MoveTo(f, {110, 100});
    EXPECT_EQ(f->GetMovement(), Vector2{}) << "and never backs away";
}

TEST_F(SteeringTest, AFixedSpotAroundThePlayerLiesInItsSquareOrOnItsCircle) {
    for (bool within : {true, false}) {
        for (int i = 0; i < 40; ++i) {
            auto* f = With<FollowRandPosAroundPlayerMovementBehavior>(
                {0, 0}, [within](FollowRandPosAroundPlayerMovementBehavior& b) { b.AllowWithin = within; });
            ASSERT_GE(f->m_Actual, 0);
            ASSERT_LT(f->m_Actual, 400);
            const platform::Vector3 off = f->m_DistanceFormPlayer;
            if (within) {
                // Within the area each axis is bounded on its own, so a spot may lie in a corner
                // of the square, farther away than m_Actual.
                ASSERT_LE(std::fabs(off.x), static_cast<float>(f->m_Actual));
                ASSERT_LE(std::fabs(off.y), static_cast<float>(f->m_Actual));
            } else if (off.sqrMagnitude() > 0) {
                ASSERT_NEAR(off.magnitude(), static_cast<float>(f->m_Actual), 1e-2) << "on the circle";
            }
        }
    }
    holder->SetPosition({50, 0});
    auto* f = With<FollowRandPosAroundPlayerMovementBehavior>({0, 0});
    // Replaces the drawn offset to get exact numbers: the player at 50 plus 100 puts the spot at
    // 150. The unit moved to (145, 5) is then about 7.1 units away and stands.
    f->m_DistanceFormPlayer = {100, 0, 0};
    EXPECT_EQ(f->GetMovement(), (Vector2{150, 0}));
    MoveTo(f, {145, 5});
    EXPECT_EQ(f->GetMovement(), Vector2{}) << "within 10 units of the spot it stands";
}

TEST_F(SteeringTest, ADistanceKeeperApproachesOrBacksOffAlongTheLineToThePlayer) {
    auto* k = With<StayInRangeFromPlayerMovementBehavior>({1000, 0});
    ASSERT_GE(k->m_ActualTargetRange, 200);
    ASSERT_LT(k->m_ActualTargetRange, 400);
    // Fixes the drawn distance at 300. The unit heads for the point 300 from the player on its own
    // side: from 1000 that is 300 - 1000 = -700, from 100 it is 300 - 100 = 200. At 305 the 5
    // units left over are too few to move for.
    k->m_ActualTargetRange = 300;
    struct Case {
        Vector2 at;
        Vector2 movement;
    } cases[] = {
        {{1000, 0}, {-700, 0}},  // approaches
        {{0, 100}, {0, 200}},    // backs off
        {{0, 305}, {0, 0}},      // at its distance
        {{0, 0}, {0, 0}},        // standing on the player it heads for the player's own spot
    };
    for (const Case& c : cases) {
        MoveTo(k, c.at);
        Vector2 m = k->GetMovement();
        EXPECT_NEAR(m.x, c.movement.x, 1e-3) << c.at.x << "," << c.at.y;
        EXPECT_NEAR(m.y, c.movement.y, 1e-3) << c.at.x << "," << c.at.y;
    }
}

TEST_F(SteeringTest, SpotsAroundThePlayerAreHeldInsideTheArena) {
    // The arena's rule stands in as "no farther than 400 along x", 50 inside.
    std::vector<Vector2> asked;
    // Stands in for the arena and records the spot it was handed, which shows that the behaviour
    // passes the uncut spot and steers for the answer.
    CombatHooks::Get().KeepInsideArena = [&](Vector2 p, int edge) {
        EXPECT_EQ(edge, 50);
        asked.push_back(p);
        return Vector2{std::min(p.x, 400.0f), p.y};
    };
    holder->SetPosition({300, 0});
    auto* hover = With<FollowRandPosAroundPlayerMovementBehavior>({300, 0});
    // The spot is 300 + 350 = 650, which the hook cuts to 400, so from 300 the unit moves 100.
    hover->m_DistanceFormPlayer = {350, 0, 0};
    EXPECT_EQ(hover->GetMovement(), (Vector2{100, 0})) << "to the edge, not to its spot beyond it";
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], (Vector2{650, 0}));
    MoveTo(hover, {400, 0});
    EXPECT_EQ(hover->GetMovement(), Vector2{}) << "and stands there";

    auto* keeper = With<StayInRangeFromPlayerMovementBehavior>({350, 0});
    // The keeper stands 50 from the player and wants 300, which puts its spot at 600. Cut to 400,
    // that leaves 50 to go from 350.
    keeper->m_ActualTargetRange = 300;
    EXPECT_EQ(keeper->GetMovement(), (Vector2{50, 0})) << "backing off stops at the edge";
    MoveTo(keeper, {400, 0});
    EXPECT_EQ(keeper->GetMovement(), Vector2{});
}

TEST_F(SteeringTest, RandomSpotWalkersDrawANewTargetWhenTheyHaveNoneOrReachedIt) {
    std::vector<std::pair<Vector2, float>> circles;
    // Answers with the rightmost point of the circle, so the target is predictable, and logs each
    // request so that draws can be counted.
    CombatHooks::Get().RandomPointInsideCircle = [&](Vector2 c, float r, int edge) {
        EXPECT_EQ(edge, 50);
        circles.push_back({c, r});
        return c + Vector2{r, 0};
    };
    holder->SetPosition({10, 20});
    auto* w = With<TargetRandPosAroundPlayerMovementBehavior>({3000, 3000});
    ASSERT_GE(w->m_Actual, 200);
    ASSERT_LT(w->m_Actual, 400);
    // The zero target counts as none, however far from the origin the walker stands.
    Vector2 m = w->GetMovement();
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_EQ(circles[0].first, (Vector2{10, 20}));
    EXPECT_FLOAT_EQ(circles[0].second, static_cast<float>(w->m_Actual));
    EXPECT_EQ(m, Vector2(w->m_CurrentTarget) - (Vector2{3000, 3000})) << "moves in the frame it drew";
    w->GetMovement();
    EXPECT_EQ(circles.size(), 1u) << "keeps its target until it is reached";
    // An offset of (3, -4) is 5 units from the target, close enough to count as reached, so the
    // next call draws again.
    MoveTo(w, Vector2(w->m_CurrentTarget) + Vector2{3, -4});
    w->GetMovement();
    EXPECT_EQ(circles.size(), 2u);
}

TEST_F(SteeringTest, ArenaWalkersKeepInsideTheLiveCircle) {
    int arenaDraws = 0, circleDraws = 0;
    bool inside = true;
    CombatHooks& hooks = CombatHooks::Get();
    hooks.ArenaRandomPoint = [&](int edge) {
        EXPECT_EQ(edge, 50);
        ++arenaDraws;
        return Vector2{400, 0};
    };
    hooks.LiveCircleRandomPoint = [&] {
        ++circleDraws;
        return Vector2{0, 300};
    };
    // Captures the flag by reference, so the test can shrink the circle between two calls without
    // moving anything.
    hooks.LiveCircleContains = [&](Vector2) { return inside; };
    auto* w = With<TargetRandPosMovementBehavior>({0, 0});
    EXPECT_EQ(w->GetMovement(), (Vector2{400, 0}));
    EXPECT_EQ(arenaDraws, 1);
    // Only the mode changes here; the walker still holds the target (400, 0) it drew from the
    // arena, and in Live mode that target is checked against the circle on each call.
    ServerGameConfig::ins().mGameMode = ServerGameConfig::GameMode::Live;
    w->GetMovement();
    EXPECT_EQ(circleDraws, 0) << "a target still inside the circle stays";
    inside = false;  // the circle shrank past it
    EXPECT_EQ(w->GetMovement(), (Vector2{0, 300}));
    EXPECT_EQ(circleDraws, 1);
    // The config is shared by all tests, so the mode is put back.
    ServerGameConfig::ins().mGameMode = ServerGameConfig::GameMode::Single;
}

TEST_F(SteeringTest, ConstantAndPatrollingKindsAndTheRepelDirectionOfEveryKind) {
    auto* forward = With<MovementForwardBehavior>({0, 0});
    forward->Dir = {0, -3};
    // Dir is returned as it is, with its length of 3, and neither the player nor the unit's
    // position plays a part.
    EXPECT_EQ(forward->GetMovement(), (Vector2{0, -3}));
    auto* patrol = With<PatrolEdgesOfMapMovementBehavior>({700, 700});
    ASSERT_GE(patrol->m_Actual, 200);
    ASSERT_LT(patrol->m_Actual, 400);
    EXPECT_EQ(patrol->GetMovement(), Vector2{}) << "with the player at the centre the patrol stands";

    holder->SetPosition({100, 0});
    std::vector<MovementBehavior*> kinds = {
        With<FollowPlayerMovementBehavior>({100, 50}),        With<FollowRandPosAroundPlayerMovementBehavior>({100, 50}),
        With<MovementForwardBehavior>({100, 50}),             With<PatrolEdgesOfMapMovementBehavior>({100, 50}),
        With<StayInRangeFromPlayerMovementBehavior>({100, 50}), With<TargetRandPosAroundPlayerMovementBehavior>({100, 50}),
        With<TargetRandPosMovementBehavior>({100, 50}),
    };
    // The repel direction points from the player to the unit at full length: (100, 50) - (100, 0)
    // = (0, 50). It does not depend on where the behaviour itself wants to go.
    for (MovementBehavior* k : kinds) EXPECT_EQ(k->GetRepelDir(), (Vector2{0, 50}));
}

TEST_F(SteeringTest, BehavioursSteerByTheLocalPlayerOrTheArenaCentre) {
    TestUnit* player = Spawned(Stats(100), UnitShape::Still(), {40, 40});
    Unit::SetLocalPlayer(player);
    // Built by hand because With makes a new unit each time, while this behaviour has to belong to
    // the local player itself.
    auto* own = platform::GameObject::Create("steering", player->gameObject())->AddComponent<FollowPlayerMovementBehavior>();
    own->Init(player);
    EXPECT_EQ(own->LocalPlayerRef(), player->transform()) << "the local player steers by itself";

    // Replaces the hook from SetUp, so the holder object no longer counts and the local player is
    // looked up instead.
    CombatHooks::InstallDefaults();
    auto* chaser = With<FollowPlayerMovementBehavior>({1000, 40});
    EXPECT_EQ(chaser->LocalPlayerRef(), player->transform()) << "by default the holder is the player's own transform";
    Unit::SetLocalPlayer(nullptr);
    // Made after the local player was cleared, so it starts with no reference and must cope with
    // null: its movement is then measured to the origin, 0 - 1000 = -1000.
    auto* lost = With<FollowPlayerMovementBehavior>({1000, 0});
    EXPECT_EQ(lost->LocalPlayerRef(), nullptr);
    EXPECT_EQ(lost->GetMovement(), (Vector2{-1000, 0})) << "no player known: the arena centre";
}

} // namespace
} // namespace bagfire::test
