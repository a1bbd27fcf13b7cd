#pragma once
// The seams the shipped game does not fill in yet, each with the subsystem that will.
// SeamTest starts the real start-up wiring and fails for any seam that is neither filled
// in nor listed here, and for a line whose seam is filled in or no longer exists: whoever
// installs a seam deletes its line here, in the same change.

namespace bagfire::test {

struct WaitingSeam {
    const char* seam;
    const char* filledBy;
};

inline constexpr WaitingSeam WAITING_SEAMS[] = {
    // Combat actors (src/combat).


    // In-run screens and backpack (src/screens/run).

    // Lobby and progression screens (src/screens/lobby).
    {"BackpackBattleLink::OpenWeaponInfo", "lobby: weapon information popup (UIMenuWeaponInfo)"},
    {"BackpackBattleLink::OpenBagInfo", "lobby: weapon information popup (UIMenuWeaponInfo, bag pieces)"},
    {"LobbyHooks::PlayUnlockAnimation", "lobby: feature unlocks (MenuLockBtn::SetData)"},
    {"LobbyHooks::TalentCanLevelUp", "lobby: talents (UIMenuTalent::CheckCanLevelUp)"},
    {"HudLink::CheckTowerRedPoint", "lobby: tower upgrades (MenuPropertyAddition::CheckRedPoint)"},
    {"HudLink::ShowTowerPage", "lobby: tower upgrades (MenuPropertyAddition::SetPageType)"},

    // Tasks, events and shop screens (src/screens/offers).
    {"DirectorHooks::CanShowChapterGift", "offers: level-up event (MenuLevelUpActivity::CanShowChapterGift)"},
    {"SaveHooks::LevelUpActivityRunning", "offers: level-up event (MenuLevelUpActivity)"},
    {"ContentServices::OpenGiftMenu", "offers: gift offers"},
    {"LobbyHooks::OpenFirstGiftIfDue", "offers: first gift (MenuOnceGift::CheckBtnLockStateCallBack)"},
    {"LobbyHooks::LevelUpActivityCanShowFirstPage", "offers: level-up event (CheckCanShowLevelUpActivity)"},
    {"LobbyHooks::LevelUpActivityRunning", "offers: level-up event (MenuLevelUpActivity::CheckCanShow)"},
    {"LobbyHooks::LevelUpActivityCanShowBuyDiamond", "offers: level-up event (CheckCanShowBuyDiamond)"},
    {"LobbyHooks::OpenLevelUpActivity", "offers: level-up event (MenuLevelUpActivity::SetPage)"},
    {"LobbyHooks::ActivitySetConfig", "offers: challenge activities (MenuActivityUI::SetActivityConfig)"},
};

} // namespace bagfire::test
