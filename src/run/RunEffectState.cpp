/*
 * Keeps the values effects need for undoing or capping their work, in four independent maps. Three
 * are keyed by the effect's address, so two effects with equal contents stay apart; the
 * applications are keyed by slot name and hold effect and value pairs in order. Pushes add to the
 * end and undoing works from the end, so the newest entry counts. Lookups of a missing entry give
 * nullopt or 0 and do not create one.
 */
#include "run/RunEffectState.h"

namespace bagfire {

void RunEffectState::PushReplaceBase(const Effect* effect, int base) { m_replaceBases[effect].push_back(base); }

// Bases come back in reverse order: after pushing 10 and then 25, the pops give 25, 10 and then
// nullopt. A stack that runs empty is erased from the map.
std::optional<int> RunEffectState::PopReplaceBase(const Effect* effect) {
    auto it = m_replaceBases.find(effect);
    if (it == m_replaceBases.end() || it->second.empty()) return std::nullopt;
    int v = it->second.back();
    it->second.pop_back();
    if (it->second.empty()) m_replaceBases.erase(it);
    return v;
}

std::optional<int> RunEffectState::PeekReplaceBase(const Effect* effect) const {
    auto it = m_replaceBases.find(effect);
    if (it == m_replaceBases.end() || it->second.empty()) return std::nullopt;
    return it->second.back();
}

void RunEffectState::PushApplication(std::string_view slot, const Effect* effect, int value) {
    m_applications[std::string(slot)].emplace_back(effect, value);
}

bool RunEffectState::RemoveApplication(std::string_view slot, const Effect* effect) {
    auto it = m_applications.find(std::string(slot));
    if (it == m_applications.end()) return false;
    auto& list = it->second;
    for (auto r = list.rbegin(); r != list.rend(); ++r) {
        if (r->first == effect) {
            // A reverse iterator's base() points one element past the one it shows, so the step
            // forward is needed to erase the match itself. The others keep their order, and
            // LastApplication then falls back to the newest one left.
            list.erase(std::next(r).base());
            return true;
        }
    }
    return false;
}

std::optional<int> RunEffectState::LastApplication(std::string_view slot) const {
    auto it = m_applications.find(std::string(slot));
    // RemoveApplication leaves an emptied list in the map, so finding the slot does not prove it
    // has an entry.
    if (it == m_applications.end() || it->second.empty()) return std::nullopt;
    return it->second.back().second;
}

// Ignores newer entries of other effects: with (A, 5), (B, 8), (A, 3) in the slot, B gives 8
// although the slot's latest value is 3.
std::optional<int> RunEffectState::LastApplicationOf(std::string_view slot, const Effect* effect) const {
    auto it = m_applications.find(std::string(slot));
    if (it == m_applications.end()) return std::nullopt;
    for (auto r = it->second.rbegin(); r != it->second.rend(); ++r)
        if (r->first == effect) return r->second;
    return std::nullopt;
}

size_t RunEffectState::ApplicationCount(std::string_view slot) const {
    auto it = m_applications.find(std::string(slot));
    return it == m_applications.end() ? 0 : it->second.size();
}

int RunEffectState::Counter(const Effect* effect) const {
    auto it = m_counters.find(effect);
    return it == m_counters.end() ? 0 : it->second;
}

void RunEffectState::SetCounter(const Effect* effect, int value) { m_counters[effect] = value; }

void RunEffectState::SetLastHeal(const Effect* effect, int amount) { m_lastHeals[effect] = amount; }

// An empty result means no heal was recorded, which differs from a recorded heal of 0.
std::optional<int> RunEffectState::LastHeal(const Effect* effect) const {
    auto it = m_lastHeals.find(effect);
    if (it == m_lastHeals.end()) return std::nullopt;
    return it->second;
}

void RunEffectState::Clear() {
    m_replaceBases.clear();
    m_applications.clear();
    m_counters.clear();
    m_lastHeals.clear();
}

} // namespace bagfire
