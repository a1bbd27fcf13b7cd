// The gift store: its pages of day and week packs with their stock, the condition gifts with
// their counters, and the daily and weekly countdowns.
#include "OfferFixture.h"
#include "data/save/Prefs.h"
#include "data/save/SaveManager.h"
#include "framework/helpers/ExtensionsStatic.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIView.h"
#include "platform/ui/ViewAssets.h"
#include "screens/lobby/LobbyHooks.h"
#include "screens/offers/shop/MenuGiftStore.h"
#include "screens/offers/shop/ShopScreens.h"
#include "screens/offers/shop/UIGiftItem.h"

namespace bagfire::test {
namespace {

using BuyType = ShopData::BuyType;

// Each test starts with the store page already open, then moves between pages through the lobby's
// hook and reads rows, texts and saved values back. Prefs carry the state between the steps of a
// test: stock and gift state are written there directly to set up a case, and read there to see
// what a row saved.
class GiftStore : public OfferFixture {
protected:
    void SetUp() override {
        OfferFixture::SetUp();
        // Runs before any Open call, because Open reaches the store through LobbyHooks and not
        // through the page's own methods.
        ShopScreens::Install();
        store = Page<MenuGiftStore>(MenuType::MenuGiftStore);
        // A fatal failure in SetUp keeps the test body from running, so the tests use store
        // without checking it.
        ASSERT_NE(store, nullptr);
    }
    // Changes the page the way the lobby does, then lets a frame pass so checks see the settled
    // page.
    void Open(int page) {
        LobbyHooks::Get().GiftStoreSetPage(*store, page);
        Step();
    }
    // This is the shared content, handed out as const. A test that needs a changed pack or gift
    // copies it first and edits the copy.
    const GiftPackData& Content() { return *GiftPackData::Instance(); }
    static GiftPackData::Condition Cond(GiftPackData::ConditionType type, int num) { return {type, num}; }
    MenuGiftStore* store = nullptr;
};

TEST_F(GiftStore, TheWeeklyCountdownTurnsToDaysPastADay) {
    // 2030-06-16 00:00 local, a Sunday: the next Monday midnight is one day away.
    SetNow(FRIDAY_NOON + 36 * 3600);
    // Friday noon plus 12 hours is Saturday midnight, and 24 more make Sunday midnight, so exactly
    // 86400 seconds remain until Monday.
    EXPECT_EQ(MenuGiftStore::SecondsToNextWeek(), 86400);
    // The argument feeds only the daily text: 600 seconds read as 00:10:00. The weekly text comes
    // from the clock set above, and exactly one day still uses the hour format.
    store->RefreshTime(600);
    EXPECT_EQ(TextOf(store, "TxtTime1"), "00:10:00");
    EXPECT_EQ(TextOf(store, "TxtTime2"), "24:00:00");
    SetNow(FRIDAY_NOON + 36 * 3600 - 1);
    EXPECT_EQ(MenuGiftStore::SecondsToNextWeek(), 86401);
    // One second earlier leaves 86401, which is past a day, so the text switches to 1 day, 0
    // hours, 0 minutes and the odd second is dropped.
    store->RefreshTime(1);
    EXPECT_EQ(TextOf(store, "TxtTime2"), ExtensionsStatic::GetTranslation("Txt_0Day_1Hour_2Minute", "1", "0", "0"));
    // 277629 seconds split into 3 days, 5 hours and 7 minutes; the remaining 9 seconds do not
    // appear.
    EXPECT_EQ(MenuGiftStore::WeekCountdown(3 * 86400 + 5 * 3600 + 7 * 60 + 9),
              ExtensionsStatic::GetTranslation("Txt_0Day_1Hour_2Minute", "3", "5", "7"));
}

TEST_F(GiftStore, OnlyTheAskedPageShows) {
    Open(2);
    EXPECT_EQ(store->curPage, 2);
    // Walks all the panels, so a panel left on from an earlier page would fail here as well as a
    // missing one.
    for (int p = 0; p < MenuGiftStore::PAGES; ++p) EXPECT_EQ(store->Panels[static_cast<size_t>(p)]->activeSelf(), p == 2);
    EXPECT_EQ(store->WeekItems.Shown(), Content().WeekGifts.size());
    // A page number out of range is ignored: the current page stays 2 and is not clamped to the
    // last one.
    Open(7);
    EXPECT_EQ(store->curPage, 2) << "no such page";
}

TEST_F(GiftStore, APackSellsOncePerPeriodAtItsCurrentPrice) {
    Open(1);
    // Looks for the first day pack priced in diamonds. Rows follow the order of the content list,
    // so the same index then finds its row.
    size_t gem = 0;
    while (gem < Content().DayGifts.size() && Content().DayGifts[gem].BuyType != BuyType::Gem) ++gem;
    ASSERT_LT(gem, Content().DayGifts.size());
    const GiftPackData::GiftPack& pack = Content().DayGifts[gem];
    UIGiftItem* row = store->DayItems.At(gem);
    EXPECT_EQ(row->TxtCurPrice->text(), std::to_string(pack.DiscountPrice));
    // One diamond short of the price: the tap must only raise the toast and leave the single unit
    // in stock.
    SetBalance(pack.DiscountPrice - 1, 0);
    ASSERT_TRUE(Tap(row, "BuyBtn"));
    EXPECT_EQ(ToastText(), ExtensionsStatic::GetTranslation("Txt_BackpackGameUI_DiamondTip2"));
    EXPECT_EQ(UIGiftItem::StockLeft(pack), 1);
    CloseOverlays();

    // A balance equal to the price is enough. Ending at 0 also relies on the chosen pack holding
    // no diamonds among its rewards, since those would be added to the balance.
    SetBalance(pack.DiscountPrice, 0);
    ASSERT_TRUE(Tap(row, "BuyBtn"));
    EXPECT_EQ(Diamonds(), 0);
    EXPECT_EQ(UIGiftItem::StockLeft(pack), 0);
    EXPECT_TRUE(row->Selled->activeSelf());
    EXPECT_FALSE(row->BuyBtn->activeSelf());
    EXPECT_TRUE(RewardPopupOpen());
    CloseOverlays();

    // The store keeps its rows; the next day's reset (the clock) restocks the pack.
    prefs::SetInt(UIGiftItem::StockKey(pack), 1);
    // Reads the stock again from prefs without a new SetData, which is how a row that is already
    // built returns from sold out to buyable.
    row->ChangeBtnState();
    EXPECT_TRUE(row->BuyBtn->activeSelf());
}

TEST_F(GiftStore, AGoldPackIsPaidWithGold) {
    Open(1);
    // A copy, so the gold price set below never reaches the shared content. The row is bound to
    // this copy, and its stock is looked up from the copy too.
    GiftPackData::GiftPack pack = Content().DayGifts.back();
    pack.BuyType = BuyType::Gold;
    pack.DiscountPrice = 700;
    UIGiftItem* row = store->DayItems.At(0);
    row->SetData(pack, {});
    int goldInside = 0;
    // The pack may itself contain gold, so that amount is summed first: 1000 held less 700 paid
    // leaves 300, plus whatever gold the pack gives.
    for (const RewardData& r : pack.Rewards.Datas) goldInside += r.Config->GoodsType == GoodsType::Golds ? r.Value : 0;
    SetBalance(0, 1000);
    row->OnClickBuy();
    EXPECT_EQ(Gold(), 300 + goldInside);
    EXPECT_EQ(UIGiftItem::StockLeft(pack), 0);
}

TEST_F(GiftStore, AnAdPackGrantsOnlyOnTheAdsRewardAndThePicksPageTellsTheRedPoints) {
    Open(0);
    const GiftPackData::GiftPack& pack = Content().DaySuggestGifts.front();
    ASSERT_EQ(pack.BuyType, BuyType::ADFree);
    UIGiftItem* row = store->DaySuggestItems.At(0);
    EXPECT_TRUE(row->ADFreeBtn->activeSelf());
    EXPECT_FALSE(row->BuyBtn->activeSelf());
    ASSERT_TRUE(Tap(row, "ADFreeBtn"));
    // An ad that fails must leave the stock at 1 and report nothing, so the same button can be
    // tapped again below.
    ASSERT_TRUE(AnswerAd(false));
    EXPECT_EQ(UIGiftItem::StockLeft(pack), 1);
    EXPECT_TRUE(events.empty());

    // Drops messages heard so far, so the count below covers only the successful claim.
    redPoints.clear();
    ASSERT_TRUE(Tap(row, "ADFreeBtn"));
    ASSERT_TRUE(AnswerAd(true));
    EXPECT_EQ(UIGiftItem::StockLeft(pack), 0);
    EXPECT_EQ(events, std::vector<std::string>{"GiftAD_" + pack.Name});
    // Both messages arrive without an int page, which the fixture records as -1.
    EXPECT_EQ(redPoints, (std::vector<int>{-1, -1})) << "the claim's, then the page's own";
    EXPECT_EQ(Held(pack.Rewards.Datas[0].Config->GoodsType), pack.Rewards.Datas[0].Value);
}

TEST_F(GiftStore, AConditionGiftOpensWhenAllItsConditionsHold) {
    using T = GiftPackData::ConditionType;
    Open(4);
    // Copied so that its name and conditions can be replaced. The saved state's key is built from
    // the name, so a name of its own keeps this gift's state apart from the shipped one.
    GiftPackData::ConditionGiftPack gift = Content().ExpendGifts.front();
    gift.Name = "Txt_Gift_TestBoth";
    gift.Conditions = {Cond(T::TotalExpendGem, 500), Cond(T::TotalAd, 3)};
    UIConditionItem* row = store->ExpentItems.At(0);
    row->SetData(gift, {});
    EXPECT_EQ(row->TxtName->text(), ExtensionsStatic::GetTranslation(gift.Desc, 500)) << "the first condition's number";
    EXPECT_FALSE(row->TxtValue->gameObject()->activeSelf());

    // 600 passes the 500 asked, but the ad counter is still unset, so the saved state stays 0. The
    // states run from 0, not claimable, through 1, claimable, to 2, claimed.
    prefs::SetInt("TotalExpandGem", 600);
    row->ChangeBtnState();
    EXPECT_EQ(prefs::GetInt("Txt_Gift_TestBoth_State", 0), 0) << "one of two conditions";
    auto* get = platform::ui::FindUIChild<platform::ui::Button>(row, "GetBtn");
    EXPECT_TRUE(get->isActiveAndEnabled());
    EXPECT_FALSE(get->interactable());
    // Calls the handler directly, past the disabled button: the row itself has to refuse while the
    // state is 0.
    row->OnClickGet();
    EXPECT_EQ(Held(gift.Rewards.Datas[0].Config->GoodsType), 0);

    // Reaching the number exactly counts as meeting it. The state moves to 1 only when
    // ChangeBtnState evaluates the conditions again.
    prefs::SetInt("TotalAd", 3);
    row->ChangeBtnState();
    EXPECT_EQ(prefs::GetInt("Txt_Gift_TestBoth_State", 0), 1);
    ASSERT_TRUE(Tap(row, "GetBtn"));
    EXPECT_EQ(prefs::GetInt("Txt_Gift_TestBoth_State", 0), 2);
    EXPECT_EQ(Held(gift.Rewards.Datas[0].Config->GoodsType), gift.Rewards.Datas[0].Value);
    EXPECT_TRUE(row->IsGot->activeSelf());
    // With the state at 2 a further call grants nothing, so the amount held stays at one reward.
    row->OnClickGet();
    EXPECT_EQ(Held(gift.Rewards.Datas[0].Config->GoodsType), gift.Rewards.Datas[0].Value) << "claimed once";

    gift.Name = "Txt_Gift_TestNone";
    // A plain "all conditions hold" test is true for an empty list, so this case has to be kept at
    // 0 on its own account.
    gift.Conditions.clear();
    row->SetData(gift, {});
    EXPECT_EQ(prefs::GetInt("Txt_Gift_TestNone_State", 0), 0) << "no conditions: never claimable";
}

TEST_F(GiftStore, TheSignPageCountsDaysAndShowsClaimedGiftsOnEveryVisit) {
    const GiftPackData::ConditionGiftPack& first = Content().DayShoppingGifts.front();
    // Saved as claimed before the page is first shown, so the mark must come from prefs and not
    // from a claim made in this visit.
    prefs::SetInt(UIConditionItem::StateKey(first), 2);
    prefs::SetInt("CurrencySign", 4);
    Open(3);
    EXPECT_EQ(TextOf(store, "TxtSignDays"), ExtensionsStatic::GetTranslation("Txt_CurrencySign_0Days", 4));
    EXPECT_TRUE(store->SignItems.At(0)->IsGot->activeSelf());
    // Leaves the page and comes back, since the claimed mark must survive the rows being shown a
    // second time.
    Open(0);
    Open(3);
    EXPECT_TRUE(store->SignItems.At(0)->IsGot->activeSelf());
    EXPECT_EQ(store->SignItems.Shown(), Content().DayShoppingGifts.size());
}

TEST_F(GiftStore, MoreRewardsThanPlacedCellsStillSetUpTheButtons) {
    // The row has a single reward cell, fewer than the pack's rewards, and it must be registered
    // before HostComponent instantiates it by name.
    platform::ui::ViewAssets::Register("TestGiftRow", R"({"name":"Row","components":[{"type":"UIGiftItem"}],"children":[
        {"name":"GoodsItems","children":[{"name":"Goods0","components":[{"type":"Image"},{"type":"UIGoodsItem"}]}]},
        {"name":"BuyBtn","components":[{"type":"Image"},{"type":"Button"}]},
        {"name":"ADFreeBtn","components":[{"type":"Image"},{"type":"Button"}]},
        {"name":"Selled","components":[{"type":"Image"}]}]})");
    auto* row = HostComponent<UIGiftItem>("TestGiftRow");
    ASSERT_NE(row, nullptr);
    GiftPackData::GiftPack pack = Content().DayGifts.back();
    ASSERT_GE(pack.Rewards.Datas.size(), 2u);
    // Sold out before SetData runs: the sold mark can then appear only if SetData goes on to the
    // buttons after running out of cells.
    prefs::SetInt(UIGiftItem::StockKey(pack), 0);
    row->SetData(pack, {});
    EXPECT_EQ(row->Cells().Shown(), 1u) << "the rewards beyond the placed cells are not shown";
    EXPECT_TRUE(row->Selled->activeSelf()) << "the buttons follow the stock all the same";
    EXPECT_FALSE(row->BuyBtn->activeSelf());
}

} // namespace
} // namespace bagfire::test
