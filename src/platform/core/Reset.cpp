#include "platform/core/Reset.h"

#include <string>
#include <vector>

#include "platform/core/Random.h"

namespace bagfire::platform {
namespace {
struct Hook {
    std::string name;
    std::function<void()> fn;
};
std::vector<Hook>& Hooks() {
    static std::vector<Hook> hooks;
    return hooks;
}
} // namespace

void RegisterReset(const char* name, std::function<void()> hook) {
    for (auto& h : Hooks())
        if (h.name == name) return;  // one hook per module, however often it asks
    Hooks().push_back({name, std::move(hook)});
}

void ResetAll() {
    // A copy: a hook may make a module register its own hook while it runs (for
    // example an object's destruction touching a module for the first time).
    auto hooks = Hooks();
    for (auto it = hooks.rbegin(); it != hooks.rend(); ++it) it->fn();
    Random::Reset();
}

} // namespace bagfire::platform
