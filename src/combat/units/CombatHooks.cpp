#include "combat/units/CombatHooks.h"

#include "combat/units/Unit.h"
#include "framework/helpers/ExtensionsStatic.h"
#include "platform/core/Reset.h"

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
    h.LiveCircleContains = [](platform::Vector2) { return true; };
    h.LiveCircleRandomPoint = [] { return CombatHooks::Get().ArenaRandomPoint(50); };
    h.TookDamageHandlers.Clear();
}

} // namespace

CombatHooks& CombatHooks::Get() {
    if (!g_hooks) {
        g_hooks = new CombatHooks();
        FillDefaults(*g_hooks);
        platform::RegisterReset("CombatHooks", [] { FillDefaults(*g_hooks); });
    }
    return *g_hooks;
}

void CombatHooks::InstallDefaults() { FillDefaults(Get()); }

} // namespace bagfire
