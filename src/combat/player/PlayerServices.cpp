#include "combat/player/PlayerServices.h"

#include "combat/player/FirstPlayerController.h"
#include "combat/player/PlayerDisplays.h"
#include "combat/player/PlayerHooks.h"
#include "combat/player/PlayerTemplates.h"
#include "combat/weapons/WeaponService.h"
#include "run/RunData.h"
#include "run/RunHooks.h"

namespace bagfire {

void PlayerServices::Install() {
    WeaponService::InstallHooks();
    RunHooks& run = RunHooks::Get();
    run.LocalPlayerMaxHp = [] {
        FirstPlayerController* player = FirstPlayerController::Instance();
        return player ? player->MaxStats.health : 0;
    };
    // A bot's heal and life steal go to its own controller (a bot overrides the
    // life-steal gate; the healing rule is the common one).
    run.HealOtherPlayer = [](RunData& r, int amount) {
        if (PlayerController* player = r.GetPlayer()) player->OnHealingEffect(amount, false);
    };
    run.OtherPlayerLifeSteal = [](RunData& r, int amount) {
        if (PlayerController* player = r.GetPlayer()) player->OnLifeStealEffect(amount);
    };
    run.ShowBonusGold = [](int bonusGold) {
        if (FirstPlayerController* player = FirstPlayerController::Instance())
            if (IPlayerDisplay* bank = player->PlayerBank()) bank->UpdateNoPickCoins(bonusGold);
    };
    run.LivingEnemies = [] { return PlayerHooks::Get().LivingEnemies(); };
}

void PlayerServices::RegisterTemplates() { PlayerTemplates::Register(); }

void PlayerServices::ListSeams(platform::SeamList& list) { PlayerHooks::ListSeams(list); }

} // namespace bagfire
