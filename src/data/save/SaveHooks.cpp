/*
 * Builds one process-wide set of hooks on first use and empties it in place on reset.
 */
#include "data/save/SaveHooks.h"

#include "platform/core/Reset.h"

namespace bagfire {

SaveHooks& SaveHooks::Get() {
    static SaveHooks* hooks = [] {
        platform::RegisterReset("SaveHooks", [] { SaveHooks::Reset(); });
        return new SaveHooks();
    }();
    return *hooks;
}

void SaveHooks::Reset() { Get() = SaveHooks{}; }

} // namespace bagfire
