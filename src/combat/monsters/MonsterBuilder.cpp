/*
 * Assembles the collision skeleton of a monster template: the constructor prepares the root, and
 * the other methods hang further children on it. Each shape is a trigger circle, and the layer of
 * the object carrying it decides what it can meet. The builder keeps just a reference to the root,
 * which therefore has to outlive it, while the created objects belong to the hierarchy.
 */
#include "combat/monsters/MonsterBuilder.h"

#include "combat/units/HitBox.h"
#include "combat/units/HurtBox.h"
#include "combat/units/ParticleObj.h"
#include "combat/units/TriggerRelay.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/CollisionLayers.h"
#include "platform/physics/Rigidbody2D.h"

namespace bagfire {

using platform::GameObject;
using platform::LayerMask;

namespace {

platform::CircleCollider2D* AddTrigger(GameObject& go, float radius) {
    auto* c = go.AddComponent<platform::CircleCollider2D>();
    c->SetRadius(radius);
    c->SetIsTrigger(true);
    return c;
}

} // namespace

MonsterBuilder::MonsterBuilder(GameObject& root, float radius, bool contactHitBox, bool separateHurtBox) : m_Root(root) {
    const int enemy = LayerMask::NameToLayer("Enemy");
    root.SetLayer(enemy);
    // Kinematic, so the monster is moved by code and not by forces or impacts.
    root.AddComponent<platform::Rigidbody2D>()->SetBodyType(platform::RigidbodyType2D::Kinematic);
    AddTrigger(root, radius);
    if (separateHurtBox) {
        GameObject* hurt = Child("HurtBox");
        hurt->SetLayer(enemy);
        AddTrigger(*hurt, radius);
        hurt->AddComponent<HurtBox>();
    } else {
        root.AddComponent<HurtBox>();
    }

    if (contactHitBox) {
        // An object has one layer, and this circle needs another than the root's, hence the child.
        GameObject* hit = Child("HitBox");
        hit->SetLayer(LayerMask::NameToLayer("EnemyProjectiles"));
        AddTrigger(*hit, radius);
        hit->AddComponent<HitBox>();
    }
}

GameObject* MonsterBuilder::Child(const char* name, GameObject* parent) const {
    return GameObject::Create(name, parent ? parent : &m_Root);
}

TriggerRelay* MonsterBuilder::Zone(float radius, const char* name) const {
    GameObject* zone = Child(name);
    zone->SetLayer(LayerMask::NameToLayer("MonsterArea"));
    AddTrigger(*zone, radius);
    return zone->AddComponent<TriggerRelay>();
}

GameObject* MonsterBuilder::Look(const char* name, platform::Color color, bool active, const char* picture) const {
    GameObject* look = Child(name);
    auto* ps = look->AddComponent<platform::ParticleSystem>();
    ps->loop = true;
    ps->playOnAwake = true;
    ps->duration = 1;
    // With 16 particles a second living 0.4 to 0.8 seconds, between 16 × 0.4 = 6.4 and 16 × 0.8 =
    // 12.8 are alive at a time.
    ps->rateOverTime = 16;
    ps->startLifetimeMin = 0.4f;
    ps->startLifetimeMax = 0.8f;
    ps->startSpeedMin = 10;
    ps->startSpeedMax = 40;
    ps->startSizeMin = 10;
    ps->startSizeMax = 16;
    ps->startColor = color;
    ps->sprite = picture;
    ps->SetSortingLayerName("Effect");
    look->AddComponent<ParticleObj>();
    // The declaration's default is false, so such a look stays hidden until something activates
    // its object.
    look->SetActive(active);
    return look;
}

} // namespace bagfire
