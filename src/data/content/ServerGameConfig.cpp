/*
 * Builds the one settings object on first use and registers, just once, a reset to its defaults.
 */
#include "data/content/ServerGameConfig.h"

#include "platform/core/Reset.h"

namespace bagfire {

ServerGameConfig& ServerGameConfig::ins() {
    static ServerGameConfig config;
    static bool registered = false;
    if (!registered) {
        registered = true;
        // Assigning in place keeps the address, so references already handed out see the reset
        // values.
        platform::RegisterReset("ServerGameConfig", [] { config = ServerGameConfig{}; });
    }
    return config;
}

} // namespace bagfire
