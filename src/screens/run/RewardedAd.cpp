/*
 * Starts a rewarded ad through service hooks that may be unset and reports its funnel steps, with
 * one id made per call tying the reports together.
 */
#include "screens/run/RewardedAd.h"

#include "framework/ui/UIServices.h"

namespace bagfire {

bool ShowRewardedAd(const std::string& adName, std::function<void()> success, std::function<void()> failure) {
    UIServices& services = UIServices::Get();
    const std::string unitId = services.GetRondomCharacters ? services.GetRondomCharacters(5, 10) : std::string();
    if (services.ReporterRewardAd) {
        services.ReporterRewardAd(adName, 1, unitId);
        services.ReporterRewardAd(adName, 2, unitId);
    }
    // Copies of the name and id travel with the callbacks, which may run after this call has
    // returned.
    auto rewarded = [adName, unitId, success = std::move(success)] {
        if (UIServices::Get().ReporterRewardAd) UIServices::Get().ReporterRewardAd(adName, 4, unitId);
        if (success) success();
    };
    auto shown = [adName, unitId] {
        if (UIServices::Get().ReporterRewardAd) UIServices::Get().ReporterRewardAd(adName, 3, unitId);
    };
    // Without an ad hook the result is false, though steps 1 and 2 are already reported.
    return services.ShowAD && services.ShowAD(3, rewarded, std::move(failure), shown);
}

} // namespace bagfire
