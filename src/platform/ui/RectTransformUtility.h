#pragma once
// Conversions between screen points and UI rectangles, under the names screen
// code expects. UI world space is screen space here (see RectTransform), so the
// camera arguments of the conversions into rectangles are accepted and not
// needed; only WorldToScreenPoint uses its camera, to project a point of the
// game world. For a point of a UI object pass no camera: its world position
// already is its screen point.

#include "platform/core/Math.h"

namespace bagfire::platform {
class Camera;
}

namespace bagfire::platform::ui {

class RectTransform;

class RectTransformUtility {
public:
    /// The screen point in `rect`'s local space (relative to its pivot, rotation
    /// and scale undone). False, leaving `local` alone, when there is no rect.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint, const Camera* cam,
                                                   Vector2& local);
    /// The world point on `rect`'s plane under the screen point. False when there is no rect.
    static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint, const Camera* cam,
                                                   Vector3& world);
    /// Without a camera the point's x and y (UI objects); with one, the camera's
    /// projection of a game-world point.
    static Vector2 WorldToScreenPoint(const Camera* cam, Vector3 world);
    static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint, const Camera* cam = nullptr);
};

} // namespace bagfire::platform::ui
