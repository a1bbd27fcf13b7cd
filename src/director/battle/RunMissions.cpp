/*
 * Turns the state of the local run into progress calls on the mission asset. The static methods
 * keep nothing between calls: they read RunData when called and pass values to Report, which drops
 * them when the asset is absent.
 */
#include "director/battle/RunMissions.h"

#include <cmath>

#include "data/content/CharacterCard.h"
#include "data/content/MissionData_SO.h"
#include "run/RunData.h"

namespace bagfire {

void RunMissions::Report(int kind, int amount, int needed, int param) {
    if (auto missions = MissionData_SO::Instance()) missions->UpdateMissionProgress(kind, amount, needed, param);
}

void RunMissions::CountRunStart() {
    RunData* run = RunData::ins();
    // Without a run or a chosen character the card is 0, and the three reports still go out.
    const int card = run && run->CurrentCharacter ? run->CurrentCharacter->CardNumber : 0;
    Report(CHARACTER_USED, 1, card);
    Report(CHARACTERS_USED, 1, 0, card);
    Report(LEVELS_ENTERED, 1);
}

void RunMissions::CheckMissionGameEffect() {
    RunData* run = RunData::ins();
    if (!run) return;
    // Truncation goes toward zero, so a stat of 12.9 is reported as 12 and -0.5 as 0.
    auto stat = [run](const char* key) { return static_cast<int>(std::trunc(run->GetStat(key))); };
    Report(RUN_DODGE, 1, stat("stat_dodge"));
    Report(RUN_CRIT_CHANCE, 1, stat("stat_crit_chance"));
    Report(RUN_MAX_HP, 1, stat("stat_max_hp"));
    Report(RUN_ELEMENTAL_DAMAGE, 1, stat("stat_elemental_damage"));
    Report(RUN_HP_REGENERATION, 1, stat("stat_hp_regeneration"));
    const EffectList* structures = run->GetEffects().GetList("structures");
    Report(STRUCTURES_HELD, 1, structures ? static_cast<int>(structures->size()) : 0);
}

} // namespace bagfire
