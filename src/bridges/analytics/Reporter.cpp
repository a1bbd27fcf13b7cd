#include "bridges/analytics/Reporter.h"

#include "bridges/analytics/AnalyticsASDKHost.h"
#include "bridges/analytics/AnalyticsBSDKHost.h"

namespace bagfire {

void Reporter::Event(const std::string& ev, const std::string& label) {
    // Service A takes the label as the one parameter's key, with an empty value.
    if (AnalyticsASDKHost::ins()) AnalyticsASDKHost::SendEvent(ev, label, "");
    if (AnalyticsBSDKHost* b = AnalyticsBSDKHost::ins(); b && AnalyticsBSDKHost::hasRun()) AnalyticsBSDKHost::Event(ev, label);
}

} // namespace bagfire
