/*
 * Lets the shared conversion rule work on a single run. Apply gathers the conversion effects
 * stored under a list key, wraps the run in an adapter that lives for that one call, and hands
 * both to ExtensionsStatic::ConvertStats, which reaches stats, gold and the temporary layer
 * through the overrides.
 */
#include "director/service/RunStatConversion.h"

#include <vector>

#include "framework/helpers/ExtensionsStatic.h"
#include "run/RunData.h"
#include "run/effects/OtherEffects.h"

namespace bagfire {

// An absent list and an empty one both give false; the type of the effects is not checked.
bool RunStatConversion::Has(RunData& run, std::string_view listKey) {
    const EffectList* list = run.GetEffects().GetList(listKey);
    return list && !list->empty();
}

void RunStatConversion::Apply(RunData& run, std::string_view listKey, bool permanent) {
    // Values are copied out first, so the rule does not depend on the effect list while it changes
    // the run.
    std::vector<StatConversion> conversions;
    for (ConvertStatEffect* e : run.GetEffects().GetListOf<ConvertStatEffect>(listKey))
        conversions.push_back({e->Key, e->PctConverted, e->value, e->ToStat, e->ToValue});
    if (conversions.empty()) return;
    RunStatConversion adapter(run);
    ExtensionsStatic::ConvertStats(adapter, conversions, permanent);
}

int RunStatConversion::Gold() const { return m_run.Gold; }
void RunStatConversion::AddGold(int amount) { m_run.AddGold(amount); }
void RunStatConversion::RemoveGold(int amount) { m_run.RemoveGold(amount); }
float RunStatConversion::GetStat(std::string_view key) const { return m_run.GetStat(key); }
float RunStatConversion::GetStatGain(std::string_view key) const { return m_run.GetStatGain(key); }
void RunStatConversion::AddState(std::string_view key, int value) { m_run.AddState(key, value); }
void RunStatConversion::RemoveState(std::string_view key, int value) { m_run.RemoveState(key, value); }
// Without a temporary layer the change is dropped silently, here and in RemoveTempStat.
void RunStatConversion::AddTempStat(std::string_view key, int value) {
    if (m_run.mTempStats) m_run.mTempStats->AddStat(key, value, false);
}
void RunStatConversion::RemoveTempStat(std::string_view key, int value) {
    if (m_run.mTempStats) m_run.mTempStats->RemoveStat(key, value, false);
}

} // namespace bagfire
