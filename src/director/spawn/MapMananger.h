#pragma once
// The loaded map's scale, which the arena's points follow, and the shrinking circle of
// the live mode: its outline, its trigger area (players inside it may move), the box
// random points in it are drawn from, and the portal object of the map.
//
// The circle's parts are children of the map object, found by name when it wakes:
// "LiveModeCircle" (with a PolygonCollider2D and a TriggerRelay), its corner nodes
// "Pos0" to "Pos3", and "EnterNextLevel".

#include <array>
#include <memory>

#include "platform/core/Math.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace bagfire {

namespace platform {
class Collider2D;
class GameObject;
class PolygonCollider2D;
class SpriteRenderer;
class Transform;
} // namespace platform

class TriggerRelay;

class MapMananger : public platform::Component {
public:
    /// The smallest map scale: a "map_size" of -100 or less would leave no arena at all.
    static constexpr float MIN_MAP_SCALE = 0.1f;

    /// The map's scale factor (1 until set); the arena multiplies its points by it.
    static float MapScale;

    platform::Ref<platform::SpriteRenderer> background;
    platform::Ref<platform::GameObject> LiveModeCircle;
    platform::Ref<platform::PolygonCollider2D> LiveModeCircleOutline;
    platform::Ref<TriggerRelay> LiveModeTriggerRelay;
    /// Corners of the box random circle points are drawn from: x between 0 and 1, y between 2 and 3.
    std::array<platform::Ref<platform::Transform>, 4> LiveModeCirclePos;
    /// The circle's authored local scale, taken when the map wakes.
    platform::Vector2 LiveModeCircleSize{1, 1};
    platform::Ref<platform::GameObject> EnterNextLevel;

    MapMananger() = default;
    MapMananger(const MapMananger& o) : Component(o) {}
    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<MapMananger>(*this); }

    /// The map manager of the loaded map, found by type on first use; none outside a battle.
    static MapMananger* Instance();
    static void ClearInstance();

    /// The map's local scale and MapScale become `size` (at least MIN_MAP_SCALE); the
    /// circle returns to its authored scale.
    void SetMapSize(float size);
    /// The circle's scale at `percent` (clamped to 0..1) of the way from its size shrunk
    /// by MapScale (0) to its authored size on the scaled map (1).
    void SetLiveModeCircleSize(float percent);
    bool IsInLiveModeCircleArea(platform::Vector2 point) const;
    platform::Vector2 GetRandPosInLiveModeCircleArea() const;
    /// Shows the circle in the live mode only.
    void RandomSpawnMap();

    /// A collider entered or left the circle's area (the relay's callbacks).
    void OnCircleEnter(platform::Collider2D* other);
    void OnCircleExit(platform::Collider2D* other);

    /// Back to a scale of 1 (part of the global reset and of the battle's tear-down).
    static void ResetStatics();

protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace bagfire
