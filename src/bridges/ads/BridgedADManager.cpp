/*
 * Drives a Java bridge class for ad adapters from each adapter's table of names, argument shapes
 * and callback rows. InitSDK obtains the handle and binds it, and load, show, close and the cached
 * test then call through that handle, doing nothing at the bridge while it is null. Answers come
 * back as text messages, which RunCallback turns into registry events. The completed flag links
 * the two directions: a show clears it, and rows test or set it.
 */
#include "bridges/ads/BridgedADManager.h"

#include "bridges/BridgeBuild.h"
#include "framework/config/ClientStaticConfig.h"
#include "platform/android/AndroidBridge.h"

namespace bagfire {

using platform::AndroidJavaObject;
using platform::JavaArgs;
using platform::JavaValue;
using platform::Log;
using platform::LogLevel;

namespace {

// The search resumes behind the inserted text, so a value that contains its own placeholder is not
// expanded again. The placeholder must not be empty, or the loop would never end.
void ReplaceAll(std::string& text, std::string_view what, std::string_view with) {
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

} // namespace

// A null pattern gives an empty line. With an object named Foo, "{name} ADShow Error:" becomes
// "Foo ADShow Error:".
std::string BridgedADCore::Named(const char* pattern, const std::string& text) const {
    if (!pattern) return {};
    std::string line = pattern;
    ReplaceAll(line, "{name}", ObjectName());
    ReplaceAll(line, "{class}", Spec().logName ? std::string(Spec().logName) : AdapterClassName());
    ReplaceAll(line, "{object}", ObjectName() + " (" + AdapterClassName() + ")");
    // The bridge's text goes in last, so that nothing in it is read as a placeholder.
    ReplaceAll(line, "{text}", text);
    return line;
}

// Runs in the adapter's constructor, so a later SetAPPKEY or SetPOSID replaces these values. A
// null key in the table leaves the member as it is.
void BridgedADCore::ApplyBuiltIns(const ADBridgeSpec& spec) {
    if (spec.builtInAppKey) APPID = BridgeBuild::Key(spec.builtInAppKey);
    if (spec.builtInPosition) PosID = BridgeBuild::Key(spec.builtInPosition);
}

AndroidJavaObject BridgedADCore::ObtainActivity() {
    const platform::AndroidJavaClass player(platform::AndroidBridge::UNITY_PLAYER_CLASS);
    if (!player) return {};
    return player.GetStatic<AndroidJavaObject>("currentActivity");
}

bool BridgedADCore::ObtainBridge() {
    // Assigned before the test, so a missing class leaves a null handle, which is what the later
    // guards look at.
    m_bridge = platform::AndroidJavaClass(Spec().javaClass);
    if (m_bridge) return true;
    const ADBridgeSpec& spec = Spec();
    Log::Error(spec.missingClass ? Named(spec.missingClass) : std::string(spec.initTag) + " init sdk fail.");
    return false;
}

// False covers both a null handle, which is not logged, and a call that threw, which is.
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

// The order is positional for the Java method: with both options set the call gets activity,
// APPID, title, false.
JavaArgs BridgedADCore::BindArgs(const AndroidJavaObject& activity) const {
    JavaArgs args{JavaValue(activity), JavaValue(APPID)};
    if (Spec().bindTitle) args.emplace_back(Spec().bindTitle);
    if (Spec().bindsFalse) args.emplace_back(false);
    return args;
}

JavaArgs BridgedADCore::ShowArgs() const {
    switch (Spec().showArgs) {
    case ADShowArgs::None: return {};
    case ADShowArgs::EmptyText: return {JavaValue("")};
    case ADShowArgs::Position: return {JavaValue(PosID)};
    case ADShowArgs::PositionAndTrue: return {JavaValue(PosID), JavaValue(true)};
    case ADShowArgs::PositionAndHorizontal:
        return {JavaValue(PosID), JavaValue(ClientStaticConfig::Instance().XMAdHorizontal)};
    }
    return {};
}

void BridgedADCore::InitSDK() {
    const ADBridgeSpec& spec = Spec();
    // Set before InitBridge, which passes the flag to the bridge and uses it to decide whether to
    // call enableDebug.
    m_IsDebug = BridgeBuild::IsDebug();
    const std::string failure = spec.initFailure ? Named(spec.initFailure) : std::string(spec.initTag) + " init sdk fail: ";
    // Nothing of the initialisation may reach the caller: the registry goes on with the
    // other adapters, and this one stays registered without a handle, never ready.
    try {
        InitBridge();
    } catch (const std::exception& e) {
        Log::Write(spec.initFailureLevel, failure + e.what());
    } catch (...) {
        Log::Write(spec.initFailureLevel, failure + "unknown failure");
    }
    // A separate guard, so that AfterInit still runs when InitBridge threw or returned early.
    try {
        AfterInit();
    } catch (const std::exception& e) {
        Log::Write(spec.initFailureLevel, failure + e.what());
    }
}

void BridgedADCore::InitBridge() {
    const ADBridgeSpec& spec = Spec();
    const AndroidJavaObject activity = ObtainActivity();
    // Leaving before ObtainBridge keeps the handle null, so later loads and shows make no bridge
    // call.
    if (!activity && spec.needsActivity) return;
    if (!ObtainBridge()) return;
    const std::string failure = spec.initFailure ? Named(spec.initFailure) : std::string(spec.initTag) + " init sdk fail: ";
    // With Always, a release build still makes the call and passes false, false; with
    // DebugBuildOnly the call is only ever made with true, true.
    const bool debugCall =
        spec.debugCall == ADDebugCall::Always || (spec.debugCall == ADDebugCall::DebugBuildOnly && m_IsDebug);
    // One failure ends the initialisation (the handle obtained so far is kept).
    if (debugCall &&
        !CallBridgeVoid("enableDebug", {JavaValue(m_IsDebug), JavaValue(m_IsDebug)}, failure, spec.initFailureLevel))
        return;
    // When the bind fails the handle stays set, so later loads and shows still try the bridge;
    // only the init log line is skipped.
    if (!CallBridgeVoid(spec.bindMethod, BindArgs(activity), failure, spec.initFailureLevel)) return;
    if (spec.initLog) Log::Message(Named(spec.initLog));
}

void BridgedADCore::ADLoad(const std::string& userId, bool useCount) {
    const ADBridgeSpec& spec = Spec();
    if (spec.loadLogFirst) Log::Message(Named(spec.loadLogFirst));
    // The counter moves before it is tested. From 5, four counted loads pass with 4, 3, 2 and 1
    // left; the fifth reaches 0 and stops here until an uncounted load refills it.
    ADManagerBase::ADLoad(userId, useCount);
    if (!LoadAllowed()) return;
    // Set before the operation and handle are checked, so an adapter without a load operation can
    // still become ready under LoadRequested.
    m_loadRequested = true;
    if (spec.loadLog) Log::Message(Named(spec.loadLog));
    if (!spec.load || !m_bridge) return;
    JavaArgs args;
    switch (spec.loadArgs) {
    case ADLoadArgs::None: break;
    case ADLoadArgs::Position: args = {JavaValue(PosID)}; break;
    case ADLoadArgs::PositionAndUser: args = {JavaValue(PosID), JavaValue(userId)}; break;
    case ADLoadArgs::PositionAnd2: args = {JavaValue(PosID), JavaValue(2)}; break;
    case ADLoadArgs::PositionAnd2AndUser: args = {JavaValue(PosID), JavaValue(2), JavaValue(userId)}; break;
    }
    CallBridgeVoid(spec.load, args, Named(spec.loadError ? spec.loadError : "{name}ADLoad Error: "), LogLevel::Message);
}

bool BridgedADCore::ADShow() {
    const ADBridgeSpec& spec = Spec();
    if (spec.showLog) Log::Message(Named(spec.showLog));
    // Only the side effect matters: clearing the completed flag lets ONCE_PER_SHOW rows raise
    // again. The returned false is dropped.
    if (spec.showRunsBaseStep) ADManagerBase::ADShow();
    // Without a handle the adapter was never configured and initialised: it shows nothing.
    if (!spec.show || !m_bridge) return false;
    // Nothing ready turns this show into a load for a later one; being uncounted, it also refills
    // the retry counter.
    if (spec.showOnlyWhenCached && !HasCached()) {
        ADLoad(spec.ownUserId, false);
        return false;
    }
    const std::string error = Named(spec.showError ? spec.showError : "{name} ADShow Error:");
    bool answer = false;
    // Here true means only that the call returned without throwing; the other branch passes on the
    // bridge's own boolean, or false on failure.
    if (spec.showAnswer == ADShowAnswer::True) answer = CallBridgeVoid(spec.show, ShowArgs(), error, spec.showErrorLevel);
    else answer = CallBridge<bool>(false, spec.show, ShowArgs(), error, spec.showErrorLevel);
    if (spec.showLogsAnswer) Log::Message(answer ? "True" : "False");
    return answer;
}

void BridgedADCore::ADClose() {
    const ADBridgeSpec& spec = Spec();
    if (!spec.close) return;
    CallBridgeVoid(spec.close, {}, Named(spec.closeError ? spec.closeError : "{name} ADClose Error:"));
}

bool BridgedADCore::AskBridgeCached() {
    const ADBridgeSpec& spec = Spec();
    if (!spec.cached) return false;
    return CallBridge<bool>(false, spec.cached, {}, Named(spec.cachedError ? spec.cachedError : "{name}[HasCachedAll] error: "));
}

// Except for BridgeInHasCached this goes through the virtual HasCachedAll, so overriding that one
// changes both answers.
bool BridgedADCore::HasCached() {
    if (Spec().cachedTest == ADCachedTest::BridgeInHasCached) return AskBridgeCached();
    return HasCachedAll();
}

bool BridgedADCore::HasCachedAll() {
    switch (Spec().cachedTest) {
    case ADCachedTest::Bridge: return AskBridgeCached();
    case ADCachedTest::BridgeInHasCached: return false;
    case ADCachedTest::LoadRequested: return m_loadRequested && static_cast<bool>(m_bridge);
    }
    return false;
}

void BridgedADCore::BindCallbacks() {
    // The handler keeps a reference to the row, so the table's callback array must outlive the
    // registered callbacks.
    for (const ADCallbackSpec& row : Spec().callbacks)
        OnCallback(row.method, [this, &row](const std::string& text) { RunCallback(row, text); });
}

void BridgedADCore::WriteLine(const ADLogLine& line, const std::string& text) const {
    if (!line.pattern || (line.debugOnly && !m_IsDebug)) return;
    Log::Write(line.level, Named(line.pattern, text));
}

void BridgedADCore::RunCallback(const ADCallbackSpec& row, const std::string& text) {
    using F = ADCallbackSpec;
    const bool trace = !(row.flags & F::NO_TRACE);
    const std::string traceText = std::string(row.trace ? row.trace : row.method) + (row.flags & F::TRACE_TEXT ? text : "");
    if (trace && !(row.flags & F::TRACE_AFTER)) Trace(traceText);
    if (row.log.beforeEvent) WriteLine(row.log, text);
    if (row.flags & F::CLEAR_COMPLETED_BEFORE) m_IsCompleted = false;
    if (row.event) {
        // A row with ONCE_PER_SHOW and SET_COMPLETED raises on its first message and is blocked on
        // a second until the flag is cleared. Blocking also skips the flag changes below, but not
        // the logs or the chained row.
        const bool blocked = ((row.flags & F::ONCE_PER_SHOW) && m_IsCompleted) ||
                             ((row.flags & F::NEEDS_RELOAD_FLAG) && !m_WhenLoadFailIsReload);
        if (!blocked) {
            Raise(*row.event, row.message ? std::string(row.message) : text);
            if (row.flags & F::SET_COMPLETED) m_IsCompleted = true;
            if (row.flags & F::CLEAR_COMPLETED_AFTER) m_IsCompleted = false;
        }
    }
    if (!row.log.beforeEvent) WriteLine(row.log, text);
    if ((row.flags & F::LOG_TEXT_IN_DEBUG) && m_IsDebug) Log::Message(text);
    if (trace && (row.flags & F::TRACE_AFTER)) Trace(traceText);
    // Rows that chain further are passed over, so the chain is one step deep and cannot loop. The
    // chained row runs completely, its AfterCallback included, before this row's own.
    if (row.alsoRuns) {
        for (const ADCallbackSpec& other : Spec().callbacks)
            if (other.method == std::string_view(row.alsoRuns) && !other.alsoRuns) RunCallback(other, text);
    }
    AfterCallback(row, text);
}

} // namespace bagfire
