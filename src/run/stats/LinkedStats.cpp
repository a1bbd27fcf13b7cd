/*
 * Rebuilds a layer of integer stats from the run's "stat_links" effects and applies each stat's
 * gain when the value is read. Reset zeroes the entries, walks the effect list and adds the bonus
 * of the links it finds through AddStat. The stored numbers are raw sums, so a changed gain shows
 * at the next GetStat without a Reset.
 */
#include "run/stats/LinkedStats.h"

#include <cmath>

#include "platform/core/Log.h"
#include "run/RunData.h"
#include "run/RunHooks.h"
#include "run/effects/OtherEffects.h"

namespace bagfire {

using platform::Log;

namespace {
// The keys present from the start. Another key joins at its first add, with a warning, and stays
// through later resets because ZeroAll keeps the keys.
std::vector<std::string> LinkedKeys() {
    return {"stat_max_hp",       "stat_armor",         "stat_crit_chance", "stat_luck",
            "stat_attack_speed", "stat_elemental_damage", "stat_hp_regeneration", "stat_lifesteal",
            "stat_melee_damage", "stat_percent_damage", "stat_dodge",       "stat_engineering",
            "stat_range",        "stat_ranged_damage", "stat_speed",       "stat_harvesting",
            "explosion_size",    "explosion_damage"};
}
} // namespace

LinkedStats::LinkedStats(RunData& run) : runData(run), m_stats(LinkedKeys()) {}

void LinkedStats::InitStats() { m_stats.ZeroAll(); }

void LinkedStats::AddStat(std::string_view stat_name, int value) {
    // Add leaves the layer untouched for an unknown key, so Set can create the entry with the
    // value itself.
    if (!m_stats.Add(stat_name, value)) {
        Log::WarningF("LinkedStats: {} is not a linked stat; added", stat_name);
        m_stats.Set(stat_name, value);
    }
}

void LinkedStats::RemoveStat(std::string_view stat_name, int value) {
    if (!m_stats.Add(stat_name, -value)) {
        Log::WarningF("LinkedStats: {} is not a linked stat; added", stat_name);
        // The missing entry counts as 0: removing 5 from it leaves -5.
        m_stats.Set(stat_name, -value);
    }
}

void LinkedStats::SetStat(std::string_view stat_name, int value) { m_stats.Set(stat_name, value); }

int LinkedStats::GetStat(std::string_view stat_name) const {
    if (!m_stats.Contains(stat_name)) return 0;
    // Truncation goes toward zero: a raw 5 with a gain of 1.5 gives 7, and -5 gives -7.
    return static_cast<int>(std::trunc(static_cast<float>(m_stats.Raw(stat_name)) * runData.GetStatGain(stat_name)));
}

void LinkedStats::Reset() {
    InitStats();
    UpdateOnGoldChance = false;
    if (!runData.Effects) return;
    // Recomputed on every spawn and kill: the list is found by a kept slot and walked in place.
    static const EffectKey kStatLinks{"stat_links"};
    const EffectList* links = runData.GetEffects().GetList(kStatLinks);
    if (!links) return;
    for (size_t i = 0; i < links->size(); ++i) {
        auto* link = dynamic_cast<GainStatForEveryStatEffect*>((*links)[i].get());
        // The list is keyed by effect key, not by type, so entries of another class are passed
        // over.
        if (!link) continue;
        float amount = link->ScaledAmount(runData, /*forDisplay=*/false);
        // One such link is enough; the flag was cleared above, so it drops once no link of this
        // kind is left.
        if (link->StatScaled == "materials") UpdateOnGoldChance = true;
        if (link->NumberStatScaled == 0) {
            Log::WarningF("stat link on {} scales by {} with a divisor of 0; it adds nothing", link->Key,
                          link->StatScaled);
            continue;
        }
        AddStat(link->Key, link->BonusFor(amount));
    }
}

} // namespace bagfire
