/*
 * Answers the hook tables of the run, the units, the players, the monsters, the map and the
 * projectiles with the director's live objects. The lambdas capture no object: they look up the
 * controller, the run service, the spawner or the arena zone at each call, so Install can run
 * before a battle exists and its hooks serve later battles too. Where the object is missing they
 * return a neutral value or do nothing. RegisterTypes is separate, because the scene builder runs
 * it again for every battle.
 */
#include "director/battle/DirectorServices.h"

#include <algorithm>

#include "combat/map/MapHooks.h"
#include "combat/monsters/MonsterHooks.h"
#include "combat/player/PlayerHooks.h"
#include "combat/projectiles/ProjectileHooks.h"
#include "combat/units/CombatHooks.h"
#include "combat/units/Unit.h"
#include "director/battle/DirectorHooks.h"
#include "director/battle/GameManager.h"
#include "director/service/MainService.h"
#include "director/spawn/EntityBirth.h"
#include "director/spawn/EntitySpawnerManager.h"
#include "director/spawn/MapMananger.h"
#include "director/spawn/SpawnZone.h"
#include "director/waves/UIMatchInfor.h"
#include "framework/helpers/ExtensionsStatic.h"
#include "platform/core/SeamList.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TemplateFiles.h"
#include "platform/engine/Templates.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/CollisionLayers.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "data/content/PropCard.h"
#include "run/RunHooks.h"

