#pragma once
// The ad listener: writes every ad event to the log, tells the menu manager when a
// banner shows or closes (the lobby message BannerChange), and runs the one-shot
// retry watchdog of the registry's show walk.

#include <functional>
#include <string>

#include "bridges/ads/ADTypes.h"
#include "framework/core/SingletonComponent.h"

namespace bagfire {

class ADMgr;

class ADMgrListener : public SingletonComponent<ADMgrListener> {
public:
    /// How long the watchdog waits before it calls a registered callback, in real seconds.
    static constexpr double WATCHDOG_SECONDS = 1.0;

    /// Keeps a one-shot callback; the watchdog calls it with false once more than a second
    /// of real time has passed, unless Clear drops it first.
    static void Register(std::function<void(bool)> callback);
    static void Clear();
    static bool HasPending();

    void OnADShow(EADSDKType code, const std::string& message);
    void OnADClose(EADSDKType code, const std::string& message);
    void OnADComplete(EADSDKType code, const std::string& message);
    void OnADLoadFail(EADSDKType code, const std::string& message);
    void OnADLoadOk(EADSDKType code, const std::string& message);
    void OnADClicked(EADSDKType code, const std::string& message);
    void OnADSkiped(EADSDKType code, const std::string& message);

    static void ResetStatics();

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    /// Adds (or removes) the seven handlers to the registry's events.
    void Wire(ADMgr& registry, bool attach);
    bool m_attached = false;
};

} // namespace bagfire
