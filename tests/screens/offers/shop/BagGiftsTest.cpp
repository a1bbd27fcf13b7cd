// Bag gifts: when the lobby and the backpack may offer them, which pack the popup opens on,
// and the purchase that marks a pack bought (the backpack opens its cells in later runs).
#include "OfferFixture.h"
#include "data/save/Prefs.h"
#include "data/save/SaveManager.h"
#include "framework/helpers/ExtensionsStatic.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UIView.h"
#include "screens/lobby/LobbyMenus.h"
#include "screens/lobby/widgets/UISelectButton.h"
#include "screens/offers/shop/MenuBagGift.h"
#include "screens/offers/shop/ShopScreens.h"
#include "screens/run/backpack/BackpackBattleLink.h"

namespace bagfire::test {
namespace {

using BuyType = ShopData::BuyType;

// Checks bag gifts from the offer conditions to the purchase, on the shared gift content and the
// stored preferences. Open shows the popup with its type and two callbacks, one for a bought pack
// and one for closing; the tests then tap its buttons or call its handlers. A pack counts as
// bought by a flag stored under its BoughtKey, which Buy sets without paying. Since tests edit the
// content itself, SetUp keeps a copy of the packs and TearDown puts it back.
class BagGifts : public OfferFixture {
protected:
    void SetUp() override {
        OfferFixture::SetUp();
        packs = GiftPackData::Instance()->BagGifts;
        // Level 1 is the lowest at which the table below expects an offer, so the tests start with
        // the gifts available.
        PassLevel(1);
    }
    void TearDown() override {
        GiftPackData::Instance()->BagGifts = packs;
        OfferFixture::TearDown();
    }
    std::vector<GiftPackData::GiftPack>& Content() { return GiftPackData::Instance()->BagGifts; }
    MenuBagGift* Open(int type, std::function<void(const GiftPackData::GiftPack&)> bought = {},
                      std::function<void()> closed = {}) {
        // SetData runs inside the opening call, so the popup knows its type and callbacks before
        // the frames below are stepped. The lambda copies the callbacks, but what they capture by
        // reference must outlive the popup.
        LobbyMenus::OpenOverlay<MenuBagGift>(MenuType::MenuBagGift, [=](MenuBagGift* popup) {
            popup->SetData(type, bought, closed);
        });
        auto* popup = Menu<MenuBagGift>(MenuType::MenuBagGift);
        StepSeconds(0.3);
        return popup;
    }
    void Buy(const GiftPackData::GiftPack& pack) { prefs::SetInt(MenuBagGift::BoughtKey(pack), 1); }
    bool IsOpen() { return mgr->IsOverlayMenu(MenuType::MenuBagGift); }
    std::vector<GiftPackData::GiftPack> packs;
};

TEST_F(BagGifts, TheyAreOfferedOncePassedWhileAPackIsLeft) {
    struct Case {
        const char* what;
        int passed;
        bool notShow;
        int bought;  // the first packs bought
        bool lobby, backpack;
    };
    const Case cases[] = {
        {"nothing passed", -1, false, 0, false, false},
        {"only the first level passed", 0, false, 0, false, false},
        {"a pack left", 1, false, 0, true, true},
        {"stopped from the backpack today", 1, true, 0, true, false},
        {"one of two bought", 1, false, 1, true, true},
        {"all bought", 2, false, 2, false, false},
    };
    // The cases share one save, so each sets the level, the stop flag and the bought flags anew
    // instead of relying on the case before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PassLevel(c.passed);
        prefs::SetInt("NotShowBagGift", c.notShow ? 1 : 0);
        // Writes a flag for every pack, 1 or 0: with bought = 1 the first of two packs gets 1 and
        // the second 0, which clears what an earlier case may have left.
        for (size_t i = 0; i < Content().size(); ++i) prefs::SetInt(MenuBagGift::BoughtKey(Content()[i]), i < size_t(c.bought));
        // Argument 0 asks for the lobby and 1 for the backpack. The stop flag holds back the
        // backpack alone, as the fourth case shows.
        EXPECT_EQ(MenuBagGift::CheckBagGiftCanShow(0), c.lobby);
        EXPECT_EQ(MenuBagGift::CheckBagGiftCanShow(1), c.backpack);
    }
}

TEST_F(BagGifts, ThePopupOpensOnTheLastPackNotBought) {
    GiftPackData::GiftPack third = Content().front();
    // The copy needs an Id of its own to be told from the first pack in the checks below.
    third.Id = 499;
    Content().push_back(third);
    // With the middle of three packs bought, both 0 and 2 are left; opening on 2 shows that the
    // search prefers the last one.
    Buy(Content()[1]);
    MenuBagGift* popup = Open(MenuBagGift::TYPE_LOBBY);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->CurSelectIndex, 2);
    EXPECT_EQ(popup->gift.Id, 499);
    EXPECT_FALSE(popup->Toggle->gameObject()->activeSelf()) << "the lobby offers no toggle";

