#include "screens/run/backpack/BackpackBattleLink.h"

#include "framework/ui/UIServices.h"
#include "platform/core/Log.h"
#include "platform/core/Reset.h"
#include "platform/core/SeamList.h"
#include "screens/run/backpack/UIBackPack.h"

namespace bagfire {

using platform::Log;

BackpackBattleLink BackpackBattleLink::Defaults() {
    BackpackBattleLink l;
    l.ContinueStartGame = [] { Log::Message("UIBackPack: no battle controller; the next wave is not started"); };
    l.SetWaveName = [](const std::string&) {};
    // With no player reported, UIBackPack skips its health steps in Show and UpdateHealth, so the
    // zero health values below never reach its arithmetic.
    l.HasLocalPlayer = [] { return false; };
    l.PlayerHealth = [] { return 0; };
    l.PlayerMaxHealth = [] { return 0; };
    l.SetPlayerHealth = [](int) {};
    l.ClearPlayerShield = [] {};
    l.UpdatePlayerStats = [] {};
    l.SetHealthCanvasMove = [](bool) {};
    l.UpdateHealthUI = [](int, int) {};
    // Without the lobby's popup the screen's own card panel describes the weapon.
    l.OpenWeaponInfo = [](const std::shared_ptr<WeaponCard>& card) {
        if (UIBackPack* screen = UIBackPack::Instance()) screen->OnClickShowWeapon(card);
    };
    // Without the popup the rewarded ad is offered directly; its reward unlocks the piece.
    l.OpenBagInfo = [](int) {
        // The bag index goes unused, because SetBagAdUnLock acts on the one piece the screen keeps
        // as offered. The screen is looked up again inside the callback, since it may be gone when
        // the ad ends.
        UIServices::Get().ShowAD(
            3,
            [] {
                if (UIBackPack* screen = UIBackPack::Instance()) screen->SetBagAdUnLock();
            },
            {}, {});
    };
    l.CheckBagGiftCanShow = [] { return false; };
    l.OpenBagGift = [](std::function<void()>) {};
    l.HasTeachManager = [] { return false; };
    l.IsTeachRunning = [] { return false; };
    l.TeachEvent = [](int, const std::string&) {};
    l.TeachFinger = []() -> platform::ui::RectTransform* { return nullptr; };
    return l;
}

BackpackBattleLink& BackpackBattleLink::Get() {
    // The static's initialiser runs once, so the reset is registered once. A reset assigns into
    // the same object: references from Get stay valid, but hooks installed through them are
    // replaced.
    static BackpackBattleLink link = [] {
        platform::RegisterReset("screens.BackpackBattleLink", [] { BackpackBattleLink::Get() = Defaults(); });
        return Defaults();
    }();
    return link;
}

void BackpackBattleLink::ListSeams(platform::SeamList& list) {
    const BackpackBattleLink& now = Get();
    const BackpackBattleLink standIn = Defaults();
#define BAGFIRE_BACKPACK_SEAM(name) list.Hook("BackpackBattleLink::" #name, now.name, standIn.name)
    BAGFIRE_BACKPACK_SEAM(ContinueStartGame);
    BAGFIRE_BACKPACK_SEAM(SetWaveName);
    BAGFIRE_BACKPACK_SEAM(HasLocalPlayer);
    BAGFIRE_BACKPACK_SEAM(PlayerHealth);
    BAGFIRE_BACKPACK_SEAM(PlayerMaxHealth);
    BAGFIRE_BACKPACK_SEAM(SetPlayerHealth);
    BAGFIRE_BACKPACK_SEAM(ClearPlayerShield);
    BAGFIRE_BACKPACK_SEAM(UpdatePlayerStats);
    BAGFIRE_BACKPACK_SEAM(SetHealthCanvasMove);
    BAGFIRE_BACKPACK_SEAM(UpdateHealthUI);
    BAGFIRE_BACKPACK_SEAM(OpenWeaponInfo);
    BAGFIRE_BACKPACK_SEAM(OpenBagInfo);
    BAGFIRE_BACKPACK_SEAM(CheckBagGiftCanShow);
    BAGFIRE_BACKPACK_SEAM(OpenBagGift);
    BAGFIRE_BACKPACK_SEAM(HasTeachManager);
    BAGFIRE_BACKPACK_SEAM(IsTeachRunning);
    BAGFIRE_BACKPACK_SEAM(TeachEvent);
    BAGFIRE_BACKPACK_SEAM(TeachFinger);
#undef BAGFIRE_BACKPACK_SEAM
}

// HasTeachManager is asked on each call, so a tutorial manager that comes or goes during the scene
// is respected.
void BackpackBattleLink::Teach(int waitType, const std::string& name) {
    BackpackBattleLink& link = Get();
    if (link.HasTeachManager()) link.TeachEvent(waitType, name);
}

} // namespace bagfire
