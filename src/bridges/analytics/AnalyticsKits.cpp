/*
 * Turns typed analytics calls into static Java calls made through the Android bridge. A kit method
 * packs its arguments into JavaValue objects and hands them, with its kit's class name, to the
 * local Call helper, where a missing class or a std::exception becomes a log line. No kit method
 * returns a result, so a caller can't tell a delivered event from a dropped one. Nothing is stored
 * or queued here; a profile becomes JSON text at the moment of the call.
 */
#include "bridges/analytics/AnalyticsKits.h"

#include <exception>

#include "platform/android/AndroidBridge.h"
#include "platform/android/AndroidJavaClass.h"
#include "platform/core/Log.h"
#include "platform/serial/JsonOut.h"

namespace bagfire {

using platform::AndroidJavaClass;
using platform::JavaArgs;
using platform::JavaValue;
using platform::Log;

namespace {

/// One guarded static call; `what` names the call in a failure line (never its values).
void Call(const char* javaClass, const char* method, JavaArgs args) {
    // The class is looked up anew for each call, so one that is registered later receives calls
    // from then on, while earlier ones stay dropped.
    if (!platform::AndroidBridge::FindClass(javaClass)) {
        Log::WarningF("[Analytics] {} is not available; {} is dropped", javaClass, method);
        return;
    }
    // The guard covers only the bridge call: the arguments, such as a profile's JSON, are built by
    // the kit method before Call is entered.
    try {
        AndroidJavaClass(javaClass).CallStaticWith(method, args);
    } catch (const std::exception& e) {
        Log::WarningF("[Analytics] {}.{} failed: {}", javaClass, method, e.what());
    }
}

} // namespace

std::string AnalyticsProfile::ToJson() const {
    platform::JsonOut out;
    out.BeginObject();
    out.Key("name");
    out.String(name);
    out.Key("accountType");
    out.String(accountType);
    out.Key("gender");
    out.String(gender);
    out.Key("age");
    out.Int(age);
    // Keys are numbered from 1, so element 0 becomes "property1" and the tenth "property10". The
    // vector's order decides the names, and an empty vector adds no keys.
    for (size_t i = 0; i < properties.size(); ++i) {
        out.Key("property" + std::to_string(i + 1));
        if (const auto* text = std::get_if<std::string>(&properties[i])) out.String(*text);
        else out.Double(std::get<double>(properties[i]));
    }
    out.EndObject();
    return out.Dump(-1);
}

AnalyticsProfile AnalyticsProfile::Sample() {
    AnalyticsProfile p;
    p.name = "name01";
    p.accountType = "WeChat";
    p.gender = "male";
    p.age = 18;
    // By ToJson's numbering the numbers land in property2, property3, property6 and property9; the
    // other six are text.
    p.properties = {std::string("property1"), 2.0, 3.14, std::string("property4"), std::string("property5"),
                    0.618, std::string("property7"), std::string("property8"), 9.8, std::string("property10")};
    return p;
}

void AnalyticsKitA::SetBackgroundSessionEnabled(bool enabled) {
    Call(JAVA_CLASS, "setBackgroundSessionEnabled", {JavaValue(enabled)});
}

void AnalyticsKitA::StartService(const std::string& appId, const std::string& channel, const std::string& custom) {
    SetBackgroundSessionEnabled(true);
    // An empty app id is only logged; the start call still goes out with the empty text.
    if (appId.empty()) Log::Message("[Analytics] service A starts without an app id (the settings give none)");
    Start(appId, channel, custom);
}

void AnalyticsKitA::Start(const std::string& appId, const std::string& channel, const std::string& custom) {
    Call(JAVA_CLASS, "start", {JavaValue(appId), JavaValue(channel), JavaValue(custom)});
}

void AnalyticsKitA::OnEvent(const std::string& eventId, const std::map<std::string, std::string>& parameters) {
    // The map is split into two parallel lists in which keys[i] belongs to values[i]. A map
    // iterates in key order, so b=2 and a=1 are sent as keys a, b and values 1, 2. An empty map
    // sends two empty lists.
    JavaValue::Strings keys, values;
    for (const auto& [key, value] : parameters) {
        keys.push_back(key);
        values.push_back(value);
    }
    Call(JAVA_CLASS, "onEvent", {JavaValue(eventId), JavaValue(keys), JavaValue(values)});
}

void AnalyticsKitA::OnRegister(const std::string& profileId, const AnalyticsProfile& profile,
                               const std::string& invitation) {
    Call(JAVA_CLASS, "onRegister", {JavaValue(profileId), JavaValue(profile.ToJson()), JavaValue(invitation)});
}

void AnalyticsKitA::OnLogin(const std::string& profileId, const AnalyticsProfile& profile) {
    Call(JAVA_CLASS, "onLogin", {JavaValue(profileId), JavaValue(profile.ToJson())});
}

void AnalyticsKitB::Init(const std::string& appKey, const std::string& channel) {
    Call(JAVA_CLASS, "init", {JavaValue(appKey), JavaValue(channel)});
}
void AnalyticsKitB::SetLogEnabled(bool enabled) { Call(JAVA_CLASS, "setLogEnabled", {JavaValue(enabled)}); }
void AnalyticsKitB::OnEvent(const std::string& eventId) { Call(JAVA_CLASS, "onEvent", {JavaValue(eventId)}); }
// The label is passed on even when it is empty; a caller that wants the Java method without a
// label must use the other overload.
void AnalyticsKitB::OnEvent(const std::string& eventId, const std::string& label) {
    Call(JAVA_CLASS, "onEvent", {JavaValue(eventId), JavaValue(label)});
}
void AnalyticsKitB::SetUserLevel(int level) { Call(JAVA_CLASS, "setUserLevel", {JavaValue(level)}); }
void AnalyticsKitB::Use(const std::string& itemId, int count, double price) {
    Call(JAVA_CLASS, "use", {JavaValue(itemId), JavaValue(count), JavaValue(price)});
}
void AnalyticsKitB::StartLevel(const std::string& name) { Call(JAVA_CLASS, "startLevel", {JavaValue(name)}); }
void AnalyticsKitB::FinishLevel(const std::string& name) { Call(JAVA_CLASS, "finishLevel", {JavaValue(name)}); }
void AnalyticsKitB::FailLevel(const std::string& name) { Call(JAVA_CLASS, "failLevel", {JavaValue(name)}); }

} // namespace bagfire