    // A bought pack can still be selected and looked at, but its price gives way to the purchased
    // text and its button is disabled.
    popup->OnClickSelect(1);
    EXPECT_EQ(popup->TxtPrice->text(), ExtensionsStatic::GetTranslation("Txt_UI_Purchased"));
    EXPECT_FALSE(popup->BuyBtn->interactable());
    EXPECT_EQ(popup->Btns[1]->State(), 1);
    EXPECT_EQ(popup->Btns[0]->State(), 0);
    EXPECT_TRUE(popup->ItemPanels[1]->activeSelf());
    EXPECT_FALSE(popup->ItemPanels[0]->activeSelf());
    const int held = Diamonds();
    // Calls the handler directly, past the disabled button, so the refusal has to come from the
    // handler itself.
    popup->OnClickBuy();
    EXPECT_EQ(Diamonds(), held) << "a bought pack is not sold again";
}

TEST_F(BagGifts, BuyingMarksThePackAndMovesOnUntilTheLastClosesThePopup) {
    // The steps below depend on this content: pack 1 is paid with diamonds and comes first, pack 0
    // is paid with an ad and comes last.
    ASSERT_EQ(Content().size(), 2u);
    ASSERT_EQ(Content()[0].BuyType, BuyType::ADFree);
    ASSERT_EQ(Content()[1].BuyType, BuyType::Gem);
    std::vector<int> bought;
    bool closed = false;
    MenuBagGift* popup = Open(MenuBagGift::TYPE_BACKPACK, [&](const GiftPackData::GiftPack& p) { bought.push_back(p.Id); },
                              [&] { closed = true; });
    EXPECT_TRUE(popup->Toggle->gameObject()->activeSelf());
    ASSERT_EQ(popup->CurSelectIndex, 1);

    // One diamond short of the price: the tap is answered with a toast, and the bought callback
    // must not run.
    SetBalance(Content()[1].DiscountPrice - 1, 0);
    ASSERT_TRUE(Tap(popup, "BuyBtn"));
    EXPECT_EQ(ToastText(), ExtensionsStatic::GetTranslation("Txt_BackpackGameUI_DiamondTip2"));
    EXPECT_TRUE(bought.empty());
    CloseOverlays();
    // CloseOverlays has taken the popup away as well, so the pointer is fetched again from a new
    // one before it is used.
    popup = Open(MenuBagGift::TYPE_BACKPACK, [&](const GiftPackData::GiftPack& p) { bought.push_back(p.Id); },
                 [&] { closed = true; });

    // Exactly the price, to show that it is enough; the balance ends at 0.
    SetBalance(Content()[1].DiscountPrice, 0);
    ASSERT_TRUE(Tap(popup, "BuyBtn"));
    EXPECT_EQ(Diamonds(), 0);
    EXPECT_TRUE(MenuBagGift::Bought(Content()[1]));
    EXPECT_EQ(bought, std::vector<int>{Content()[1].Id});
    EXPECT_TRUE(IsOpen());
    EXPECT_EQ(popup->CurSelectIndex, 0) << "on to the pack left";
    // The reward popup is closed before the next button of the gift popup is tapped.
    CloseRewardPopup();

    ASSERT_TRUE(Tap(popup, "BuyBtn"));
    ASSERT_TRUE(AnswerAd(false));
    EXPECT_FALSE(MenuBagGift::Bought(Content()[0])) << "a failed ad buys nothing";
    ASSERT_TRUE(Tap(popup, "BuyBtn"));
    ASSERT_TRUE(AnswerAd(true));
    EXPECT_TRUE(MenuBagGift::Bought(Content()[0]));
    // A single event although two ads were answered: neither the failed ad nor the diamond
    // purchase is reported.
    EXPECT_EQ(events, std::vector<std::string>{"GiftAD_" + Content()[0].Name});
    EXPECT_FALSE(IsOpen()) << "nothing left: the popup closes";
    // The close callback belongs to the close button, as the next test shows. A popup that closes
    // after its last sale tells its owner through the bought callback alone.
    EXPECT_FALSE(closed) << "without the close callback";
    EXPECT_EQ(bought.size(), 2u);
}

