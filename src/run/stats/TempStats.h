#pragma once
// The temporary stat layer: short-lived bonuses (while moving, after a hit,
// wave-long conversions). Every change is announced so the run service can
// refresh the player, its weapons and the live enemies.

#include <string_view>

#include "run/stats/StatLayer.h"

namespace bagfire {

class RunData;

class TempStats {
public:
    explicit TempStats(RunData& runData);

    void Reset() { InitStats(); }
    /// Zeroes every key; announces nothing.
    void InitStats();
    void SetStat(std::string_view stat_name, int value);
    void AddStat(std::string_view stat_name, int value, bool isEnemy);
    /// Announces `value` as a positive amount removed.
    void RemoveStat(std::string_view stat_name, int value, bool isEnemy);
    int GetStat(std::string_view stat_name) const;
    const StatLayer& Stats() const { return m_stats; }

private:
    void Announce(std::string_view stat_name, int value, bool isEnemy);
    RunData& runData;
    StatLayer m_stats;
};

} // namespace bagfire
