/*
 * Keeps one process-wide table of replaceable functions through which players and weapons reach
 * other services. The first Get fills it from Defaults and registers a reset that assigns fresh
 * defaults into the same object, so held references stay valid while installed functions are
 * dropped. ListSeams hands the list the current and the default function of a hook side by side.
 */
#include "combat/player/PlayerHooks.h"

#include "platform/core/Reset.h"
#include "platform/core/SeamList.h"
#include "platform/engine/Time.h"

namespace bagfire {

PlayerHooks PlayerHooks::Defaults() {
    PlayerHooks h;
    h.GamePause = [](bool pause) { platform::Time::SetTimeScale(pause ? 0.0f : 1.0f); };
    h.KillAllEnemies = [] {};
    h.LivingEnemies = []() -> std::optional<int> { return std::nullopt; };
    h.RandomEnemy = [](const Unit*) -> Unit* { return nullptr; };
    h.RefreshWeaponIcons = [](PlayerController&) {};
    h.ShowSkillButton = [] {};
    h.MoveJoystickInput = []() -> std::optional<platform::Vector2> { return std::nullopt; };
    h.ReleaseMoveJoystick = [] {};
    h.InsideArena = [](platform::Vector2) { return true; };
    h.ShowHealTip = [](int, platform::Vector2, PlayerController*) {};
    h.MonsterAttackCooling = [](const Unit&) { return 0.0f; };
    return h;
}

PlayerHooks& PlayerHooks::Get() {
    static PlayerHooks hooks = [] {
        // The reset lambda calls Get when it runs, which must be after this initializer has
        // returned, since entering it again would re-enter the static's construction.
        platform::RegisterReset("combat.player.hooks", [] { PlayerHooks::Get() = PlayerHooks::Defaults(); });
        return Defaults();
    }();
    return hooks;
}

void PlayerHooks::ListSeams(platform::SeamList& list) {
    const PlayerHooks& now = Get();
    const PlayerHooks standIn = Defaults();
// One field name yields both the label and the two functions, so a new hook needs its own line
// below to be listed.
#define BAGFIRE_PLAYER_SEAM(name) list.Hook("PlayerHooks::" #name, now.name, standIn.name)
    BAGFIRE_PLAYER_SEAM(GamePause);
    BAGFIRE_PLAYER_SEAM(KillAllEnemies);
    BAGFIRE_PLAYER_SEAM(LivingEnemies);
    BAGFIRE_PLAYER_SEAM(RandomEnemy);
    BAGFIRE_PLAYER_SEAM(RefreshWeaponIcons);
    BAGFIRE_PLAYER_SEAM(ShowSkillButton);
    BAGFIRE_PLAYER_SEAM(MoveJoystickInput);
    BAGFIRE_PLAYER_SEAM(ReleaseMoveJoystick);
    BAGFIRE_PLAYER_SEAM(InsideArena);
    BAGFIRE_PLAYER_SEAM(ShowHealTip);
    BAGFIRE_PLAYER_SEAM(MonsterAttackCooling);
#undef BAGFIRE_PLAYER_SEAM
}

} // namespace bagfire
