/*
 * Turns a holder and steps the blades on it. Awake gathers them unless a list is already set,
 * Start draws the side, and OnUpdate uses both.
 */
#include "combat/projectiles/enemy/Pivot.h"

#include "combat/projectiles/Projectile.h"
#include "platform/core/Random.h"
#include "platform/engine/GameObject.h"

namespace bagfire {

namespace {
constexpr float RAD2DEG = 57.2957795f;
constexpr float DEG2RAD = 0.0174532925f;
} // namespace

void Pivot::Awake() {
    if (!Projectiles.empty()) return;
    for (Projectile* p : GetComponentsInChildren<Projectile>(true)) Projectiles.emplace_back(p);
}

void Pivot::Start() { m_Direction = platform::Random::value() < 0.5f ? 1.0f : -1.0f; }

void Pivot::OnUpdate(float deltaTime) {
    platform::Transform* t = transform();
    // The transform keeps degrees while the speed is in radians: from 0, at speed 1 and 0.1 s, the
    // angle becomes ±0.1 radians, about 5.73 degrees.
    m_Rotation = t->localRotation() * DEG2RAD + m_Direction * RotationSpeed * deltaTime;
    t->SetLocalRotation(m_Rotation * RAD2DEG);
    for (size_t i = Projectiles.size(); i-- > 0;)
        if (Projectile* p = Projectiles[i].get()) p->OnUpdate(deltaTime);
}

} // namespace bagfire
