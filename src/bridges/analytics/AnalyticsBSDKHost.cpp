/*
 * Starts analytics service B once and forwards level, item and event reports to it. Awake records
 * the host and runs the one-time start; Start then sends the splash event through Reporter. The
 * reports share one State and are dropped unless a host is present and the start has run.
 */
#include "bridges/analytics/AnalyticsBSDKHost.h"

#include "bridges/BridgeBuild.h"
#include "bridges/analytics/AnalyticsKits.h"
#include "bridges/analytics/Reporter.h"
#include "platform/core/Log.h"
#include "platform/core/Reset.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace bagfire {

namespace {

struct State {
    platform::Ref<AnalyticsBSDKHost> ins;
    bool hasRun = false;
};

State& S() {
    static State state;
    // Registers the reset on the first access, so the state cannot be used before its reset is
    // known.
    static const bool registered = [] {
        platform::RegisterReset("AnalyticsBSDKHost", [] { AnalyticsBSDKHost::ResetStatics(); });
        return true;
    }();
    (void)registered;
    return state;
}

/// The level and item reports reach the service only from a started host.
bool Live() { return S().ins && S().hasRun; }

constexpr const char* TEST_ITEM = "测试道具";

} // namespace

AnalyticsBSDKHost* AnalyticsBSDKHost::ins() { return S().ins.get(); }
bool AnalyticsBSDKHost::hasRun() { return S().hasRun; }
// Clearing hasRun too lets the next host that wakes initialise the kit again.
void AnalyticsBSDKHost::ResetStatics() { S() = State{}; }

void AnalyticsBSDKHost::Awake() {
    S().ins = this;
    Run();
    if (!transform()->parent()) Object::DontDestroyOnLoad(gameObject());
}

void AnalyticsBSDKHost::Start() {
    S().ins = this;
    Reporter::Event(SPLASH_EVENT, "");
}

void AnalyticsBSDKHost::OnDestroy() {
    // Only the current host clears the reference; an older one destroyed later must not cut off
    // its successor. hasRun stays set, so a new host resumes reporting without a second Init.
    if (S().ins.get() == this) S().ins.Reset();
}

void AnalyticsBSDKHost::Run() {
    State& s = S();
    if (s.hasRun) return;
    // Set ahead of Init, so a nested call to Run returns at once.
    s.hasRun = true;
    const std::string appKey = BridgeBuild::Key(BridgeBuild::ANALYTICS_B_APP_KEY);
    if (appKey.empty()) platform::Log::Message("[AnalyticsB] service B starts without an app key (the settings give none)");
    AnalyticsKitB::Init(appKey, CHANNEL);
    AnalyticsKitB::SetLogEnabled(false);
}

void AnalyticsBSDKHost::Event(const std::string& id, const std::string& label) {
    if (!Live()) return;
    // An empty label selects the kit's event without a label.
    if (label.empty()) AnalyticsKitB::OnEvent(id);
    else AnalyticsKitB::OnEvent(id, label);
}

void AnalyticsBSDKHost::Event(const std::string& id) {
    if (Live()) AnalyticsKitB::OnEvent(id);
}

void AnalyticsBSDKHost::SetUserLevel(int level) {
    if (!Live()) return;
    AnalyticsKitB::SetUserLevel(level);
    AnalyticsKitB::Use(TEST_ITEM, 1, 1);
}

// Sends the fixed value 100 through the same report as a real user level; RecordCdKeyMulti sends
// 101.
void AnalyticsBSDKHost::RecordCdKeyFirst() {
    if (Live()) AnalyticsKitB::SetUserLevel(100);
}

void AnalyticsBSDKHost::RecordCdKeyMulti() {
    if (Live()) AnalyticsKitB::SetUserLevel(101);
}

void AnalyticsBSDKHost::StartLevel(const std::string& levelName) {
    // An empty name is dropped here and in the finish and fail reports.
    if (Live() && !levelName.empty()) AnalyticsKitB::StartLevel(levelName);
}

void AnalyticsBSDKHost::FinishLevel(const std::string& levelName) {
    if (Live() && !levelName.empty()) AnalyticsKitB::FinishLevel(levelName);
}

void AnalyticsBSDKHost::FailLevel(const std::string& levelName) {
    if (Live() && !levelName.empty()) AnalyticsKitB::FailLevel(levelName);
}

void AnalyticsBSDKHost::StartLevel(int) {}
void AnalyticsBSDKHost::EndLevel(int) {}

void AnalyticsBSDKHost::UseItem(const std::string& itemId, int count, double price) {
    if (Live()) AnalyticsKitB::Use(itemId, count, price);
}

} // namespace bagfire
