#pragma once
// The linked stat layer: stats granted in proportion to the run's gold, its
// structures, the living enemies or another stat ("stat_links"). Recomputed
// whole by Reset; scaled by the stat's gain when read.

#include <string_view>

#include "run/stats/StatLayer.h"

namespace bagfire {

class RunData;

class LinkedStats {
public:
    explicit LinkedStats(RunData& runData);

    /// Recomputes the whole layer from the run's "stat_links" effects.
    void Reset();
    void InitStats();
    void AddStat(std::string_view stat_name, int value);
    void RemoveStat(std::string_view stat_name, int value);
    void SetStat(std::string_view stat_name, int value);
    /// trunc(entry × gain); 0 for a key the layer lacks.
    int GetStat(std::string_view stat_name) const;
    const StatLayer& Stats() const { return m_stats; }

    /// True when a link scales with gold: the run then recomputes on every gold change.
    bool UpdateOnGoldChance = false;

private:
    RunData& runData;
    StatLayer m_stats;
};

} // namespace bagfire
