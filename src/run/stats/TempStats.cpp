/*
 * Keeps short-lived integer stats and dispatches an event after each single change. The layer is
 * written before Announce runs, so a listener that calls GetStat reads the new value. Player and
 * enemy changes share the same entries; isEnemy selects the event, not the storage. The stat's
 * gain is applied on reading, while the events carry raw values.
 */
#include "run/stats/TempStats.h"

#include <cmath>
#include <string>

#include "framework/events/EventHelper.h"
#include "platform/core/Log.h"
#include "run/RunData.h"

namespace bagfire {

using platform::Log;

namespace {
// The keys of the linked layer plus xp_gain and three enemy stats.
std::vector<std::string> TempKeys() {
    return {"stat_max_hp",       "stat_armor",          "stat_crit_chance",     "stat_luck",
            "stat_attack_speed", "stat_elemental_damage", "stat_hp_regeneration", "stat_lifesteal",
            "stat_melee_damage", "stat_percent_damage", "stat_dodge",           "stat_engineering",
            "stat_range",        "stat_ranged_damage",  "stat_speed",           "stat_harvesting",
            "explosion_size",    "explosion_damage",    "xp_gain",              "enemy_health",
            "enemy_damage",      "enemy_speed"};
}
} // namespace

TempStats::TempStats(RunData& run) : runData(run), m_stats(TempKeys()) {}

void TempStats::InitStats() { m_stats.ZeroAll(); }

void TempStats::Announce(std::string_view stat_name, int value, bool isEnemy) {
    std::string key(stat_name);
    if (isEnemy)
        EventHelper::DispatchOnTempEnemyStatUpdated(&runData, key, value);
    else
        EventHelper::DispatchOnTempStatUpdated(&runData, key, value);
}

void TempStats::SetStat(std::string_view stat_name, int value) {
    m_stats.Set(stat_name, value);
    // The event carries the new value, not the difference: setting 3 over 10 announces 3. It goes
    // out as a player event, even for the enemy keys.
    Announce(stat_name, value, false);
}

void TempStats::AddStat(std::string_view stat_name, int value, bool isEnemy) {
    if (!m_stats.Add(stat_name, value)) {
        Log::WarningF("TempStats: {} is not a temporary stat; added", stat_name);
        m_stats.Set(stat_name, value);
    }
    Announce(stat_name, value, isEnemy);
}

void TempStats::RemoveStat(std::string_view stat_name, int value, bool isEnemy) {
    if (!m_stats.Add(stat_name, -value)) {
        Log::WarningF("TempStats: {} is not a temporary stat; added", stat_name);
        // An unknown key starts from 0, so removing 4 stores -4 while the event below still
        // carries 4.
        m_stats.Set(stat_name, -value);
    }
    Announce(stat_name, value, isEnemy);
}

int TempStats::GetStat(std::string_view stat_name) const {
    if (!m_stats.Contains(stat_name)) return 0;
    // The fraction is cut toward zero, for negative totals too: -2.5 becomes -2.
    return static_cast<int>(std::trunc(static_cast<float>(m_stats.Raw(stat_name)) * runData.GetStatGain(stat_name)));
}

} // namespace bagfire
