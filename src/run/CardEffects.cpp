/*
 * Adds a card's effects and bonuses to a run, takes them back, and connects the content, save and
 * audio code to the run state through hooks. ApplyCardToRun records each computed bonus in the
 * run's RunEffectState under a slot made from the bonus kind and the card's address.
 * RemoveCardFromRun reads those records back, so a bonus whose inputs have changed since still
 * comes off at its old amount. InstallRunStateHooks puts both functions and a set of small
 * adapters into the hook objects; the adapters look up the current run or save when called, not
 * when installed.
 */
#include "run/CardEffects.h"

#include <cmath>
#include <string>

#include <fmt/format.h>

#include "data/content/CharacterCard.h"
#include "data/content/DifficultyCard.h"
#include "data/content/MissionData_SO.h"
#include "data/content/ContentServices.h"
#include "data/content/PlayerManager.h"
#include "data/content/PropCard.h"
#include "data/content/WeaponCard.h"
#include "data/save/EquipData.h"
#include "data/save/SaveManager.h"
#include "platform/core/Log.h"
#include "framework/audio/MusicManager.h"
#include "framework/helpers/ExtensionsStatic.h"
#include "run/RunData.h"
#include "run/effects/Effect.h"

namespace bagfire {

using platform::Log;

namespace {
// The bonuses a card adds on top of its effects depend on values that may change
// while the card is held (the equipment level, the run's max-health gains); the
// amounts added are remembered per card and effect so that giving the card up takes
// back exactly those.
std::string BonusSlot(const char* what, const CardBase& card) { return fmt::format("{}:{}", what, static_cast<const void*>(&card)); }

// Gives 0 without an equipment id, without the two hooks, or when the level comes back negative,
// as the EquipLevel hook does for a piece that isn't in the save. The fraction is cut towards
// zero: 2.9 gives 2 and -2.9 gives -2.
int EquipmentBonus(int equipId, const Effect& effect) {
    const CardRunHooks& hooks = CardBase::RunHooks();
    if (equipId <= 0 || !hooks.EquipLevel || !hooks.EquipLevelBonus) return 0;
    int level = hooks.EquipLevel(equipId);
    if (level < 0) return 0;
    return static_cast<int>(std::trunc(hooks.EquipLevelBonus(equipId, effect, level)));
}

// The gains are percentages summed from three sources. The weapon's level-up amount p counts
// inside the product and once more on its own: with value 10, p 2 and gains of 50, the product is
// 600, a hundredth of it is 6, and the bonus is 8. The gains are read from the run as it stands,
// so the same call can give another result later.
int WeaponMaxHpBonus(RunData& run, const WeaponCard& weapon, const Effect& effect) {
    int p = weapon.GetLevelUpProp();
    int gains = run.GetGlobalWeaponEffectStat("gain_stat_max_hp") + run.GetLevelUpEffectStat(&weapon, "gain_stat_max_hp") +
                run.GetWeaponLevelUpAndStarStat(&weapon, "gain_stat_max_hp");
    int product = (effect.value + p) * gains;
    return ExtensionsStatic::FloatToInt(static_cast<float>(product) * 0.01f) + p;
}

// UpdateEffectValue is handed the new total, not the difference, so the current value is read
// first. An absent key counts as 0 and is read through Find, which doesn't log. A zero amount
// returns early and so doesn't create the key.
void AddToKey(RunData& run, const std::string& key, int amount) {
    if (amount == 0) return;
    const EffectTable::Value* slot = run.GetEffects().Find(key);
    int current = slot && std::holds_alternative<int>(*slot) ? std::get<int>(*slot) : 0;
    run.UpdateEffectValue(key, current + amount);
}

// Upgrade records of levels 1 to the card's upgrade level, in order.
template <class F>
void ForEachUpgradeEffect(CardBase& card, F&& f) {
    // Level i uses record i - 1. LevelUp is read once before the loop, so an effect that changed
    // it wouldn't alter how far this walk goes.
    if (card.UpgradeDatas.empty()) return;
    int levelUp = card.LevelUp();
    for (int i = 1; i <= levelUp; ++i) {
        // A card at level 5 with three records gets those three, then one warning for level 4, and
        // the walk ends there.
        if (static_cast<size_t>(i - 1) >= card.UpgradeDatas.size()) {
            Log::WarningF("{}: upgrade level {} has no upgrade record", card.ItemName, i);
            break;
        }
        const auto& data = card.UpgradeDatas[static_cast<size_t>(i - 1)];
        // An empty record is passed over without ending the walk, so the levels after it still
        // count.
        if (!data) continue;
        for (const auto& e : data->Effects)
            if (e) f(*e);
    }
}
} // namespace

// Each effect goes in first, then its equipment bonus, then the max-health bonus. That last one
// reads the run's gain stats, so it sees whatever the effects before it have changed.
void ApplyCardToRun(CardBase& card, RunData& run, int equipId) {
    auto* weapon = dynamic_cast<WeaponCard*>(&card);
    RunEffectState& state = run.EffectState();
    for (const auto& effect : card.Effects) {
        if (!effect) continue;
        effect->Apply(run);
        if (equipId > 0) {
            int bonus = EquipmentBonus(equipId, *effect);
            AddToKey(run, effect->Key, bonus);
            // Recorded even when the bonus is 0. Without a record, removal would compute the bonus
            // afresh and could take off an amount that was never added.
            state.PushApplication(BonusSlot("equip", card), effect.get(), bonus);
        }
        if (effect->Key == "stat_max_hp" && weapon) {
            int bonus = WeaponMaxHpBonus(run, *weapon, *effect);
            // A bonus below 1 counts as none, so a negative result never lowers max health. The 0
            // is still recorded, which tells removal to leave the stat alone.
            if (bonus < 1) bonus = 0;
            AddToKey(run, "stat_max_hp", bonus);
            state.PushApplication(BonusSlot("maxhp", card), effect.get(), bonus);
        }
    }
    // Effects from upgrade records are applied plainly, with no equipment or max-health bonus of
    // their own.
    ForEachUpgradeEffect(card, [&](Effect& e) { e.Apply(run); });

    if (auto* character = dynamic_cast<CharacterCard*>(&card)) run.AddItemDisplayed(character->AppearanceDatas);
    else if (auto* prop = dynamic_cast<PropCard*>(&card)) run.AddItemDisplayed(prop->AppearanceDatas);
}

void RemoveCardFromRun(CardBase& card, RunData& run, int equipId) {
    auto* weapon = dynamic_cast<WeaponCard*>(&card);
    RunEffectState& state = run.EffectState();
    // Latest application first, so the remembered bonuses come off in the right order.
    for (auto it = card.Effects.rbegin(); it != card.Effects.rend(); ++it) {
        const auto& effect = *it;
        if (!effect) continue;
        effect->UnApply(run);
        if (equipId > 0) {
            std::string slot = BonusSlot("equip", card);
            // The record has to be read before the next line removes it. If the piece gave 3 when
            // the card was taken and would give 5 at its present level, the remembered 3 is what
            // comes off.
            std::optional<int> bonus = state.LastApplicationOf(slot, effect.get());
            state.RemoveApplication(slot, effect.get());
            // The computed bonus counts only when no record was found. It is worked out in either
            // case, because value_or evaluates its argument before looking at the optional.
            AddToKey(run, effect->Key, -bonus.value_or(EquipmentBonus(equipId, *effect)));
        }
        if (effect->Key == "stat_max_hp" && weapon) {
            std::string slot = BonusSlot("maxhp", card);
            std::optional<int> bonus = state.LastApplicationOf(slot, effect.get());
            state.RemoveApplication(slot, effect.get());
            int amount = bonus ? *bonus : WeaponMaxHpBonus(run, *weapon, *effect);
            // Same threshold as in ApplyCardToRun, needed for the computed fallback, which can be
            // below 1. A recorded 0 changes nothing here.
            if (amount >= 1) AddToKey(run, "stat_max_hp", -amount);
        }
    }
    // The walk goes by the upgrade level the card has now; unlike the bonuses, no amounts are
    // remembered for these effects.
    ForEachUpgradeEffect(card, [&](Effect& e) { e.UnApply(run); });
}

// Everything here is a plain assignment, so a second call just stores equivalent functions again.
void InstallRunStateHooks() {
    RunIsMixRunHook() = [] { return RunData::IsMixRun; };
    MissionData_SO::LocalRunValues() = []() -> std::optional<MissionData_SO::RunValues> {
        const RunData* run = RunData::ins();
        if (!run) return std::nullopt;
        auto stat = [run](std::string_view key) { return static_cast<int>(std::trunc(run->GetAllStat(key))); };
        // Find is used because a run without the key is a normal case here, counted as no
        // structures and not logged.
        const auto* structures = run->GetEffects().Find("structures");
        const auto* list = structures ? std::get_if<EffectList>(structures) : nullptr;
        // The values are matched by position, so their order must follow the fields of RunValues.
        return MissionData_SO::RunValues{stat("stat_dodge"), stat("stat_crit_chance"), stat("stat_max_hp"),
                                         stat("stat_elemental_damage"), stat("stat_hp_regeneration"),
                                         list ? static_cast<int>(list->size()) : 0};
    };
    // The battle's music follows the map of the run's difficulty.
    MusicManager::MusicPaths = [] {
        // The difficulty is read each time the paths are asked for, so a change of difficulty
        // needs no new hook. With none chosen the list is empty.
        return RunData::Difficulty ? RunData::Difficulty->DifficultyMapInfor.BGMPaths : std::vector<std::string>{};
    };
    // Selects the level array by kind: 0 for weapons, 1 for miners, 2 for home. Another kind, an
    // index outside the array, or no current run gives level 0.
    RunMetaLevelHook() = [](int arrayKind, int index) {
        const RunData* run = RunData::ins();
        if (!run || index < 0) return 0;
        auto at = [index](const auto& levels) { return index < static_cast<int>(levels.size()) ? levels[index] : 0; };
        if (arrayKind == 0) return at(run->WeaponLevels());
        if (arrayKind == 1) return at(run->MinerLevels());
        if (arrayKind == 2) return at(run->HomeLevels());
        return 0;
    };
    RosterRunHooks& roster = PlayerManager::RunHooks();
    roster.MakeRunData = [](UserInfo& player) { return std::make_shared<RunData>(&player); };
    roster.Reset = [](RunData& run) { run.Reset(false); };
    // The roster hands cards by reference; they outlive the run states that hold them (content
    // assets, or the bot's own card copy, which its record destroys after its run state).
    roster.AddCharacter = [](RunData& run, CharacterCard& character) {
        // The aliasing constructor with an empty owner makes a pointer that refers to the card
        // without owning it. Dropping the last copy therefore doesn't delete the card, and holding
        // one doesn't keep it alive.
        run.AddCharacter(std::shared_ptr<CharacterCard>(std::shared_ptr<void>(), &character));
    };
    roster.AddWeapon = [](RunData& run, WeaponCard& weapon, bool starting) {
        run.AddWeapon(std::shared_ptr<WeaponCard>(std::shared_ptr<void>(), &weapon), starting);
    };
    roster.MultiplyMaxHp = [](RunData& run, int factor) {
        // The product is stored as the new value: 15 with a factor of 2 becomes 30.
        run.UpdateEffectValue("stat_max_hp", run.GetEffects().GetInt("stat_max_hp") * factor);
    };
    roster.GameWave = [] { return RunData::GameWave; };
    CardRunHooks& hooks = CardBase::RunHooks();
    // From here on the cards' taking and giving up goes through the two functions above. They must
    // stay a pair, since one reads the records that the other leaves.
    hooks.Equip = ApplyCardToRun;
    hooks.Discard = RemoveCardFromRun;
    hooks.EffectText = [](const Effect& effect, CardBase* card, int level, int equipId) {
        return effect.GetText(RunData::ins(), card, level, equipId, true);
    };
    hooks.EquipLevel = [](int equipId) {
        SaveManager* save = SaveManager::Instance();
        EquipData* piece = save ? save->GetEquipData(equipId) : nullptr;
        // -1 stands for "no such piece", so that a real piece at level 0 can still earn a bonus in
        // EquipmentBonus.
        return piece ? piece->Level : -1;
    };
    hooks.EquipLevelBonus = [](int equipId, const Effect& effect, int level) {
        SaveManager* save = SaveManager::Instance();
        EquipData* piece = save ? save->GetEquipData(equipId) : nullptr;
        return piece ? piece->GetLevelUpProp(effect, level) : 0.0f;
    };

    EquipEffectHooks& equip = EquipEffectHooks::Get();
    equip.MakePlainEffect = [](const std::string& key, int value) {
        auto effect = std::make_shared<Effect>();
        effect->Key = key;
        effect->value = value;
        return effect;
    };
    equip.Apply = [](Effect& effect, RunData& run) { effect.Apply(run); };
    equip.UnApply = [](Effect& effect, RunData& run) { effect.UnApply(run); };
    equip.GetIntValue = [](RunData& run, const std::string& key) {
        // An absent key or another kind of value reads as 0 without an error line, unlike
        // EffectTable::GetInt.
        const EffectTable::Value* slot = run.GetEffects().Find(key);
        return slot && std::holds_alternative<int>(*slot) ? std::get<int>(*slot) : 0;
    };
    equip.UpdateEffectValue = [](RunData& run, const std::string& key, int value) { run.UpdateEffectValue(key, value); };
    equip.EffectText = [](const Effect& effect, CardBase* card, int level, int equipId) {
        return effect.GetText(RunData::ins(), card, level, equipId, true);
    };
}

} // namespace bagfire
