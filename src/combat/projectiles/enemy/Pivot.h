#pragma once
// A turning holder of blades: a child object of a monster whose blades
// (EnemyProjectileRotating) circle the monster. The monster that carries it turns it
// every frame after its own update; it picks its way round (+1 or −1) once, when it
// starts, and keeps it for its whole life.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace bagfire {

class Projectile;

class Pivot : public platform::Component {
public:
    float RotationSpeed = 1;  ///< radians a second
    /// The blades it carries (found among its children when none are set).
    std::vector<platform::Ref<Projectile>> Projectiles;
    float m_Rotation = 0;   ///< radians
    float m_Direction = 1;  ///< +1 or −1

    /// Turns by direction × RotationSpeed × `deltaTime` about z, then steps every blade,
    /// from the last to the first.
    void OnUpdate(float deltaTime);

    template <class V>
    void Fields(V& v) {
        v("RotationSpeed", RotationSpeed);
    }

protected:
    void Awake() override;
    void Start() override;
};

} // namespace bagfire
