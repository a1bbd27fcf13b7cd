#pragma once
// The base of the adapters that talk to a Java bridge class. One table per adapter
// class (ADBridgeSpec) names the Java class, the bridge operations and the callbacks
// the Java side sends back with the event each raises; the base does the rest:
//
//  - InitSDK: debug flag; the current activity; the bridge class as the bridge handle;
//    "enableDebug"(flag, flag) as the table says; the bind call (BindArgs); AfterInit.
//  - ADLoad / ADShow / HasCached / HasCachedAll / ADClose from the table's operations.
//  - every callback row registered on the adapter's object.
//
// Every bridge call goes through CallBridge: with no bridge handle it answers the
// "not ready" value without calling, and a failing call is caught and logged, so no
// bridge failure ever leaves an adapter. Initialisation is guarded as a whole as well:
// whatever fails in it is logged and leaves the adapter not ready. A family overrides a
// virtual where it really differs (its own show rule, an extra callback effect).
//
// Log texts of the table are patterns: "{name}" stands for the adapter's object name,
// "{class}" for the name the family's texts give the class (its class name unless the
// table says otherwise), "{object}" for the object in its text form ("Name (ClassName)")
// and "{text}" for the bridge's text of a callback.

#include <optional>
#include <span>
#include <string>
#include <utility>

#include "bridges/ads/CADManager.h"
#include "framework/core/SingletonTypeName.h"
#include "platform/android/AndroidJavaClass.h"
#include "platform/android/JavaValue.h"
#include "platform/core/Log.h"

namespace bagfire {

/// When "enableDebug" is called during initialisation.
enum class ADDebugCall { DebugBuildOnly, Always, Never };
/// The arguments of the bridge's load operation.
enum class ADLoadArgs { None, Position, PositionAndUser, PositionAnd2, PositionAnd2AndUser };
/// The arguments of the bridge's show operation.
enum class ADShowArgs {
    None,
    EmptyText,
    Position,
    PositionAndTrue,
    /// The position id and the configuration's landscape switch (XMAdHorizontal).
    PositionAndHorizontal,
};
/// What a show answers once the bridge's show returned.
enum class ADShowAnswer { Bridge, True };
/// Where readiness comes from.
enum class ADCachedTest {
    /// HasCached answers HasCachedAll, which asks the bridge.
    Bridge,
    /// HasCached asks the bridge itself; HasCachedAll keeps the base's false.
    BridgeInHasCached,
    /// Ready once a load was allowed by the retry counter (load-and-show bridges that
    /// keep no ad): the adapter's own flag, and only with a bridge handle.
    LoadRequested,
};

/// An extra log line of a callback.
struct ADLogLine {
    const char* pattern = nullptr;
    platform::LogLevel level = platform::LogLevel::Message;
    bool debugOnly = false;
    /// Written before the event (after it otherwise).
    bool beforeEvent = false;
};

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
        TRACE_TEXT = 1 << 8,              // the trace line ends with the bridge's text
    };
    const char* method;
    /// The event raised; none for a callback that only traces.
    std::optional<ADEvent> event{};
    /// A fixed message; null: the bridge's text.
    const char* message = nullptr;
    unsigned flags = NONE;
    /// The trace text after "from android/ios, "; null: the method's name.
    const char* trace = nullptr;
    ADLogLine log{};
    /// Afterwards, everything the row of this method does (a skip that counts as a completion).
    const char* alsoRuns = nullptr;
};

struct ADBridgeSpec {
    const char* javaClass = nullptr;
    EADSDKType code = EADSDKType::None;
    EADStyle style = EADStyle::None;
    /// The adapter renames its object to its class name when it is made.
    bool renamesObject = true;
    /// What "{class}" stands for; null: the class name.
    const char* logName = nullptr;
    /// Default initialisation log lines: "<initTag> init sdk fail." and "<initTag> init sdk fail: <message>".
    const char* initTag = "";
    /// The error when the bridge class is missing; null: the initTag line.
    const char* missingClass = nullptr;
    /// What a failure during initialisation is logged with, before its message; null: the initTag line.
    const char* initFailure = nullptr;
    platform::LogLevel initFailureLevel = platform::LogLevel::Warning;
    /// Without an activity there is no bind (silently); false: the bind gets whatever there is.
    bool needsActivity = true;
    ADDebugCall debugCall = ADDebugCall::DebugBuildOnly;
    const char* bindMethod = "bind";
    /// The bind call's trailing text argument; null: none.
    const char* bindTitle = nullptr;
    /// The bind call ends with the boolean false.
    bool bindsFalse = false;
    /// A plain line once the bind returned.
    const char* initLog = nullptr;

