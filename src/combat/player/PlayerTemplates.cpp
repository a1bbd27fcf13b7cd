/*
 * Builds the object trees of the local player and the two weapon kinds, and registers the builders
 * under their template names. BuildPlayerBody lays down the parts common to playable characters,
 * and the local player's builder then adds its mark, steering, references and controller. Other
 * code finds the children by name, as the references here and the life bar do, so a renamed child
 * must be renamed there too. Components that depend on the tree go on after the children they
 * need.
 */
#include "combat/player/PlayerTemplates.h"

#include "combat/player/FirstPlayerController.h"
#include "combat/player/PlayerLifeBar.h"
#include "combat/units/HitBox.h"
#include "combat/units/HurtBox.h"
#include "combat/units/TriggerRelay.h"
#include "combat/weapons/MeleeWeapon.h"
#include "combat/weapons/RangeWeapon.h"
#include "combat/weapons/WeaponShootingBehavior.h"
#include "data/content/GameData.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/CollisionLayers.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"

namespace bagfire {

namespace {

using platform::GameObject;

// Adds a circle that reports overlaps without blocking movement; the body, hurt box and loot areas
// use it.
platform::CircleCollider2D* Trigger(GameObject& go, float radius) {
    auto* c = go.AddComponent<platform::CircleCollider2D>();
    c->SetRadius(radius);
    c->SetIsTrigger(true);
    return c;
}

// The layer is set on the new object explicitly, and the position is relative to the parent.
GameObject* Child(GameObject& parent, const char* name, int layer, platform::Vector3 at = {}) {
    GameObject* go = GameObject::Create(name, &parent);
    go->SetLayer(layer);
    go->transform()->SetLocalPosition(at);
    return go;
}

// Both weapon kinds share this tree and differ only in the two component classes. The weapon
// component goes on last, when the sprite, hit box, muzzle, grip and motion are in place.
template <class Weapon, class Motion>
void BuildWeapon(GameObject& root) {
    const int layer = platform::LayerMask::NameToLayer("PlayerWeapon");
    root.SetLayer(layer);
    GameObject* sprite = Child(root, "Sprite", layer);
    sprite->AddComponent<platform::SpriteRenderer>();
    auto* box = sprite->AddComponent<platform::BoxCollider2D>();
    box->SetIsTrigger(true);
    // Without in-game art the stroke reaches this far past the grip.
    box->SetSize({60, 24});
    // The box starts at the grip and runs forward: x from 0 to 60, y from -12 to 12.
    box->SetOffset({30, 0});
    sprite->AddComponent<HitBox>();
    // The muzzle hangs under the sprite and so moves with it during a stroke or recoil, while the
    // attach point below hangs under the root and does not.
    Child(*sprite, "Muzzle", layer, {40, 0, 0});
    Child(root, "Attach", layer, {-8, 0, 0});
    root.AddComponent<Motion>();
    root.AddComponent<Weapon>();
}

} // namespace

void PlayerTemplates::BuildPlayerBody(GameObject& root, const std::string& layerName) {
    const int layer = platform::LayerMask::NameToLayer(layerName);
    root.SetLayer(layer);
    // Kinematic, so forces and collisions do not push the body; code has to move it.
    root.AddComponent<platform::Rigidbody2D>()->SetBodyType(platform::RigidbodyType2D::Kinematic);
    Trigger(root, 20);
    GameObject* hurt = Child(root, "HurtBox", layer);
    // Slightly wider than the body circle of 20, so hits register just outside the body.
    Trigger(*hurt, 25);
    hurt->AddComponent<HurtBox>();
    // A player's figure is built its scale (100) below its node, plus the content's
    // figure offset, and stands on its feet: lifted by this much it stands over the
    // body and hurt circles, its feet a little below them and the life bar over its head.
    GameObject* figure = Child(root, "BoneContainer", layer, {0, FIGURE_LIFT, 0});
    GameObject* appearance = Child(*figure, "Appearance", layer);
    appearance->AddComponent<platform::SpriteRenderer>();
    // Inactive, so the appearance object does not draw until something activates it.
    appearance->SetActive(false);
    Child(root, "WeaponContainer", layer);
    const int pickupLayer = platform::LayerMask::NameToLayer("PlayerPickup");
    GameObject* attract = Child(root, "AttractArea", pickupLayer);
    // Much wider than the pickup circle of 40: loot 100 units away is inside this area but not yet
    // inside the other.
    Trigger(*attract, 150);
    attract->AddComponent<TriggerRelay>();
    GameObject* pickup = Child(root, "PickupArea", pickupLayer);
    Trigger(*pickup, 40);
    pickup->AddComponent<TriggerRelay>();
    GameObject* bar = Child(root, "LifeBar", layer, {0, 70, 0});
    PlayerLifeBar::Build(*bar);
    Child(root, "CameraFollow", layer);
}

void PlayerTemplates::Register() {
    platform::Templates::Register(MELEE_WEAPON, [](GameObject& root) {
        BuildWeapon<MeleeWeapon, MeleeWeaponShootingBehavior>(root);
    });
    platform::Templates::Register(RANGED_WEAPON, [](GameObject& root) {
        BuildWeapon<RangeWeapon, RangedWeaponShootingBehavior>(root);
    });
    platform::Templates::Register(LOCAL_PLAYER, [](GameObject& root) {
        BuildPlayerBody(root, "Player");
        GameObject* mark = Child(root, "InvincibleMark", root.layer());
        auto* ring = mark->AddComponent<platform::ShapeRenderer2D>();
        ring->kind = platform::ShapeKind2D::Circle;
        ring->size = {70, 70};
        ring->color = platform::Color{0.4f, 0.8f, 1, 0.35f};
        // Starts hidden; the ring shows only once the mark is activated.
        mark->SetActive(false);
        platform::GameObject::Create("Steering", &root)->AddComponent<PlayerInput>();
        // The body parts are referenced before the controller is added, so they are ready when it
        // arrives. FirstPlayer has to wait until the controller exists.
        auto* refs = root.AddComponent<PlayerReferences>();
        refs->CameraFollow = root.transform()->Find("CameraFollow");
        refs->PhysicsBody = root.GetComponent<platform::Rigidbody2D>();
        if (platform::Transform* pickup = root.transform()->Find("PickupArea"))
            refs->PickupCollider = pickup->GetComponent<platform::CircleCollider2D>();
        auto* player = root.AddComponent<FirstPlayerController>();
        player->DataName = GameData::RoleArmatureName;
        refs->FirstPlayer = player;
    });
}

} // namespace bagfire
