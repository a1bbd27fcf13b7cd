#pragma once
// The desktop stand-in of the device-identifier bridge the device helper binds to: it
// reports the simulated device's SDK level and a settable device id (empty by default, so
// the engine's identifier stands in, as on devices whose identifier library finds none).

#include <string>

namespace bagfire {

class OaidBridgeSimulator {
public:
    /// Registers the bridge class unless one is registered already.
    static void Register();
    /// The id "getDeviceId" answers.
    static void SetDeviceId(std::string id);
    /// An empty id again (part of the global reset).
    static void Reset();
};

} // namespace bagfire
