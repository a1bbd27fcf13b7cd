#pragma once
// The arena of the loaded map: its outline (a polygon collider authored with the map)
// and every random point the battle asks for: on an edge at a distance, just inside an
// edge, or inside a circle kept clear of the outline. The outline's points are authored
// in the map's unscaled coordinates; the points handed out follow MapMananger::MapScale.
//
// An outline that cannot make an arena (fewer than three distinct points, repeated
// points, edges of no length) is mended when the zone starts: repeated points are
// dropped with an error, and an outline still unusable is replaced by a plain square so
// that no draw ever divides by a zero-length edge.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace bagfire {

namespace platform {
class PolygonCollider2D;
class GameObject;
} // namespace platform

class SpawnZone : public platform::Component {
public:
    /// Half the side of the square that stands in for an unusable outline.
    static constexpr float FALLBACK_HALF_SIZE = 800.0f;
    /// Distance from an edge that GetRandomPoint keeps.
    static constexpr float DEFAULT_EDGE_DISTANCE = 50.0f;

    SpawnZone() = default;
    SpawnZone(const SpawnZone& o) : Component(o) {}
    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<SpawnZone>(*this); }

    /// The arena of the loaded map; none outside a battle.
    static SpawnZone* Instance();
    static void ClearInstance();

    /// The outline collider (on the zone's object).
    platform::Ref<platform::PolygonCollider2D> ArenaOutline;

    /// A point at least `distance` (perpendicular) from one randomly drawn edge, on the
    /// segment from that edge point toward the centre.
    platform::Vector2 GetRandomPointDistanceEdge(float distance);
    /// GetRandomPointDistanceEdge(50).
    platform::Vector2 GetRandomPoint();
    /// A point exactly `distance` inside one randomly drawn edge, toward the centre.
    platform::Vector2 GetRandPosAtEdge(float distance);
    /// A uniform point in the circle of `radius` around `center`, the circle first pushed
    /// toward the arena centre until it clears the outline by `edge`.
    platform::Vector2 GetRandomPointInsideCircle(platform::Vector2 center, float radius, float edge);
    /// `pointIndex` when it is below the number of points, else 0.
    int GetNextPointIndex(int pointIndex) const;

    /// Distance from a point to the scaled outline, and the outward normal of the nearest edge.
    float DistanceToOutline(platform::Vector2 point, platform::Vector2* normal = nullptr) const;
    /// Whether the scaled outline contains the point.
    bool Contains(platform::Vector2 point) const;
    /// The point itself when it lies at least `edge` inside the outline; otherwise the
    /// point of the line from the centre to it that is farthest out and still `edge`
    /// inside (the centre when none is). Monsters steer for such points, so none walks
    /// off the arena where the player cannot follow.
    platform::Vector2 KeepInside(platform::Vector2 point, float edge) const;

    /// Takes the outline, its centre and the probe now (the zone does this when it starts;
    /// scene builders and tests call it to use the zone at once).
    void TakeOutline();
    const std::vector<platform::Vector2>& Points() const { return m_Points; }
    platform::Vector2 Center() const { return m_Center; }

    /// What is wrong with an outline, or empty when it makes an arena: fewer than three
    /// points, a point repeated (an edge of no length), or all points on one line.
    static std::string CheckOutline(const std::vector<platform::Vector2>& points);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    platform::Vector2 Scaled(int index) const;
    /// As Scaled, with the zone's place already read.
    platform::Vector2 Scaled(platform::Vector2 origin, int index) const;
    /// The zone's place in the world (its corners are relative to it).
    platform::Vector2 Origin() const;
    /// Draws an edge and a point on it; false when the outline has no edge.
    bool DrawEdgePoint(platform::Vector2& a, platform::Vector2& b, platform::Vector2& d);

    platform::Vector2 m_Center;
    std::vector<platform::Vector2> m_Points;
    platform::Ref<platform::GameObject> m_Probe;
    bool m_Taken = false;
};

} // namespace bagfire
