/*
 * Holds the one shared set of lobby hooks, built at first use and emptied in place by a registered
 * reset.
 */
#include "screens/lobby/LobbyHooks.h"

#include "platform/core/Reset.h"

namespace bagfire {

LobbyHooks& LobbyHooks::Get() {
    static LobbyHooks hooks = [] {
        platform::RegisterReset("lobby.LobbyHooks", [] { LobbyHooks::Get() = LobbyHooks{}; });
        return LobbyHooks{};
    }();
    return hooks;
}

} // namespace bagfire
