/*
 * Converts points between screen, world and rectangle space by leaning on RectTransform, whose
 * world x and y are already screen pixels, so the rectangle queries ignore their camera.
 */
#include "platform/ui/RectTransformUtility.h"

#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"

namespace bagfire::platform::ui {

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                              const Camera*, Vector2& local) {
    // False means only a null rectangle, with `local` left untouched; a point outside still
    // converts.
    if (!rect) return false;
    local = rect->ScreenPointToLocal(screenPoint);
    return true;
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                              const Camera*, Vector3& world) {
    if (!rect) return false;
    // Only the depth comes from the rectangle: (300, 200) at pivot z 5 gives (300, 200, 5).
    world = {screenPoint.x, screenPoint.y, rect->position().z};
    return true;
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* cam, Vector3 world) {
    // No camera means a UI point, already in pixels.
    if (!cam) return {world.x, world.y};
    Vector3 s = cam->WorldToScreenPoint(world);
    return {s.x, s.y};
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint, const Camera*) {
    return rect && rect->ContainsScreenPoint(screenPoint);
}

} // namespace bagfire::platform::ui
