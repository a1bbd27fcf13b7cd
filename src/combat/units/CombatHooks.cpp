/*
 * Holds the shared table of functions through which combat code reaches services built on top of
 * it. Get creates the table on first use, fills it with defaults and registers a reset that fills
 * it again, so hooks can be called before a service has installed its own. ListSeams passes
 * installed and default functions side by side to the start-up check.
 */
#include "combat/units/CombatHooks.h"

#include "combat/units/Unit.h"
#include "framework/helpers/ExtensionsStatic.h"
#include "platform/core/Reset.h"
#include "platform/core/SeamList.h"

namespace bagfire {

namespace {

CombatHooks* g_hooks = nullptr;

void FillDefaults(CombatHooks& h) {
    h.Explode = [](const HitBox&, const ExplodingEffect&, platform::Vector2) {};
    h.SpawnProjectileOnHit = [](Unit&, Unit*, const ProjectilesOnHit&) -> HitBox* { return nullptr; };
    h.SpawnEffectProjectile = [](std::string_view, Unit&, Unit&, platform::Vector2, const BurningData*) {};
    h.Spawner = []() -> platform::Component* { return nullptr; };
    h.LocalPlayerHolder = []() -> platform::Transform* {
        Unit* player = Unit::LocalPlayer();
        return player ? player->transform() : nullptr;
    };
    h.ArenaRandomPoint = [](int edge) { return ExtensionsStatic::GetRandPos(edge); };
    h.RandomPointInsideCircle = [](platform::Vector2 center, float radius, int edge) {
        return ExtensionsStatic::GetRandPosInArea(center, radius * 2.0f, edge);
    };
    h.KeepInsideArena = [](platform::Vector2 point, int edge) { return ExtensionsStatic::KeepInsideArena(point, edge); };
    h.LiveCircleContains = [](platform::Vector2) { return true; };
    // Goes through Get at call time, so an arena function installed later is used here too.
    h.LiveCircleRandomPoint = [] { return CombatHooks::Get().ArenaRandomPoint(50); };
    // Refilling also drops every registered damage handler, so their owners have to add themselves
    // again afterwards.
    h.TookDamageHandlers.Clear();
}

} // namespace

CombatHooks& CombatHooks::Get() {
    if (!g_hooks) {
        g_hooks = new CombatHooks();
        FillDefaults(*g_hooks);
        // Registered once, together with the creation. The table is refilled in place, so
        // references handed out by Get stay valid across a reset.
        platform::RegisterReset("CombatHooks", [] { FillDefaults(*g_hooks); });
    }
    return *g_hooks;
}

void CombatHooks::InstallDefaults() { FillDefaults(Get()); }

void CombatHooks::ListSeams(platform::SeamList& list) {
    const CombatHooks& now = Get();
    // A scratch table holding only defaults, so the comparison leaves the installed hooks
    // untouched.
    CombatHooks standIn;
    FillDefaults(standIn);
    // The arena points are not listed: their defaults are the battle scene's own
    // geometry seam (ExtensionsStatic::SetBattleGeometry).
#define BAGFIRE_COMBAT_SEAM(name) list.Hook("CombatHooks::" #name, now.name, standIn.name)
    BAGFIRE_COMBAT_SEAM(Explode);
    BAGFIRE_COMBAT_SEAM(SpawnProjectileOnHit);
    BAGFIRE_COMBAT_SEAM(SpawnEffectProjectile);
    BAGFIRE_COMBAT_SEAM(Spawner);
    BAGFIRE_COMBAT_SEAM(LocalPlayerHolder);
    BAGFIRE_COMBAT_SEAM(LiveCircleContains);
    BAGFIRE_COMBAT_SEAM(LiveCircleRandomPoint);
#undef BAGFIRE_COMBAT_SEAM
}

} // namespace bagfire
