#pragma once
// What the stat conversion of conversion effects needs: the conversion records and the
// run state's stats, gold and temporary layer. The run state provides the adapter.

#include <string>
#include <string_view>

namespace bagfire {

class RunData;

/// One conversion effect: `PctConverted` percent of the source `Key` (a stat key, or
/// "materials" for the run's gold), in steps of `value`, each step giving `ToValue` of
/// `ToStat` (a stat key or "materials").
struct StatConversion {
    std::string Key;
    float PctConverted = 0;
    int value = 0;
    std::string ToStat;
    int ToValue = 0;
};

class StatConversionRun {
public:
    virtual ~StatConversionRun() = default;
    /// The run state itself, for the stat-updated event.
    virtual RunData* Run() = 0;
    virtual int Gold() const = 0;
    virtual void AddGold(int amount) = 0;
    virtual void RemoveGold(int amount) = 0;
    /// The stat's current value and its gain ("gain_" key), as the run state computes them.
    virtual float GetStat(std::string_view key) const = 0;
    virtual float GetStatGain(std::string_view key) const = 0;
    /// Permanent changes of the stat table (announced by the run state).
    virtual void AddState(std::string_view key, int value) = 0;
    virtual void RemoveState(std::string_view key, int value) = 0;
    /// Changes of the temporary layer.
    virtual void AddTempStat(std::string_view key, int value) = 0;
    virtual void RemoveTempStat(std::string_view key, int value) = 0;
};

} // namespace bagfire
