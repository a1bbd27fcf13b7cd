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
    {"WeaponStatsHooks::AttackDuration", "combat: weapon shooting behaviours"},
    {"WeaponStatsHooks::PrepareForCard", "combat: weapon stat service"},
    {"WeaponStatsHooks::ScalingStatsIcons", "combat: weapon stat service"},
    {"RunHooks::ScalingStatsText", "combat: weapon stat service"},
    {"RunHooks::ScalingStatsValue", "combat: weapon stat service"},
    {"RunHooks::PrepareStats", "combat: weapon stat service"},
    {"RunHooks::PrepareRangedStats", "combat: weapon stat service"},
    {"RunHooks::CompleteBurning", "combat: weapon stat service"},
    {"RunHooks::ApplyCooldownReduction", "combat: structures"},
    {"RunHooks::HealOtherPlayer", "combat: bot players"},
    {"RunHooks::OtherPlayerLifeSteal", "combat: bot players"},
    {"RunHooks::ItemExplosionDamage", "combat: weapon stat service"},
    {"RunHooks::Explode", "combat: projectile and effect pools"},
    {"ContentServices::LoadAsset", "combat and art: pictures and templates by resource path"},
    {"CombatHooks::Explode", "combat: weapon stat service (WeaponService::Explode)"},
    {"CombatHooks::SpawnProjectileOnHit", "combat: weapon stat service (WeaponService::ManageSpecialSpawnProjectile)"},
    {"ProjectileHooks::InitRangedStats", "combat: weapon stat service (WeaponService::InitRangedStats)"},
    {"ProjectileHooks::RunStateOf", "combat: player controller (UserInfo::RunData of a player's unit)"},

    // Run director and waves (src/director).
    {"ExtensionsStatic::BattleGeometry", "director: arena and battle camera"},
    {"RunHooks::LivingEnemies", "director: battle controller"},
    {"RunHooks::BattlePlayingOrPaused", "director: match state"},
    {"RunHooks::LocalPlayerMaxHp", "director: run service"},
    {"RunHooks::PendingUpgrades", "director: run service"},
    {"RunHooks::UnopenedCrateItems", "director: run service"},
    {"RunHooks::GameCombatTime", "director: battle controller"},
    {"CombatHooks::Spawner", "director: spawner (EntitySpawnerManager)"},
    {"ProjectileHooks::RandomEnemy", "director: spawner (EntitySpawnerManager::GetRandEnemy)"},
    {"CombatHooks::LocalPlayerHolder", "director: battle controller (the local player references)"},
    {"CombatHooks::LiveCircleContains", "director: arena (MapMananger::IsInLiveModeCircleArea)"},
    {"CombatHooks::LiveCircleRandomPoint", "director: arena (MapMananger::GetRandPosInLiveModeCircleArea)"},
    {"RunScreensLink::GamePause", "director: battle controller (GameManager::GamePause)"},
    {"RunScreensLink::GameIsWin", "director: battle controller (GameManager::GameIsWin)"},
    {"RunScreensLink::SetGameIsRetry", "director: battle controller (GameManager::GameIsRetry)"},
    {"RunScreensLink::CompleteWork", "director: battle controller (GameManager::CompleteWork)"},
    {"RunScreensLink::PlayerDied", "director: run service (MainService::OnPlayerDied)"},
    {"RunScreensLink::UpgradesToProcess", "director: run service (MainService::UpgradesToProcess)"},
    {"RunScreensLink::HasQueuedPicks", "director: run service (its crate cards and level-ups queued)"},
    {"RunScreensLink::SetShopNPCItems", "director: in-battle NPCs (ShopNPC::SetItems)"},
    {"RunScreensLink::SetLevelNPCItems", "director: in-battle NPCs (LevelNPC::SetItems)"},
    {"RunScreensLink::SetLevelNPCTip", "director: in-battle NPCs (NPCBase::SetTipPointState)"},
    {"RunScreensLink::UseCrate", "combat: crates on the map (PickupItem::OnUsed)"},

    // In-run screens and backpack (src/screens/run).
    {"RunHooks::OpenLevelUpPick", "in-run screens: level-up pick"},
    {"RunHooks::SilverParticle", "director: the battle scene makes the backpack (UIBackPack::Create installs it)"},
    {"RunHooks::ShowBonusGold", "in-run screens: head-up display"},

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