namespace bagfire {

using platform::Vector2;

namespace {

/// The marker: a trigger on the layer only the player's body meets, its picture, the marker.
void BuildBirthMarker(platform::GameObject& root) {
    // A negative number means the layer's name is not known; the marker then keeps the layer it
    // was created with.
    const int layer = platform::LayerMask::NameToLayer("EntityBirth");
    if (layer >= 0) root.SetLayer(layer);
    auto* trigger = root.AddComponent<platform::CircleCollider2D>();
    trigger->SetRadius(40);
    trigger->SetIsTrigger(true);
    auto* sprite = root.AddComponent<platform::SpriteRenderer>();
    sprite->SetPicture("Image/Game/Fx/SpawnMark");
    sprite->SetSortingOrder(-10);
    auto* marker = root.AddComponent<EntityBirth>();
    // The marker works on the renderer added just above, so the sprite has to exist before this
    // link is made.
    marker->MarkerSprite = sprite;
    marker->BirthBeiginSoundName = "audio/birth_begin";
    marker->BirthEndSoundName = "audio/birth_end";
}

SpawnZone* Zone() { return SpawnZone::Instance(); }

} // namespace

void DirectorServices::RegisterTypes() {
    platform::ComponentTypes::Register<SpawnZone>("SpawnZone");
    platform::ComponentTypes::Register<MapMananger>("MapMananger");
    platform::ComponentTypes::Register<EntityBirth>("EntityBirth");
    platform::ComponentTypes::Register<UIMatchInfor>("UIMatchInfor");
    // The template is registered only when absent, so a repeated call keeps the one already there.
    if (!platform::Templates::Has(BIRTH_TEMPLATE)) platform::Templates::Register(BIRTH_TEMPLATE, BuildBirthMarker);
}

void DirectorServices::Install() {
    RunHooks& run = RunHooks::Get();
    run.LivingEnemies = []() -> std::optional<int> {
        // Without a controller or a spawner the answer is "no count", which callers can tell apart
        // from 0, a battle whose enemies are all dead.
        EntitySpawnerManager* spawner = GameManager::Instance() ? EntitySpawnerManager::Instance() : nullptr;
        if (!spawner) return std::nullopt;
        int alive = 0;
        // The spawner's list can hold empty entries and dead units, so its size is not the count:
        // five entries with one empty and two dead give 2.
        for (Unit* u : spawner->GetllAllEnemies())
            if (u && !u->IsDead) ++alive;
        return alive;
    };
    run.BattlePlayingOrPaused = [] {
        // The state is static and readable without a controller; Wait and Finish both answer
        // false.
        const MatchState s = GameManager::MatchState();
        return s == MatchState::Playing || s == MatchState::Pause;
    };
    run.LocalPlayerMaxHp = [] {
        MainService* service = MainService::Instance();
        Unit* player = service ? service->Player.get() : nullptr;
        return player ? player->MaxStats.health : 0;
    };
    run.PendingUpgrades = [] {
        MainService* service = MainService::Instance();
        // The caller gets a copy of the queue, so walking it is not disturbed when the service
        // changes its own.
        return service ? service->UpgradesToProcess : std::vector<int>{};
    };
    run.UnopenedCrateItems = [] {
        std::vector<CardPtr> cards;
        // The entries are converted one by one, because the service keeps them as PropCard
        // pointers. Duplicates are kept: two crates of one item give two entries.
        if (MainService* service = MainService::Instance())
            for (const auto& card : service->BoxItems) cards.push_back(card);
        return cards;
    };
    run.GameCombatTime = [] { return GameManager::GameCombatTime; };
    run.ApplyCooldownReduction = [](float baseCooldown, const EffectList& effects) {
        return MainService::ApplyCooldownReduction(baseCooldown, effects);
    };

    CombatHooks& combat = CombatHooks::Get();
    combat.Spawner = []() -> platform::Component* { return EntitySpawnerManager::Instance(); };
    combat.LocalPlayerHolder = []() -> platform::Transform* {
        // The controller's own player comes first; the registered local player answers when there
        // is no controller or it has no body yet.
        if (GameManager* gm = GameManager::Instance())
            if (platform::Transform* t = gm->LocalPlayerTransform()) return t;
        Unit* player = Unit::LocalPlayer();
        return player ? player->transform() : nullptr;
    };
    combat.LiveCircleContains = [](Vector2 point) {
        MapMananger* map = MapMananger::Instance();
        // Without a map there is no circle to leave, so every point counts as inside.
        return map ? map->IsInLiveModeCircleArea(point) : true;
    };
    combat.LiveCircleRandomPoint = [] {
        if (MapMananger* map = MapMananger::Instance()) return map->GetRandPosInLiveModeCircleArea();
        return CombatHooks::Get().ArenaRandomPoint(50);
    };

    ExtensionsStatic::BattleGeometry geometry;
    // Tells whether a point lies outside the view. The battle camera is preferred, then the main
    // one; with no camera at all nothing counts as outside. The view spans 0 to 1 on both axes and
    // its border belongs to it: x = 1 is still in view, x = 1.01 is not.
    geometry.outCamera = [](Vector2 p) {
        GameManager* gm = GameManager::Instance();
        const platform::Camera* camera = gm ? gm->MainRenderCamera.get() : nullptr;
        if (!camera) camera = platform::Camera::main();
        if (!camera) return false;
        const platform::Vector3 v = camera->WorldToViewportPoint({p.x, p.y, 0});
        return v.x < 0 || v.x > 1 || v.y < 0 || v.y > 1;
    };
    geometry.randPos = [](int edge) {
        SpawnZone* zone = Zone();
        return zone ? zone->GetRandomPointDistanceEdge(static_cast<float>(edge)) : Vector2{};
    };
    // `area` is a width, not a radius: 300 picks a point within 150 of the centre. Without an
    // arena zone the centre itself is returned.
    geometry.randPosInArea = [](Vector2 centre, float area, int edge) {
        SpawnZone* zone = Zone();
        return zone ? zone->GetRandomPointInsideCircle(centre, area / 2.0f, static_cast<float>(edge)) : centre;
    };
    ExtensionsStatic::SetBattleGeometry(std::move(geometry));
    // Moves a point back into the arena; with no zone it comes back unchanged.
    ExtensionsStatic::SetArenaKeeper([](Vector2 p, int edge) {
        SpawnZone* zone = Zone();
        return zone ? zone->KeepInside(p, static_cast<float>(edge)) : p;
    });

    // The players' and the monsters' view of the battle controller and the spawner.
    PlayerHooks& players = PlayerHooks::Get();
    players.GamePause = [](bool pause) {
        if (GameManager* gm = GameManager::Instance()) gm->GamePause(pause);
    };
    players.KillAllEnemies = [] {
        if (GameManager* gm = GameManager::Instance()) gm->UseSkill(false);
    };
    // Passes on to the run's hook, so both layers share one way of counting and one meaning of "no
    // count".
    players.LivingEnemies = [] { return RunHooks::Get().LivingEnemies(); };
    players.RandomEnemy = [](const Unit* ignore) -> Unit* {
        EntitySpawnerManager* spawner = EntitySpawnerManager::Instance();
        // The spawner works with transforms, so the unit to leave out is turned into one and the
        // pick is turned back into a unit. The result is null when the spawner finds no enemy.
        platform::Transform* t = spawner ? spawner->GetRandEnemy(ignore ? ignore->transform() : nullptr) : nullptr;
        return t ? t->GetComponent<Unit>() : nullptr;
    };
    MonsterHooks::Get().PauseBattle = [](bool pause) {
        if (GameManager* gm = GameManager::Instance()) gm->GamePause(pause);
    };
    // The crates' and the gardens' view of the run service.
    MapHooks& map = MapHooks::Get();
    map.RemoveBoxItem = [](PropCard* card) {
        MainService* service = MainService::Instance();
        if (!service) return;
        // One crate, one entry: two crates of the same item hold the same card.
        auto& items = service->BoxItems;
        // Cards are matched by address and only the first match goes: from A, B, A, removing A
        // leaves B, A. A card that is not listed changes nothing.
        auto it = std::find_if(items.begin(), items.end(), [card](const std::shared_ptr<PropCard>& c) { return c.get() == card; });
        if (it != items.end()) items.erase(it);
    };
    map.SpawnFruit = [](Vector2 at) {
        if (MainService* service = MainService::Instance()) service->OnStructureWantedToSpawnFruit(at.x, at.y);
    };

    ProjectileHooks::Get().RandomEnemy = []() -> Unit* {
        EntitySpawnerManager* spawner = EntitySpawnerManager::Instance();
        platform::Transform* t = spawner ? spawner->GetRandEnemy(nullptr) : nullptr;
        return t ? t->GetComponent<Unit>() : nullptr;
    };
}

void DirectorServices::ListSeams(platform::SeamList& list) { DirectorHooks::ListSeams(list); }

} // namespace bagfire
