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
    {"MapHooks::HealCollector", "combat: player controller (PlayerController::OnHealingEffect of a bot)"},
    {"PlayerHooks::ShowHealTip", "combat: floating combat texts (TipManager::ShowTip)"},
    {"PlayerHooks::MonsterAttackCooling", "combat: monster controller (MonsterController::AttackCooling)"},

    {"MonsterHooks::ShowHealthTip", "combat: floating combat texts (TipManager::ShowTip of kind Health)"},

    // Run director and waves (src/director).
    {"PlayerHooks::GamePause", "director: battle controller (GameManager::GamePause)"},
    {"PlayerHooks::KillAllEnemies", "director: battle controller (GameManager::UseSkill)"},
    {"PlayerHooks::LivingEnemies", "director: spawner (EntitySpawnerManager::GetllAllEnemies)"},
    {"PlayerHooks::RandomEnemy", "director: spawner (EntitySpawnerManager::GetRandEnemy)"},
    {"MonsterHooks::PauseBattle", "director: battle controller (GameManager::GamePause)"},
    {"ExtensionsStatic::BattleGeometry", "director: arena and battle camera"},
    {"RunHooks::BattlePlayingOrPaused", "director: match state"},
    {"RunHooks::PendingUpgrades", "director: run service"},
    {"RunHooks::UnopenedCrateItems", "director: run service"},
    {"RunHooks::GameCombatTime", "director: battle controller"},
    {"CombatHooks::Spawner", "director: spawner (EntitySpawnerManager)"},
    {"MapHooks::RemoveBoxItem", "director: run service (MainService::BoxItems)"},
    {"MapHooks::SpawnFruit", "director: run service (MainService::OnStructureWantedToSpawnFruit)"},
    {"CombatHooks::LocalPlayerHolder", "director: battle controller (the local player references)"},
    {"CombatHooks::LiveCircleContains", "director: arena (MapMananger::IsInLiveModeCircleArea)"},
    {"CombatHooks::LiveCircleRandomPoint", "director: arena (MapMananger::GetRandPosInLiveModeCircleArea)"},

    // In-run screens and backpack (src/screens/run).
    {"RunHooks::OpenLevelUpPick", "in-run screens: level-up pick"},
    {"RunHooks::SilverParticle", "director: the battle scene makes the backpack (UIBackPack::Create installs it)"},
    {"MapHooks::ShowCardInfor", "in-run screens: NPC panel (UIWarehouse::ShowCardInfor)"},
    {"MapHooks::HideCardInfor", "in-run screens: NPC panel (UIWarehouse::HideCardInfor)"},
    {"PlayerHooks::RefreshWeaponIcons", "in-run screens: head-up display (MenuGame::InitWeapon)"},
    {"PlayerHooks::ShowSkillButton", "in-run screens: head-up display (MenuGame::ShowSkillBtn)"},
    {"PlayerHooks::MoveJoystickInput", "in-run screens: move joystick (MoveInput)"},
    {"PlayerHooks::ReleaseMoveJoystick", "in-run screens: move joystick (its pointer-up)"},
    {"MonsterHooks::MakeLifeBar", "in-run screens: a boss's life bar (UIProgressBar)"},

    // Lobby and progression screens (src/screens/lobby).
    {"ContentServices::IsTeachRunning", "lobby: tutorial (TeachManager::IsTeachRunning)"},
    {"LobbyHooks::PlayUnlockAnimation", "lobby: feature unlocks (MenuLockBtn::SetData)"},
    {"LobbyHooks::TalentCanLevelUp", "lobby: talents (UIMenuTalent::CheckCanLevelUp)"},

    // Tasks, events and shop screens (src/screens/offers).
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
