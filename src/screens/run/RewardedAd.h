#pragma once
// A rewarded ad offered by an in-run screen with no offer dialog in between: steps 1 and
// 2 of the publisher's funnel at once, the ad (style 3), step 3 when it shows and step 4
// before `success` when it rewards; `failure` runs when it fails.

#include <functional>
#include <string>

namespace bagfire {

/// False when no ad was started (no callback will come).
bool ShowRewardedAd(const std::string& adName, std::function<void()> success, std::function<void()> failure);

} // namespace bagfire
