#pragma once
// The client libraries of the two analytics services, reached through the Android bridge
// by class and method name. Every call is guarded: a missing class or a failing call is
// logged (without keys or ids) and the game goes on.
//
// Service A ("com.zdq.analytics.ServiceA"), static methods:
//   "setBackgroundSessionEnabled"(bool), "start"(appId, channel, custom),
//   "onEvent"(eventId, keys: String[], values: String[]),
//   "onRegister"(profileId, profile JSON, invitationCode), "onLogin"(profileId, profile JSON)
// Service B ("com.zdq.analytics.ServiceB"), static methods:
//   "init"(appKey, channel), "setLogEnabled"(bool), "onEvent"(eventId) / "onEvent"(eventId, label),
//   "setUserLevel"(int), "use"(itemId, count: int, price: double),
//   "startLevel"(name), "finishLevel"(name), "failLevel"(name)

#include <map>
#include <string>
#include <variant>
#include <vector>

namespace bagfire {

/// A profile of service A: name, account type, gender, age and ten custom properties.
struct AnalyticsProfile {
    std::string name;
    std::string accountType;
    std::string gender;
    int age = 0;
    std::vector<std::variant<std::string, double>> properties;
    /// The profile as the JSON object the library takes.
    std::string ToJson() const;
    /// The fixed sample profile of the sample registration and log-in.
    static AnalyticsProfile Sample();
};

class AnalyticsKitA {
public:
    static constexpr const char* JAVA_CLASS = "com.zdq.analytics.ServiceA";
    static void SetBackgroundSessionEnabled(bool enabled);
    /// Background sessions on, then start (an empty app id is logged as missing, never shown).
    static void StartService(const std::string& appId, const std::string& channel, const std::string& custom);
    static void Start(const std::string& appId, const std::string& channel, const std::string& custom);
    static void OnEvent(const std::string& eventId, const std::map<std::string, std::string>& parameters);
    static void OnRegister(const std::string& profileId, const AnalyticsProfile& profile, const std::string& invitation);
    static void OnLogin(const std::string& profileId, const AnalyticsProfile& profile);
};

class AnalyticsKitB {
public:
    static constexpr const char* JAVA_CLASS = "com.zdq.analytics.ServiceB";
    static void Init(const std::string& appKey, const std::string& channel);
    static void SetLogEnabled(bool enabled);
    static void OnEvent(const std::string& eventId);
    static void OnEvent(const std::string& eventId, const std::string& label);
    static void SetUserLevel(int level);
    static void Use(const std::string& itemId, int count, double price);
    static void StartLevel(const std::string& name);
    static void FinishLevel(const std::string& name);
    static void FailLevel(const std::string& name);
};

} // namespace bagfire
