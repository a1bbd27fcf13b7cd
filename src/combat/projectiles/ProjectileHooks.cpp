/*
 * Keeps one shared table of replaceable functions, built with defaults on the first Get and
 * refilled with them by a registered reset. ListSeams hands over each current function beside a
 * fresh default.
 */
#include "combat/projectiles/ProjectileHooks.h"

#include "combat/units/Unit.h"
#include "data/content/WeaponStats.h"
#include "run/RunData.h"
#include "platform/core/Reset.h"
#include "platform/core/SeamList.h"

namespace bagfire {

namespace {

// The reset refills this object in place, so references from Get stay valid.
ProjectileHooks* g_hooks = nullptr;

// A hook left out here would stay empty, and calling an empty std::function throws.
void FillDefaults(ProjectileHooks& h) {
    h.InitRangedStats = [](RunData&, const RangedWeaponStats& stats) {
        return std::static_pointer_cast<RangedWeaponStats>(stats.Clone());
    };
    h.RandomEnemy = []() -> Unit* { return nullptr; };
    h.RunStateOf = [](const Unit* player) -> RunData* {
        return player && player == Unit::LocalPlayer() ? RunData::ins() : nullptr;
    };
}

} // namespace

ProjectileHooks& ProjectileHooks::Get() {
    if (!g_hooks) {
        g_hooks = new ProjectileHooks();
        FillDefaults(*g_hooks);
        platform::RegisterReset("ProjectileHooks", [] { FillDefaults(*g_hooks); });
    }
    return *g_hooks;
}

void ProjectileHooks::InstallDefaults() { FillDefaults(Get()); }

void ProjectileHooks::ListSeams(platform::SeamList& list) {
    const ProjectileHooks& now = Get();
    // A local table, so listing leaves the installed hooks untouched.
    ProjectileHooks standIn;
    FillDefaults(standIn);
    list.Hook("ProjectileHooks::InitRangedStats", now.InitRangedStats, standIn.InitRangedStats);
    list.Hook("ProjectileHooks::RandomEnemy", now.RandomEnemy, standIn.RandomEnemy);
    list.Hook("ProjectileHooks::RunStateOf", now.RunStateOf, standIn.RunStateOf);
}

} // namespace bagfire
