#pragma once
// A body that moves its object: the simulation writes its pose back to the
// transform after each fixed step, and transform changes made by code are
// taken over before the next one.

#include <array>
#include <memory>

#include "platform/engine/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/serial/Fields.h"

namespace bagfire::platform {

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
constexpr auto SerialEnumNames(RigidbodyType2D) {
    return std::array{EnumName<RigidbodyType2D>{RigidbodyType2D::Dynamic, "Dynamic"},
                      EnumName<RigidbodyType2D>{RigidbodyType2D::Kinematic, "Kinematic"},
                      EnumName<RigidbodyType2D>{RigidbodyType2D::Static, "Static"}};
}

class Rigidbody2D final : public Component {
public:
    Rigidbody2D() = default;
    Rigidbody2D(const Rigidbody2D& o);
    ~Rigidbody2D() override;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Rigidbody2D>(*this); }

    RigidbodyType2D bodyType() const { return m_type; }
    void SetBodyType(RigidbodyType2D type);
    bool isKinematic() const { return m_type == RigidbodyType2D::Kinematic; }
    void SetIsKinematic(bool kinematic) { SetBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic); }

    /// World units per second.
    Vector2 velocity() const;
    void SetVelocity(Vector2 velocity);
    /// Degrees per second.
    float angularVelocity() const;
    void SetAngularVelocity(float degPerSecond);
    Vector2 position() const;
    /// Teleports the body and its object.
    void SetPosition(Vector2 position);
    float rotation() const;
    void SetRotation(float degrees);

    float gravityScale() const { return m_gravityScale; }
    void SetGravityScale(float scale);
    float mass() const { return m_mass; }
    void SetMass(float mass);
    float drag() const { return m_drag; }
    void SetDrag(float drag);
    bool freezeRotation() const { return m_freezeRotation; }
    void SetFreezeRotation(bool freeze);
    /// A body that is not simulated takes its colliders out of the world.
    bool simulated() const { return m_simulated; }
    void SetSimulated(bool simulated);
    /// Continuous: a fast trigger body touches what it passes over between steps.
    bool continuous() const { return m_continuous; }
    void SetContinuous(bool continuous);

    /// For the template files (read before the body exists).
    template <class V>
    void Fields(V& v) {
        v("bodyType", m_type);
        v("mass", m_mass);
        v("gravityScale", m_gravityScale);
        v("drag", m_drag);
        v("freezeRotation", m_freezeRotation);
        v("simulated", m_simulated);
        v("continuous", m_continuous);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Physics2D;
    friend class Collider2D;
    /// True when this body exists in the current world.
    bool Live() const;

    RigidbodyType2D m_type = RigidbodyType2D::Dynamic;
    Vector2 m_velocity;
    float m_angularVelocity = 0;
    float m_gravityScale = 1, m_mass = 1, m_drag = 0;
    bool m_freezeRotation = false, m_simulated = true, m_continuous = false;

    BodyHandle m_body;
    uint32_t m_slot = 0;  // its place in the physics layer's table of live bodies
    uint32_t m_epoch = 0;
    bool m_live = false;
};

} // namespace bagfire::platform
