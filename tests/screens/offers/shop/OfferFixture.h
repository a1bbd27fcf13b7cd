#pragma once
// The lobby fixture with the shop's screens named, a rewarded ad the test answers by hand,
// a host canvas for the row views other screens place, and counters of the red-point and
// analytics messages the screens send.

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "../../lobby/LobbyFixture.h"
#include "data/content/GoodsConfig.h"
#include "data/content/LobbyContent.h"
#include "framework/events/Callback.h"
#include "platform/engine/Event.h"

namespace bagfire::test {

class OfferFixture : public LobbyFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Answers the rewarded ad on its way: true completes it, false fails it. False when none is.
    bool AnswerAd(bool rewarded);
    /// A canvas over the screen with the named view (a row, a panel) instantiated in it.
    platform::GameObject* Host(const std::string& view);
    template <class T>
    T* HostComponent(const std::string& view) {
        platform::GameObject* go = Host(view);
        return go ? go->GetComponent<T>() : nullptr;
    }
    /// Account balances, saved.
    void SetBalance(int diamonds, int gold);
    int Diamonds() { return Save().state.DiamondNumber; }
    int Gold() { return Save().state.GoldsNumber; }
    int Held(GoodsType type);
    static std::shared_ptr<GoodsConfig> Goods(GoodsType type) { return GoodsConfig::FindByType(type); }
    /// The steps of today's shop-purchase mission.
    static int ShopMissionSteps();
    /// The popup of the granted goods, when it is open.
    bool RewardPopupOpen();
    /// Closes every overlay (the reward popup, toasts).
    void CloseOverlays();
    /// Closes the reward popup, as its player would.
    void CloseRewardPopup();

    int adRequests = 0;
    bool adsAvailable = true;
    std::function<void()> adSuccess, adFailure;
    /// UpgradeRedPoint messages heard: -1 for "all", else the page.
    std::vector<int> redPoints;
    std::vector<std::string> events;

private:
    platform::GameObject* m_canvas = nullptr;
    ListenerLifetime m_life;
    platform::Subscription m_redPointSub;
};

} // namespace bagfire::test
