/*
 * Connects the NPCs and the portal to the rest of the battle. RegisterTemplates describes how each
 * NPC is built, Install also fills the hooks through which the director shows the portal and hides
 * the NPCs, and AddToScene creates the manager. Registration must come before the manager's Start,
 * which instantiates the templates.
 */
#include "director/npc/NPCServices.h"

#include <string>

#include "combat/units/TriggerRelay.h"
#include "director/battle/DirectorHooks.h"
#include "director/battle/GameManager.h"
#include "director/npc/EnterNextLevel.h"
#include "director/npc/LevelNPC.h"
#include "director/npc/NPCManager.h"
#include "director/npc/ShopNPC.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/engine/TemplateFiles.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/CollisionLayers.h"
#include "platform/render/SpriteRenderer.h"

namespace bagfire {

using platform::GameObject;

namespace {

// Registers a recipe for an NPC of type T. The lambda copies position and skin, since it runs
// later, for each instance made. Child names must match those that NPCBase::BindParts looks up.
template <class T>
void RegisterNPC(const char* name, platform::Vector3 pos, int skin) {
    platform::Templates::Register(name, [pos, skin](GameObject& root) {
        const int layer = platform::LayerMask::NameToLayer("NPC");
        root.SetLayer(layer);
        GameObject::Create("BoneContainer", &root);
        GameObject::Create("BoneContainerTip", &root)->transform()->SetLocalPosition({0, 110, 0});
        GameObject* area = GameObject::Create("Trigger", &root);
        area->SetLayer(layer);  // met by the players' bodies only
        auto* c = area->AddComponent<platform::CircleCollider2D>();
        c->SetRadius(70);
        c->SetIsTrigger(true);
        area->AddComponent<TriggerRelay>();
        GameObject* ring = GameObject::Create("ItemsParent", &root);
        ring->transform()->SetLocalPosition({0, 170, 0});
        // The four previews stand on the ring's diagonals; each loops on its own small path.
        const platform::Vector3 at[] = {{-60, 0, 0}, {0, 60, 0}, {60, 0, 0}, {0, -60, 0}};
        for (int i = 0; i < 4; ++i) {
            GameObject* item = GameObject::Create("Item" + std::to_string(i), ring);
            item->transform()->SetLocalPosition(at[i]);
            GameObject* vfx = GameObject::Create("VFX", item);
            vfx->AddComponent<platform::Animator>();
            GameObject* icon = GameObject::Create("Icon", vfx);
            icon->transform()->SetLocalScale({0.5f, 0.5f, 1});
            icon->AddComponent<platform::SpriteRenderer>()->SetSortingLayerName("Player");
        }
        // Added after the children, so that Awake can bind them and subscribe to the relay.
        auto* npc = root.AddComponent<T>();
        // Awake reads neither value: Pos is first used by Show and SkinID by Start, so setting
        // them here is early enough.
        npc->Pos = pos;
        npc->SkinID = skin;
    });
}

} // namespace

void NPCServices::RegisterTemplates() {
    // The four types are registered together, so checking one name covers them all and a repeated
    // call skips the block.
    if (!platform::ComponentTypes::Has("ShopNPC")) {
        platform::ComponentTypes::Register<ShopNPC>("ShopNPC");
        platform::ComponentTypes::Register<LevelNPC>("LevelNPC");
        platform::ComponentTypes::Register<NPCManager>("NPCManager");
        platform::ComponentTypes::Register<EnterNextLevel>("EnterNextLevel");
    }
    // NPCManager looks templates up by the names in the offer content, so these are found only if
    // the names agree.
    RegisterNPC<ShopNPC>(SHOP_NPC, {SHOP_X, STAND_Y, 0}, SHOP_SKIN);
    RegisterNPC<LevelNPC>(LEVEL_NPC, {LEVEL_X, STAND_Y, 0}, LEVEL_SKIN);
}

void NPCServices::Install() {
    RegisterTemplates();
    // The portal is looked up on each call, so the hook follows whichever map is loaded at that
    // time.
    DirectorHooks::Get().ShowPortal = [] {
        if (EnterNextLevel* portal = EnterNextLevel::OfLoadedMap()) portal->Show();
        else platform::Log::Warning("EnterNextLevel: the loaded map has no portal");
    };
    GameManager::HideNPCs = [] {
        // Without a manager in the scene there is nothing to hide, and the call does nothing.
        if (NPCManager* npcs = NPCManager::Instance()) {
            npcs->HideNPC(NPCType::ShopNPC);
            npcs->HideNPC(NPCType::LevelNPC);
        }
    };
}

void NPCServices::AddToScene() { GameObject::Create("NPCManager")->AddComponent<NPCManager>(); }

} // namespace bagfire
