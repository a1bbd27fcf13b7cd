#pragma once
// What the menus need of services built later (analytics, the ad helper, the save
// manager and the currency service). Those services fill the hooks in when they start;
// the defaults log and keep the menus working on their own (tests, headless runs).

#include <functional>
#include <string>

namespace bagfire {

struct UIServices {
    /// `Reporter::Event`: an analytics event with a label.
    std::function<void(const std::string& name, const std::string& label)> ReportEvent;
    /// `AdMgrHelper::AdPlaying`: an ad covers the screen.
    std::function<bool()> AdPlaying;
    /// `AdMgrHelper::ShowAD`: shows an ad of a style; any callback may be empty. The answer
    /// says whether an ad was started (false: no callback will come).
    std::function<bool(int style, std::function<void()> success, std::function<void()> failure,
                       std::function<void()> shown)>
        ShowAD;
    /// `AdMgrHelper::GetRondomCharacters`: a random id of `min` to `max` characters.
    std::function<std::string(int min, int max)> GetRondomCharacters;
    /// `DrasolManager::ReporterRewardAd`: one step of a rewarded ad's funnel.
    std::function<void(const std::string& adName, int step, const std::string& eventId)> ReporterRewardAd;
    /// `SaveManager::BuyGoldsLevel`, read and written.
    std::function<int()> GetBuyGoldsLevel;
    std::function<void(int)> SetBuyGoldsLevel;
    /// `CurrentSettings::UpdateGolds`: adds gold to the account.
    std::function<void(int amount)> UpdateGolds;

    /// The installed hooks; back to the defaults between tests.
    static UIServices& Get();
    static UIServices Defaults();
};

} // namespace bagfire
