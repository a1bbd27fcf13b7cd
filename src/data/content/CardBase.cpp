/*
 * Holds the behaviour shared by cards: taking and giving up, the cached icon, and the text of
 * their effects. Run-dependent work goes through the hook table, where an empty entry is skipped.
 * Effects are compared by their described identity, which lets the upgrade records be summed for
 * one effect and lets the text list a repeated upgrade effect once.
 */
#include "data/content/CardBase.h"

#include <cmath>
#include <exception>

#include "data/content/ContentServices.h"
#include "data/content/EffectFactory.h"
#include "platform/core/Log.h"

namespace bagfire {

using platform::Log;

CardRunHooks& CardBase::RunHooks() {
    // Created on first use and returned by reference, so hooks installed later reach every card.
    static CardRunHooks hooks;
    return hooks;
}

void CardBase::BaseEquip(RunData& run, int equipId) {
    // Set before the hook runs, so the hook already sees the new state; it changes even when no
    // hook is installed.
    CartState = bagfire::CartState::Equip;
    if (RunHooks().Equip) RunHooks().Equip(*this, run, equipId);
}

void CardBase::BaseDiscard(RunData& run, int equipId) {
    CartState = bagfire::CartState::Discard;
    if (RunHooks().Discard) RunHooks().Discard(*this, run, equipId);
}

void CardBase::EquipThis(RunData& run, int equipId) { BaseEquip(run, equipId); }

void CardBase::DiscardThis(RunData& run, int equipId) { BaseDiscard(run, equipId); }

void CardBase::ClearCache() {
    m_icon.reset();
    // The flag must fall with the picture, or Icon would keep returning null.
    m_iconLoaded = false;
}

std::shared_ptr<void> CardBase::Icon() {
    if (!m_iconLoaded) {
        // Set before loading, so a failed load is not retried on each read, only after ClearCache.
        m_iconLoaded = true;
        if (!IconPath.empty()) m_icon = Services().LoadAsset(IconPath, ItemName);
    }
    return m_icon;
}

int CardBase::StoredKey(const char* suffix, int defaultValue) const {
    return StoredInt(ItemName + suffix, defaultValue);
}

namespace {
bool SameEffect(const EffectSummary& a, const EffectSummary& b) {
    // The value is left out on purpose of matching: +2 and +3 of the same effect count as one
    // effect and can be added up.
    return a.kind == b.kind && a.Key == b.Key && a.CustomKey == b.CustomKey;
}
} // namespace

bool CardBase::InEffect(const std::vector<std::shared_ptr<Effect>>& list, const Effect* effect) {
    if (!effect) return false;
    const EffectSummary wanted = EffectFactory::Describe(effect);
    for (const auto& entry : list) {
        if (entry && SameEffect(EffectFactory::Describe(entry.get()), wanted)) return true;
    }
    return false;
}

int CardBase::GetUpgradeData(const Effect* effect, int level) const {
    if (!effect) return 0;
    const EffectSummary wanted = EffectFactory::Describe(effect);
    int sum = 0;
    // Level i is record i - 1, and levels beyond the last record add nothing. Matching values 2, 2
    // and 3 give 4 at level 2 and 7 at level 3 or 9.
    for (int i = 1; i <= level && i <= static_cast<int>(UpgradeDatas.size()); ++i) {
        const auto& record = UpgradeDatas[i - 1];
        if (!record) continue;
        for (const auto& entry : record->Effects) {
            if (!entry) continue;
            const EffectSummary s = EffectFactory::Describe(entry.get());
            if (SameEffect(s, wanted)) sum += s.value;
        }
    }
    return sum;
}

bool CardBase::EffectContainStat(const std::string& statKey) const {
    for (const auto& entry : Effects) {
        if (entry && EffectFactory::Describe(entry.get()).Key == statKey) return true;
    }
    return false;
}

bool CardBase::EffectContainType(const std::string& kind) const {
    for (const auto& entry : Effects) {
        if (entry && EffectFactory::Describe(entry.get()).kind == kind) return true;
    }
    return false;
}

std::string CardBase::EffectLine(const Effect& effect, int level, int equipId) {
    const CardRunHooks& hooks = RunHooks();
    int m = LevelUp();
    // An owned instance is described at its own level instead of the card's.
    if (equipId > 0 && hooks.EquipLevel) m = hooks.EquipLevel(equipId);
    std::string text;
    try {
        if (hooks.EffectText) text = hooks.EffectText(effect, this, m, equipId);
    } catch (const std::exception& e) {
        Log::ErrorF("{}: {}", ItemName, e.what());
        // A failing description costs only its own text; the bonuses below and the other effects
        // still appear.
        text.clear();
    }
    std::string line = text;
    if (LevelUp() < level) {
        const int upgradeAtLevel = GetUpgradeData(&effect, level);
        // Both sums are cumulative, so the difference is what the levels in between add: with
        // records 2, 2 and 3, going from level 1 to 3 shows +5.
        const int diff = upgradeAtLevel - GetUpgradeData(&effect, LevelUp());
        if (upgradeAtLevel != 0 && diff != 0) line += "<color=#FFB800>  (+" + std::to_string(diff) + ")</color>";
    }
    if (equipId > 0 && m < level && hooks.EquipLevelBonus) {
        const float diff = hooks.EquipLevelBonus(equipId, effect, level) - hooks.EquipLevelBonus(equipId, effect, m);
        // Rounded to one decimal before the zero test, so a gain of 0.04 is not shown as +0.
        const float rounded = std::nearbyint(diff * 10.0f) / 10.0f;
        if (rounded != 0.0f) line += "<color=#FFB800>  (+" + fmt::format("{}", rounded) + ")</color>";
    }
    if (!text.empty()) line += "\r\n";
    return line;
}

std::string CardBase::GetEffectsText(int level, int equipId) {
    if (level == -1) level = LevelUp();
    std::string result;
    std::vector<std::shared_ptr<Effect>> remembered;
    for (const auto& effect : Effects) {
        if (!effect) continue;
        result += EffectLine(*effect, level, equipId);
        remembered.push_back(effect);
    }
    for (int i = 1; i <= level && i <= static_cast<int>(UpgradeDatas.size()); ++i) {
        const auto& record = UpgradeDatas[i - 1];
        if (!record) continue;
        for (const auto& effect : record->Effects) {
            // Effects already listed are skipped because their line includes the upgrade gain;
            // only those first introduced by an upgrade get a line here.
            if (!effect || InEffect(remembered, effect.get())) continue;
            result += EffectLine(*effect, level, equipId);
            remembered.push_back(effect);
        }
    }
    return result;
}

} // namespace bagfire
