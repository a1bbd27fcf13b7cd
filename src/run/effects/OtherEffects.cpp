/*
 * Applies, reverses and describes effects that edit a run's effect table directly, along with the
 * description text of some kinds that only join a list. Additive slots are undone by subtracting
 * the same amount. Slots where one value wins, the health cap and the speed maximum, also record
 * each application in the run's EffectState, so removal can fall back to a cap still in force. The
 * effects keep nothing about a run in themselves, and GetArgs accepts a null run by falling back
 * to authored values or neutral text.
 */
#include "run/effects/OtherEffects.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "data/content/CharacterCard.h"
#include "framework/events/EventHelper.h"
#include "platform/core/Log.h"
#include "run/RunData.h"
#include "run/RunHooks.h"

namespace bagfire {

using platform::Log;

namespace {
// Rounds down to whole percent, so 0.255 reads "25".
std::string ChanceText(float chance) { return std::to_string(static_cast<int>(std::floor(chance * 100.0f))); }

// Creates a default record when the slot is missing, so merging and removing share one path.
// Callers still test the result for null.
BurningData* BurnRecord(RunData& run) {
    EffectTable& table = run.GetEffects();
    if (!table.Contains("burn_chance")) {
        Log::Warning("burn_chance:不存在, record created");
        table.Set("burn_chance", BurningData{});
    }
    return table.GetBurning("burn_chance");
}

IntPair* SpeedRemoval(RunData& run) {
    EffectTable& table = run.GetEffects();
    if (!table.Contains("remove_speed")) {
        Log::Warning("remove_speed:不存在, pair created");
        table.Set("remove_speed", IntPair{0, 0});
    }
    return table.GetIntPair("remove_speed");
}

// Used when adding only: StartingItemEffect::UnApply reads the table directly, so a removal does
// not create a list.
CardList* StartingItems(RunData& run, const std::string& key) {
    EffectTable& table = run.GetEffects();
    if (!table.Contains(key)) {
        Log::WarningF("{}:不存在, list created", key);
        table.Set(key, CardList{});
    }
    return table.GetCards(key);
}

// These name the application histories in EffectState. They match the table keys, but the table
// holds just the value in force.
constexpr const char* HP_CAP_SLOT = "hp_cap";
constexpr const char* REMOVE_SPEED_SLOT = "remove_speed";
} // namespace

void BurnChanceEffect::Apply(RunData& run) {
    // The type needs its namespace here because the member BurningData hides it inside the class.
    if (bagfire::BurningData* record = BurnRecord(run)) record->Merge(BurningData);
}

void BurnChanceEffect::UnApply(RunData& run) {
    if (bagfire::BurningData* record = BurnRecord(run)) record->Remove(BurningData);
}

std::vector<std::string> BurnChanceEffect::GetArgs(RunData* run, const CardBase*, int, int) const {
    RunHooks& hooks = RunHooks::Get();
    // The rule is worked out on a separate object, so describing the effect leaves the authored
    // rule unchanged.
    bagfire::BurningData rule = run ? hooks.CompleteBurning(*run, BurningData, true, false) : BurningData.Clone();
    return {ChanceText(rule.Chance), FloatText(rule.Damage), std::to_string(rule.Duration),
            hooks.ScalingStatsText("stat_elemental_damage", 1.0f)};
}

std::vector<std::string> ChanceStatDamageEffect::GetArgs(RunData* run, const CardBase*, int, int) const {
    // Without a stat to scale from, the raw value is shown and the scaling text stays empty.
    if (Key.empty()) return {std::to_string(Chance), std::to_string(value), std::string()};
    // The value is a percentage of the stat: 25 gives a scale of 0.25, so a stat of 40 passes
    // about 10 to GetDmg.
    float scale = static_cast<float>(value) * 0.01f;
    int damage = run ? run->GetDmg(run->GetAllStat(Key) * static_cast<float>(value) * 0.01f) : value;
    return {std::to_string(Chance), std::to_string(damage), RunHooks::Get().ScalingStatsText(Key, scale)};
}

std::vector<std::string> ClassBonusEffect::GetArgs(RunData* run, const CardBase* card, int Level, int EquipId) const {
    RunHooks& hooks = RunHooks::Get();
    return {std::to_string(GetValue(run, card, Level, EquipId)), hooks.TranslateStatName(StatDisplayedName),
            hooks.CardTypeText(CardType)};
}

std::vector<std::string> ConvertStatEffect::GetArgs(RunData*, const CardBase*, int, int) const {
    // Signs are dropped from both amounts, so a value of -2 reads "2".
    return {FloatText(PctConverted), Key, ToStat, std::to_string(std::abs(value)), std::to_string(std::abs(ToValue))};
}

int GainStatForEveryStatEffect::BonusFor(int amount) const { return BonusFor(static_cast<float>(amount)); }

// The fraction is kept until after the multiplication: amount 25, divisor 10 and value 3 give 7.5,
// hence 7, where cutting the quotient first would give 6. Negative amounts round toward zero too,
// so -25 gives -7.
int GainStatForEveryStatEffect::BonusFor(float amount) const {
    if (NumberStatScaled == 0) return 0;
    return static_cast<int>(
        std::trunc(amount / static_cast<float>(NumberStatScaled) * static_cast<float>(value)));
}

// Three names are not stats and must be handled before the stat lookup: "materials" reads the
// gold, "structure" the length of the structures list, and "living_enemy" the enemy count. Any
// other name is the run's stat plus its temporary stat.
float GainStatForEveryStatEffect::ScaledAmount(RunData& run, bool forDisplay) const {
    RunHooks& hooks = RunHooks::Get();
    if (StatScaled == "materials") return static_cast<float>(run.Gold);
    if (StatScaled == "structure") {
        EffectList* structures = run.GetEffects().GetList("structures");
        return structures ? static_cast<float>(structures->size()) : 0.0f;
    }
    if (StatScaled == "living_enemy") {
        if (forDisplay && !hooks.BattlePlayingOrPaused()) return 0.0f;
        return static_cast<float>(hooks.LivingEnemies().value_or(0));
    }
    float sum = run.GetStat(StatScaled) + static_cast<float>(run.mTempStats->GetStat(StatScaled));
    // For example, a sum of 0 with a divisor of 5 and a value of 1 is described as a bonus of 2.
    if (forDisplay && StatScaled == "stat_max_hp" && sum <= 0.0f) sum = 10.0f;
    return sum;
}

std::vector<std::string> GainStatForEveryStatEffect::GetArgs(RunData* run, const CardBase*, int, int) const {
    int bonus = run ? BonusFor(ScaledAmount(*run, true)) : 0;
    return {std::to_string(value), Key, std::to_string(NumberStatScaled), StatScaled, std::to_string(bonus)};
}

void HealingEffect::Apply(RunData& run) {
    int amount = run.GetEffects().GetInt("consumable_heal");
    // The amount is stored before it is raised to the minimum of 1. With a stored heal of 0 the
    // player is healed by 1, while GetValue reports 0.
    run.EffectState().SetLastHeal(this, amount);
    int heal = std::max(amount, 1);
    // The heal belongs to the player whose run took the effect: the hub's healing event
    // reaches only the local player, so a bot is healed through its own seam.
    if (run.HasControl())
        EventHelper::DispatchOnHealingEffect(heal);
    else
        RunHooks::Get().HealOtherPlayer(run, heal);
}

int HealingEffect::GetValue(RunData* run, const CardBase* card, int Level, int EquipId) const {
    if (run)
        if (std::optional<int> last = run->EffectState().LastHeal(this)) return *last;
    return Effect::GetValue(run, card, Level, EquipId);
}

void HpCapEffect::Apply(RunData& run) {
    // The maximum is read once, when the effect is applied, and cut to a whole number. Later
    // changes to max health do not move this cap.
    int cap = SetCapToCurrentMaxHp ? static_cast<int>(std::trunc(run.GetAllStat("stat_max_hp"))) : value;
    run.EffectState().PushApplication(HP_CAP_SLOT, this, cap);
    run.UpdateEffectValue("hp_cap", cap);
}

void HpCapEffect::UnApply(RunData& run) {
    // The entry must go before the history is read, or the removed cap could be picked again. With
    // caps 50 and 30 applied, removing the 30 puts 50 back.
    run.EffectState().RemoveApplication(HP_CAP_SLOT, this);
    run.UpdateEffectValue("hp_cap", run.EffectState().LastApplication(HP_CAP_SLOT).value_or(DEFAULT_CAP));
}

std::vector<std::string> HpCapEffect::GetArgs(RunData* run, const CardBase*, int, int) const {
    if (!run) return {std::to_string(value)};
    int cap = run->GetEffects().GetInt("hp_cap");
    // Values from 9999 up, DEFAULT_CAP among them, count as no cap for the text, which then shows
    // the current max health.
    if (cap < 9999) return {std::to_string(cap)};
    return {std::to_string(static_cast<int>(std::trunc(run->GetAllStat("stat_max_hp"))))};
}

std::vector<std::string> MixEffect::GetArgs(RunData* run, const CardBase*, int, int) const {
    if (!run) return {std::string()};
    const auto& character = value != 0 ? run->CurrentOtherCharacter : run->CurrentCharacter;
    return {character ? character->ItemName : std::string()};
}

// Amounts add up but the maximum is replaced by the newest. Value 5 with maximum 20, then value 3
// with maximum 30, gives {8, 30}; removing the second returns the pair to {5, 20}.
void RemoveSpeedEffect::Apply(RunData& run) {
    IntPair* pair = SpeedRemoval(run);
    if (!pair) return;
    (*pair)[0] += value;
    (*pair)[1] = MaxRemoved;
    run.EffectState().PushApplication(REMOVE_SPEED_SLOT, this, MaxRemoved);
}

void RemoveSpeedEffect::UnApply(RunData& run) {
    IntPair* pair = SpeedRemoval(run);
    if (!pair) return;
    (*pair)[0] -= value;
    run.EffectState().RemoveApplication(REMOVE_SPEED_SLOT, this);
    (*pair)[1] = run.EffectState().LastApplication(REMOVE_SPEED_SLOT).value_or(0);
}

void StartingItemEffect::Apply(RunData& run) {
    CardList* list = StartingItems(run, Key);
    if (!list) return;
    // An empty card is refused here, and UnApply skips it in the same way, so the two stay
    // balanced.
    if (!Item) {
        Log::WarningF("starting item effect on {} has no card; nothing added", Key);
        return;
    }
    for (int i = 0; i < value; ++i) list->push_back(Item);
}

void StartingItemEffect::UnApply(RunData& run) {
    CardList* list = run.GetEffects().GetCards(Key);
    if (!list || !Item) return;
    // Takes out at most `value` matching entries, first match first, so copies added by another
    // effect remain. With value 2, the list A, B, A, A becomes B, A. The loop stops early when
    // copies have already left the list.
    for (int i = 0; i < value; ++i) {
        auto it = std::find(list->begin(), list->end(), Item);
        if (it == list->end()) break;
        list->erase(it);
    }
}

std::vector<std::string> StartingItemEffect::GetArgs(RunData*, const CardBase*, int, int) const {
    return {std::to_string(value), Item ? RunHooks::Get().Translate(Item->ItemName) : std::string()};
}

void StatGainsModificationEffect::Apply(RunData& run) {
    // A stat named twice is moved twice. UnApply walks the same list, so `value` and StatsModified
    // must not change while the effect is applied.
    for (const auto& stat : StatsModified) {
        std::string key = "gain_" + stat;
        run.UpdateEffectValue(key, run.GetEffects().GetInt(key) + value);
    }
}

void StatGainsModificationEffect::UnApply(RunData& run) {
    for (const auto& stat : StatsModified) {
        std::string key = "gain_" + stat;
        run.UpdateEffectValue(key, run.GetEffects().GetInt(key) - value);
    }
}

std::vector<std::string> StatGainsModificationEffect::GetArgs(RunData* run, const CardBase* card, int Level, int EquipId) const {
    return {RunHooks::Get().TranslateStatName(StatDisplayed), std::to_string(std::abs(GetValue(run, card, Level, EquipId)))};
}

} // namespace bagfire
