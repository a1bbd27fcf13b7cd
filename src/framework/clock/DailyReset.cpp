/*
 * Keeps named callbacks in one list, and the clock runs those of one step at a time. The list
 * order is the run order within a step, and names are unique across all steps, not per step.
 */
#include "framework/clock/DailyReset.h"

#include <algorithm>
#include <vector>

#include "platform/core/Reset.h"

namespace bagfire {
namespace {

struct Hook {
    DailyResetStep step;
    std::string name;
    std::function<void()> fn;
};

std::vector<Hook>& Hooks() {
    static std::vector<Hook> hooks;
    static const bool registered = [] {
        platform::RegisterReset("DailyReset", [] { DailyReset::Clear(); });
        return true;
    }();
    (void)registered;
    return hooks;
}

} // namespace

void DailyReset::Register(DailyResetStep step, std::string name, std::function<void()> hook) {
    auto& hooks = Hooks();
    for (auto& h : hooks)
        if (h.name == name) {
            // Replacing keeps the hook's old place in the list, even when the step changes.
            h.step = step;
            h.fn = std::move(hook);
            return;
        }
    hooks.push_back({step, std::move(name), std::move(hook)});
}

void DailyReset::Unregister(std::string_view name) {
    auto& hooks = Hooks();
    hooks.erase(std::remove_if(hooks.begin(), hooks.end(), [&](const Hook& h) { return h.name == name; }),
                hooks.end());
}

void DailyReset::Run(DailyResetStep step) {
    // A copy: a hook may register or unregister others.
    auto hooks = Hooks();
    // Because the list was copied, a hook unregistered during this run is still called, and a new
    // one waits for the next Run().
    for (auto& h : hooks)
        if (h.step == step && h.fn) h.fn();
}

int DailyReset::HookCount(DailyResetStep step) {
    auto& hooks = Hooks();
    // Hooks with an empty function count here although Run() skips them.
    return static_cast<int>(std::count_if(hooks.begin(), hooks.end(), [&](const Hook& h) { return h.step == step; }));
}

void DailyReset::Clear() { Hooks().clear(); }

} // namespace bagfire