    const char* load = nullptr;
    ADLoadArgs loadArgs = ADLoadArgs::Position;
    /// A plain line before the base's load step.
    const char* loadLogFirst = nullptr;
    /// A plain line once the retry counter allowed the load.
    const char* loadLog = nullptr;
    /// Null: "{name}ADLoad Error: ".
    const char* loadError = nullptr;

    const char* show = nullptr;
    ADShowArgs showArgs = ADShowArgs::None;
    ADShowAnswer showAnswer = ADShowAnswer::Bridge;
    /// The show first runs the base's show step (it clears the completed flag).
    bool showRunsBaseStep = true;
    /// A plain line before anything else of the show.
    const char* showLog = nullptr;
    /// The show asks the cached test first; nothing ready: an uncounted load with `ownUserId`.
    bool showOnlyWhenCached = false;
    const char* ownUserId = "";
    /// The bridge's answer is logged as "True" or "False".
    bool showLogsAnswer = false;
    /// Null: "{name} ADShow Error:".
    const char* showError = nullptr;
    platform::LogLevel showErrorLevel = platform::LogLevel::Error;

    const char* cached = nullptr;
    ADCachedTest cachedTest = ADCachedTest::Bridge;
    /// Null: "{name}[HasCachedAll] error: ".
    const char* cachedError = nullptr;

    /// Null: the base's close (nothing).
    const char* close = nullptr;
    /// Null: "{name} ADClose Error:".
    const char* closeError = nullptr;

    /// Settings keys (BridgeBuild::Key) of built-in values that the configuration replaces.
    const char* builtInAppKey = nullptr;
    const char* builtInPosition = nullptr;

    std::span<const ADCallbackSpec> callbacks{};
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
    bool HasCached() override;
    bool HasCachedAll() override;
    bool RenamesObject() const override { return Spec().renamesObject; }

    /// The network's app id or key (SetAPPKEY).
    const std::string& AppKey() const { return APPID; }
    /// The ad position id (SetPOSID).
    const std::string& PositionId() const { return PosID; }
    /// The bridge class obtained by InitSDK; a null handle before (or when it is missing).
    const platform::AndroidJavaClass& BridgeHandle() const { return m_bridge; }
    virtual const ADBridgeSpec& Spec() const = 0;
    /// The adapter's class name, for log lines that name the object in its text form.
    virtual std::string AdapterClassName() const = 0;

protected:
    /// The bind call's arguments; the default is (activity, APPID[, title][, false]).
    virtual platform::JavaArgs BindArgs(const platform::AndroidJavaObject& activity) const;
    /// The show call's arguments from the table.
    virtual platform::JavaArgs ShowArgs() const;
    /// Runs at the end of InitSDK whatever happened before (one-time permission requests).
    virtual void AfterInit() {}
    /// Runs after every callback row (a family's own count of an event).
    virtual void AfterCallback(const ADCallbackSpec& /*row*/, const std::string& /*text*/) {}
    /// The current activity as the engine's player class holds it; may throw.
    static platform::AndroidJavaObject ObtainActivity();
    /// Obtains the bridge class as the handle; false (logged) when it is missing.
    bool ObtainBridge();
    /// Copies the settings' built-in values of `spec` in (when the adapter is made).
    void ApplyBuiltIns(const ADBridgeSpec& spec);
    /// A table pattern with the object's name (and `text`) filled in.
    std::string Named(const char* pattern, const std::string& text = {}) const;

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
    /// A load was allowed since the adapter was made (ADCachedTest::LoadRequested).
    bool m_loadRequested = false;

private:
    void InitBridge();
    bool AskBridgeCached();
    void WriteLine(const ADLogLine& line, const std::string& text) const;
};

/// The template half: T supplies `static const ADBridgeSpec& BridgeSpec()`.
template <class T>
class BridgedADManager : public CADManager<T, BridgedADCore> {
public:
    BridgedADManager() { this->ApplyBuiltIns(T::BridgeSpec()); }
    const ADBridgeSpec& Spec() const override { return T::BridgeSpec(); }
    std::string AdapterClassName() const override { return SingletonTypeName<T>(); }
};

} // namespace bagfire
