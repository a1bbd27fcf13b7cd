#pragma once
// What the ad registry and the game-facing operations hold of an ad adapter: its
// settings, its identity, and load, show, close and the readiness test.

#include <string>

#include "bridges/ads/ADTypes.h"

namespace bagfire::platform {
class Object;
}

namespace bagfire {

class IADManager {
public:
    virtual ~IADManager() = default;

    /// Stores the network's app id or app key.
    virtual void SetAPPKEY(const std::string& value) = 0;
    /// Stores the ad position id.
    virtual void SetPOSID(const std::string& value) = 0;
    virtual EADStyle ADStyle() const = 0;
    virtual EADSDKType SDKType() const = 0;
    /// Binds to the Java bridge. Never throws: a failing bridge leaves the adapter not ready.
    virtual void InitSDK() = 0;
    /// Asks for an ad. `useCount` true spends one of the retry allowance; false refills it.
    virtual void ADLoad(const std::string& userId, bool useCount) = 0;
    /// Shows a loaded ad; the answer says whether a show was started.
    virtual bool ADShow() = 0;
    /// Closes a shown ad (banners).
    virtual void ADClose() = 0;
    /// An ad is loaded and ready to show.
    virtual bool HasCached() = 0;

    /// The engine object the adapter lives on, so that holders keep it through weak handles.
    virtual const platform::Object* AdapterObject() const = 0;
};

} // namespace bagfire
