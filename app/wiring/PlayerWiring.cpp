#include "wiring/PlayerWiring.h"

#include "combat/player/FirstPlayerController.h"
#include "combat/player/PlayerDisplays.h"
#include "combat/player/PlayerHooks.h"
#include "combat/weapons/WeaponBase.h"
#include "combat/weapons/WeaponService.h"
#include "data/content/WeaponStats.h"
#include "director/battle/DirectorHooks.h"
#include "director/spawn/SpawnZone.h"
#include "platform/anim/ArmatureComponent.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/fx/ParticleSystem.h"
#include "run/RunData.h"

namespace bagfire {

namespace {

PlayerController* AsPlayer(Unit& unit) { return dynamic_cast<PlayerController*>(&unit); }

} // namespace

void PlayerWiring::Install() {
    // The arena's outline bounds the local player's walk (no zone: no bound).
    PlayerHooks::Get().InsideArena = [](platform::Vector2 point) {
        SpawnZone* zone = SpawnZone::Instance();
        return !zone || zone->Contains(point);
    };

    DirectorHooks& h = DirectorHooks::Get();
    const DirectorHooks standIn = DirectorHooks::Defaults();

    h.InitLocalPlayer = [fallback = standIn.InitLocalPlayer](Unit& unit) {
        if (auto* player = dynamic_cast<FirstPlayerController*>(&unit)) player->Init();
        else fallback(unit);
    };
    h.Rebirth = [fallback = standIn.Rebirth](Unit& unit) {
        if (auto* player = dynamic_cast<FirstPlayerController*>(&unit)) player->Rebirth();
        else fallback(unit);
    };
    h.CleanUpPlayer = [](Unit& unit) {
        if (PlayerController* player = AsPlayer(unit)) player->CleanUp();
    };
    h.PlayCutscene = [](Unit& unit, MoveState state) {
        PlayerController* player = AsPlayer(unit);
        return player ? player->PlayCutscene(state, 1) : 0.6f;
    };
    h.PlayAnimation = [](Unit& unit, const std::string& animation, bool loop) {
        if (platform::ArmatureAnimation* anim = unit.ArmatureAnimation()) anim->Play(animation, loop ? 0 : 1);
    };
    h.SetPlayerBank = [](Unit& unit, platform::Component* bank) {
        auto* player = dynamic_cast<FirstPlayerController*>(&unit);
        if (!player) return;
        auto* display = dynamic_cast<IPlayerDisplay*>(bank);
        if (bank && !display) platform::Log::Warning("PlayerWiring: the player display has no health and shield views");
        player->SetPlayerBank(display);
    };
    h.UpdatePlayerStats = [](Unit& unit) {
        if (PlayerController* player = AsPlayer(unit)) player->UpdatePlayerStats();
    };
    h.ReloadWeaponStats = [](Unit& unit) {
        PlayerController* player = AsPlayer(unit);
        if (!player) return;
        for (size_t i = player->CurrentWeapons.size(); i-- > 0;)
            if (WeaponBase* w = player->CurrentWeapons[i].get()) w->InitWeaponStats(player, false);
    };
    h.ResumedGameSetStats = [fallback = standIn.ResumedGameSetStats](Unit& unit) {
        if (PlayerController* player = AsPlayer(unit)) player->ResumedGameSetStats();
        else fallback(unit);
    };
    h.HandleStatDamages = [](Unit& unit, const std::string& key) {
        if (PlayerController* player = AsPlayer(unit)) player->HandleStatDamages(key);
    };
    h.SetRunSmokeColor = [](Unit& unit, platform::Color color) {
        PlayerController* player = AsPlayer(unit);
        platform::GameObject* smoke = player ? player->RunSmoke.get() : nullptr;
        if (auto* ps = smoke ? smoke->GetComponent<platform::ParticleSystem>() : nullptr) ps->startColor = color;
    };
    h.SetInMoveArea = [](Unit& unit, bool inside) {
        if (PlayerController* player = AsPlayer(unit)) player->SetIsInMoveArea(inside);
    };
    h.InitRangedStats = [](RunData& run, const RangedWeaponStats& stats) {
        return WeaponService::InitRangedStats(run, &stats, -1, -1, -1, nullptr, nullptr, false, nullptr);
    };
    h.SpawnKillProjectile = [](const RangedWeaponStats& stats, platform::Vector2 from, Unit& owner, bool autoTarget) {
        WeaponService::ManageSpecialSpawnProjectile(AsPlayer(owner), from, nullptr, stats, autoTarget, 0);
    };
}

} // namespace bagfire
