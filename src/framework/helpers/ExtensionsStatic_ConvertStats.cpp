/*
 * Turns whole steps of one stat, or of the gold, into another, walking the list from last to
 * first. The source amount is read anew for each conversion, after the previous one has changed
 * the run, so the order of the list affects the result. A conversion that cannot run ends the
 * whole walk, and what was applied before it stays.
 */
#include <cmath>

#include "framework/events/EventHelper.h"
#include "framework/helpers/ExtensionsStatic.h"

namespace bagfire {
namespace {

constexpr const char* MATERIALS = "materials";

// A gain above 0 divides the amount (single precision, rounded half to even).
int DivideByGain(int amount, float gain) {
    // A gain of 0 or less leaves the amount whole, which also keeps the division below away from
    // zero. With a gain of 2, an amount of 5 gives 2.5 and so 2.
    if (gain <= 0) return amount;
    return ExtensionsStatic::FloatToInt(static_cast<float>(amount) / gain);
}

} // namespace

void ExtensionsStatic::ConvertStats(StatConversionRun& run, const std::vector<StatConversion>& conversions,
                                    bool permanent) {
    for (auto it = conversions.rbegin(); it != conversions.rend(); ++it) {
        const StatConversion& c = *it;
        const bool fromGold = c.Key == MATERIALS;
        const bool toGold = c.ToStat == MATERIALS;
        // Checked before the division by the step size below.
        if (c.value <= 0) {
            platform::Log::ErrorF("ConvertStats: step size {} of \"{}\" is not above 0", c.value, c.Key);
            return;
        }
        const int amount = fromGold ? run.Gold() : static_cast<int>(std::trunc(run.GetStat(c.Key)));
        // Steps are rounded, not cut off: 50 percent of 30 in steps of 4 is 3.75, so 4 steps,
        // which take 16 before any gain.
        const int steps = FloatToInt(c.PctConverted * 0.01f * static_cast<float>(amount) / static_cast<float>(c.value));
        if (steps < 1) return;  // the earlier conversions are not applied either

        // The gold has no gain key, so it is never divided.
        const int taken = fromGold ? c.value * steps : DivideByGain(c.value * steps, run.GetStatGain(c.Key));
        const int given = toGold ? c.ToValue * steps : DivideByGain(c.ToValue * steps, run.GetStatGain(c.ToStat));
        // The event carries the amount before the gain division, while the stat receives the
        // divided one.
        const int announced = c.ToValue * steps;

        if (fromGold) {
            run.RemoveGold(taken);
        } else if (permanent) {
            run.RemoveState(c.Key, taken);
        } else {
            run.RemoveTempStat(c.Key, taken);
        }

        if (toGold) {
            run.AddGold(given);
        } else if (permanent) {
            run.AddState(c.ToStat, given);
        } else {
            run.AddTempStat(c.ToStat, given);
            EventHelper::DispatchOnStatUpdated(run.Run(), c.ToStat, announced);
        }
    }
}

} // namespace bagfire
