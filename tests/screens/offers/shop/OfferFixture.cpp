/*
 * Swaps the ad and reporting services for ones that record, so that shop tests decide how an ad
 * ends and can read which messages were sent. A shown ad parks its callbacks in the fixture until
 * AnswerAd runs one of them, while events and red-point messages pile up in lists that a test may
 * clear between steps. Balances are written straight into the save, and overlays are inspected and
 * closed through the menu manager. The derived SetUp must run after the lobby's and before the
 * page under test is opened.
 */
#include "OfferFixture.h"

#include "data/content/MissionData_SO.h"
#include "data/save/SaveManager.h"
#include "framework/events/ClientMsgListener.h"
#include "framework/ui/UIServices.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Screen.h"
#include "platform/ui/ViewAssets.h"
#include "screens/lobby/cells/UIShowGetGoods.h"
#include "screens/offers/shop/ShopScreens.h"

namespace bagfire::test {

void OfferFixture::SetUp() {
    LobbyFixture::SetUp();
    // A phone held upright, as the lobby is played.
    platform::Screen::SetResolution(720, 1280);
    ShopScreens::RegisterViewTypes();
    UIServices& s = UIServices::Get();
    // The latest request replaces any callbacks still waiting, and the fourth callback is not
    // kept. Returning false tells the caller that no ad was shown.
    s.ShowAD = [this](int, std::function<void()> ok, std::function<void()> fail, std::function<void()>) {
        // Counted before availability is checked, so a refused request is included.
        ++adRequests;
        if (!adsAvailable) return false;
        adSuccess = std::move(ok);
        adFailure = std::move(fail);
        return true;
    };
    s.ReporterRewardAd = [](const std::string&, int, const std::string&) {};
    s.ReportEvent = [this](const std::string& name, const std::string&) {
        // Matches the prefix only, which keeps page openings out of the list and lets tests
        // compare events exactly.
        if (name.rfind("OpenUI_", 0) != 0) events.push_back(name);
    };
    m_redPointSub = ClientMsgListener::Listen(ClientListenerType::UpgradeRedPoint,
                                              EventCallBack<std::any>::Owned(m_life, "TestRedPoint", [this](std::any arg) {
                                                  // The pointer form of any_cast yields null instead
                                                  // of throwing when the message carries no int, and
                                                  // that is stored as -1.
                                                  const int* page = std::any_cast<int>(&arg);
                                                  redPoints.push_back(page ? *page : -1);
                                              }));
    SetBalance(0, 0);
}

void OfferFixture::TearDown() {
    // The callback writes into this fixture, so it is unsubscribed before the base tears anything
    // down.
    m_redPointSub = {};
    platform::Screen::SetResolution(1280, 720);
    LobbyFixture::TearDown();
}

// Moves both callbacks out and clears the members before running one, so a callback may request
// another ad without its new callbacks being wiped. If the wanted callback is empty, it returns
// false without stepping.
bool OfferFixture::AnswerAd(bool rewarded) {
    auto ok = std::move(adSuccess);
    auto fail = std::move(adFailure);
    adSuccess = {};
    adFailure = {};
    if (rewarded && ok) ok();
    else if (!rewarded && fail) fail();
    else return false;
    Step();
    return true;
}

// The canvas is created on first use and shared by later calls in the same test. Returns null if
// the canvas could not be made.
platform::GameObject* OfferFixture::Host(const std::string& view) {
    if (!m_canvas) {
        platform::ui::ViewAssets::Register(
            "TestOfferCanvas",
            R"({"rect":{"anchorMin":[0,0],"anchorMax":[1,1]},"components":[{"type":"Canvas","fields":{"sortingOrder":30}},)"
            R"({"type":"CanvasScaler","fields":{"uiScaleMode":"ScaleWithScreenSize","referenceResolution":[640,1136],)"
            R"("matchWidthOrHeight":1}},{"type":"Image","fields":{"color":[0,0,0,0.6]}}]})");
        m_canvas = platform::ui::ViewAssets::Instantiate("TestOfferCanvas");
    }
    platform::GameObject* go = m_canvas ? platform::ui::ViewAssets::Instantiate(view, m_canvas->transform()) : nullptr;
    Step();
    return go;
}

void OfferFixture::SetBalance(int diamonds, int gold) {
    Save().state.DiamondNumber = diamonds;
    Save().state.GoldsNumber = gold;
    Save().Save();
}

// Diamonds, gold and strength live in their own save fields, and other goods are counted by config
// id. A type without a config counts as 0.
int OfferFixture::Held(GoodsType type) {
    auto config = Goods(type);
    if (!config) return 0;
    if (type == GoodsType::Diamond) return Diamonds();
    if (type == GoodsType::Golds) return Gold();
    if (type == GoodsType::Strength) return Save().state.StrengthNumber;
    return Save().GetGoodsNum(config->Id);
}

// Returns -1 when there is no mission data or no such mission, which keeps that apart from a
// mission with 0 steps.
int OfferFixture::ShopMissionSteps() {
    auto missions = MissionData_SO::Instance();
    if (!missions) return -1;
    for (const auto& m : missions->DailyMissionConfig)
        if (static_cast<int>(m.MissionName) == 1005) return m.CurValue();
    return -1;
}

bool OfferFixture::RewardPopupOpen() {
    // Gives the popup two frames to open before looking for it.
    Step(2);
    auto* popup = mgr->GetMenu<UIShowGetGoods>(MenuType::MenuGetGoods);
    return popup && mgr->IsOverlayMenu(popup);
}

void OfferFixture::CloseRewardPopup() {
    Step(2);
    if (auto* popup = mgr->GetMenu<UIShowGetGoods>(MenuType::MenuGetGoods); popup && mgr->IsOverlayMenu(popup))
        popup->UIResponse_Close();
    Step();
}

// Removes from the top down. The loop ends because each removal shortens the list; an empty entry
// on top stops it, as there would be nothing to remove.
void OfferFixture::CloseOverlays() {
    while (!mgr->menuOverlays.empty()) {
        UIMenuBase* top = mgr->menuOverlays.back().get();
        if (!top) break;
        mgr->RemoveOverlayMenu(top, false);
    }
    Step();
}

} // namespace bagfire::test
