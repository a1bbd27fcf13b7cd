/*
 * Builds the monsters' shots from a table and their blades on demand. Each row becomes a template
 * whose builder puts a kinematic body, the hit parts and the projectile component of its kind on a
 * root object. AddBlade bypasses the templates and makes its object directly under the given arm.
 * Both ways go through AddHitParts, so a change there reaches shots and blades alike.
 */
#include "combat/projectiles/enemy/EnemyProjectileTemplates.h"

#include "combat/projectiles/enemy/EnemyProjectile.h"
#include "combat/units/HitBox.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/CollisionLayers.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"

namespace bagfire {

using platform::GameObject;

namespace {

enum class Kind { Plain, Flame, Frozen };

// One row of the table below. The strings are literals, so a copied row copies only pointers, and
// these stay valid for the whole run of the program.
struct ShotSpec {
    const char* name;
    const char* picture;
    Kind kind;
    float radius;
};

// Register and Names both walk this table, so a new row is registered and listed with no other
// change. A new Kind also needs a case in RegisterShot, or its shot gets no projectile component.
const ShotSpec SHOTS[] = {
    {"projectiles/Enemy_Spit", "Image/Game/Projectile/Enemy_Spit", Kind::Plain, 8},
    {"projectiles/Enemy_Ice", "Image/Game/Projectile/Enemy_Ice", Kind::Frozen, 8},
    {"projectiles/Enemy_Dark", "Image/Game/Projectile/Enemy_Dark", Kind::Plain, 9},
    {"projectiles/Enemy_Fire", "Image/Game/Projectile/Enemy_Fire", Kind::Flame, 14},
    {"projectiles/Enemy_Shell", "Image/Game/Projectile/Enemy_Shell", Kind::Plain, 10},
    {"projectiles/Enemy_Feather", "Image/Game/Projectile/Enemy_Feather", Kind::Plain, 6},
    {"projectiles/Enemy_Jade", "Image/Game/Projectile/Enemy_Jade", Kind::Plain, 8},
};

constexpr const char* BLADE_PICTURE = "Image/Game/Projectile/Enemy_Blade";
constexpr float BLADE_RADIUS = 14;
// Icy shots freeze now and then: a third of their hits, for 0.8 s.
constexpr float ICE_FREEZE_CHANCE = 0.33f;
constexpr float ICE_FREEZE_TIME = 0.8f;

/// The hit part of every enemy shot: on "EnemyProjectiles" (it meets players only), a
/// trigger circle, the hit box and the picture.
void AddHitParts(GameObject& go, float radius, const char* picture) {
    go.SetLayer(platform::LayerMask::NameToLayer("EnemyProjectiles"));
    auto* c = go.AddComponent<platform::CircleCollider2D>();
    c->SetRadius(radius);
    // A trigger reports overlaps without pushing the touching bodies apart.
    c->SetIsTrigger(true);
    go.AddComponent<HitBox>();
    auto* look = go.AddComponent<platform::SpriteRenderer>();
    look->SetPicture(picture);
    look->SetSortingLayerName("Effect");
}

void RegisterShot(const ShotSpec& s) {
    // The builder holds its own copy of the row, so it does not depend on the reference parameter
    // after this call returns.
    platform::Templates::Register(s.name, [s](GameObject& root) {
        root.AddComponent<platform::Rigidbody2D>()->SetBodyType(platform::RigidbodyType2D::Kinematic);
        AddHitParts(root, s.radius, s.picture);
        switch (s.kind) {
            case Kind::Plain: root.AddComponent<EnemyProjectile>(); break;
            case Kind::Flame: root.AddComponent<EnemyFlameProjectile>(); break;
            case Kind::Frozen: {
                // The component's own defaults are a chance of 1 and a time of 1 s, so without
                // these two settings an icy shot would try to freeze at every hit.
                auto* ice = root.AddComponent<EnemyFrozenProjectile>();
                ice->FreezeChance = ICE_FREEZE_CHANCE;
                ice->FreezeTime = ICE_FREEZE_TIME;
                break;
            }
        }
    });
}

} // namespace

// A second call adds nothing, and a template registered earlier under one of these names is kept.
void EnemyProjectileTemplates::Register() {
    for (const ShotSpec& s : SHOTS)
        if (!platform::Templates::Has(s.name)) RegisterShot(s);
}

// Gives the names in table order, whether or not Register has run.
std::vector<std::string> EnemyProjectileTemplates::Names() {
    std::vector<std::string> names;
    for (const ShotSpec& s : SHOTS) names.emplace_back(s.name);
    return names;
}

EnemyProjectileRotating* EnemyProjectileTemplates::AddBlade(GameObject& arm, int minDistance, int maxDistance,
                                                            int speed) {
    // As a child of the arm, the blade slides along the arm's own x axis, so its path turns with
    // the arm.
    GameObject* blade = GameObject::Create("Blade", &arm);
    // It moves with the monster's own body: no body of its own.
    AddHitParts(*blade, BLADE_RADIUS, BLADE_PICTURE);
    auto* b = blade->AddComponent<EnemyProjectileRotating>();
    b->MinTargetDistance = minDistance;
    b->MaxTargetDistance = maxDistance;
    b->Speed = speed;
    b->DestroyOnLeavingScreen = false;
    return b;
}

} // namespace bagfire
