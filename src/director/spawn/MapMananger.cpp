/*
 * Applies the map's scale and runs the live mode's circle. When the map object wakes it fills in
 * the parts that were not set by hand, remembers the circle's authored scale and listens to the
 * circle's trigger, which then tells BattlePlayers who stands in the move area. The circle is a
 * child of the map, so its local scale is always worked out against MapScale, a static that the
 * arena's points also read. The map must wake before its size is set, or the circle would return
 * to a scale that was never taken.
 */
#include "director/spawn/MapMananger.h"

#include "combat/units/TriggerRelay.h"
#include "combat/units/Unit.h"
#include "data/content/ServerGameConfig.h"
#include "director/battle/BattlePlayers.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Reset.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"

namespace bagfire {

using platform::Vector2;
using platform::Vector3;

float MapMananger::MapScale = 1.0f;

namespace {

// The reset hook is registered once, on the first use of the slot. Its body calls Slot again,
// which is fine because it runs later, when the slot already exists.
platform::Ref<MapMananger>& Slot() {
    static platform::Ref<MapMananger> slot;
    static const bool registered = [] {
        platform::RegisterReset("MapMananger", [] {
            Slot().Reset();
            MapMananger::ResetStatics();
        });
        return true;
    }();
    (void)registered;
    return slot;
}

/// The player unit a collider belongs to (its body or a child of it), or none.
Unit* PlayerOf(platform::Collider2D* c) {
    // The search goes up through the parents, so a collider on a child part still finds its unit.
    // Units of other types count as none.
    if (!c) return nullptr;
    Unit* u = c->GetComponentInParent<Unit>(true);
    return (u && u->GetEntityType() == EntityType::PLAYER) ? u : nullptr;
}

} // namespace

void MapMananger::ResetStatics() { MapScale = 1.0f; }

MapMananger* MapMananger::Instance() {
    auto& slot = Slot();
    if (!slot) slot = platform::Object::FindObjectOfType<MapMananger>();
    return slot.get();
}

void MapMananger::ClearInstance() { Slot().Reset(); }

void MapMananger::Awake() {
    // Each part is looked up only when it is still empty, so a reference set beforehand is kept.
    if (!background) background = GetComponentInChildren<platform::SpriteRenderer>(true);
    if (!LiveModeCircle)
        if (platform::Transform* t = transform()->Find("LiveModeCircle")) LiveModeCircle = t->gameObject();
    if (platform::GameObject* circle = LiveModeCircle.get()) {
        if (!LiveModeCircleOutline) LiveModeCircleOutline = circle->GetComponent<platform::PolygonCollider2D>();
        if (!LiveModeTriggerRelay) LiveModeTriggerRelay = circle->GetComponent<TriggerRelay>();
        for (int i = 0; i < 4; ++i)
            if (!LiveModeCirclePos[static_cast<size_t>(i)])
                LiveModeCirclePos[static_cast<size_t>(i)] = circle->transform()->Find("Pos" + std::to_string(i));
        // Taken here, before SetLiveModeCircleSize can change the scale; later sizes are all
        // measured from this value.
        const Vector3 s = circle->transform()->localScale();
        LiveModeCircleSize = {s.x, s.y};
    }
    if (!EnterNextLevel)
        if (platform::Transform* t = transform()->Find("EnterNextLevel")) EnterNextLevel = t->gameObject();
    if (TriggerRelay* relay = LiveModeTriggerRelay.get()) {
        relay->AddTriggerEnterListener(TriggerRelay::Listener::Bind<&MapMananger::OnCircleEnter>(this));
        relay->AddTriggerExitListener(TriggerRelay::Listener::Bind<&MapMananger::OnCircleExit>(this));
    }
    RandomSpawnMap();
}

void MapMananger::OnDestroy() {
    // Only the current map clears the slot, so an old map destroyed late does not remove a newer
    // one.
    if (Slot().get() == this) Slot().Reset();
}

void MapMananger::SetMapSize(float size) {
    // Written as a negated comparison so that a size that is not a number is caught as well.
    if (!(size >= MIN_MAP_SCALE)) {
        platform::Log::WarningF("MapMananger: a map scale of {} leaves no arena; {} is used", size, MIN_MAP_SCALE);
        size = MIN_MAP_SCALE;
    }
    transform()->SetLocalScale({size, size, 1});
    MapScale = size;
    if (platform::GameObject* circle = LiveModeCircle.get())
        circle->transform()->SetLocalScale({LiveModeCircleSize.x, LiveModeCircleSize.y, 1});
}

void MapMananger::SetLiveModeCircleSize(float percent) {
    percent = platform::Mathf::Clamp01(percent);
    platform::GameObject* circle = LiveModeCircle.get();
    if (!circle) return;
    const float scale = MapScale > 0 ? MapScale : 1.0f;
    const Vector2 s = LiveModeCircleSize;
    // Dividing by the map's scale cancels the parent's: with an authored scale of 1 on a map of 2,
    // percent 0 gives a local 0.5, which is 1 in the world. Percent 0.5 gives a local 0.75, which
    // is 1.5 in the world.
    const Vector2 small = s / scale;
    const Vector2 now = small + (s - small) * percent;
    circle->transform()->SetLocalScale({now.x, now.y, 1});
}

bool MapMananger::IsInLiveModeCircleArea(Vector2 point) const {
    const platform::PolygonCollider2D* outline = LiveModeCircleOutline.get();
    // Without a working outline there is no limit, so every point counts as inside.
    if (!outline || !outline->isInWorld()) return true;
    return outline->OverlapPoint(point);
}

Vector2 MapMananger::GetRandPosInLiveModeCircleArea() const {
    // World positions are read at each call, so the box follows the circle as it shrinks. A
    // missing corner reads as the origin.
    auto at = [this](int i) -> Vector3 {
        const platform::Transform* t = LiveModeCirclePos[static_cast<size_t>(i)].get();
        return t ? t->position() : Vector3{};
    };
    const float x = platform::Random::Range(at(0).x, at(1).x);
    const float y = platform::Random::Range(at(2).y, at(3).y);
    return {x, y};
}

void MapMananger::RandomSpawnMap() {
    if (platform::GameObject* circle = LiveModeCircle.get())
        circle->SetActive(ServerGameConfig::ins().mGameMode == ServerGameConfig::GameMode::Live);
}

void MapMananger::OnCircleEnter(platform::Collider2D* other) {
    Unit* player = PlayerOf(other);
    // A dead player is not let in, but leaving is recorded for dead and living alike.
    if (player && !player->IsDead) BattlePlayers::SetInMoveArea(*player, true);
}

void MapMananger::OnCircleExit(platform::Collider2D* other) {
    if (Unit* player = PlayerOf(other)) BattlePlayers::SetInMoveArea(*player, false);
}

} // namespace bagfire
