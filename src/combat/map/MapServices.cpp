/*
 * Registers builder functions under template names and connects the map code to the hooks of the
 * run, the players and the monsters. Install does the templates and hooks, while RegisterTypes
 * separately ties component names to their classes. The builders run later than the registration,
 * so what they need is captured by value or shared. The loot table serves both the registration
 * and LootTemplate, which keeps the names they use the same.
 */
#include "combat/map/MapServices.h"

#include <memory>

#include "combat/map/LandMine.h"
#include "combat/map/Neutral.h"
#include "combat/map/PickupItem.h"
#include "combat/map/PickupLoot.h"
#include "combat/map/Structure.h"
#include "combat/map/TipManager.h"
#include "combat/map/Turret.h"
#include "combat/monsters/MonsterHooks.h"
#include "combat/player/PlayerController.h"
#include "combat/player/PlayerHooks.h"
#include "combat/units/HitBox.h"
#include "combat/units/HurtBox.h"
#include "combat/units/TriggerRelay.h"
#include "platform/anim/Animator.h"
#include "platform/anim/StateMachineBehaviours.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TemplateFiles.h"
#include "platform/engine/Templates.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/CollisionLayers.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "run/RunHooks.h"

namespace bagfire {

using platform::Color;
using platform::GameObject;

namespace {

int Layer(const char* name) { return platform::LayerMask::NameToLayer(name); }

// Adds a circle that reports overlaps instead of blocking, and returns it so that the caller can
// change it further, as the loot does when it switches the circle off.
platform::CircleCollider2D* Trigger(GameObject& go, float radius) {
    auto* c = go.AddComponent<platform::CircleCollider2D>();
    c->SetRadius(radius);
    c->SetIsTrigger(true);
    return c;
}

platform::SpriteRenderer* Picture(GameObject& go, const char* picture, const char* sortingLayer = "Default") {
    auto* r = go.AddComponent<platform::SpriteRenderer>();
    r->SetPicture(picture);
    r->SetSortingLayerName(sortingLayer);
    return r;
}

// ---- Floating texts.

void RegisterText(const char* name, float size, const char* text, Color color,
                  void (*extra)(GameObject& root) = nullptr) {
    // Captures by value because the builder outlives this call. Only the pointer of the text is
    // copied, so callers must pass a literal or another string that lives as long as the template.
    platform::Templates::Register(name, [=](GameObject& root) {
        auto* t = root.AddComponent<platform::TextRenderer2D>();
        t->size = size;
        t->text = text;
        t->color = color;
        t->SetSortingLayerName("Foreground");
        // Runs last, when the root already has its text. It is a plain function pointer, so the
        // lambdas passed for it cannot capture anything.
        if (extra) extra(root);
    });
}

void RegisterTips() {
    RegisterText("tips/Damage", 26, "", Color::white(), [](GameObject& root) {
        GameObject* boom = GameObject::Create("Boom", &root);
        Picture(*boom, "Image/Game/Fx/Crit", "Foreground")->SetSortingOrder(-1);  // behind the number
        boom->transform()->SetLocalScale({0.8f, 0.8f, 1});
        // Starts hidden, so a plain number shows without the picture behind it until something
        // activates the child.
        boom->SetActive(false);
    });
    RegisterText("tips/Dodge", 24, "Dodge", Color::white());
    RegisterText("tips/Health", 26, "", {0, 1, 0, 1});
    RegisterText("tips/LevelUp", 30, "LEVEL UP!", {1, 0.85f, 0.2f, 1});
    RegisterText("tips/Coin", 28, "", {0, 1, 0, 1});
    RegisterText("tips/Promote", 24, "", Color::white(), [](GameObject& root) {
        GameObject* icon = GameObject::Create("Icon", &root);
        icon->transform()->SetLocalPosition({-34, 0, 0});
        icon->AddComponent<platform::SpriteRenderer>()->SetSortingLayerName("Foreground");
    });
    // Registered directly and not through RegisterText, since its root carries a picture and no
    // text.
    platform::Templates::Register("tips/KillIcon", [](GameObject& root) {
        root.transform()->SetLocalPosition({30, 0, 0});
        root.AddComponent<platform::SpriteRenderer>()->SetSortingLayerName("Foreground");
    });
    platform::Templates::Register(MapServices::TIPS, [](GameObject& root) { root.AddComponent<TipManager>(); });
}

// ---- Loot and crates.

struct LootSpec {
    const char* name;
    PickupType type;
    const char* picture;
};
// The first row is also the fallback of LootTemplate, so Gold has to stay on top. A new kind needs
// a row here to get both a template and a name; "loot/Crate" is built apart and has no row.
const LootSpec LOOT[] = {
    {"loot/Gold", PickupType::Gold, "Image/Game/Loot/Coin"},
    {"loot/Food", PickupType::Food, "Image/Game/Loot/Fruit"},
    {"loot/Box", PickupType::Box, "Image/Game/Loot/Crate"},
    {"loot/LegendaryBox", PickupType::LegendaryBox, "Image/Game/Loot/LegendaryCrate"},
    {"loot/Diamond", PickupType::Diamond, "Image/Game/Loot/Silver"},
    {"loot/Equip", PickupType::Equip, "Image/Game/Loot/Crate"},
    {"loot/Wood", PickupType::Wood, "Image/Game/Loot/Wood"},
};

void RegisterLoot() {
    for (const LootSpec& spec : LOOT)
        platform::Templates::Register(spec.name, [spec](GameObject& root) {
            root.SetLayer(Layer("Pickup"));
            root.AddComponent<platform::Rigidbody2D>()->SetBodyType(platform::RigidbodyType2D::Kinematic);
            // Off from the start: PickupLoot::OnUpdate enables this collider once the scatter is
            // over, so loot still flying out cannot be collected through it.
            Trigger(root, 16)->SetEnabled(false);
            Picture(root, spec.picture);
            if (spec.type == PickupType::Wood) {
                GameObject* frame = GameObject::Create("Label", &root);
                // A direct child of the root that holds the text itself. PickupLoot::ShowLabel
                // therefore switches this object and not its parent, which would be the whole
                // loot.
                frame->transform()->SetLocalPosition({0, 26, 0});
                auto* t = frame->AddComponent<platform::TextRenderer2D>();
                t->text = "+1";
                t->size = 18;
                frame->SetActive(false);
            }
            root.AddComponent<PickupLoot>()->PickupType = spec.type;
        });
    platform::Templates::Register("loot/Crate", [](GameObject& root) {
        root.SetLayer(Layer("NPC"));  // met by the players' bodies only
        // Enabled at once, unlike the loot's circle, because PickupItem has no step that would
        // switch it on.
        Trigger(root, 40);
        Picture(root, "Image/Game/Loot/Crate");
        root.AddComponent<PickupItem>();
    });
}

// ---- Structures and trees.

std::shared_ptr<const platform::AnimatorController> StructureController(bool shoots) {
    // Builds the small state machine of a structure: idle and Death for all, with Shoot and its
    // trigger transition added for turrets only. The transition names the Shoot state, so the two
    // have to be added together.
    auto c = std::make_shared<platform::AnimatorController>();
    c->name = shoots ? "turret" : "structure";
    c->defaultState = "idle";
    c->states.push_back({"idle", 1, true, ""});
    if (shoots) {
        // The behaviour names are looked up as text: "TurretShootEvent" must match the name given
        // in RegisterTypes, and each ExitStateName repeats the name of the state that carries it.
        c->states.push_back({"Shoot", 0.3f, false, "idle",
                             {{"TurretShootEvent", "{}"}, {"AnimationExitRelay", R"({"ExitStateName":"Shoot"})"}}});
        c->transitions.push_back({"", "Shoot", {{platform::AnimatorConditionMode::Trigger, "Shoot", 0}}});
    }
    c->states.push_back({"Death", 0.5f, false, "", {{"AnimationExitRelay", R"({"ExitStateName":"Death"})"}}});
    return c;
}

template <class T>
void RegisterTurret(const char* name, const char* picture) {
    // Made once per template and shared by every object built from it. It is held as const, so no
    // single turret can change the states of the others through it.
    auto controller = StructureController(true);
    platform::Templates::Register(name, [controller, picture](GameObject& root) {
        Picture(root, picture);
        root.AddComponent<platform::Animator>()->SetController(controller);
        GameObject* muzzle = GameObject::Create("Muzzle", &root);
        muzzle->transform()->SetLocalPosition({0, 18, 0});
        // The range is a child with its own layer, body and relay, which keeps its wide circle of
        // 300 apart from the root that carries the picture and the animator.
        GameObject* range = GameObject::Create("Range", &root);
        range->SetLayer(Layer("PlayerWeapon"));
        range->AddComponent<platform::Rigidbody2D>()->SetBodyType(platform::RigidbodyType2D::Kinematic);
        Trigger(*range, 300);
        range->AddComponent<TriggerRelay>();
        // Decided at compile time: only the WanderingBot template gets this second, smaller circle
        // of 30 with a HitBox; the other turret types have just the range.
        if constexpr (std::is_same_v<T, WanderingBot>) {
            GameObject* slow = GameObject::Create("SlowHitBox", &root);
            slow->SetLayer(Layer("PlayerWeapon"));
            slow->AddComponent<platform::Rigidbody2D>()->SetBodyType(platform::RigidbodyType2D::Kinematic);
            Trigger(*slow, 30);
            slow->AddComponent<HitBox>();
        }
        // Added last, when the picture, animator, muzzle and range are already in place.
        root.AddComponent<T>();
    });
}

void RegisterStructures() {
    RegisterTurret<Turret>("structures/Turret", "Image/Game/Structure/Turret");
    RegisterTurret<FlameTurret>("structures/FlameTurret", "Image/Game/Structure/Turret");
    RegisterTurret<Garden>("structures/Garden", "Image/Game/Structure/Camp");
    RegisterTurret<WanderingBot>("structures/WanderingBot", "Image/Game/Structure/Tower");
    auto controller = StructureController(false);
    platform::Templates::Register("structures/Landmine", [controller](GameObject& root) {
        root.SetLayer(Layer("PlayerWeapon"));
        root.AddComponent<platform::Rigidbody2D>()->SetBodyType(platform::RigidbodyType2D::Kinematic);
        Trigger(root, 28);
        // On the root beside the circle, not on a child as with the turrets: the circle of 28 is
        // the very area that presses the mine and sets it off.
        root.AddComponent<TriggerRelay>();
        Picture(root, "Image/Game/Structure/Landmine");
        root.AddComponent<platform::Animator>()->SetController(controller);
        // LandMine::Awake looks up the relay and the renderer, so both are added before it.
        root.AddComponent<LandMine>();
    });
    // The monsters' templates may bring their own tree; this one stands in otherwise.
    if (!platform::Templates::Has("units/Neutral_Tree"))
        platform::Templates::Register("units/Neutral_Tree", [](GameObject& root) {
            const int neutral = Layer("Neutral");
            root.SetLayer(neutral);
            root.AddComponent<platform::Rigidbody2D>()->SetBodyType(platform::RigidbodyType2D::Kinematic);
            Trigger(root, 24);
            GameObject* hurt = GameObject::Create("HurtBox", &root);
            hurt->SetLayer(neutral);
            // The hurt circle of 30 is wider than the root's own circle of 24 and sits on a child,
            // with the same layer as the root.
            Trigger(*hurt, 30);
            hurt->AddComponent<HurtBox>();
            root.AddComponent<Neutral>()->DataName = "Tree";
        });
}

} // namespace

// Walks the table and compares the kinds as numbers, so a caller needs no access to the enum. The
// number of PickupType::Wood gives "loot/Wood" from the last row, while a number that matches no
// row gives "loot/Gold" and not an empty name.
std::string MapServices::LootTemplate(int pickupType) {
    for (const LootSpec& spec : LOOT)
        if (static_cast<int>(spec.type) == pickupType) return spec.name;
    return LOOT[0].name;
}

void MapServices::RegisterTypes() {
    using platform::ComponentTypes;
    ComponentTypes::Register<TipManager>("TipManager");
    ComponentTypes::Register<PickupLoot>("PickupLoot");
    ComponentTypes::Register<PickupItem>("PickupItem");
    ComponentTypes::Register<Structure>("Structure");
    ComponentTypes::Register<Turret>("Turret");
    ComponentTypes::Register<FlameTurret>("FlameTurret");
    ComponentTypes::Register<Garden>("Garden");
    ComponentTypes::Register<LandMine>("LandMine");
    ComponentTypes::Register<WanderingBot>("WanderingBot");
    ComponentTypes::Register<Neutral>("Neutral");
    // An animator behaviour, not a component, hence the other registry. StructureController refers
    // to it by this exact text.
    platform::StateMachineBehaviours::Register<TurretShootEvent>("TurretShootEvent");
}

void MapServices::Install() {
    RegisterTips();
    RegisterLoot();
    RegisterStructures();
    RunHooks::Get().ApplyCooldownReduction = &Structure::ApplyCooldownReduction;
    // Heal numbers of the players and of the monsters healed by their grass float as texts
    // of the battle scene (none outside a battle).
    PlayerHooks::Get().ShowHealTip = [](int amount, platform::Vector2 at, PlayerController* player) {
        // Looked up at each call and not captured, so the hook can be installed before any battle
        // exists and follows whichever manager is current.
        if (TipManager* tips = TipManager::Instance())
            tips->ShowTip(TipType::Health, amount, at, player);
    };
    MonsterHooks::Get().ShowHealthTip = [](int amount, platform::Vector2 at) {
        // Passes no player, since the healed unit is a monster.
        if (TipManager* tips = TipManager::Instance()) tips->ShowTip(TipType::Health, amount, at, nullptr);
    };
}

} // namespace bagfire
