// The lobby shop's rows, its ad rebuild, the countdown and the chapter gift box carousel,
// on the shipped content.
#include <any>

#include "OfferFixture.h"
#include "data/content/DifficultyCard.h"
#include "data/content/GameData.h"
#include "data/save/Prefs.h"
#include "framework/clock/DailyReset.h"
#include "framework/events/ClientMsgListener.h"
#include "framework/helpers/ExtensionsStatic.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/lobby/LobbyHooks.h"
#include "screens/offers/shop/MenuShop.h"
#include "screens/offers/shop/ShopReport.h"
#include "screens/offers/shop/ShopScreens.h"
#include "screens/offers/shop/UIShopGift.h"
#include "screens/offers/shop/UIStoreItem.h"

namespace bagfire::test {
namespace {

using BuyType = ShopData::BuyType;

// Runs against the shared shop content, with stock, refresh counts and unlocks saved in prefs. The
// page reads them when it is built or refreshed, so a test that writes prefs must call Init or one
// of the refresh methods before it looks at the rows.
class ShopPage : public OfferFixture {
protected:
    void SetUp() override {
        OfferFixture::SetUp();
        shop = Page<MenuShop>(MenuType::MenuShop);
        ASSERT_NE(shop, nullptr);
    }
    // List 0 shows ShopItems and list 1 shows ShopItems2, with rows in content order.
    UIStoreItem* Row(int list, size_t index) { return shop->Rows(list).At(index); }
    const ShopData& Content() { return *ShopData::Instance(); }
    /// Opens difficulties 1 to `last` (0: only the first is open).
    void OpenDifficulties(int last) {
        // Sets the unlock key of entries 1 to last and never locks any again, so a later call only
        // adds to an earlier one. last must stay below the number of difficulties, since the index
        // is not checked.
        auto game = GameData::Instance();
        for (int d = 1; d <= last; ++d) prefs::SetInt(game->AllDifficulty[static_cast<size_t>(d)]->ItemName + "_LOCK", 1);
    }
    MenuShop* shop = nullptr;
};

TEST_F(ShopPage, TheFirstRowIsTheDaysFreeDiamondsThenAnAdRow) {
    const ShopData::ShopItem& first = Content().ShopItems[0];
    ASSERT_EQ(first.Data.Config->GoodsType, GoodsType::Diamond) << "the content's first row sells diamonds";
    UIStoreItem* row = Row(0, 0);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->itemData().CostType, BuyType::Free) << "free whatever the content says";
    ASSERT_TRUE(Tap(row, "BuyBtn"));
    // SetUp leaves the balance at 0, so the whole amount held comes from this row.
    EXPECT_EQ(Diamonds(), first.Data.Value);
    // Marks the free take as used. The row turns into an ad row at once, and Init below reads the
    // same mark to keep it from becoming free again.
    EXPECT_EQ(prefs::GetInt("GemFree_IsGet", 0), 1);
    EXPECT_EQ(prefs::GetInt("ShopItem_0_Inventory", -1), first.Inventory - 1);
    EXPECT_EQ(row->itemData().CostType, BuyType::ADFree);
    // For an ad row the price is a number of ads to watch, shown as progress from 0.
    EXPECT_EQ(row->TxtCost->text(), "0/" + std::to_string(first.Price)) << "the row's own price in ads";
    EXPECT_EQ(ShopMissionSteps(), 1);
    EXPECT_EQ(events, std::vector<std::string>{"Shop_Diamond"});

