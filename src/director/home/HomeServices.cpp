/*
 * Sets up the home base in code instead of from scene data. Each template is a function that adds
 * children and components to the root object it is given, and the child names used here are the
 * ones the components look up later. Install registers the templates and then fills two
 * GameManager hooks, through which the battle side reaches the home and the miners.
 */
#include "director/home/HomeServices.h"

#include "combat/player/PlayerLifeBar.h"
#include "combat/player/PlayerTemplates.h"
#include "director/battle/GameManager.h"
#include "director/home/NPCGold.h"
#include "director/home/TowerHome.h"
#include "director/home/TowerMiner.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TemplateFiles.h"
#include "platform/engine/Templates.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/CollisionLayers.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace bagfire {

using platform::GameObject;
namespace ui = platform::ui;

namespace {

void Picture(GameObject& go, const char* picture) {
    auto* r = go.AddComponent<platform::SpriteRenderer>();
    r->SetPicture(picture);
    r->SetSortingLayerName("Material");
}

/// The tower's progress display: a small world-space bar over it.
void ProgressDisplay(GameObject& root) {
    GameObject* group = GameObject::Create("Progress", &root);
    group->transform()->SetLocalPosition({0, 80, 0});
    auto* rect = group->AddComponent<ui::RectTransform>();
    rect->SetSizeDelta({80, 10});
    group->AddComponent<ui::Canvas>()->renderMode = ui::RenderMode::WorldSpace;
    group->AddComponent<ui::CanvasGroup>();
    GameObject* back = GameObject::Create("Back", group);
    // Anchors from corner to corner stretch the part over its parent, so both images follow the
    // group's 80 by 10 size.
    back->AddComponent<ui::RectTransform>()->SetAnchors({0, 0}, {1, 1});
    back->AddComponent<ui::Image>()->color = {0, 0, 0, 0.6f};
    GameObject* fill = GameObject::Create("Fill", group);
    fill->AddComponent<ui::RectTransform>()->SetAnchors({0, 0}, {1, 1});
    auto* image = fill->AddComponent<ui::Image>();
    image->color = {1, 0.8f, 0.2f, 1};
    image->type = ui::Image::Type::Filled;
    image->fillMethod = ui::Image::FillMethod::Horizontal;
    // The fill amount is a share from 0 to 1, so the bar starts empty.
    image->SetFillAmount(0);
}

template <class T>
void RegisterTower(const char* name, const char* picture) {
    // The lambda copies the pointer, not the text, so the picture name must outlive the
    // registration; the string literals passed below do.
    platform::Templates::Register(name, [picture](GameObject& root) {
        Picture(root, picture);
        ProgressDisplay(root);
        root.AddComponent<T>();
    });
}

} // namespace

void HomeServices::RegisterTemplates() {
    // One name stands for all four: they are registered together, so a second call skips the whole
    // group.
    if (!platform::ComponentTypes::Has("TowerHome")) {
        platform::ComponentTypes::Register<TowerHome>("TowerHome");
        platform::ComponentTypes::Register<TowerGold>("TowerGold");
        platform::ComponentTypes::Register<TowerWood>("TowerWood");
        platform::ComponentTypes::Register<NPCGold>("NPCGold");
    }
    platform::Templates::Register(HOME, [](GameObject& root) {
        // Monsters that reach the home stop at its edge.
        root.SetLayer(platform::LayerMask::NameToLayer("MonsterArea"));
        Picture(root, "Image/Game/Structure/Camp");
        auto* area = root.AddComponent<platform::CircleCollider2D>();
        area->SetRadius(60);
        // A trigger reports overlaps without pushing bodies apart; TowerHome's enter and exit
        // handlers depend on it.
        area->SetIsTrigger(true);
        GameObject* bar = GameObject::Create("LifeBar", &root);
        bar->transform()->SetLocalPosition({0, 90, 0});
        PlayerLifeBar::Build(*bar);
        // Left without children here; TowerHome::Start lists whatever children it has by then.
        GameObject::Create("WeaponContainer", &root);
        // Added after its child objects, because TowerHome finds "LifeBar" by name in Awake.
        auto* home = root.AddComponent<TowerHome>();
        home->MeleeWeapon = PlayerTemplates::MELEE_WEAPON;
        home->RangedWeapon = PlayerTemplates::RANGED_WEAPON;
    });
    RegisterTower<TowerGold>(GOLD_TOWER, "Image/Game/Structure/Tower");
    RegisterTower<TowerWood>(WOOD_TOWER, "Image/Game/Structure/Tower");
    platform::Templates::Register(MINER, [](GameObject& root) {
        // NPCGold hangs its figure on this child and works without a figure if it is absent.
        GameObject::Create("BonesContainer", &root);
        root.AddComponent<NPCGold>();
    });
}

void HomeServices::Install() {
    RegisterTemplates();
    // The home is looked up at each call, so the hook can be set before a home exists; without one
    // the answer is the origin.
    GameManager::HomePosition = [] {
        TowerHome* home = TowerHome::Instance();
        return home ? home->transform()->position() : platform::Vector3{};
    };
    GameManager::SetMinerKind = [](GameObject& miner, int kind) {
        // Kind 1 is wood and any other number is gold, so 0 and 2 both give a gold miner.
        if (NPCGold* m = miner.GetComponent<NPCGold>()) m->SetMinerType(kind == 1 ? MinerType::Wood : MinerType::Gold);
    };
}

} // namespace bagfire
