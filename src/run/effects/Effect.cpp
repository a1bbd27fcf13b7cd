/*
 * Writes one authored modifier into a run's effect table, takes it out again, and builds its
 * description text. Apply and UnApply choose the same one of three routes from CustomKey and
 * Storage: add to an integer, overwrite it, or join a list. Neither those fields nor Key and value
 * may change between the two calls. GetText starts from GetArgs and GetValue, then lets the custom
 * arguments rewrite the result. The authoring methods leave the run alone and edit the effect
 * lists of cards and GameData instead.
 */
#include "run/effects/Effect.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <fmt/format.h>

#include "data/content/EquipCard.h"
#include "data/content/GameData.h"
#include "data/content/WeaponCard.h"
#include "platform/core/Log.h"
#include "run/RunData.h"
#include "run/RunHooks.h"

namespace bagfire {

using platform::Log;

std::string Effect::GetID() const { return "Effect"; }

EffectPtr Effect::Self() {
    EffectPtr self = weak_from_this().lock();
    if (!self) Log::ErrorF("effect {} ({}) is not shared; it cannot join a list", KindName(), Key);
    return self;
}

void Effect::JoinList(RunData& run, const std::string& key) {
    if (key.empty()) {
        Log::WarningF("{} on {} stores itself in a list but names none; nothing applied", KindName(), Key);
        return;
    }
    // Taken before the table is touched, so an effect without a shared owner leaves no empty list
    // behind.
    EffectPtr self = Self();
    if (!self) return;
    EffectTable& table = run.GetEffects();
    if (!table.Contains(key)) {
        // Content only uses the lists the table is made with; a new one is made rather
        // than losing the effect.
        Log::WarningF("{}:不存在, list created", key);
        table.Set(key, EffectList{});
    }
    if (EffectList* list = table.GetList(key)) list->push_back(std::move(self));
}

void Effect::LeaveList(RunData& run, const std::string& key) {
    if (key.empty()) return;
    EffectList* list = run.GetEffects().GetList(key);
    if (!list) return;
    // Compares addresses, not keys, so a different effect with the same Key stays. One entry goes
    // per call: an effect applied twice needs two removals.
    auto it = std::find_if(list->begin(), list->end(), [this](const EffectPtr& e) { return e.get() == this; });
    if (it != list->end()) list->erase(it);
}

void Effect::ReplaceInto(RunData& run, const std::string& key) {
    // The old integer must be read and pushed before the write, or there would be nothing to go
    // back to. With 10 under the key and value 3, 10 is pushed and 3 written; RestoreFrom later
    // writes 10.
    int base = run.GetEffects().GetInt(key);
    run.EffectState().PushReplaceBase(this, base);
    run.UpdateEffectValue(key, value);
}

void Effect::RestoreFrom(RunData& run, const std::string& key) {
    // Popping pairs each restore with one apply. An extra call finds no base, warns and leaves the
    // integer as it is.
    std::optional<int> base = run.EffectState().PopReplaceBase(this);
    if (!base) {
        Log::WarningF("{} on {} was not applied to this run; nothing to restore", KindName(), key);
        return;
    }
    run.UpdateEffectValue(key, *base);
}

std::optional<int> Effect::BaseValue(const RunData& run) const { return run.EffectState().PeekReplaceBase(this); }

// A set CustomKey wins over Storage: the effect then joins that list even when Storage is SUM or
// REPLACE. KEY_VALUE with an empty CustomKey takes the list route too, where JoinList warns and
// applies nothing.
void Effect::Apply(RunData& run) {
    if (CustomKey.empty() && Storage == StorageMethod::REPLACE) {
        ReplaceInto(run, Key);
    } else if (CustomKey.empty() && Storage != StorageMethod::KEY_VALUE) {
        run.UpdateEffectValue(Key, run.GetEffects().GetInt(Key) + value);
    } else {
        JoinList(run, CustomKey);
    }
}

void Effect::UnApply(RunData& run) {
    if (CustomKey.empty() && Storage == StorageMethod::REPLACE) {
        RestoreFrom(run, Key);
    } else if (CustomKey.empty() && Storage != StorageMethod::KEY_VALUE) {
        // Subtracts from the present integer, so sums from other effects survive: 10 + 3 gives 13,
        // another effect raises it to 18, and undoing this one leaves 15.
        run.UpdateEffectValue(Key, run.GetEffects().GetInt(Key) - value);
    } else {
        LeaveList(run, CustomKey);
    }
}

// Cards and the master content keep their own effect lists in the content files; a
// build without the authoring tools has nothing to link here.
namespace {

using EffectList = std::vector<std::shared_ptr<Effect>>;

void DropEmpty(EffectList& list) {
    // Runs backwards so that an erase shifts only slots already visited. The test precedes the
    // decrement, so an empty list ends at once without wrapping the unsigned index.
    for (size_t i = list.size(); i-- > 0;)
        if (!list[i]) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
}

bool Holds(const EffectList& list, const Effect* effect) {
    return std::any_of(list.begin(), list.end(), [effect](const auto& e) { return e.get() == effect; });
}

/// The authoring tools hand effects around as shared assets; one that is not is a tool's mistake.
std::shared_ptr<Effect> Shared(Effect& effect) {
    std::shared_ptr<Effect> self = effect.weak_from_this().lock();
    if (!self) platform::Log::ErrorF("Effect {}: not a shared content asset; not linked", effect.Key);
    return self;
}

void LinkInto(EffectList& list, Effect& effect) {
    DropEmpty(list);
    if (Holds(list, &effect)) return;
    if (auto self = Shared(effect)) list.push_back(std::move(self));
}

} // namespace

void Effect::SetOwner(CardBase* card) {
    if (card) LinkInto(card->Effects, *this);
}

void Effect::SetWeaponSkillOwner(WeaponCard* card) {
    if (card) LinkInto(card->WeaponEffects, *this);
}

void Effect::CheckAuthoring() {
    std::shared_ptr<GameData> content = RunHooks::Get().Content();
    if (!content) {
        platform::Log::Error("Effect: no master content asset to check against");
        return;
    }
    GameData& g = *content;
    EffectList* own = nullptr;
    // The member EffectOwnerType hides the enum of the same name, but a name in front of :: is
    // looked up as a type, so the case labels still reach the enum.
    switch (EffectOwnerType) {
        case EffectOwnerType::CHARACTER: own = &g.CharacterEffects; break;
        case EffectOwnerType::WEAPON: own = &g.WeaponEffects; break;
        case EffectOwnerType::WEAPONSKILL: own = &g.WeaponSkillEffects; break;
        case EffectOwnerType::PROP: own = &g.PropEffects; break;
        case EffectOwnerType::UPGRADE: own = &g.UpgradeEffects; break;
        case EffectOwnerType::LEVELUP: own = &g.LevelUpEffects; break;
        default: break;  // NONE and TALENT belong to no list
    }
    // An effect whose owner type was changed enters its new list here, and the loop below erases
    // its entry from the old one if that list is cleaned. NONE and TALENT leave own null, so such
    // effects are only removed.
    if (own && !Holds(*own, this))
        if (auto self = Shared(*this)) own->push_back(std::move(self));
    // Every list keeps only effects of its own owner type (the weapon skills' list is not cleaned).
    const std::pair<EffectList*, bagfire::EffectOwnerType> lists[] = {
        {&g.CharacterEffects, EffectOwnerType::CHARACTER}, {&g.WeaponEffects, EffectOwnerType::WEAPON},
        {&g.PropEffects, EffectOwnerType::PROP},           {&g.UpgradeEffects, EffectOwnerType::UPGRADE},
        {&g.LevelUpEffects, EffectOwnerType::LEVELUP}};
    for (const auto& [list, type] : lists)
        for (size_t i = list->size(); i-- > 0;)
            if (!(*list)[i] || (*list)[i]->EffectOwnerType != type) list->erase(list->begin() + static_cast<std::ptrdiff_t>(i));
}

// Equipment adds its level bonus, truncated toward zero (2.9 adds 2, -2.9 adds -2), provided both
// hooks are set and EquipLevel knows the id. On other cards an effect that is not in effect counts
// as 0. The card's upgrade data is added in both cases, so even that 0 can end up as another
// number.
int Effect::GetValue(RunData*, const CardBase* card, int Level, int EquipId) const {
    int v = value;
    if (Level < 0 || !card) return v;
    if (dynamic_cast<const EquipCard*>(card)) {
        const CardRunHooks& cardHooks = CardBase::RunHooks();
        bool exists = cardHooks.EquipLevel && cardHooks.EquipLevel(EquipId) >= 0;
        if (exists && cardHooks.EquipLevelBonus)
            v += static_cast<int>(std::trunc(cardHooks.EquipLevelBonus(EquipId, *this, Level)));
    } else if (!CardBase::InEffect(card->Effects, this)) {
        v = 0;
    }
    return v + card->GetUpgradeData(this, Level);
}

std::vector<std::string> Effect::GetArgs(RunData* run, const CardBase* card, int Level, int EquipId) const {
    return {std::to_string(GetValue(run, card, Level, EquipId)), Key};
}

Sign Effect::SignOf(int n) { return n > 0 ? Sign::POSITIVE : (n < 0 ? Sign::NEGATIVE : Sign::NEUTRAL); }

Sign Effect::GetSign(Sign from_sign, int from_value, int v) {
    if (from_sign == Sign::FROM_ARG) return SignOf(from_value);
    if (from_sign == Sign::FROM_VALUE) return SignOf(v);
    return from_sign;
}

// Seven significant digits, as the numbers are shown to players: 5 × 0.01 reads 0.05.
std::string Effect::FloatText(float f) { return fmt::format("{:.7g}", f); }

std::string Effect::GetArgValue(RunData* run, ArgValue from_arg_value, const std::string& p_base_value) const {
    RunHooks& hooks = RunHooks::Get();
    switch (from_arg_value) {
    case ArgValue::USUAL:
    case ArgValue::TIER: return p_base_value;
    case ArgValue::VALUE: return std::to_string(value);
    case ArgValue::KEY: return Key;
    // Without a run the count is 0 and so is the product; 3 unique effects with value 2 read "6".
    case ArgValue::UNIQUE_WEAPONS: return std::to_string((run ? static_cast<int>(run->UniqueEffects.size()) : 0) * value);
    case ArgValue::ADDITIONAL_WEAPONS: return std::to_string((run ? static_cast<int>(run->Weapons.size()) : 0) * value);
    case ArgValue::SCALING_STAT: return hooks.ScalingStatsText(Key, static_cast<float>(value) * 0.01f);
    case ArgValue::SCALING_STAT_VALUE:
        return run ? FloatText(hooks.ScalingStatsValue(*run, Key, static_cast<float>(value) * 0.01f)) : FloatText(0);
    case ArgValue::MAX_NB_OF_WAVES: return std::to_string(RunData::NumberofWaves);
    }
    // Reached when an asset holds a number outside the enum; the argument then stays as it was.
    return p_base_value;
}

std::string Effect::GetFormatted(ArgFormat from_format, const std::string& from_value, int base_arg_value) {
    switch (from_format) {
    case ArgFormat::PERCENT: {
        const char* begin = from_value.c_str();
        char* end = nullptr;
        float f = std::strtof(begin, &end);
        // The whole text must parse: "50" becomes "0.5", while "50x" and an empty text come back
        // unchanged.
        if (from_value.empty() || end == begin || *end != '\0') return from_value;
        return FloatText(f * 0.01f);
    }
    case ArgFormat::ARG_VALUE_AS_NUMBER: return std::to_string(base_arg_value);
    case ArgFormat::USUAL: break;
    }
    return from_value;
}

std::string Effect::GetText(RunData* run, const CardBase* card, int Level, int EquipId, bool colored) const {
    const std::string& textKey = TextKeyOrKey();
    std::vector<std::string> args = GetArgs(run, card, Level, EquipId);
    int v = GetValue(run, card, Level, EquipId);

    // FROM_ARG looks at the authored value, FROM_VALUE at the value computed for this card and
    // level, so the two can differ. The result is the starting sign of every argument that GetArgs
    // returned, whatever that argument shows.
    Sign resolved = EffectSign == Sign::FROM_ARG ? SignOf(value) : (EffectSign == Sign::FROM_VALUE ? SignOf(v) : EffectSign);
    std::vector<Sign> signs(args.size(), resolved);

    for (const CustomArg& c : CustomArgs) {
        if (c.Index < 0) {
            Log::WarningF("{} on {}: custom argument index {} ignored", KindName(), Key, c.Index);
            continue;
        }
        size_t i = static_cast<size_t>(c.Index);
        // Both vectors grow together, since signs are matched to arguments by index. With two
        // arguments and Index 4, slots 2 to 4 are added empty and NEUTRAL.
        while (args.size() <= i) {
            args.emplace_back();
            signs.push_back(Sign::NEUTRAL);
        }
        // Each rewrite reads the slot as earlier entries left it, so the order of CustomArgs
        // matters when two share an index. Value is chosen before Format is applied: VALUE with
        // PERCENT turns 5 into "5" and then "0.05".
        args[i] = GetArgValue(run, c.Value, args[i]);
        signs[i] = GetSign(c.Sign, static_cast<int>(c.Value), value);
        args[i] = GetFormatted(c.Format, args[i], static_cast<int>(c.Value));
    }
    if (!colored) signs.clear();
    return RunHooks::Get().BuildText(*this, textKey, args, signs);
}

} // namespace bagfire
