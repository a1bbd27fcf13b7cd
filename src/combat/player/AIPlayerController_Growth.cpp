// A bot's growth (the steps written into its run state's effect table and its arsenal),
// its template and the hook that heals a bot by the loot it collects.
#include <algorithm>
#include <cmath>

#include "combat/map/MapHooks.h"
#include "combat/player/AIPlayerController.h"
#include "combat/player/PlayerTemplates.h"
#include "combat/units/MovementBehavior.h"
#include "combat/weapons/WeaponBase.h"
#include "data/content/CharacterCard.h"
#include "data/content/GameData.h"
#include "data/content/PlayerManager.h"
#include "data/content/ServerGameConfig.h"
#include "data/content/WeaponCard.h"
#include "framework/events/EventHelper.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "run/RunData.h"

namespace bagfire {

namespace {

bool LiveMode() { return ServerGameConfig::ins().mGameMode == ServerGameConfig::GameMode::Live; }

/// Adds to the base value of a stat in the run state's effect table (what the ordinary
/// stat getters read, as the local player's cards write it).
void Grow(RunData& run, std::string_view key, int amount) {
    run.UpdateEffectValue(key, run.GetInt(key) + amount);
}

} // namespace

void AIPlayerController::InitAIData() {
    m_AIDataInitialised = true;
    RunData* run = Run();
    if (!run) {
        platform::Log::Warning("AIPlayerController: a bot without a run state does not grow");
        return;
    }
    if (!LiveMode()) {
        Grow(*run, "stat_armor", 20);
        Grow(*run, "stat_dodge", 30);
        return;
    }
    Grow(*run, "stat_percent_damage", -80);
    Grow(*run, "stat_armor", 20);
    // A bot that joins a live match late catches up with the waves already played.
    for (int w = 0; w < RunData::GameWave; ++w)
        for (int i = 0; i < 6; ++i) AddAIDataEffects(w);
}

void AIPlayerController::AddAIData() {
    RunData* run = Run();
    if (!run || RunData::GameWave == 0) return;
    const bool live = LiveMode();
    const int a = live ? RunData::GameWave + 1 : 1;
    Grow(*run, "stat_max_hp", 3 * a);
    Grow(*run, "stat_percent_damage", 5 * a);
    Grow(*run, "stat_attack_speed", 5 * a);
    Grow(*run, "stat_hp_regeneration", a);
    Grow(*run, "stat_lifesteal", a);
    Grow(*run, "stat_melee_damage", 2 * a);
    Grow(*run, "stat_ranged_damage", a);
    Grow(*run, "stat_elemental_damage", a);
    Grow(*run, "stat_engineering", a);
    if (live) return;

    // One step of the arsenal: a new weapon while a slot is free, else the lowest
    // upgradable weapon gives way to its next level.
    if (static_cast<int>(run->Weapons.size()) < run->GetInt("weapon_slot")) {
        const CharacterCard* character = Info && Info->Card ? Info->Card.get() : run->CurrentCharacter.get();
        if (!character || character->FirstWeapons.empty()) return;
        const auto& first = character->FirstWeapons;
        const auto& pick = first[static_cast<size_t>(platform::Random::Range(0, static_cast<int>(first.size())))];
        if (pick) run->AddWeapon(pick, false);
        return;
    }
    std::shared_ptr<WeaponCard> lowest;
    for (const auto& w : run->Weapons)
        if (w && w->HigherLevelCard && (!lowest || w->Level() < lowest->Level())) lowest = w;
    if (!lowest) return;
    const std::shared_ptr<WeaponCard> next = lowest->HigherLevelCard;
    run->RemoveWeapon(lowest);
    run->AddWeapon(next, false);
}

void AIPlayerController::AddAIDataEffects(int wave) {
    RunData* run = Run();
    if (!run) return;
    const int w = wave < 0 ? RunData::GameWave : wave;
    Grow(*run, "stat_max_hp", 5 * (w + 1));
    Grow(*run, "stat_armor", w + 1);
    Grow(*run, "stat_dodge", w + 1);
    UpdatePlayerStats();
    if (run->mLinkedStats) run->mLinkedStats->Reset();
    for (const auto& ref : CurrentWeapons)
        if (WeaponBase* weapon = ref.get()) weapon->InitWeaponStats(this, false);
}

// ---- The template and the loot hook.

void AIPlayerController::RegisterTemplate() {
    platform::Templates::Register(TEMPLATE, [](platform::GameObject& root) {
        PlayerTemplates::BuildPlayerBody(root, "Player");
        // A bot wanders the arena; it walks only when its rules let it fire on the move.
        platform::GameObject::Create("Steering", &root)->AddComponent<TargetRandPosMovementBehavior>();
        auto* bot = root.AddComponent<AIPlayerController>();
        bot->DataName = GameData::RoleArmatureName;
    });
}

void AIPlayerController::InstallHooks() {
    MapHooks::Get().HealCollector = [](Unit* collector, int amount) {
        if (!collector || collector == Unit::LocalPlayer()) {
            EventHelper::DispatchOnHealingEffect(amount);
            return;
        }
        // Food a bot picks up heals the bot by its own healing rule (sounds, number, life bar).
        if (auto* player = dynamic_cast<PlayerController*>(collector)) player->OnHealingEffect(amount, false);
        else collector->Heal(amount, false);
    };
}

} // namespace bagfire