TEST_F(BagGifts, TheToggleStopsTheBackpacksOfferAndCloseRunsItsCallback) {
    bool closed = false;
    MenuBagGift* popup = Open(MenuBagGift::TYPE_BACKPACK, {}, [&] { closed = true; });
    popup->Toggle->SetIsOn(true);
    EXPECT_EQ(prefs::GetInt("NotShowBagGift", 0), 1);
    EXPECT_FALSE(MenuBagGift::CheckBagGiftCanShow(1));
    popup->Toggle->SetIsOn(false);
    EXPECT_EQ(prefs::GetInt("NotShowBagGift", 0), 0);
    ASSERT_TRUE(Tap(popup, "BtnClose"));
    EXPECT_TRUE(closed);
    EXPECT_FALSE(IsOpen());
}

TEST_F(BagGifts, AGoldPackIsPaidWithGold) {
    // Edited before opening, as the popup takes its pack from the content then. Index 1 is the
    // last pack and so the one it opens on. With no diamonds and 1000 gold, a price of 900 leaves
    // 100.
    Content()[1].BuyType = BuyType::Gold;
    Content()[1].DiscountPrice = 900;
    SetBalance(0, 1000);
    MenuBagGift* popup = Open(MenuBagGift::TYPE_LOBBY);
    popup->OnClickBuy();
    EXPECT_EQ(Gold(), 100);
    EXPECT_TRUE(MenuBagGift::Bought(Content()[1]));
}

TEST_F(BagGifts, TheBackpackOffersThemThroughItsHooks) {
    ShopScreens::Install();
    BackpackBattleLink& link = BackpackBattleLink::Get();
    EXPECT_TRUE(link.CheckBagGiftCanShow());
    prefs::SetInt("NotShowBagGift", 1);
    EXPECT_FALSE(link.CheckBagGiftCanShow());
    int applied = 0;
    // The stop flag governs the offer, not the opening: the popup still opens through the hook,
    // and its toggle shows the stored 1 as on.
    link.OpenBagGift([&applied] { ++applied; });
    auto* popup = Menu<MenuBagGift>(MenuType::MenuBagGift);
    ASSERT_NE(popup, nullptr);
    StepSeconds(0.3);
    EXPECT_TRUE(popup->Toggle->gameObject()->activeSelf());
    EXPECT_TRUE(popup->Toggle->isOn());
    SetBalance(Content()[1].DiscountPrice, 0);
    popup->OnClickBuy();
    EXPECT_EQ(applied, 1) << "the backpack opens the bought pack's cells at once";
}

} // namespace
} // namespace bagfire::test
