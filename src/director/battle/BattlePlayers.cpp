/*
 * Lets battle code act on any Unit without knowing whether a player controller stands behind it.
 * Most calls cast the body to PlayerController and quietly do nothing when the cast fails. Rebirth
 * and the bank display look for the more specific FirstPlayerController instead.
 */
#include "director/battle/BattlePlayers.h"

#include "combat/player/FirstPlayerController.h"
#include "combat/player/PlayerDisplays.h"
#include "combat/weapons/WeaponBase.h"
#include "platform/engine/GameObject.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/anim/ArmatureComponent.h"

namespace bagfire {

PlayerController* BattlePlayers::Of(Unit* body) { return dynamic_cast<PlayerController*>(body); }

float BattlePlayers::PlayCutscene(Unit* body, MoveState state) {
    PlayerController* player = Of(body);
    // A body without a player controller still yields a duration, so the caller has a time to wait
    // for.
    return player ? player->PlayCutscene(state, 1) : DEFAULT_POSE_SECONDS;
}

void BattlePlayers::PlayIdle(Unit& body) {
    // The idle animation plays on any body with an armature, player or not; the move state exists
    // just on players.
    if (platform::ArmatureAnimation* anim = body.ArmatureAnimation()) anim->Play("Idle", 0);
    if (PlayerController* player = Of(&body)) player->CurrentMoveState = MoveState::Idle;
}

void BattlePlayers::CleanUp(Unit& body) {
    if (PlayerController* player = Of(&body)) player->CleanUp();
}

void BattlePlayers::Rebirth(Unit& body) {
    // The local player has its own way of reviving and must be caught first, or it would get the
    // plain Init and be moved to the centre.
    if (auto* local = dynamic_cast<FirstPlayerController*>(&body)) {
        local->Rebirth();
        return;
    }
    // A bot or a stand-in: a fresh life where it stands up again at the centre.
    body.Init();
    if (platform::Transform* t = body.transform()) t->SetPosition({0, 0, 0});
}

void BattlePlayers::UpdateStats(Unit& body) {
    if (PlayerController* player = Of(&body)) player->UpdatePlayerStats();
}

void BattlePlayers::ReloadWeaponStats(Unit& body) {
    PlayerController* player = Of(&body);
    if (!player) return;
    // The index is tested before it is lowered, so the unsigned counter stops at 0 and an empty
    // list is skipped. Empty weapon places are passed over.
    for (size_t i = player->CurrentWeapons.size(); i-- > 0;)
        if (WeaponBase* weapon = player->CurrentWeapons[i].get()) weapon->InitWeaponStats(player, false);
}

void BattlePlayers::ResumedGameSetStats(Unit& body) {
    if (PlayerController* player = Of(&body)) player->ResumedGameSetStats();
}

void BattlePlayers::HandleStatDamages(Unit& body, std::string_view key) {
    if (PlayerController* player = Of(&body)) player->HandleStatDamages(key);
}

void BattlePlayers::SetRunSmokeColor(Unit& body, platform::Color color) {
    PlayerController* player = Of(&body);
    // The player, its smoke object or the particle system may each be absent; any gap in this
    // chain leaves the colour unchanged.
    platform::GameObject* smoke = player ? player->RunSmoke.get() : nullptr;
    if (auto* particles = smoke ? smoke->GetComponent<platform::ParticleSystem>() : nullptr)
        particles->startColor = color;
}

void BattlePlayers::SetInMoveArea(Unit& body, bool inside) {
    if (PlayerController* player = Of(&body)) player->SetIsInMoveArea(inside);
}

void BattlePlayers::SetPlayerBank(Unit& body, platform::Component* bank) {
    // The cast goes across from the component to the display interface. A bank that does not
    // implement it, or a null bank, reaches SetPlayerBank as null.
    if (auto* local = dynamic_cast<FirstPlayerController*>(&body)) local->SetPlayerBank(dynamic_cast<IPlayerDisplay*>(bank));
}

} // namespace bagfire
