#pragma once
// The base of the adapters that talk to a Java bridge class. One table per adapter
// class (ADBridgeSpec) names the Java class, the bridge operations and the callbacks
// the Java side sends back with the event each raises; the base does the rest:
//
//  - InitSDK: debug flag; the current activity; the bridge class as the bridge handle;
//    "enableDebug"(flag, flag) as the table says; the bind call (BindArgs); AfterInit.
//  - ADLoad / ADShow / HasCachedAll / ADClose from the table's operations.
//  - every callback row registered on the adapter's object.
//
// Every bridge call goes through CallBridge: with no bridge handle it answers the
// "not ready" value without calling, and a failing call is caught and logged, so no
// bridge failure ever leaves an adapter. A family overrides a virtual where it really
// differs (its own show rule, its own bind arguments, an extra callback).

#include <optional>
#include <span>
#include <string>
#include <utility>

#include "bridges/ads/CADManager.h"
#include "platform/android/AndroidJavaClass.h"
#include "platform/android/JavaValue.h"
#include "platform/core/Log.h"

namespace bagfire {

/// When "enableDebug" is called during initialisation.
enum class ADDebugCall { DebugBuildOnly, Always, Never };
/// The arguments of the bridge's load operation.
enum class ADLoadArgs { None, Position, PositionAnd2, PositionAnd2AndUser };
/// The arguments of the bridge's show operation.
enum class ADShowArgs { None, EmptyText };
/// What a show answers once the bridge's show returned.
enum class ADShowAnswer { Bridge, True };

/// One callback the Java side sends: what it raises and what it does to the completed flag.
struct ADCallbackSpec {
    enum Flags : unsigned {
        NONE = 0,
        CLEAR_COMPLETED_BEFORE = 1 << 0,  // the flag is cleared first (a show)
        CLEAR_COMPLETED_AFTER = 1 << 1,   // the flag is cleared after the event (a close)
        ONCE_PER_SHOW = 1 << 2,           // nothing while the flag is set
        SET_COMPLETED = 1 << 3,           // the flag is set after the event, registry or not
        NEEDS_RELOAD_FLAG = 1 << 4,       // only while load failures are reported
        NO_TRACE = 1 << 5,                // no debug trace line
        TRACE_AFTER = 1 << 6,             // the trace line comes after the event
        LOG_TEXT_IN_DEBUG = 1 << 7,       // a debug build logs the bridge's text after the event
    };
    const char* method;
    /// The event raised; none for a callback that only traces.
    std::optional<ADEvent> event{};
    /// A fixed message; null: the bridge's text.
    const char* message = nullptr;
    unsigned flags = NONE;
    /// The trace text; null: the method's name.
    const char* trace = nullptr;
};

struct ADBridgeSpec {
    const char* javaClass;
    EADSDKType code;
    EADStyle style;
    /// Initialisation log lines: "<initTag> init sdk fail." and "<initTag> init sdk fail: <message>".
    const char* initTag;
    ADDebugCall debugCall = ADDebugCall::DebugBuildOnly;
    /// The bind call's trailing title argument; null: bind takes the activity and the app id only.
    const char* bindTitle = nullptr;

    const char* load = nullptr;
    ADLoadArgs loadArgs = ADLoadArgs::Position;
    const char* show = nullptr;
    ADShowArgs showArgs = ADShowArgs::None;
    ADShowAnswer showAnswer = ADShowAnswer::Bridge;
    /// The show first runs the base's show step (it clears the completed flag).
    bool showRunsBaseStep = true;
    const char* cached = nullptr;
    /// Null: the base's close (nothing).
    const char* close = nullptr;
    /// The cached test's error prefix; null: "<object name>[HasCachedAll] error: ".
    const char* cachedError = nullptr;

    std::span<const ADCallbackSpec> callbacks;
};

/// The non-template half: the bridge handle, guarded calls and the table's behaviour.
class BridgedADCore : public ADManagerBase {
public:
    std::string APPID;

    void SetAPPKEY(const std::string& value) override { APPID = value; }
    void SetPOSID(const std::string& value) override { PosID = value; }
    EADStyle ADStyle() const override { return Spec().style; }
    EADSDKType SDKType() const override { return Spec().code; }

    void InitSDK() override;
    void ADLoad(const std::string& userId, bool useCount) override;
    bool ADShow() override;
    void ADClose() override;
    bool HasCached() override { return HasCachedAll(); }
    bool HasCachedAll() override;

    /// The bridge class obtained by InitSDK; a null handle before (or when it is missing).
    const platform::AndroidJavaClass& BridgeHandle() const { return m_bridge; }
    virtual const ADBridgeSpec& Spec() const = 0;

protected:
    /// The bind call's arguments; the default is (activity, APPID[, title]).
    virtual platform::JavaArgs BindArgs(const platform::AndroidJavaObject& activity) const;
    /// Runs at the end of InitSDK whatever happened before (one-time permission requests).
    virtual void AfterInit() {}
    /// Obtains the bridge class as the handle; false (logged) when it is missing.
    bool ObtainBridge();

    /// One guarded bridge call: `fallback` without a handle or when the call throws
    /// (then logged at `level` as `errorText` followed by the failure's message).
    template <class R>
    R CallBridge(R fallback, std::string_view method, const platform::JavaArgs& args, std::string_view errorText,
                 platform::LogLevel level = platform::LogLevel::Error) const {
        if (!m_bridge) return fallback;
        try {
            return m_bridge.CallStaticWith(method, args).template As<R>();
        } catch (const std::exception& e) {
            platform::Log::Write(level, std::string(errorText) + e.what());
            return fallback;
        }
    }
    /// The same for calls whose answer is not used; false when it did not run or threw.
    bool CallBridgeVoid(std::string_view method, const platform::JavaArgs& args, std::string_view errorText,
                        platform::LogLevel level = platform::LogLevel::Error) const;

    /// Registers every callback row of the table; a family adding its own calls this first.
    void BindCallbacks() override;
    /// What one callback row does with the bridge's text.
    void RunCallback(const ADCallbackSpec& row, const std::string& text);

    platform::AndroidJavaClass m_bridge;
};

/// The template half: T supplies `static const ADBridgeSpec& BridgeSpec()`.
template <class T>
class BridgedADManager : public CADManager<T, BridgedADCore> {
public:
    const ADBridgeSpec& Spec() const override { return T::BridgeSpec(); }
};

} // namespace bagfire
