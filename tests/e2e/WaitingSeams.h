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
    // Ads, accounts and analytics bridges (src/bridges).
    {"UIServices::ReportEvent", "bridges: analytics (Reporter::Event)"},
    {"UIServices::AdPlaying", "bridges: ads (AdMgrHelper::AdPlaying)"},
    {"UIServices::ShowAD", "bridges: ads (AdMgrHelper::ShowAD)"},
    {"UIServices::GetRondomCharacters", "bridges: ads (AdMgrHelper::GetRondomCharacters)"},
    {"UIServices::ReporterRewardAd", "bridges: analytics (DrasolManager::ReporterRewardAd)"},
    {"AdManagerSeam::InitSDK", "bridges: ads (ADMgr::InitSDK)"},
    {"AdManagerSeam::SetNoAD", "bridges: ads (Advertisement::NOAD)"},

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

    // Run director and waves (src/director).
    {"RunHooks::LivingEnemies", "director: battle controller"},
    {"RunHooks::BattlePlayingOrPaused", "director: match state"},
    {"RunHooks::LocalPlayerMaxHp", "director: run service"},
    {"RunHooks::PendingUpgrades", "director: run service"},
    {"RunHooks::UnopenedCrateItems", "director: run service"},
    {"RunHooks::GameCombatTime", "director: battle controller"},

    // In-run screens and backpack (src/screens/run).
    {"RunHooks::OpenLevelUpPick", "in-run screens: level-up pick"},
    {"RunHooks::SilverParticle", "director: the battle scene makes the backpack (UIBackPack::Create installs it)"},
    {"RunHooks::ShowBonusGold", "in-run screens: head-up display"},

    // Lobby and progression screens (src/screens/lobby).
    {"ContentServices::IsTeachRunning", "lobby: tutorial (TeachManager::IsTeachRunning)"},

    // Tasks, events and shop screens (src/screens/offers).
    {"SaveHooks::LevelUpActivityRunning", "offers: level-up event (MenuLevelUpActivity)"},
    {"ContentServices::OpenGiftMenu", "offers: gift offers"},
};

} // namespace bagfire::test
