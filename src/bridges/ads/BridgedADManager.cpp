#include "bridges/ads/BridgedADManager.h"

#include "bridges/BridgeBuild.h"
#include "platform/android/AndroidBridge.h"

namespace bagfire {

using platform::AndroidJavaObject;
using platform::JavaArgs;
using platform::JavaValue;
using platform::Log;
using platform::LogLevel;

bool BridgedADCore::ObtainBridge() {
    m_bridge = platform::AndroidJavaClass(Spec().javaClass);
    if (m_bridge) return true;
    Log::ErrorF("{} init sdk fail.", Spec().initTag);
    return false;
}

bool BridgedADCore::CallBridgeVoid(std::string_view method, const JavaArgs& args, std::string_view errorText,
                                   LogLevel level) const {
    if (!m_bridge) return false;
    try {
        m_bridge.CallStaticWith(method, args);
        return true;
    } catch (const std::exception& e) {
        Log::Write(level, std::string(errorText) + e.what());
        return false;
    }
}

JavaArgs BridgedADCore::BindArgs(const AndroidJavaObject& activity) const {
    JavaArgs args{JavaValue(activity), JavaValue(APPID)};
    if (Spec().bindTitle) args.emplace_back(Spec().bindTitle);
    return args;
}

void BridgedADCore::InitSDK() {
    const ADBridgeSpec& spec = Spec();
    m_IsDebug = BridgeBuild::IsDebug();
    const AndroidJavaObject activity = platform::AndroidBridge::CurrentActivity();
    if (activity && ObtainBridge()) {
        const std::string failure = std::string(spec.initTag) + " init sdk fail: ";
        const bool debugCall = spec.debugCall == ADDebugCall::Always ||
                               (spec.debugCall == ADDebugCall::DebugBuildOnly && m_IsDebug);
        bool ok = true;
        if (debugCall) ok = CallBridgeVoid("enableDebug", {JavaValue(m_IsDebug), JavaValue(m_IsDebug)}, failure,
                                           LogLevel::Warning);
        if (ok) CallBridgeVoid("bind", BindArgs(activity), failure, LogLevel::Warning);
    }
    AfterInit();
}

void BridgedADCore::ADLoad(const std::string& userId, bool useCount) {
    ADManagerBase::ADLoad(userId, useCount);
    const ADBridgeSpec& spec = Spec();
    if (!LoadAllowed() || !spec.load || !m_bridge) return;
    JavaArgs args;
    switch (spec.loadArgs) {
    case ADLoadArgs::None: break;
    case ADLoadArgs::Position: args = {JavaValue(PosID)}; break;
    case ADLoadArgs::PositionAnd2: args = {JavaValue(PosID), JavaValue(2)}; break;
    case ADLoadArgs::PositionAnd2AndUser: args = {JavaValue(PosID), JavaValue(2), JavaValue(userId)}; break;
    }
    CallBridgeVoid(spec.load, args, ObjectName() + "ADLoad Error: ", LogLevel::Message);
}

bool BridgedADCore::ADShow() {
    const ADBridgeSpec& spec = Spec();
    if (spec.showRunsBaseStep) ADManagerBase::ADShow();
    if (!spec.show || !m_bridge) return false;
    const JavaArgs args = spec.showArgs == ADShowArgs::EmptyText ? JavaArgs{JavaValue("")} : JavaArgs{};
    const std::string error = ObjectName() + " ADShow Error:";
    if (spec.showAnswer == ADShowAnswer::True) return CallBridgeVoid(spec.show, args, error);
    return CallBridge<bool>(false, spec.show, args, error);
}

void BridgedADCore::ADClose() {
    const ADBridgeSpec& spec = Spec();
    if (!spec.close) return;
    CallBridgeVoid(spec.close, {}, ObjectName() + " ADClose Error:");
}

bool BridgedADCore::HasCachedAll() {
    const ADBridgeSpec& spec = Spec();
    if (!spec.cached) return false;
    const std::string error = spec.cachedError ? spec.cachedError : ObjectName() + "[HasCachedAll] error: ";
    return CallBridge<bool>(false, spec.cached, {}, error);
}

void BridgedADCore::BindCallbacks() {
    for (const ADCallbackSpec& row : Spec().callbacks)
        OnCallback(row.method, [this, &row](const std::string& text) { RunCallback(row, text); });
}

void BridgedADCore::RunCallback(const ADCallbackSpec& row, const std::string& text) {
    using F = ADCallbackSpec;
    const bool trace = !(row.flags & F::NO_TRACE);
    const char* traceText = row.trace ? row.trace : row.method;
    if (trace && !(row.flags & F::TRACE_AFTER)) Trace(traceText);
    if (row.flags & F::CLEAR_COMPLETED_BEFORE) m_IsCompleted = false;
    if (row.event) {
        const bool blocked = ((row.flags & F::ONCE_PER_SHOW) && m_IsCompleted) ||
                             ((row.flags & F::NEEDS_RELOAD_FLAG) && !m_WhenLoadFailIsReload);
        if (!blocked) {
            Raise(*row.event, row.message ? std::string(row.message) : text);
            if (row.flags & F::SET_COMPLETED) m_IsCompleted = true;
            if (row.flags & F::CLEAR_COMPLETED_AFTER) m_IsCompleted = false;
        }
    }
    if ((row.flags & F::LOG_TEXT_IN_DEBUG) && m_IsDebug) Log::Message(text);
    if (trace && (row.flags & F::TRACE_AFTER)) Trace(traceText);
}

} // namespace bagfire
