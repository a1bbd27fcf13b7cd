/*
 * Turns the registry's ad events into log lines and banner messages, and fires a callback that has
 * waited too long. Start subscribes the handlers only for the singleton instance, and OnDestroy
 * removes them again. The watchdog is separate from that wiring: its single slot is static, filled
 * by Register, emptied by Clear, and polled by Update on each frame.
 */
#include "bridges/ads/ADMgrListener.h"

#include <any>

#include "bridges/ads/ADMgr.h"
#include "framework/events/ClientMsgListener.h"
#include "platform/core/Log.h"
#include "platform/core/Reset.h"
#include "platform/engine/Time.h"

namespace bagfire {

using platform::Log;

namespace {

struct Watchdog {
    std::function<void(bool)> callback;
    double registeredAt = 0;
};

Watchdog& TheWatchdog() {
    static Watchdog watchdog;
    static const bool registered = [] {
        platform::RegisterReset("ADMgrListener", [] { ADMgrListener::ResetStatics(); });
        return true;
    }();
    (void)registered;
    return watchdog;
}

void LogEvent(const char* label, EADSDKType code, const std::string& message) {
    Log::MessageF("{}{} Msg:{}", label, EADSDKTypeName(code), message);
}

void SendBannerChange(EADSDKType code, bool shown) {
    if (ADCodeSets::IsBanner(code)) ClientMsgListener::SendMessage(ClientListenerType::BannerChange, std::any(shown));
}

} // namespace

// A callback already waiting is replaced without being called, and the wait starts again from now.
// An empty function leaves nothing pending.
void ADMgrListener::Register(std::function<void(bool)> callback) {
    Watchdog& w = TheWatchdog();
    w.callback = std::move(callback);
    w.registeredAt = platform::Time::realtimeSinceStartupAsDouble();
}

void ADMgrListener::Clear() { TheWatchdog().callback = nullptr; }
bool ADMgrListener::HasPending() { return static_cast<bool>(TheWatchdog().callback); }
void ADMgrListener::ResetStatics() { TheWatchdog() = Watchdog{}; }

// Attaching and detaching share one path, so Remove is given a listener built from the same object
// and handler as the one added.
void ADMgrListener::Wire(ADMgr& registry, bool attach) {
    auto wire = [this, attach](ADMgr::ADEventList& list, void (ADMgrListener::*handler)(EADSDKType, const std::string&)) {
        const ADMgr::ADListener listener(this, handler);
        if (attach) list.Add(listener);
        else list.Remove(listener);
    };
    wire(registry.OnADShow, &ADMgrListener::OnADShow);
    wire(registry.OnADClose, &ADMgrListener::OnADClose);
    wire(registry.OnADComplete, &ADMgrListener::OnADComplete);
    wire(registry.OnADLoadFail, &ADMgrListener::OnADLoadFail);
    wire(registry.OnADLoadOk, &ADMgrListener::OnADLoadOk);
    wire(registry.OnADClicked, &ADMgrListener::OnADClicked);
    wire(registry.OnADSkiped, &ADMgrListener::OnADSkiped);
}

void ADMgrListener::Start() {
    ADMgr* registry = ADMgr::Instance();
    if (Instance() != this || !registry) return;
    Wire(*registry, true);
    m_attached = true;
}

void ADMgrListener::OnDestroy() {
    // Read before ReleaseInstance, because afterwards this object can no longer be recognised as
    // the instance whose handlers were attached.
    const bool wasInstance = Instance() == this;
    ReleaseInstance();
    ADMgr* registry = ADMgr::Instance();
    if (wasInstance && m_attached && registry) Wire(*registry, false);
}

void ADMgrListener::Update() {
    Watchdog& w = TheWatchdog();
    if (!w.callback) return;
    // The limit itself still waits: registered at 10.0, the callback stays at 11.0 and runs on the
    // first update after it.
    if (platform::Time::realtimeSinceStartupAsDouble() - w.registeredAt <= WATCHDOG_SECONDS) return;
    auto callback = std::move(w.callback);
    // A moved-from std::function has an unspecified value, so the slot is emptied explicitly.
    // Doing this before the call lets the callback register a successor that survives.
    w.callback = nullptr;
    callback(false);
}

void ADMgrListener::OnADShow(EADSDKType code, const std::string& message) {
    LogEvent("OnADShow:", code, message);
    SendBannerChange(code, true);
}

void ADMgrListener::OnADClose(EADSDKType code, const std::string& message) {
    LogEvent("OnADClose:", code, message);
    SendBannerChange(code, false);
}

void ADMgrListener::OnADComplete(EADSDKType code, const std::string& message) { LogEvent("OnADComplete:", code, message); }
void ADMgrListener::OnADLoadFail(EADSDKType code, const std::string& message) { LogEvent("OnADLoadFail:", code, message); }
void ADMgrListener::OnADLoadOk(EADSDKType code, const std::string& message) { LogEvent("OnADLoadOk:", code, message); }
void ADMgrListener::OnADClicked(EADSDKType code, const std::string& message) { LogEvent("OnADClicked:", code, message); }
void ADMgrListener::OnADSkiped(EADSDKType code, const std::string& message) { LogEvent("OnADSkiped:", code, message); }

} // namespace bagfire
