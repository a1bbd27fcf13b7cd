/*
 * Replaces the director's bot hooks with ones that cast the unit to AIPlayerController and call
 * it. The InitBot hook found at installation is captured as a fallback, so installing earlier
 * would capture an empty one.
 */
#include "wiring/CombatWiring.h"

#include "combat/player/AIPlayerController.h"
#include "data/content/PlayerManager.h"
#include "director/battle/DirectorHooks.h"
#include "platform/core/Log.h"

namespace bagfire {

namespace {

// Null for a unit of another kind, which the two shorter hooks below then skip.
AIPlayerController* AsBot(Unit& unit) { return dynamic_cast<AIPlayerController*>(&unit); }

} // namespace

void CombatWiring::Install() {
    DirectorHooks& h = DirectorHooks::Get();
    // The battle controller calls this once right after making a bot, then at each wave's start.
    h.InitBot = [standIn = h.InitBot](Unit& unit, UserInfo& info) {
        AIPlayerController* bot = AsBot(unit);
        if (!bot) {
            platform::Log::Warning("CombatWiring: a bot that is no bot player is set up as a plain unit");
            if (standIn) standIn(unit, info);
            return;
        }
        // Tells the first call from the later ones: once the data is set up, a wave's start needs
        // only Init.
        if (bot->AIDataInitialised()) {
            bot->Init();
            return;
        }
        // The player record is looked up by account and bound before InitAIData runs.
        bot->BindRecord(PlayerManager::ins().GetPlayer(info.AccountID));
        bot->InitAIData();
    };
    h.BotRoundOver = [](Unit& unit) {
        if (AIPlayerController* bot = AsBot(unit)) bot->GameRoundOver();
    };
    h.AddBotDataEffects = [](Unit& unit) {
        if (AIPlayerController* bot = AsBot(unit)) bot->AddAIDataEffects(-1);
    };
}

} // namespace bagfire
