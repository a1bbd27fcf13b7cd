/*
 * Holds replaceable callbacks in one shared instance, so the display can call the upgrade menu
 * without depending on it. Both defaults are callable, so callers need no empty check.
 */
#include "screens/run/hud/HudLink.h"

#include "platform/core/Reset.h"
#include "platform/core/SeamList.h"
#include "platform/engine/GameObject.h"

namespace bagfire {

HudLink HudLink::Defaults() {
    HudLink l;
    l.CheckTowerRedPoint = [](platform::GameObject* redPoint) {
        if (redPoint) redPoint->SetActive(false);
    };
    l.ShowTowerPage = [](UIMenuBase&) {};
    return l;
}

HudLink& HudLink::Get() {
    // The initializer runs once, on first use, so the reset is registered a single time.
    static HudLink link = [] {
        platform::RegisterReset("screens.HudLink", [] { HudLink::Get() = Defaults(); });
        return Defaults();
    }();
    return link;
}

void HudLink::ListSeams(platform::SeamList& list) {
    const HudLink& now = Get();
    const HudLink standIn = Defaults();
    list.Hook("HudLink::CheckTowerRedPoint", now.CheckTowerRedPoint, standIn.CheckTowerRedPoint);
    list.Hook("HudLink::ShowTowerPage", now.ShowTowerPage, standIn.ShowTowerPage);
}

} // namespace bagfire
