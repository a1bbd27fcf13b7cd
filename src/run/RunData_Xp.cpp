// Experience, levels and the run's own currencies.
#include <algorithm>
#include <cmath>

#include "data/content/DifficultyCard.h"
#include "data/save/Prefs.h"
#include "data/save/SaveManager.h"
#include "framework/events/EventHelper.h"
#include "run/RunData.h"
#include "run/RunHooks.h"

namespace bagfire {

namespace {
int Squared(int n) {
    float f = static_cast<float>(n);
    return static_cast<int>(f * f);
}
} // namespace

// The cost grows with the square of the level: 16 at level 0, 25 at level 1, 36 at level 2.
int RunData::GetNextLevelXPNeeded() const { return Squared(CurrentLevel + 4); }

// Cost of reaching the given level from the one below, so GetXPNeeded(CurrentLevel + 1) equals
// GetNextLevelXPNeeded().
int RunData::GetXPNeeded(int level) { return Squared(level + 3); }

// The two bonuses multiply: xp_gain counts in percent, AddExp as a fraction. With value 10,
// xp_gain 20 and AddExp 0.5 the gain is 1.2 * 10 * 1.5 = 18.
void RunData::AddXP(int value) {
    const float x = GetAllStat("xp_gain");
    const float a = Difficulty ? Difficulty->AddExp : 0.0f;
    CurrentXp += (1.0f + x * 0.01f) * static_cast<float>(value) * (1.0f + a);
    const bool local = HasControl();
    if (local) EventHelper::DispatchOnXPAdded(CurrentXp, static_cast<float>(nextlevelxp));

    bool gained = false;
    // One gain can cross several levels. From level 0 with a threshold of 16, 45 points leave 29,
    // then 4 after paying 25, ending at level 2 with 36 needed. LevelUp must pay the old threshold
    // before it is recomputed.
    while (CurrentXp >= static_cast<float>(nextlevelxp)) {
        LevelUp();
        nextlevelxp = GetNextLevelXPNeeded();
        if (local) EventHelper::DispatchOnXPAdded(CurrentXp, static_cast<float>(nextlevelxp));
        gained = true;
    }

    if (gained && local && !ShowSelectProp) {
        // Raised before the request because the callback may run inside the call; set afterwards,
        // the flag would stay true and block later picks. Several levels gained at once make one
        // request.
        ShowSelectProp = true;
        RunHooks::Get().OpenLevelUpPick([this] { ShowSelectProp = false; });
    }
}

void RunData::LevelUp() {
    CurrentXp -= static_cast<float>(nextlevelxp);
    CurrentLevel += 1;
    if (!HasControl()) return;
    EventHelper::DispatchLocalPlayerLevelUp();
    const float regen = GetStat("levelup_hp_regeneration");
    if (regen > 0) {
        // The percentage is cut to a whole number but heals at least 1: 5 % of 30 gives 1.
        const int h = static_cast<int>(std::trunc(regen * 0.01f * static_cast<float>(RunHooks::Get().LocalPlayerMaxHp())));
        EventHelper::DispatchOnHealingEffect(std::max(1, h));
    }
}

void RunData::AnnounceGold() {
    if (mLinkedStats->UpdateOnGoldChance) mLinkedStats->Reset();
    if (HasControl()) EventHelper::DispatchOnGoldChanged(Gold);
}

void RunData::AddGold(int value) {
    Gold += value;
    AnnounceGold();
}

void RunData::RemoveGold(int value) {
    // Gold stops at zero, so removing 50 from 30 leaves 0 and the shortfall is dropped.
    Gold = std::max(0, Gold - value);
    AnnounceGold();
}

void RunData::AddGameGold(float value) {
    GameGold += value;
    if (!HasControl()) return;
    if (SaveManager* save = SaveManager::Instance()) {
        // Every pickup changes it: the copy reaches the disk with the end-of-frame save.
        prefs::Deferred deferred;
        save->SaveGolds(GameGold);
    }
    EventHelper::DispatchOnGameGoldChanged(GameGold);
    if (value > 0) RunHooks::Get().SilverParticle();
}

void RunData::AddWood(float value) {
    Wood += value;
    if (HasControl()) EventHelper::DispatchOnWoodChanged(Wood);
}

void RunData::SetBonusGold(int value) {
    // AddBonusGold and RemoveBonusGold both end here, so this floor holds for them too.
    BonusGold = std::max(0, value);
    if (HasControl()) RunHooks::Get().ShowBonusGold(BonusGold);
}

void RunData::AddBonusGold(int value) { SetBonusGold(BonusGold + value); }

void RunData::RemoveBonusGold(int value) { SetBonusGold(BonusGold - value); }

// A positive hp_shop makes maximum health the money. RemoveCurrency uses the same test, and the
// two must agree or a price would be checked against one balance and taken from the other.
int RunData::GetCurrency() const {
    if (GetInt("hp_shop") <= 0) return Gold;
    return static_cast<int>(std::trunc(GetStat("stat_max_hp")));
}

void RunData::RemoveCurrency(int value) {
    if (GetInt("hp_shop") <= 0) RemoveGold(value);
    else RemoveState("stat_max_hp", value);
}

} // namespace bagfire
