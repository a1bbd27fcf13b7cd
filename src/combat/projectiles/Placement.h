#pragma once
// Placing the many short-lived looks that live under one root object (the effect
// pool's hit animations, the floating texts) at world points without the engine's
// general conversion, which lists the whole parent chain on every call.

#include <cmath>

#include "platform/core/Math.h"
#include "platform/engine/Transform.h"

namespace bagfire {

/// Sets the world position of `t`; inline for a child of a root object, the engine's
/// conversion for anything deeper.
inline void SetWorldPosition(platform::Transform& t, platform::Vector3 world) {
    platform::Transform* parent = t.parent();
    if (!parent || parent->parent()) {
        t.SetPosition(world);
        return;
    }
    const platform::Vector3 p = parent->localPosition(), s = parent->localScale();
    const float a = -parent->localRotation() * platform::Mathf::Deg2Rad;
    const float dx = world.x - p.x, dy = world.y - p.y;
    const float c = std::cos(a), n = std::sin(a);
    t.SetLocalPosition({(dx * c - dy * n) / (s.x != 0 ? s.x : 1), (dx * n + dy * c) / (s.y != 0 ? s.y : 1),
                        world.z - p.z});
}

} // namespace bagfire
