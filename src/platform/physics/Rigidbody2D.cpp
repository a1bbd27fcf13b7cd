/*
 * Keeps a body's settings in the component and mirrors them into the physics world while the body
 * is live. Setters for type, velocity, mass and similar values store first and then forward, so
 * they also work before the body exists. Position and rotation have no stored copy: their setters
 * write the transform and then have Physics2D place the body. Getters for motion and pose ask the
 * world while live and otherwise fall back to the field or the transform.
 */
#include "platform/physics/Rigidbody2D.h"

#include "platform/physics/Physics2D.h"

namespace bagfire::platform {
namespace {
BodyType ToBodyType(RigidbodyType2D t) {
    switch (t) {
    case RigidbodyType2D::Dynamic: return BodyType::Dynamic;
    case RigidbodyType2D::Kinematic: return BodyType::Kinematic;
    case RigidbodyType2D::Static: return BodyType::Static;
    }
    // Reached only by a value outside the enum, which is treated as dynamic.
    return BodyType::Dynamic;
}
} // namespace

// Motion is read through the getters because the fields of a live body can lag behind the
// simulation. The body handle, slot, epoch and live flag keep their defaults, so a copy starts
// without a body.
Rigidbody2D::Rigidbody2D(const Rigidbody2D& o)
    : Component(o), m_type(o.m_type), m_velocity(o.velocity()), m_angularVelocity(o.angularVelocity()),
      m_gravityScale(o.m_gravityScale), m_mass(o.m_mass), m_drag(o.m_drag), m_freezeRotation(o.m_freezeRotation),
      m_simulated(o.m_simulated), m_continuous(o.m_continuous) {}

Rigidbody2D::~Rigidbody2D() { Physics2D::ForgetBody(this); }

void Rigidbody2D::OnEnable() { Physics2D::OnBodyLive(this); }
void Rigidbody2D::OnDisable() { Physics2D::OnBodyDead(this); }

// The flag alone is not enough: once the epoch has moved on, the stored handle belongs to an
// earlier world and must not be used.
bool Rigidbody2D::Live() const { return m_live && m_epoch == Physics2D::Epoch(); }

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    m_type = type;
    if (Live()) Physics2D::World().SetBodyType(m_body, ToBodyType(type));
}

Vector2 Rigidbody2D::velocity() const { return Live() ? Physics2D::World().GetVelocity(m_body) : m_velocity; }
void Rigidbody2D::SetVelocity(Vector2 v) {
    m_velocity = v;
    if (Live()) Physics2D::World().SetVelocity(m_body, v);
}
float Rigidbody2D::angularVelocity() const {
    return Live() ? Physics2D::World().GetAngularVelocity(m_body) : m_angularVelocity;
}
void Rigidbody2D::SetAngularVelocity(float w) {
    m_angularVelocity = w;
    if (Live()) Physics2D::World().SetAngularVelocity(m_body, w);
}

Vector2 Rigidbody2D::position() const {
    if (Live()) return Physics2D::World().GetPosition(m_body);
    Vector3 p = transform()->position();
    return {p.x, p.y};
}
void Rigidbody2D::SetPosition(Vector2 p) {
    Transform* t = transform();
    t->SetPosition({p.x, p.y, t->position().z});
    if (Live()) {
        // Reads the position back, so the body is placed where the transform really ended up.
        Vector3 np = t->position();
        Vector2 placed{np.x, np.y};
        Physics2D::PlaceBody(this, &placed, nullptr);
    }
}
float Rigidbody2D::rotation() const {
    return Live() ? Physics2D::World().GetAngle(m_body) : transform()->rotation();
}
void Rigidbody2D::SetRotation(float degrees) {
    Transform* t = transform();
    t->SetRotation(degrees);
    if (Live()) {
        float turned = t->rotation();
        Physics2D::PlaceBody(this, nullptr, &turned);
    }
}

void Rigidbody2D::SetGravityScale(float scale) {
    m_gravityScale = scale;
    if (Live()) Physics2D::World().SetGravityScale(m_body, scale);
}
void Rigidbody2D::SetMass(float mass) {
    // Zero, negative and NaN masses all become 1.
    m_mass = mass > 0 ? mass : 1.0f;
    if (Live()) Physics2D::World().SetMass(m_body, m_mass);
}
void Rigidbody2D::SetDrag(float drag) {
    m_drag = drag;
    if (Live()) Physics2D::World().SetLinearDamping(m_body, drag);
}
void Rigidbody2D::SetFreezeRotation(bool freeze) {
    m_freezeRotation = freeze;
    if (Live()) Physics2D::World().SetFixedRotation(m_body, freeze);
}
void Rigidbody2D::SetContinuous(bool continuous) {
    m_continuous = continuous;
    if (Live()) Physics2D::World().SetContinuous(m_body, continuous);
}
void Rigidbody2D::SetSimulated(bool simulated) {
    m_simulated = simulated;
    if (Live()) Physics2D::World().SetBodySimulated(m_body, simulated);
}


} // namespace bagfire::platform
