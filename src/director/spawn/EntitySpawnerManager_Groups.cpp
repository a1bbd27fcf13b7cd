// The spawner's requests: due spawn groups expanded into copies and points, the
// structure timer, the birth markers and the structures they make.
#include <cmath>

#include "director/service/MatchRuns.h"
#include "combat/units/Entity.h"
#include "combat/units/Unit.h"
#include "data/content/GameData.h"
#include "data/content/ServerGameConfig.h"
#include "data/content/UnitStats.h"
#include "combat/map/Structure.h"
#include "director/battle/GameManager.h"
#include "director/service/MainService.h"
#include "director/spawn/EntityBirth.h"
#include "director/spawn/EntitySpawnerManager.h"
#include "director/spawn/SpawnZone.h"
#include "director/waves/UIMatchInfor.h"
#include "framework/helpers/ExtensionsStatic.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Templates.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/CollisionLayers.h"
#include "platform/render/SpriteRenderer.h"
#include "run/RunData.h"
#include "run/effects/StructureEffect.h"

namespace bagfire {

using platform::Log;
using platform::Random;
using platform::Vector2;
using platform::Vector3;

namespace {

// Callers check for none themselves and fall back to the origin or to the point they were given,
// so a missing arena costs a warning and the spawn still goes on.
SpawnZone* Zone() {
    SpawnZone* zone = SpawnZone::Instance();
    if (!zone) Log::Warning("EntitySpawnerManager: no arena; points fall on the centre");
    return zone;
}

// Without a run every counter reads as 0, which the callers take as no bonus and no penalty.
int RunInt(const char* key) {
    RunData* run = RunData::ins();
    return run ? run->GetInt(key) : 0;
}

using MatchRuns::LiveMode;

} // namespace

// ---- Groups.

Vector2 EntitySpawnerManager::GetGroupData(const WaveGroupData& group) {
    SpawnZone* zone = Zone();
    if (!zone) return {};
    // The area is the width of a circle, so the group's point is held back by that width plus the
    // group's margin: an area of 300 with a margin of 50 asks for 350 from the drawn edge. An area
    // of -1 means no circle.
    if (group.area == -1) return zone->GetRandomPoint();
    return zone->GetRandomPointDistanceEdge(static_cast<float>(group.area + group.spawn_dist_away_from_edges));
}

// The edge flag wins over the area, and the area wins over the margin. With an arena, the given
// point matters only when a circle is drawn around it, and distFromEdge only when the area is -1.
// An area of 300 gives a radius of 150.
Vector2 EntitySpawnerManager::GetSpawnPosInArea(Vector2 point, int area, int distFromEdge, bool edgeFlag) {
    SpawnZone* zone = Zone();
    if (!zone) return point;
    if (edgeFlag) return zone->GetRandPosAtEdge(static_cast<float>(EDGE_MAP_DIST));
    if (area != -1)
        return zone->GetRandomPointInsideCircle(point, static_cast<float>(area) / 2.0f, static_cast<float>(EDGE_MAP_DIST));
    return zone->GetRandomPointDistanceEdge(static_cast<float>(distFromEdge));
}

// The count is drawn from the entry's range first, then changed by chance. Only enemies are scaled
// by the run's percentage and only neutrals get the tree offset, so at most one of the two applies
// to an entry.
int EntitySpawnerManager::CopiesOf(const WaveUnitData& entry) {
    const float a = entry.UnitType == EntityType::ENEMY ? RunInt("number_of_enemies") * 0.01f : 0.0f;
    float offset = 0;
    if (entry.UnitType == EntityType::NEUTRAL) {
        const int trees = RunInt("trees");
        // The offset moves both ends of the range. In the live mode 2 trees count as 5 and add 15
        // to each end; in other modes they add 2.
        offset = static_cast<float>(LiveMode() ? std::max(trees, 5) * 3 : trees);
    }
    const int base = ExtensionsStatic::FloatToInt(
        Random::Range(static_cast<float>(entry.min_number) + offset, static_cast<float>(entry.max_number) + offset));
    // Each copy is dropped on its own roll: at -30 percent a base of 10 loses 3 on average. A base
    // of 1 is never thinned, and at least one copy stays however low the percentage goes.
    if (a < 0 && base >= 2) {
        int dropped = 0;
        for (int i = 0; i < base; ++i)
            if (Random::value() < std::fabs(a)) ++dropped;
        return std::max(base - dropped, 1);
    }
    if (a > 0) {
        // Up to 100 percent there is one roll per base copy. Above that every roll succeeds, so
        // the number of rolls must grow instead: 150 percent on a base of 10 makes 5 + 10 = 15
        // rolls, which add 15 copies for a total of 25.
        const float c = std::max((a - 1.0f) * static_cast<float>(base), 0.0f) + static_cast<float>(base);
        const int draws = static_cast<int>(std::ceil(c));
        int added = 0;
        for (int i = 0; i < draws; ++i)
            if (Random::value() < a) ++added;
        return base + added;
    }
    return base;
}

Vector2 EntitySpawnerManager::GroupCopyPoint(const WaveGroupData& group, Vector2 groupPoint) {
    // A birth point of zero means none was set. A set one is used as it is, even when it lies
    // close to the player.
    if (group.BirthPoint.sqrMagnitude() >= 1e-10f) return group.BirthPoint;
    Vector2 point;
    if (!ServerGameConfig::ins().RoleCanMove) {
        SpawnZone* zone = Zone();
        point = zone ? zone->GetRandomPointDistanceEdge(0) : Vector2{};
    } else {
        // The first draw honours the group's circle, so copies of one group land near each other.
        point = GetSpawnPosInArea(groupPoint, group.area, group.spawn_dist_away_from_edges, group.spawn_edge_of_map);
    }
    const Vector3 player = LocalPlayerPosition();
    auto distanceSquare = [&player](Vector2 p) {
        const float dx = p.x - player.x, dy = p.y - player.y, dz = player.z;
        return dx * dx + dy * dy + dz * dz;
    };
    // An arena whose every point lies near the player would never give one far enough:
    // after a bounded number of draws the farthest point drawn is taken.
    Vector2 farthest = point;
    float farthestDistance = distanceSquare(point);
    for (int draw = 0; distanceSquare(point) < MIN_DIST_FROM_PLAYER_SQUARE; ++draw) {
        if (draw >= MAX_POINT_DRAWS) return farthest;
        // A redraw passes -1 as the area and so leaves the group's circle: if the whole circle
        // lies near the player, drawing in it again could not help. The edge flag still holds.
        point = GetSpawnPosInArea(groupPoint, -1, group.spawn_dist_away_from_edges, group.spawn_edge_of_map);
        if (const float d = distanceSquare(point); d > farthestDistance) {
            farthest = point;
            farthestDistance = d;
        }
    }
    return point;
}

void EntitySpawnerManager::OnGroupSpawnTimingReached(const WaveGroupData& group) {
    // Drawn once for the whole group and shared by every copy; drawing it per copy would scatter
    // the group.
    const Vector2 groupPoint = GetGroupData(group);
    const bool lastWave = RunData::GameWave + 1 == RunData::NumberofWaves;
    const WaveUnitData* single = nullptr;
    // GameWave counts from 0, so the last of 20 waves is 19. There a boss group makes just one of
    // its entries, picked at random, unless the run has "double_boss"; then all its entries are
    // made.
    if (group.is_boss && lastWave && RunInt("double_boss") <= 0 && !group.wave_units_data.empty())
        single = ExtensionsStatic::GetRandomElementList(group.wave_units_data).get();
    auto expand = [&](const WaveUnitData* entry) {
        if (!entry) return;
        if (!entry->UnitData || !entry->UnitData->Settings) {
            Log::WarningF("EntitySpawnerManager: the unit entry \"{}\" has no monster; it is skipped", entry->Number);
            return;
        }
        const int copies = CopiesOf(*entry);
        for (int i = 0; i < copies; ++i) {
            // The chance is rolled per copy and not per entry, so an entry with 10 copies and a
            // chance of 0.5 gives about 5 units rather than all or none.
            if (Random::value() > entry->spawn_chance) continue;
            AddEntityToSpawn(entry->UnitType, GroupCopyPoint(group, groupPoint), entry->UnitData->Settings);
        }
    };
    if (single) {
        expand(single);
        return;
    }
    for (const auto& entry : group.wave_units_data) expand(entry.get());
}

void EntitySpawnerManager::OnEnemyWatedToSpawnAnEnemy(UnitStats* stats, Vector2 point) {
    if (!stats) return;
    // The wish names the asset itself: the unit keeps the content's shared record of it.
    std::shared_ptr<UnitStats> shared;
    if (auto content = GameData::Instance()) {
        for (const auto* monsters : {&content->AllMonsters, &content->EndlessEnemy})
            for (const auto& m : *monsters)
                if (m && m->Settings.get() == stats) shared = m->Settings;
    }
    // Content assets live as long as the app: a record found nowhere is borrowed.
    if (!shared) shared = std::shared_ptr<UnitStats>(std::shared_ptr<UnitStats>(), stats);
    SpawnData request;
    // A borrowed record owns nothing but its pointer is set, so InitData still stores it as a
    // valid asset. The request then goes straight to a marker, without AddEntityToSpawn.
    request.InitData(EntityType::ENEMY, point, shared);
    SpawnEntityBirth(request);
}

// ---- Structures.

void EntitySpawnerManager::OnStructureTimerTimeOut() {
    RunData* run = RunData::ins();
    if (!run) return;
    EffectList* list = run->GetEffects().GetList("structures");
    // Leaving here keeps the first-time flag unset, so the first call that does find structures
    // makes them all at once, whatever their cooldowns.
    if (!list || list->empty()) return;
    UIMatchInfor* clock = UIMatchInfor::Instance();
    const int t = clock ? clock->GetCurrentTime() : 0;
    const int n = static_cast<int>(list->size());
    // The shared circle widens with the number of effects: 5 give a width of 450, and from 20 on
    // it stays at 600.
    const int groupArea = std::min(10 * n + 400, 600);
    SpawnZone* zone = Zone();
    // One centre per call, so that all grouped structures made by this call stand together.
    const Vector2 groupCentre = zone ? zone->GetRandomPointDistanceEdge(664) : Vector2{};
    const bool first = !m_BaseStructuresSpawned;
    m_BaseStructuresSpawned = true;
    // After the wave's time is up the clock stands still: nothing is due twice at one time.
    const bool clockMoved = t != m_LastStructureTick;
    m_LastStructureTick = t;
    EffectList* reduction = run->GetEffects().GetList("structures_cooldown_reduction");
    const Vector3 player = LocalPlayerPosition();
    for (const auto& effect : *list) {
        auto structure = std::dynamic_pointer_cast<StructureEffect>(effect);
        if (!structure) continue;
        bool due = false;
        // A cooldown of -1 means the structure is made on the first call only.
        if (structure->SpawnCooldown != -1 && clockMoved) {
            int cooldown = structure->SpawnCooldown;
            if (reduction && !reduction->empty())
                cooldown = static_cast<int>(MainService::ApplyCooldownReduction(static_cast<float>(cooldown), *reduction));
            // Due when the clock reads a multiple of the cooldown: 10 gives 10, 20, 30 and so on.
            // The check for more than 0 must come first, since a cooldown reduced to 0 would
            // divide by zero.
            due = cooldown > 0 && t % cooldown == 0;
        }
        if (!(first || due) || structure->value < 1) continue;
        // The effect's value is the number of copies, and each gets its own point. A place around
        // the player wins over grouping, and grouping over the whole arena.
        for (int i = 0; i < structure->value; ++i) {
            Vector2 point;
            if (structure->SpawnAroundPlayer != -1)
                point = GetSpawnPosInArea({player.x, player.y}, structure->SpawnAroundPlayer, 0, false);
            else if (run->GetInt("group_structures") >= 1 && structure->CanBeGrouped)
                point = GetSpawnPosInArea(groupCentre, groupArea, 0, false);
            else
                point = zone ? zone->GetRandomPointDistanceEdge(static_cast<float>(EDGE_MAP_DIST)) : Vector2{};
            AddEntityToSpawn(EntityType::STRUCTURE, point, structure);
        }
    }
}

void EntitySpawnerManager::CullStructures() {
    // The slots are gathered anew on every call into a member vector, which keeps its memory
    // between calls.
    m_LiveStructureSlots.clear();
    for (size_t i = 0; i < StructuresList.Slots(); ++i)
        if (Entity* s = StructuresList.At(i); s && !s->IsDead) m_LiveStructureSlots.push_back(i);
    // The cap counts standing structures: a dead one does not hold a place.
    while (static_cast<int>(m_LiveStructureSlots.size()) > MAX_STRUCTURES) {
        // Every turn takes one slot off the list, whether or not its entity is still there, so the
        // loop ends after as many turns as there are structures over the cap.
        const int pick = Random::Range(0, static_cast<int>(m_LiveStructureSlots.size()));
        if (Entity* s = StructuresList.At(m_LiveStructureSlots[static_cast<size_t>(pick)])) s->Die(nullptr, {}, true);
        m_LiveStructureSlots.erase(m_LiveStructureSlots.begin() + pick);
    }
}

Entity* EntitySpawnerManager::MakeStructure(StructureEffect& effect) {
    const std::string& path = effect.TemplatePath;
    platform::GameObject* go = platform::Templates::Has(path) ? platform::Templates::Instantiate(path) : nullptr;
    Entity* entity = go ? go->GetComponent<Entity>() : nullptr;
    if (!entity) {
        if (go) platform::Object::Destroy(go);
        Log::ErrorF("EntitySpawnerManager: no structure template \"{}\"; the structure is dropped", path);
        return nullptr;
    }
    // The order matters for what Init and SetData can rely on: the object is already in its scene
    // and listed when Init runs, and the effect's data is laid on top of an initialised entity.
    if (m_EntitiesScene.IsValid()) platform::SceneManager::MoveGameObjectToScene(go, m_EntitiesScene);
    StructuresList.Add(entity);
    entity->Init();
    if (auto* structure = dynamic_cast<Structure*>(entity)) structure->SetData(effect);
    return entity;
}

// ---- Markers.

EntityBirth* EntitySpawnerManager::TakeMarker() {
    // The pool holds weak handles, so a marker destroyed with its scene comes out as none; it is
    // dropped and the next one is tried.
    while (!m_EntityBirthPool.empty())
        if (EntityBirth* marker = m_EntityBirthPool.pop().get()) return marker;
    platform::GameObject* go = platform::Templates::Has(EntityBirthTemplate)
                                   ? platform::Templates::Instantiate(EntityBirthTemplate)
                                   : nullptr;
    if (!go) {
        // The marker needs no art to work: a bare one stands in for a missing template.
        go = platform::GameObject::Create("EntityBirth");
        const int layer = platform::LayerMask::NameToLayer("EntityBirth");
        if (layer >= 0) go->SetLayer(layer);
        auto* trigger = go->AddComponent<platform::CircleCollider2D>();
        trigger->SetRadius(40);
        trigger->SetIsTrigger(true);
        go->AddComponent<platform::SpriteRenderer>();
        go->AddComponent<EntityBirth>();
    }
    if (m_BirthesScene.IsValid()) platform::SceneManager::MoveGameObjectToScene(go, m_BirthesScene);
    return go->GetComponent<EntityBirth>();
}

void EntitySpawnerManager::SpawnEntityBirth(const SpawnData& request) {
    EntityBirth* marker = TakeMarker();
    // A template without an EntityBirth component gives no marker, and the request ends here.
    if (!marker) return;
    m_EntityBirth.Add(marker);
    switch (request.UnitType) {
    case EntityType::NEUTRAL: marker->Color = platform::Color::green(); break;
    case EntityType::STRUCTURE:
        marker->Color = m_Cornflower;
        // The count includes dead structures still listed, so it is only a cheap first test;
        // CullStructures counts the standing ones again before it removes any.
        if (StructuresList.Count() > MAX_STRUCTURES) CullStructures();
        break;
    default: marker->Color = platform::Color::red(); break;
    }
    marker->transform()->SetPosition({request.SpawnPos.x, request.SpawnPos.y, 0});
    // The position and the callback are set before the marker is given its request. A pooled
    // marker gets both anew, so nothing of its last use remains.
    marker->SetBirthTimeoutCall([this](EntityBirth* m, SpawnData& r) { OnEntityBirthTimeout(m, r); });
    marker->SetEntity(request);
}

void EntitySpawnerManager::OnEntityBirthTimeout(EntityBirth* marker, SpawnData& request) {
    m_EntityBirth.Remove(marker);
    m_EntityBirthPool.push(marker);
    // The request is moved out before SpawnEntity runs. The marker is already back in the pool by
    // then, so a spawn that asks for a marker could take this one and write over its request.
    SpawnData made = std::move(request);
    request.Clear();
    SpawnEntity(made);
}

} // namespace bagfire
