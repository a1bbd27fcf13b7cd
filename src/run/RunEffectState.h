#pragma once
// What shared effect assets would otherwise write into themselves during play.
// Effect assets are read-only and shared by every run state; the values an
// effect must remember between Apply and UnApply live here, with the run state
// that applied it, one entry per application.

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace bagfire {

class Effect;

class RunEffectState {
public:
    /// Remembers the value a replacing apply overwrote (one entry per application).
    void PushReplaceBase(const Effect* effect, int base);
    /// The value to restore for the latest application of the effect, taken off the stack.
    std::optional<int> PopReplaceBase(const Effect* effect);
    std::optional<int> PeekReplaceBase(const Effect* effect) const;

    /// Effects that compete for one slot (the health cap, the speed removal): an
    /// ordered record of live applications with the value each one set.
    void PushApplication(std::string_view slot, const Effect* effect, int value);
    /// Drops the latest application of the effect; false when it has none.
    bool RemoveApplication(std::string_view slot, const Effect* effect);
    /// The value of the latest live application in the slot, if any.
    std::optional<int> LastApplication(std::string_view slot) const;
    size_t ApplicationCount(std::string_view slot) const;
    /// The value of the effect's latest live application in the slot, if any.
    std::optional<int> LastApplicationOf(std::string_view slot, const Effect* effect) const;

    /// Running count of a capped stat effect in this run (0 until raised).
    int Counter(const Effect* effect) const;
    void SetCounter(const Effect* effect, int value);

    /// Amount the healing effect last read for this run.
    void SetLastHeal(const Effect* effect, int amount);
    std::optional<int> LastHeal(const Effect* effect) const;

    void Clear();

private:
    std::unordered_map<const Effect*, std::vector<int>> m_replaceBases;
    std::unordered_map<std::string, std::vector<std::pair<const Effect*, int>>> m_applications;
    std::unordered_map<const Effect*, int> m_counters;
    std::unordered_map<const Effect*, int> m_lastHeals;
};

} // namespace bagfire
