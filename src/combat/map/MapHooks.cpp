/*
 * Keeps one process-wide set of replaceable functions, created with its defaults at the first Get.
 * Callers reach each hook through Get at the time of the call, so a service may replace one at any
 * moment.
 */
#include "combat/map/MapHooks.h"

#include "combat/units/Unit.h"
#include "framework/events/EventHelper.h"
#include "platform/core/Reset.h"
#include "platform/core/SeamList.h"

namespace bagfire {

namespace {

MapHooks* g_hooks = nullptr;

void FillDefaults(MapHooks& h) {
    h.ShowCardInfor = [](PropCard*, int, PickupItem*) {};
    h.HideCardInfor = [](PropCard*) {};
    h.RemoveBoxItem = [](PropCard*) {};
    h.SpawnFruit = [](platform::Vector2) {};
    h.HealCollector = [](Unit* collector, int amount) {
        if (!collector || collector == Unit::LocalPlayer()) EventHelper::DispatchOnHealingEffect(amount);
        else collector->Heal(amount, false);
    };
}

} // namespace

MapHooks& MapHooks::Get() {
    if (!g_hooks) {
        g_hooks = new MapHooks();
        FillDefaults(*g_hooks);
        // Refills the same object instead of making a new one, so references handed out by Get
        // stay valid across a reset.
        platform::RegisterReset("MapHooks", [] { FillDefaults(*g_hooks); });
    }
    return *g_hooks;
}

void MapHooks::InstallDefaults() { FillDefaults(Get()); }

void MapHooks::ListSeams(platform::SeamList& list) {
    const MapHooks& now = Get();
    // A second set holding only defaults, passed beside the current hooks under the same names.
    MapHooks standIn;
    FillDefaults(standIn);
#define BAGFIRE_MAP_SEAM(name) list.Hook("MapHooks::" #name, now.name, standIn.name)
    BAGFIRE_MAP_SEAM(ShowCardInfor);
    BAGFIRE_MAP_SEAM(HideCardInfor);
    BAGFIRE_MAP_SEAM(RemoveBoxItem);
    BAGFIRE_MAP_SEAM(SpawnFruit);
    BAGFIRE_MAP_SEAM(HealCollector);
#undef BAGFIRE_MAP_SEAM
}

} // namespace bagfire
