// The arena: random points on, at and inside its outline under the map scale, outlines
// that cannot make an arena, and the live mode's circle.
#include "DirectorFixture.h"

#include <cmath>

#include "combat/player/PlayerController.h"
#include "combat/units/TriggerRelay.h"
#include "director/battle/GameLevelScene.h"
#include "director/spawn/MapMananger.h"
#include "platform/core/Log.h"
#include "data/content/ServerGameConfig.h"
#include "framework/helpers/ExtensionsStatic.h"
#include "platform/engine/TemplateFiles.h"
#include "platform/engine/Templates.h"
#include "platform/physics/Collider2D.h"

namespace bagfire::test {
namespace {

using platform::Vector2;

/// A bare player controller: what the live circle marks.
class CirclePlayer : public PlayerController {
public:
    std::unique_ptr<platform::Component> Clone() const override { return nullptr; }
};

class ArenaTest : public DirectorFixture {
protected:
    /// Perpendicular distance of `p` from the nearest edge of the zone's scaled outline.
    static float EdgeDistance(const SpawnZone& zone, Vector2 p) { return zone.DistanceToOutline(p); }
};

TEST_F(ArenaTest, PointsAtADistanceFromTheEdgeFollowTheMapScale) {
    // A square arena: a point kept from the edge it was drawn from is kept from every edge.
    SpawnZone* zone = MakeArena({{-700, -700}, {700, -700}, {700, 700}, {-700, 700}});
    struct Case {
        float scale, distance;
    };
    for (const Case c : {Case{1.0f, 50.0f}, Case{1.2f, 50.0f}, Case{1.2f, 0.0f}, Case{0.8f, 300.0f}}) {
        SCOPED_TRACE("scale " + std::to_string(c.scale) + ", distance " + std::to_string(c.distance));
        MapMananger::MapScale = c.scale;
        for (int i = 0; i < 400; ++i) {
            const Vector2 p = zone->GetRandomPointDistanceEdge(c.distance);
            ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
            ASSERT_TRUE(zone->Contains(p) || EdgeDistance(*zone, p) < 1e-3f) << p.x << ", " << p.y;
            EXPECT_LE(std::fabs(p.x), 700 * c.scale + 1e-3f);
            EXPECT_LE(std::fabs(p.y), 700 * c.scale + 1e-3f);
            EXPECT_GE(EdgeDistance(*zone, p), c.distance - 0.5f) << p.x << ", " << p.y;
        }
    }
    MapMananger::MapScale = 1;
    for (int i = 0; i < 200; ++i) EXPECT_GE(EdgeDistance(*zone, zone->GetRandomPoint()), 49.5f);
    for (int i = 0; i < 200; ++i) EXPECT_NEAR(EdgeDistance(*zone, zone->GetRandPosAtEdge(64)), 64, 0.5f);
}

TEST_F(ArenaTest, ACircleNearTheEdgeIsPushedInUntilItClearsTheEdge) {
    SpawnZone* zone = MakeArena();
    // 30 from the bottom edge, radius 100, kept 64 inside: its centre moves to 164.
    MapMananger::MapScale = 1;
    const Vector2 centre{0, -670};
    for (int i = 0; i < 200; ++i) {
        const Vector2 p = zone->GetRandomPointInsideCircle(centre, 100, 64);
        EXPECT_LE((p - Vector2{0, -536}).magnitude(), 100.01f);
        EXPECT_GE(EdgeDistance(*zone, p), 63.9f);
    }
    // A circle well inside stays where it is.
    for (int i = 0; i < 50; ++i) EXPECT_LE((zone->GetRandomPointInsideCircle({0, 0}, 100, 64)).magnitude(), 100.01f);
}

TEST_F(ArenaTest, APointOffTheArenaIsDrawnInTowardTheCentreToTheEdgeDistance) {
    // The default square, half size 1000 by 700; the battle geometry answers the monsters.
    SpawnZone* zone = MakeArena();
    MapMananger::MapScale = 1;
    struct Case {
        Vector2 point, expected;
    } cases[] = {
        {{300, -200}, {300, -200}},     // well inside: unchanged
        {{0, 1500}, {0, 650}},          // above the arena: down to 50 inside
        {{0, 680}, {0, 650}},           // inside but nearer the edge than 50
        {{2000, 1400}, {928.57f, 650}}, // off a corner: along the line to the centre
        {{-5000, 0}, {-950, 0}},
    };
    for (const Case& c : cases) {
        const Vector2 kept = ExtensionsStatic::KeepInsideArena(c.point, 50);
        EXPECT_NEAR(kept.x, c.expected.x, 0.5f) << c.point.x << ", " << c.point.y;
        EXPECT_NEAR(kept.y, c.expected.y, 0.5f) << c.point.x << ", " << c.point.y;
        EXPECT_EQ(kept, zone->KeepInside(c.point, 50)) << "the battle geometry is the zone's";
    }
    const Vector2 nan = zone->KeepInside({std::nanf(""), 0}, 50);
    EXPECT_EQ(nan, zone->Center()) << "a point that is no number goes to the centre";
    // A tiny arena where not even the centre is far enough from the edge: the centre.
    SpawnZone* small = MakeArena({{-20, -20}, {20, -20}, {20, 20}, {-20, 20}});
    EXPECT_EQ(small->KeepInside({500, 0}, 50), small->Center());
}

TEST_F(ArenaTest, OutlinesThatCannotMakeAnArenaAreMendedAndNeverGiveNaN) {
    struct Case {
        const char* what;
        std::vector<Vector2> points;
        size_t kept;
    };
    const Case cases[] = {
        {"a repeated point", {{-500, -500}, {500, -500}, {500, -500}, {500, 500}, {-500, 500}}, 4},
        {"the last point on the first", {{-500, -500}, {500, -500}, {500, 500}, {-500, -500}}, 3},
        {"two points", {{0, 0}, {100, 0}}, 4},
        {"all on one line", {{0, 0}, {100, 0}, {200, 0}}, 4},
        {"one point", {{5, 5}, {5, 5}, {5, 5}}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(SpawnZone::CheckOutline(c.points).empty());
        platform::LogCapture log;
        SpawnZone* zone = MakeArena(c.points);
        EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "SpawnZone"));
        EXPECT_EQ(zone->Points().size(), c.kept);
        EXPECT_TRUE(SpawnZone::CheckOutline(zone->Points()).empty());
        for (int i = 0; i < 100; ++i) {
            for (Vector2 p : {zone->GetRandomPointDistanceEdge(40), zone->GetRandPosAtEdge(64),
                              zone->GetRandomPointInsideCircle({0, 0}, 50, 64)})
                ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
        }
    }
    EXPECT_TRUE(SpawnZone::CheckOutline({{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}).empty());
}

TEST_F(ArenaTest, TheShippedMapsHaveUsableOutlines) {
    for (const char* name : {"Map_Base", "Map_01", "Map_02", "Map_03", "Map_04", "Map_05"}) {
        SCOPED_TRACE(name);
        auto handle = ExtensionsStatic::AsyncLoadAssetByKey<platform::TextAsset>(std::string("maps/") + name);
        platform::AssetLoader::WaitForCompletion(handle);
        const platform::TextAsset* text = handle.Result<platform::TextAsset>();
        ASSERT_NE(text, nullptr);
        ASSERT_TRUE(platform::TemplateFiles::RegisterJson(name, text->text, text->file));
        platform::LogCapture log;
        platform::GameObject* map = platform::Templates::Instantiate(name);
        ASSERT_NE(map, nullptr);
        Frames(1);
        EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
        SpawnZone* zone = map->GetComponentInChildren<SpawnZone>();
        ASSERT_NE(zone, nullptr);
        EXPECT_TRUE(SpawnZone::CheckOutline(zone->Points()).empty());
        // Upright arenas the battle camera shows whole: room for groups 300 from the player.
        EXPECT_GE(EdgeDistance(*zone, zone->Center()), 350);
        for (Vector2 p : zone->Points()) EXPECT_LE(std::fabs(p.y), GameLevelScene::CAMERA_SIZE);
        ASSERT_NE(map->GetComponent<MapMananger>(), nullptr);
        EXPECT_NE(map->GetComponent<MapMananger>()->LiveModeCircle.get(), nullptr);
        platform::Object::DestroyImmediate(map);
    }
}

TEST_F(ArenaTest, TheLiveModeCircleShrinksWithTheMapScaleAndKnowsWhoIsInside) {
    platform::GameObject* root = platform::GameObject::Create("Map");
    platform::GameObject* circle = platform::GameObject::Create("LiveModeCircle", root);
    circle->transform()->SetLocalScale({2, 2, 1});
    auto* outline = circle->AddComponent<platform::PolygonCollider2D>();
    outline->SetIsTrigger(true);
    outline->SetPoints({{-100, -100}, {100, -100}, {100, 100}, {-100, 100}});
    circle->AddComponent<TriggerRelay>();
    for (int i = 0; i < 4; ++i) platform::GameObject::Create("Pos" + std::to_string(i), circle);
    auto* map = root->AddComponent<MapMananger>();
    ServerGameConfig::ins().EnterMode(ServerGameConfig::GameMode::Live, true, true);
    map->RandomSpawnMap();
    EXPECT_TRUE(circle->activeSelf());

    map->SetMapSize(5);
    EXPECT_FLOAT_EQ(MapMananger::MapScale, 5);
    map->SetLiveModeCircleSize(0);
    EXPECT_FLOAT_EQ(circle->transform()->localScale().x, 2.0f / 5.0f);
    map->SetLiveModeCircleSize(1);
    EXPECT_FLOAT_EQ(circle->transform()->localScale().x, 2.0f);
    // Shares outside 0..1 are held at the ends.
    map->SetLiveModeCircleSize(-3);
    EXPECT_FLOAT_EQ(circle->transform()->localScale().x, 2.0f / 5.0f);
    map->SetLiveModeCircleSize(7);
    EXPECT_FLOAT_EQ(circle->transform()->localScale().x, 2.0f);
    // A scale that leaves no arena is held at its smallest.
    map->SetMapSize(0);
    EXPECT_FLOAT_EQ(MapMananger::MapScale, MapMananger::MIN_MAP_SCALE);
    map->SetMapSize(1);
    Frames(2);
    EXPECT_TRUE(map->IsInLiveModeCircleArea({150, 150}));
    EXPECT_FALSE(map->IsInLiveModeCircleArea({250, 0}));

    // Players entering and leaving: a dead one is never marked inside.
    auto* alive = platform::GameObject::Create("alive")->AddComponent<CirclePlayer>();
    auto* dead = platform::GameObject::Create("dead")->AddComponent<CirclePlayer>();
    dead->IsDead = true;
    auto* aliveBody = alive->gameObject()->AddComponent<platform::CircleCollider2D>();
    auto* deadBody = dead->gameObject()->AddComponent<platform::CircleCollider2D>();
    alive->SetIsInMoveArea(false);
    dead->SetIsInMoveArea(false);
    map->OnCircleEnter(aliveBody);
    map->OnCircleEnter(deadBody);
    EXPECT_TRUE(alive->isInMoveArea());
    EXPECT_FALSE(dead->isInMoveArea());
    map->OnCircleExit(aliveBody);
    EXPECT_FALSE(alive->isInMoveArea());
}

} // namespace
} // namespace bagfire::test