    // Built again (the page reopened), the row stays an ad row for the rest of the day.
    shop->Init();
    EXPECT_EQ(Row(0, 0)->itemData().CostType, first.BuyType);
}

TEST_F(ShopPage, TheSecondListsFreeRowKeepsItsOwnStockAndLeavesTheFlag) {
    // Needs a first item that is not diamonds, because only a free diamond row sets the
    // GemFree_IsGet mark.
    const ShopData::ShopItem& first = Content().ShopItems2[0];
    ASSERT_NE(first.Data.Config->GoodsType, GoodsType::Diamond);
    UIStoreItem* row = Row(1, 0);
    EXPECT_EQ(row->itemData().CostType, BuyType::Free);
    shop->SetContentPos(1000);  // the supplies are below the first screenful
    StepSeconds(0.3);
    ASSERT_TRUE(Tap(row, "BuyBtn"));
    EXPECT_EQ(prefs::GetInt("GemFree_IsGet", 0), 0) << "only free diamonds are the day's free take";
    EXPECT_EQ(row->itemData().CostType, BuyType::Free);
    EXPECT_EQ(prefs::GetInt("ShopItem2_0_Inventory", -1), first.Inventory - 1);
    // The lists save stock under different prefixes, ShopItem_ and ShopItem2_, so row 0 of one
    // must not touch row 0 of the other.
    EXPECT_FALSE(prefs::HasKey("ShopItem_0_Inventory"));
    EXPECT_EQ(events, std::vector<std::string>{"Shop_" + ShopReport::GoodsTypeName(first.Data.Config->GoodsType)});
}

TEST_F(ShopPage, RowsFollowTheContentListsAndHideTheRest) {
    EXPECT_EQ(shop->Rows(0).Shown(), Content().ShopItems.size());
    EXPECT_EQ(shop->Rows(1).Shown(), Content().ShopItems2.size());
    // A shorter list (content of another build) shows only the rows it has.
    auto content = ShopData::Instance();
    // Taken by value, because pop_back destroys the element a reference would point to. The
    // content is shared, so the item has to be pushed back; the check in between is an EXPECT,
    // which does not leave the test before that happens.
    const ShopData::ShopItem last = content->ShopItems.back();
    content->ShopItems.pop_back();
    shop->RefreshStoreItems();
    EXPECT_EQ(shop->Rows(0).Shown(), content->ShopItems.size());
    content->ShopItems.push_back(last);
    shop->RefreshStoreItems();
    EXPECT_EQ(shop->Rows(0).Shown(), content->ShopItems.size());
}

TEST_F(ShopPage, AnAdRebuildRestocksTheRowsUntilNoneAreLeft) {
    // One rebuild is left, with one row sold out and another holding 3, so the rebuild is tested
    // on an empty and on a set stock.
    prefs::SetInt("StoreRefreshTimes", 1);
    prefs::SetInt("ShopItem_2_Inventory", 0);
    prefs::SetInt("ShopItem2_1_Inventory", 3);
    // The stocks were written behind the page's back, so the rows are refreshed before their sold
    // marks are read.
    shop->RefreshStoreItems();
    EXPECT_TRUE(Row(0, 2)->SelledObj->activeSelf());
    ASSERT_TRUE(Tap(shop, "BtnRefresh"));
    ASSERT_TRUE(AnswerAd(false));
    EXPECT_EQ(prefs::GetInt("StoreRefreshTimes", 20), 1) << "a failed ad rebuilds nothing";

    ASSERT_TRUE(Tap(shop, "BtnRefresh"));
    ASSERT_TRUE(AnswerAd(true));
    EXPECT_EQ(prefs::GetInt("StoreRefreshTimes", 20), 0);
    // Both stocks are set to the content's own number, not raised by it, so what was left does not
    // add up.
    EXPECT_EQ(prefs::GetInt("ShopItem_2_Inventory", -1), Content().ShopItems[2].Inventory);
    EXPECT_EQ(prefs::GetInt("ShopItem2_1_Inventory", -1), Content().ShopItems2[1].Inventory);
    EXPECT_FALSE(Row(0, 2)->SelledObj->activeSelf()) << "the rows show their new stock";
    EXPECT_EQ(TextOf(shop, "RefreshTimes"), ExtensionsStatic::GetTranslation("Txt_BackpackGameUI_Remaintime20", 0));

    ASSERT_TRUE(Tap(shop, "BtnRefresh"));
    // The two requests are the failed and the completed ad. The fixture counts refused requests as
    // well, so 2 means the third tap never asked for one.
    EXPECT_EQ(adRequests, 2) << "no rebuilds left: no ad";
    EXPECT_EQ(ToastText(), ExtensionsStatic::GetTranslation("Txt_BackpackGameUI_RefreshTip1"));

    // The day's reset restocks the rows but gives no rebuild back.
    DailyReset::Run(DailyResetStep::ShopStocks);
    EXPECT_EQ(prefs::GetInt("StoreRefreshTimes", 20), 0);
}

TEST_F(ShopPage, TheCountdownShowsTheClocksSecondsToMidnight) {
    // 3725 seconds are 3600 + 120 + 5, so 01:02:05. std::any only gives back the exact type it
    // holds, so the int64_t in the message matters: a plain int would not be read as one.
    ClientMsgListener::SendMessage(ClientListenerType::RefreshTime, std::any(int64_t{3725}));
    EXPECT_EQ(TextOf(shop, "TxtTime"), "01:02:05");
    ClientMsgListener::SendMessage(ClientListenerType::RefreshTime, std::any(int64_t{86399}));
    EXPECT_EQ(TextOf(shop, "TxtTime"), "23:59:59");
}

TEST_F(ShopPage, ThePageBarScrollsTheShopThroughItsHook) {
    ShopScreens::Install();
    // The hook's position ends up unchanged as the content's top offset, so 300 gives 300 and 0
    // returns to the start.
    LobbyHooks::Get().ShopSetContentPos(*shop, 300);
    EXPECT_EQ(shop->ContenctTrans->offsetMax().y, 300.f);
    LobbyHooks::Get().ShopSetContentPos(*shop, 0);
    EXPECT_EQ(shop->ContenctTrans->offsetMax().y, 0.f);
}

TEST_F(ShopPage, FirstBuyMarkersShowUntilTheirPackIsBought) {
    // The markers are found by their place in the list, so the checks on 0 and 1 count on the list
    // being empty at first.
    for (int i = 0; i < 2; ++i) shop->FirstBuyIcons.push_back(platform::GameObject::Create("Marker" + std::to_string(i)));
    // The number in the key is the marker's index: pack 1 is bought, so marker 1 hides, while
    // marker 0 has no key and stays.
    prefs::SetInt("ShopBuyGem_1", 1);
    shop->RefreshFirstBuyIcon();
    EXPECT_TRUE(shop->FirstBuyIcons[0]->activeSelf());
    EXPECT_FALSE(shop->FirstBuyIcons[1]->activeSelf());
}

TEST_F(ShopPage, GiftBoxesOpenWithTheDifficultiesAndLeaveWhenSoldOut) {
    EXPECT_FALSE(Shown(shop, "ChapterGift")) << "only the first difficulty is open";
    // The unlocks are only saved values, so Init has to run before the boxes are collected: two
    // opened difficulties give two boxes.
    OpenDifficulties(2);
    shop->Init();
    Step();
    ASSERT_EQ(shop->gifts.size(), 2u);
    EXPECT_TRUE(Shown(shop, "ChapterGift"));
    EXPECT_EQ(shop->giftIndex, 0);
    // The arrows are hidden at the ends of the list, left at the first box and right at the last.
    EXPECT_FALSE(Shown(shop, "ShopGiftLeftbtn"));
    ASSERT_TRUE(Tap(shop, "ShopGiftRightbtn"));
    EXPECT_EQ(shop->giftIndex, 1);
    EXPECT_FALSE(Shown(shop, "ShopGiftRightbtn"));

    // Enough for both boxes, so stock and not money decides what happens below.
    SetBalance(100000, 0);
    shop->ShopGift->OnClickBuy();  // the last box: the carousel falls back to the one before
    EXPECT_EQ(shop->gifts.size(), 1u);
    EXPECT_EQ(shop->giftIndex, 0);
    EXPECT_EQ(UIShopGift::StockLeft(Content().GiftDatas[1]), 0);
    EXPECT_EQ(Content().GiftDatas[1].Inventory, 1) << "the content keeps its own stock";
    // Buying the only box left empties the list. The index then becomes -1, meaning no box is
    // shown, and the whole panel hides.
    shop->ShopGift->OnClickBuy();
    EXPECT_TRUE(shop->gifts.empty());
    EXPECT_EQ(shop->giftIndex, -1);
    EXPECT_FALSE(Shown(shop, "ChapterGift"));

    // Another difficulty opens the next box, shown from the start.
    OpenDifficulties(3);
    shop->Init();
    ASSERT_EQ(shop->gifts.size(), 1u);
    EXPECT_EQ(shop->giftIndex, 0);
    EXPECT_EQ(shop->ShopGift->gift.Id, Content().GiftDatas[2].Id);
}

} // namespace
} // namespace bagfire::test
