#pragma once
// The ad registry: turns the configuration document's adapter keys into live adapters,
// keeps them by code, starts their first loads, retries failed loads and reloads after
// a completed ad, and carries the seven ad events from the adapters to their listeners.
//
// A failed load is retried at the next frame, not inside the adapter's callback that
// reported it, so that no adapter is asked to load again while it is still answering.
//
// The document chooses values only, never code: an adapter key must name a class of
// the fixed adapter catalogue, and of its settings only "SetAPPKEY" and "SetPOSID" are
// applied (anything else is ignored with a warning).

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "bridges/ads/ADTypes.h"
#include "framework/core/SingletonComponent.h"
#include "framework/events/MulticastEvent.h"
#include "platform/engine/Ref.h"

namespace bagfire {

class IADManager;

/// The registration record of one adapter.
struct ADMgrInfo {
    /// Weak: reads as null once the adapter's object is gone.
    platform::Ref<IADManager> _adMgr;
};

class ADMgr : public SingletonComponent<ADMgr> {
public:
    using ADEventList = MulticastEvent<EADSDKType, const std::string&>;
    using ADListener = ADEventList::Handler;

    /// The user id of the registry's own loads.
    static constexpr const char* DEFAULT_USER = "UUID";

    ADEventList OnADLoadOk, OnADLoadFail, OnADShow, OnADClose, OnADComplete, OnADClicked, OnADSkiped;
    /// Registered codes in registration order.
    std::vector<int> mAllADType;

    /// Registers the document's adapters once per process: true when the walk ran (even
    /// with no adapter key), false for an empty or unreadable text and once registered.
    /// A bad adapter entry is logged and skipped; the others still register and load.
    bool InitSDK(const std::string& jsonConfig);

    /// The registered adapter's ADLoad; nothing for a code that is not registered.
    void LoadAD(int code, const std::string& userId, bool useCount);
    void LoadAD(EADSDKType code, const std::string& userId, bool useCount) {
        LoadAD(static_cast<int>(code), userId, useCount);
    }

    void TriggerADLoadOk(EADSDKType code, const std::string& message) { OnADLoadOk.Invoke(code, message); }
    void TriggerADLoadFail(EADSDKType code, const std::string& message) { OnADLoadFail.Invoke(code, message); }
    void TriggerADShow(EADSDKType code, const std::string& message) { OnADShow.Invoke(code, message); }
    void TriggerADClose(EADSDKType code, const std::string& message) { OnADClose.Invoke(code, message); }
    void TriggerADComplete(EADSDKType code, const std::string& message) { OnADComplete.Invoke(code, message); }
    void TriggerADClicked(EADSDKType code, const std::string& message) { OnADClicked.Invoke(code, message); }
    void TriggerADSkiped(EADSDKType code, const std::string& message) { OnADSkiped.Invoke(code, message); }

    // Operations the game does not use today; kept whole for builds that do.
    /// After registration: -1 loads every registered code that is not ready, another code that one.
    void ADLoad(int code);
    /// After registration: shows the first ready adapter of `style` in registration order,
    /// asking the others of that style to load; retried once after a second without a show.
    void ADShowBase(EADStyle style);
    void ADForceClose(int code);
    /// After registration: whether a registered adapter of the style is ready.
    bool HasCached(int style);
    bool HasCachedByType(int code);
    bool IsConfigAD() const;
    /// The registered adapter's style; RewardVideo for a code that is not registered.
    EADStyle GetADStyle(int code);
    /// Initialises and registers one class by code without adding it to mAllADType.
    void InitSDKByType(int code);
    /// Appends the comma-separated codes of `text` to mAllADType; false for an empty text.
    bool ParseConfig(const std::string& text);

    /// The process-wide registration table, by code.
    static std::map<int, ADMgrInfo>& mAdMgrDic();
    static bool HasInitSDK();
    /// The registered adapter of a code, or null.
    static IADManager* Registered(int code);

    /// Forgets the registrations (part of the global reset).
    static void ResetStatics();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Register(IADManager& adapter);
    void FirstLoads();
    bool WalkShow(EADStyle style);
    void OnComplete(EADSDKType code, const std::string& message);
    void OnLoadFail(EADSDKType code, const std::string& message);

    /// Counted retries waiting for the frame after their failure.
    struct PendingRetry {
        EADSDKType code;
        int frame;
    };
    std::vector<PendingRetry> m_retries;
};

} // namespace bagfire
