// Store rows, shop gift boxes and the buy-more popup: how a row shows each kind of price,
// how ad rows count their ads, how gold and diamond rows go through the buy-more popup
// (several takes at once, not bound by the stock), and how a gift box is paid.
#include "OfferFixture.h"
#include "data/save/Prefs.h"
#include "framework/helpers/ExtensionsStatic.h"
#include "data/save/SaveManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIView.h"
#include "platform/ui/ViewAssets.h"
#include "screens/lobby/cells/UIGoodsItem.h"
#include "screens/lobby/cells/UIShowGetGoods.h"
#include "screens/offers/shop/UIMenuBuyMore.h"
#include "screens/offers/shop/UIShopGift.h"
#include "screens/offers/shop/UIStoreItem.h"

namespace bagfire::test {
namespace {

using BuyType = ShopData::BuyType;

// Sells goods through store rows, the buy-more popup and gift boxes, and checks balance, goods,
// stock and toasts after each step. Rows made by Row() share the save name TestRow_0, so their
// stock and ad count sit in the preferences under that prefix, where tests plant or read them.
// Free and ad rows hand over goods themselves and lower the stock; gold and diamond rows open the
// popup, which sells as many takes as the balance covers. BuyMore skips the row and fills the
// popup directly, while ShopGiftBox works on the box widget inside the shop's view.
class StoreRows : public OfferFixture {
protected:
    StoreItem Row(BuyType type, int price, int inventory, GoodsType goods = GoodsType::ExpBook, int amount = 5) {
        StoreItem item;
        item.Goods.Config = Goods(goods);
        item.Goods.Value = amount;
        item.SaveName = "TestRow_0";
        item.CostType = type;
        item.Price = price;
        item.Inventory = inventory;
        return item;
    }
    // Hosts a fresh row and counts its callbacks in `callbacks`. The tests expect one call for a
    // completed free or ad take, and none for a failed ad, an unfinished ad count or a purchase
    // through the popup.
    UIStoreItem* Shown(const StoreItem& item) {
        auto* row = HostComponent<UIStoreItem>("UIStoreItem");
        if (row) row->SetData(item, [this](UIStoreItem*) { ++callbacks; });
        return row;
    }
    // -99 stands for "nothing stored", which keeps a row that never wrote its stock apart from one
    // that sold down to 0.
    int Stock() { return prefs::GetInt("TestRow_0_Inventory", -99); }
    int callbacks = 0;
};

TEST_F(StoreRows, EachCostTypeShowsItsPriceIconAndRedPoint) {
    struct Case {
        const char* what;
        BuyType type;
        int price;
        int adsWatched;
        bool monthlyCard2;
        std::string cost;
        std::string icon;  // "" when hidden
        bool redPoint;
    };
    const std::string free = ExtensionsStatic::GetTranslation("Txt_UIShop_FreeLottery");
    // For ad and free rows the price is the number of ads to watch: 1 watched of 2 reads "1/2",
    // and a price of 0 shows the word for free. The red point marks what can be taken without
    // paying or watching, so monthly card 2 lights it on an ad row but not on a diamond row.
    const Case cases[] = {
        {"an ad row", BuyType::ADFree, 2, 1, false, "1/2", "ui/icon_ad", false},
        {"an ad row with monthly card 2", BuyType::ADFree, 2, 0, true, "0/2", "ui/icon_ad", true},
        {"an ad row of no ads", BuyType::ADFree, 0, 0, false, free, "ui/icon_ad", false},
        {"a free row", BuyType::Free, 0, 0, false, free, "", true},
        {"a free row with a price shows ad progress", BuyType::Free, 3, 0, false, "0/3", "", true},
        {"a gold row", BuyType::Gold, 2000, 0, false, "2000", "Image/UI/Icon/Golds", false},
        {"a diamond row", BuyType::Gem, 60, 0, true, "60", "ui/icon_diamond", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Stored before the row is made, because the row reads the count while it is being filled.
        prefs::SetInt("TestRow_0_AdTimes", c.adsWatched);
        SaveManager::HasMonthlyCard2 = c.monthlyCard2;
        UIStoreItem* row = Shown(Row(c.type, c.price, 3));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->TxtCost->text(), c.cost);
        EXPECT_EQ(row->CurrencyIcon->gameObject()->activeSelf(), !c.icon.empty());
        if (!c.icon.empty()) {
            EXPECT_EQ(row->CurrencyIcon->sprite, c.icon);
        }
        // The price sits beside the icon, or fills the button when there is none.
        EXPECT_EQ(platform::ui::RectTransform::Of(row->TxtCost)->offsetMin().x, c.icon.empty() ? 0.f : 30.f);
        EXPECT_EQ(row->RedPoint->activeSelf(), c.redPoint);
        EXPECT_EQ(row->TxtName->text(), Goods(GoodsType::ExpBook)->ItemName());
        // No stock is stored for this row, so the 3 from the record counts and the row is on sale.
        EXPECT_TRUE(row->BuyBtn->activeSelf());
        EXPECT_FALSE(row->SelledObj->activeSelf());
        platform::Object::DestroyImmediate(row->gameObject());
    }
    // The flag is static and would otherwise carry over into later tests.
    SaveManager::HasMonthlyCard2 = false;
}

TEST_F(StoreRows, ARowWithoutAStoredStockShowsTheRecordsAndThenTheStoredOne) {
    StoreItem item = Row(BuyType::Free, 0, 1);
    UIStoreItem* row = Shown(item);
    EXPECT_EQ(row->itemData().Inventory, 1);
    prefs::SetInt("TestRow_0_Inventory", 0);
    // The same record, still saying 1, is handed over again; the stored 0 wins over it.
    row->SetData(item, {});
    EXPECT_EQ(row->itemData().Inventory, 0);
    EXPECT_FALSE(row->BuyBtn->activeSelf());
    EXPECT_TRUE(row->SelledObj->activeSelf());
    // Called directly because the button is hidden by now: the handler itself has to refuse the
    // sale.
    row->OnClickBuy();
    EXPECT_EQ(Held(GoodsType::ExpBook), 0) << "a sold-out row sells nothing";
}

TEST_F(StoreRows, AnAdRowCountsItsAdsAndTakesWithTheLastOne) {
    // Starts at one ad of three, so two more successful ads complete a take.
    prefs::SetInt("TestRow_0_AdTimes", 1);
    UIStoreItem* row = Shown(Row(BuyType::ADFree, 3, 2));
    ASSERT_TRUE(Tap(row, "BuyBtn"));
    ASSERT_TRUE(AnswerAd(false));
    EXPECT_EQ(row->TxtCost->text(), "1/3") << "a failed ad counts for nothing";

    ASSERT_TRUE(Tap(row, "BuyBtn"));
    ASSERT_TRUE(AnswerAd(true));
    EXPECT_EQ(row->TxtCost->text(), "2/3");
    EXPECT_EQ(Held(GoodsType::ExpBook), 0);
    EXPECT_EQ(callbacks, 0);

    ASSERT_TRUE(Tap(row, "BuyBtn"));
    ASSERT_TRUE(AnswerAd(true));
    // The third ad completes the take: the count starts again at 0, five books are granted and the
    // stock drops from 2 to 1.
    EXPECT_EQ(row->TxtCost->text(), "0/3");
    EXPECT_EQ(Held(GoodsType::ExpBook), 5);
    EXPECT_EQ(Stock(), 1);
    EXPECT_EQ(prefs::GetInt("TestRow_0_AdTimes", -1), 0);
    EXPECT_EQ(callbacks, 1);
    EXPECT_TRUE(RewardPopupOpen());
}

TEST_F(StoreRows, TheLastTakeMarksTheRowSoldAndTellsTheShopsRedPoint) {
    StoreItem item = Row(BuyType::Free, 0, 1);
    bool marked = false;
    // Stands in for the mark a screen may attach to a row, to show that the row calls it on a
    // take.
    item.MarkTaken = [&marked] { marked = true; };
    UIStoreItem* row = Shown(item);
    ASSERT_TRUE(Tap(row, "BuyBtn"));
    EXPECT_TRUE(marked) << "the screen's mark goes with the take";
    EXPECT_EQ(Stock(), 0);
    EXPECT_TRUE(row->SelledObj->activeSelf());
    EXPECT_FALSE(row->BuyBtn->activeSelf());
    EXPECT_NE(std::find(redPoints.begin(), redPoints.end(), 1), redPoints.end());
    EXPECT_EQ(callbacks, 1);
    // Rewards are saved before they are shown, so closing the game while the popup is open does
    // not lose them.
    EXPECT_FALSE(platform::PlayerPrefs::Current().HasUnsavedChanges()) << "the take is on disk before the popup";
}

TEST_F(StoreRows, APricedRowGoesThroughTheBuyMorePopupAndKeepsItsStock) {
    // 150 gold pays for three takes at 50, one more than the stock of 2, which shows that only the
    // balance sets the limit.
    SetBalance(0, 150);
    UIStoreItem* row = Shown(Row(BuyType::Gold, 50, 2));
    ASSERT_TRUE(Tap(row, "BuyBtn"));
    auto* popup = Menu<UIMenuBuyMore>(MenuType::UIMenuBuyMore);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(mgr->IsOverlayMenu(popup));
    StepSeconds(0.3);
    EXPECT_EQ(TextOf(popup, "TxtPrice"), "50");
    ASSERT_TRUE(Tap(popup, "BtnMax"));
    EXPECT_EQ(popup->CurNum, 3);
    ASSERT_TRUE(Tap(popup, "BtnBuy"));
    EXPECT_EQ(Gold(), 0);
    // Three takes of five books each, paid with 3 x 50 = 150 gold.
    EXPECT_EQ(Held(GoodsType::ExpBook), 15);
    EXPECT_EQ(Stock(), -99) << "a gold row is not bound by its stock";
    EXPECT_EQ(callbacks, 0);
    EXPECT_FALSE(mgr->IsOverlayMenu(popup));
    EXPECT_TRUE(RewardPopupOpen());
    // One event for the whole purchase, not one per take.
    EXPECT_EQ(events, std::vector<std::string>{"Shop_ExpBook"});

    // The reward popup is cleared away before the row is tapped again. With no gold left the tap
    // ends in a toast and the buy-more popup stays shut.
    CloseOverlays();
    ASSERT_TRUE(Tap(row, "BuyBtn"));
    EXPECT_EQ(ToastText(), ExtensionsStatic::GetTranslation("Txt_Tips_NoGolds"));
    EXPECT_FALSE(mgr->IsOverlayMenu(MenuType::UIMenuBuyMore));
}

// Opens the popup without a row in front of it, so amounts and balances can be tried that a row
// would turn away, such as one that cannot pay for a single take.
class BuyMore : public StoreRows {
protected:
    UIMenuBuyMore* Open(const StoreItem& item) {
        auto* popup = Overlay<UIMenuBuyMore>(MenuType::UIMenuBuyMore);
        if (popup) popup->SetData(item);
        StepSeconds(0.3);  // the popup zooms in
        return popup;
    }
};

TEST_F(BuyMore, TheAmountStaysWithinWhatTheAccountCanPay) {
    struct Case {
        int diamonds, price;
        std::string typed;
        int amount;
        std::string price_text;
    };
    // The most that can be bought is the balance divided by the price, rounded down: 95 / 30 gives
    // 3, so a typed 10 becomes 3 and costs 90. While at least one take is affordable the amount
    // does not go below 1, so 0 and -5 become 1. With 20 diamonds, or with a price of 0, the most
    // is 0 and so is the amount.
    const Case cases[] = {
        {95, 30, "10", 3, "90"}, {95, 30, "0", 1, "30"}, {95, 30, "-5", 1, "30"}, {95, 30, "2", 2, "60"},
        {20, 30, "4", 0, "0"},   {95, 0, "3", 0, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.diamonds) + " diamonds, price " + std::to_string(c.price) + ", typed " + c.typed);
        SetBalance(c.diamonds, 0);
        UIMenuBuyMore* popup = Open(Row(BuyType::Gem, c.price, 1));
        ASSERT_NE(popup, nullptr);
        popup->OnInputEnd(c.typed);
        EXPECT_EQ(popup->CurNum, c.amount);
        EXPECT_EQ(popup->InputNum->text(), std::to_string(c.amount));
        EXPECT_EQ(TextOf(popup, "TxtPrice"), c.price_text);
    }
}

TEST_F(BuyMore, TextThatIsNoAmountChangesNothing) {
    SetBalance(95, 0);
    UIMenuBuyMore* popup = Open(Row(BuyType::Gem, 30, 1));
    popup->SetCurNum(2);
    // Input counts only if the whole text is a number that fits: "2x" is not read as 2, "1.5" is
    // not cut to 1, and 99999999999 is beyond a 32-bit int. The field is put back to the last
    // valid amount.
    for (const char* typed : {"", "abc", "2x", "99999999999", "1.5"}) {
        SCOPED_TRACE(typed);
        popup->OnInputEnd(typed);
        EXPECT_EQ(popup->CurNum, 2);
        EXPECT_EQ(popup->InputNum->text(), "2");
        EXPECT_EQ(TextOf(popup, "TxtPrice"), "60");
    }
}

TEST_F(BuyMore, HoldingAddRepeatsAfterAQuarterSecond) {
    SetBalance(1000, 0);
    UIMenuBuyMore* popup = Open(Row(BuyType::Gem, 10, 1));
    platform::ui::Button* add = platform::ui::FindUIChild<platform::ui::Button>(popup, "BtnAdd");
    // The press goes through the event system at the button's place on screen, since holding needs
    // a separate down and up that a plain click call does not give.
    const platform::Vector2 at = platform::ui::RectTransform::Of(add)->worldRect().center();
    platform::ui::EventSystem::PointerDown(at);
    // Just past the quarter second, long enough for one repeat (1 to 2) but not for a second.
    StepSeconds(0.28);
    EXPECT_EQ(popup->CurNum, 2) << "one repeat 0.25 s after the press";
    platform::ui::EventSystem::PointerUp(at);
    Step();
    EXPECT_EQ(popup->CurNum, 3) << "the release clicks once more";
    EXPECT_EQ(popup->PointerDown, 0);
    // Waits well beyond the repeat delay to show that the release ended the repeating.
    StepSeconds(0.5);
    EXPECT_EQ(popup->CurNum, 3);
}

TEST_F(BuyMore, TheSaleChargesTheWholePriceAndGrantsInTheModel) {
    SetBalance(0, 300);
    UIMenuBuyMore* popup = Open(Row(BuyType::Gold, 50, 1, GoodsType::ExpBook, 2));
    popup->SetCurNum(4);
    ASSERT_TRUE(Tap(popup, "BtnBuy"));
    EXPECT_EQ(ShopMissionSteps(), 1) << "one purchase whatever the amount";
    // Four takes at 50 cost 200 of the 300 gold and bring 4 x 2 = 8 books.
    EXPECT_EQ(Gold(), 100);
    EXPECT_EQ(Held(GoodsType::ExpBook), 8);
    auto* shown = mgr->GetMenu<UIShowGetGoods>(MenuType::MenuGetGoods);
    ASSERT_TRUE(RewardPopupOpen());
    shown = mgr->GetMenu<UIShowGetGoods>(MenuType::MenuGetGoods);
    ASSERT_EQ(shown->goods.size(), 1u);
    // The popup shows the total of all takes as a single entry, not four entries of 2.
    EXPECT_EQ(shown->goods[0].Value, 8);
    // The goods were granted at the sale; closing the popup must not hand them out a second time.
    shown->UIResponse_Close();
    EXPECT_EQ(Held(GoodsType::ExpBook), 8) << "the popup grants nothing more";
}

TEST_F(BuyMore, ThePriceIsCheckedAgainAtTheSaleAndAPriceOfZeroIsRefused) {
    SetBalance(100, 0);
    UIMenuBuyMore* popup = Open(Row(BuyType::Gem, 30, 1));
    // Three takes cost 90, which the 100 diamonds cover at this moment.
    popup->SetCurNum(3);
    SetBalance(50, 0);  // spent elsewhere while the popup was open
    ASSERT_TRUE(Tap(popup, "BtnBuy"));
    EXPECT_EQ(Diamonds(), 50);
    EXPECT_EQ(Held(GoodsType::ExpBook), 0);
    EXPECT_EQ(ToastText(), ExtensionsStatic::GetTranslation("Txt_BackpackGameUI_DiamondTip2"));
    // 90 is more than the 50 left, so the whole sale is refused rather than cut down to what is
    // affordable. Only the amount is corrected, to 50 / 30 = 1, ready for another try.
    EXPECT_EQ(popup->CurNum, 1) << "the amount follows the balance again";

    UIMenuBuyMore* free = Open(Row(BuyType::Gem, 0, 1));
    // A price of 0 must not be divided by; it yields a maximum of 0, which also disables the
    // button.
    EXPECT_EQ(free->GetMaxNum(), 0);
    EXPECT_FALSE(platform::ui::FindUIChild<platform::ui::Button>(free, "BtnBuy")->interactable());
    // Goes past the disabled button to show that the sale itself refuses an amount of 0.
    free->OnClickBuy();
    EXPECT_EQ(Held(GoodsType::ExpBook), 0);
    EXPECT_TRUE(events.empty()) << "a refused sale counts no purchase";
}

TEST_F(BuyMore, ASaleWhoseRewardPopupCannotLoadLosesNothing) {
    // Replaces the reward popup's view with text that cannot be parsed, so the popup fails to open
    // after the sale.
    platform::ui::ViewAssets::Register("MenuGetGoods", "{ this is not a view");
    SetBalance(100, 0);
    UIMenuBuyMore* popup = Open(Row(BuyType::Gem, 30, 1));
    popup->SetCurNum(2);
    popup->OnClickBuy();
    Step(5);
    // 2 x 30 = 60 diamonds are gone and 2 x 5 = 10 books are held: payment and goods are settled
    // and saved without needing the popup.
    EXPECT_EQ(Diamonds(), 40);
    EXPECT_EQ(Held(GoodsType::ExpBook), 10);
    EXPECT_FALSE(platform::PlayerPrefs::Current().HasUnsavedChanges());
}

class ShopGiftBox : public OfferFixture {
protected:
    // Builds a diamond box whose reward entries grow by one: three rewards give 1 + 2 + 3 = 6
    // books. DiscountPrice is what the box charges, while Price is only shown as the earlier
    // price.
    ShopData::ShopGiftBox Box(int rewards, int stock) {
        ShopData::ShopGiftBox box;
        box.Name = "Txt_ShopBox_Name";
        box.Id = 2;
        box.BuyType = BuyType::Gem;
        box.Price = 400;
        box.DiscountPrice = 200;
        box.Inventory = stock;
        for (int k = 0; k < rewards; ++k) box.Rewards.Datas.push_back({Goods(GoodsType::ExpBook), 1 + k});
        return box;
    }
};

TEST_F(ShopGiftBox, ABoxIsPaidWithItsCurrentPriceWhileItsStockLasts) {
    auto* panel = Host("MenuShop");  // the shop's view holds the box widget
    ASSERT_NE(panel, nullptr);
    auto* box = platform::ui::FindUIChild<UIShopGift>(panel->GetComponentInChildren<UIMenuBase>(true), "ShopGift");
    ASSERT_NE(box, nullptr);
    int taken = 0;
    box->SetData(Box(3, 1), [&taken] { ++taken; });
    EXPECT_EQ(box->TxtCurPrice->text(), "200");
    EXPECT_EQ(box->TxtPrePrice->text(), "400");

    // Less than the 200 asked, so nothing is charged, the callback stays silent and the toast
    // explains why.
    SetBalance(150, 0);
    box->OnClickBuy();
    EXPECT_EQ(taken, 0);
    EXPECT_EQ(Diamonds(), 150);
    EXPECT_EQ(ToastText(), ExtensionsStatic::GetTranslation("Txt_BackpackGameUI_DiamondTip2"));

    SetBalance(250, 0);
    box->OnClickBuy();
    EXPECT_EQ(taken, 1);
    // 250 - 200 = 50: the discounted price was charged, not the 400 shown beside it.
    EXPECT_EQ(Diamonds(), 50);
    EXPECT_EQ(Held(GoodsType::ExpBook), 6);
    EXPECT_EQ(UIShopGift::StockLeft(box->gift), 0);
    box->OnClickBuy();
    EXPECT_EQ(Diamonds(), 50) << "a box without stock is not sold";
    EXPECT_EQ(taken, 1);
}

TEST_F(ShopGiftBox, AShorterBoxHidesTheCellsOfTheOneBefore) {
    auto* panel = Host("MenuShop");
    auto* box = platform::ui::FindUIChild<UIShopGift>(panel->GetComponentInChildren<UIMenuBase>(true), "ShopGift");
    box->SetData(Box(3, 1), {});
    EXPECT_EQ(box->Cells().Shown(), 3u);
    // The same widget is filled a second time, now with one reward; the two cells left from the
    // box of three must not stay visible with their old goods.
    box->SetData(Box(1, 1), {});
    EXPECT_EQ(box->Cells().Shown(), 1u);
}

} // namespace
} // namespace bagfire::test
