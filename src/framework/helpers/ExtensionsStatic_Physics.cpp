// The movement helper that asks the physics world what lies ahead.
#include <algorithm>

#include "framework/helpers/ExtensionsStatic.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"

namespace bagfire {

namespace {

/// Something solid along the ray: every hit is looked at, so that the unit's own collider
/// (ignored) or a trigger in front does not hide a wall behind it.
bool Blocked(platform::Vector2 position, platform::Vector2 along, float distance, int32_t layerMask,
             const std::vector<platform::Collider2D*>& ignore) {
    for (const platform::RaycastHit2D& hit : platform::Physics2D::RaycastAll(position, along, distance, layerMask)) {
        if (!hit.collider || hit.collider->isTrigger()) continue;
        if (std::find(ignore.begin(), ignore.end(), hit.collider) != ignore.end()) continue;
        return true;
    }
    return false;
}

} // namespace

void ExtensionsStatic::DisposeVelocityDirection(platform::Vector2& direction, platform::Vector2 position, float distance,
                                                int32_t layerMask, const std::vector<platform::Collider2D*>& ignore) {
    if (direction.y != 0 && Blocked(position, {0, direction.y}, distance, layerMask, ignore)) direction.y = 0;
    if (direction.x != 0 && Blocked(position, {direction.x, 0}, distance, layerMask, ignore)) direction.x = 0;
}

} // namespace bagfire
