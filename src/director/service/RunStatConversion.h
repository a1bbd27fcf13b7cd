#pragma once
// The stat conversion of a run state: the conversion effects of a list ("convert_stats_
// half_wave", "convert_stats_end_of_wave") applied to one run through the shared
// conversion rule (ExtensionsStatic::ConvertStats), with the run's stats, gold and
// temporary layer behind it.

#include <string_view>

#include "framework/helpers/StatConversion.h"

namespace bagfire {

class RunData;

class RunStatConversion final : public StatConversionRun {
public:
    explicit RunStatConversion(RunData& run) : m_run(run) {}

    /// Applies the run's conversions under `listKey` (nothing when the list is empty).
    static void Apply(RunData& run, std::string_view listKey, bool permanent);
    /// Whether the run holds any conversion under `listKey`.
    static bool Has(RunData& run, std::string_view listKey);

    RunData* Run() override { return &m_run; }
    int Gold() const override;
    void AddGold(int amount) override;
    void RemoveGold(int amount) override;
    float GetStat(std::string_view key) const override;
    float GetStatGain(std::string_view key) const override;
    void AddState(std::string_view key, int value) override;
    void RemoveState(std::string_view key, int value) override;
    void AddTempStat(std::string_view key, int value) override;
    void RemoveTempStat(std::string_view key, int value) override;

private:
    RunData& m_run;
};

} // namespace bagfire
