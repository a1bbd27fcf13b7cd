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
    {"ContentServices::LoadAsset", "combat and art: pictures and templates by resource path"},
    {"PlayerHooks::MonsterAttackCooling", "combat: monster controller (MonsterController::AttackCooling)"},

    // Run director and waves (src/director): the portal and the NPCs.
    {"DirectorHooks::ShowPortal", "director extras: the portal (EnterNextLevel::Show)"},
    {"RunScreensLink::SetShopNPCItems", "director: in-battle NPCs (ShopNPC::SetItems)"},
    {"RunScreensLink::SetLevelNPCItems", "director: in-battle NPCs (LevelNPC::SetItems)"},
    {"RunScreensLink::SetLevelNPCTip", "director: in-battle NPCs (NPCBase::SetTipPointState)"},

    // In-run screens and backpack (src/screens/run).
    {"DirectorHooks::BindHud", "in-run screens: head-up display (MenuGame and its player display)"},
    {"DirectorHooks::ShowSkillBtn", "in-run screens: head-up display (MenuGame::ShowSkillBtn)"},
    {"DirectorHooks::StartSkillEffect", "in-run screens: head-up display (MenuGame::StartSkillEffect)"},
    {"DirectorHooks::SetTeachWin", "in-run screens: head-up display (MenuGame::SetTeachWin)"},
    {"DirectorHooks::SetPlayerPageState", "in-run screens: player display (UIPlayerBank::SetPlayerPageState)"},
    {"DirectorHooks::AssetsWorldPos", "in-run screens: player display (UIPlayerBank::GetAssetsWorldPos)"},
    {"DirectorHooks::ShowCardPanel", "in-run screens: card panel over the wave display"},
    {"DirectorHooks::HideCardPanel", "in-run screens: card panel over the wave display"},
    {"BackpackBattleLink::SetHealthCanvasMove", "in-run screens: player display (UIPlayerBank)"},
    {"BackpackBattleLink::UpdateHealthUI", "in-run screens: player display (UIPlayerBank)"},
    {"RunHooks::OpenLevelUpPick", "in-run screens: level-up pick"},
    {"MapHooks::ShowCardInfor", "in-run screens: NPC panel (UIWarehouse::ShowCardInfor)"},
    {"MapHooks::HideCardInfor", "in-run screens: NPC panel (UIWarehouse::HideCardInfor)"},
    {"PlayerHooks::RefreshWeaponIcons", "in-run screens: head-up display (MenuGame::InitWeapon)"},
    {"PlayerHooks::ShowSkillButton", "in-run screens: head-up display (MenuGame::ShowSkillBtn)"},
    {"PlayerHooks::MoveJoystickInput", "in-run screens: move joystick (MoveInput)"},
    {"PlayerHooks::ReleaseMoveJoystick", "in-run screens: move joystick (its pointer-up)"},
    {"MonsterHooks::MakeLifeBar", "in-run screens: a boss's life bar (UIProgressBar)"},

    // Lobby and progression screens (src/screens/lobby).
    {"DirectorHooks::HasTeachManager", "lobby: tutorial (TeachManager)"},
    {"DirectorHooks::TeachWaitEvent", "lobby: tutorial (TeachManager::CheckOnWaitEvent)"},
    {"BackpackBattleLink::OpenWeaponInfo", "lobby: weapon information popup (UIMenuWeaponInfo)"},
    {"BackpackBattleLink::OpenBagInfo", "lobby: weapon information popup (UIMenuWeaponInfo, bag pieces)"},
    {"BackpackBattleLink::HasTeachManager", "lobby: tutorial (TeachManager)"},
    {"BackpackBattleLink::IsTeachRunning", "lobby: tutorial (TeachManager::IsTeachRunning)"},
    {"BackpackBattleLink::TeachEvent", "lobby: tutorial (TeachManager::CheckGameTeachOver)"},
    {"BackpackBattleLink::TeachFinger", "lobby: tutorial (the tutorial menu's finger)"},
    {"ContentServices::IsTeachRunning", "lobby: tutorial (TeachManager::IsTeachRunning)"},
    {"LobbyHooks::PlayUnlockAnimation", "lobby: feature unlocks (MenuLockBtn::SetData)"},
    {"LobbyHooks::TalentCanLevelUp", "lobby: talents (UIMenuTalent::CheckCanLevelUp)"},

    // Tasks, events and shop screens (src/screens/offers).
    {"DirectorHooks::CanShowChapterGift", "offers: level-up event (MenuLevelUpActivity::CanShowChapterGift)"},
    {"BackpackBattleLink::CheckBagGiftCanShow", "offers: bag gifts (MenuBagGift::CheckBagGiftCanShow)"},
    {"BackpackBattleLink::OpenBagGift", "offers: bag gifts (MenuBagGift)"},
    {"SaveHooks::LevelUpActivityRunning", "offers: level-up event (MenuLevelUpActivity)"},
    {"ContentServices::OpenGiftMenu", "offers: gift offers"},
    {"LobbyHooks::OpenFirstGiftIfDue", "offers: first gift (MenuOnceGift::CheckBtnLockStateCallBack)"},
    {"LobbyHooks::LevelUpActivityCanShowFirstPage", "offers: level-up event (CheckCanShowLevelUpActivity)"},
    {"LobbyHooks::LevelUpActivityRunning", "offers: level-up event (MenuLevelUpActivity::CheckCanShow)"},
    {"LobbyHooks::LevelUpActivityCanShowBuyDiamond", "offers: level-up event (CheckCanShowBuyDiamond)"},
    {"LobbyHooks::OpenLevelUpActivity", "offers: level-up event (MenuLevelUpActivity::SetPage)"},
    {"LobbyHooks::ShopSetContentPos", "offers: shop (MenuShop::SetContentPos)"},
    {"LobbyHooks::GiftStoreSetPage", "offers: gift store (MenuGiftStore::SetPage)"},
    {"LobbyHooks::ActivitySetConfig", "offers: challenge activities (MenuActivityUI::SetActivityConfig)"},
};

} // namespace bagfire::test
