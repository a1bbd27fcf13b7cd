// Chapter gifts: a passed chapter's free gift is claimed once, then its priced twin takes
// its place; a bought twin closes the chapter.
#include "OfferFixture.h"
#include "data/save/Prefs.h"
#include "data/save/SaveManager.h"
#include "framework/helpers/ExtensionsStatic.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "screens/offers/shop/UIChapterGift.h"

namespace bagfire::test {
namespace {

using Cell = UIChapterGiftItem;

// Follows a chapter's gift through its stored states: LOCKED, CLAIMABLE, CLAIMED once the free
// gift is taken, and CLOSED once the priced twin is bought. FreeChapterGifts and ChapterGifts are
// matched by index, and State reads the state through the free gift. The tests set the level
// passed and any stored state first, then host the panel, which lists the open chapters and shows
// one of them in ShopGift. Both lists are shared content, so a test that edits them has to restore
// them.
class ChapterGifts : public OfferFixture {
protected:
    UIChapterGift* Panel() { return HostComponent<UIChapterGift>("UIChapterGift"); }
    ShopData& Content() { return *ShopData::Instance(); }
    int State(size_t chapter) { return Cell::StoredState(Content().FreeChapterGifts[chapter]); }
};

TEST_F(ChapterGifts, PassedChaptersOpenTheirGiftsAndLockedOnesSayWhen) {
    PassLevel(3);
    ASSERT_EQ(Save().GetMaxPassLevel(), 3);
    UIChapterGift* panel = Panel();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->gifts.size(), Content().FreeChapterGifts.size());
    // A gift opens when its Id is no higher than the level passed, so with 3 passed the gift at
    // index 2, whose Id is 5, stays locked.
    for (size_t i = 0; i < Content().FreeChapterGifts.size(); ++i)
        EXPECT_EQ(State(i), Content().FreeChapterGifts[i].Id <= 3 ? Cell::CLAIMABLE : Cell::LOCKED) << i;
    EXPECT_EQ(panel->ShopGift->state, Cell::CLAIMABLE);
    EXPECT_EQ(panel->ShopGift->GetTxt->text(), ExtensionsStatic::GetTranslation("Txt_Get"));
    EXPECT_TRUE(panel->ShopGift->GetTips->activeSelf());
    EXPECT_EQ(panel->ShopGift->TxtName->text(),
              ExtensionsStatic::GetTranslation(Content().FreeChapterGifts[0].Name, Content().FreeChapterGifts[0].Id));

    // Setting the index moves nothing by itself; ChangeGiftState then fills ShopGift from it.
    panel->curIndex = 2;  // Id 5: not passed yet
    panel->ChangeGiftState();
    EXPECT_EQ(panel->ShopGift->GetTxt->text(), ExtensionsStatic::GetTranslation("Txt_BackpackGameUI_FinishTip", 5));
    EXPECT_FALSE(panel->ShopGift->GetTips->activeSelf());
    const int diamonds = Diamonds();
    // The handler is called directly, so it has to check the state itself and not rely on the
    // button.
    panel->ShopGift->OnClickGet();
    EXPECT_EQ(Diamonds(), diamonds) << "a locked chapter grants nothing";
    EXPECT_EQ(State(2), Cell::LOCKED);
}

TEST_F(ChapterGifts, AClaimShowsTheTwinInTheSamePlace) {
    PassLevel(3);
    UIChapterGift* panel = Panel();
    panel->curIndex = 1;
    panel->ChangeGiftState();
    ASSERT_TRUE(Tap(panel, "ShopGift/GetBtn"));
    EXPECT_EQ(State(1), Cell::CLAIMED);
    // The whole balance equals the reward, which also needs the test to start without diamonds.
    EXPECT_EQ(Diamonds(), Content().FreeChapterGifts[1].Rewards.Datas[0].Value);
    EXPECT_EQ(panel->curIndex, 1) << "the view stays on the chapter";
    EXPECT_EQ(panel->ShopGift->state, Cell::CLAIMED);
    // The prices tell the two apart: the index is the same before and after the claim, but the
    // gift shown now comes from the other list.
    EXPECT_EQ(panel->ShopGift->gift.Price, Content().ChapterGifts[1].Price) << "now its twin";
    EXPECT_TRUE(panel->ShopGift->IconObj->activeSelf());
    EXPECT_FALSE(panel->ShopGift->GetBtn->activeSelf());
    EXPECT_NE(std::find(redPoints.begin(), redPoints.end(), -1), redPoints.end());
    // The free gift's handler is run again while the twin is shown, and the unchanged balance
    // proves that it pays out once.
    panel->ShopGift->OnClickGet();
    EXPECT_EQ(Diamonds(), Content().FreeChapterGifts[1].Rewards.Datas[0].Value) << "claimed once";
}

TEST_F(ChapterGifts, TheTwinIsBoughtAtItsPriceAndClosesTheChapter) {
    PassLevel(3);
    // Stored before the panel is hosted, so it opens on the twin without a claim being played
    // through first.
    prefs::SetInt(Cell::StateKey(Content().FreeChapterGifts[0]), Cell::CLAIMED);
    UIChapterGift* panel = Panel();
    const ShopData::ShopGiftBox& twin = Content().ChapterGifts[0];
    ASSERT_EQ(panel->ShopGift->gift.DiscountPrice, twin.DiscountPrice);
    // One diamond short leaves the chapter at CLAIMED, so the twin can still be bought in the next
    // step.
    SetBalance(twin.DiscountPrice - 1, 0);
    panel->ShopGift->OnClickBuy();
    EXPECT_EQ(State(0), Cell::CLAIMED);
    EXPECT_EQ(ToastText(), ExtensionsStatic::GetTranslation("Txt_BackpackGameUI_DiamondTip2"));
    CloseOverlays();

    // The exact price takes the balance to 0 before the rewards arrive, so what remains must be
    // the twin's own diamonds.
    SetBalance(twin.DiscountPrice, 0);
    const size_t listed = panel->gifts.size();
    ASSERT_TRUE(Tap(panel, "ShopGift/IconObj/BuyBtn"));
    EXPECT_EQ(State(0), Cell::CLOSED);
    EXPECT_EQ(Diamonds(), twin.Rewards.Datas[0].Value) << "paid, then the twin's diamonds";
    EXPECT_EQ(panel->gifts.size(), listed - 1) << "a closed chapter is left out";
    // With the first chapter gone from the list, the next one moves up into its place.
    EXPECT_EQ(panel->ShopGift->gift.Id, Content().FreeChapterGifts[1].Id);
}

TEST_F(ChapterGifts, AClosedChapterIsPassedOverByTheArrows) {
    // Passing 5 opens the gift with Id 5 as well, so there is a chapter to land on beyond the
    // closed one.
    PassLevel(5);
    prefs::SetInt(Cell::StateKey(Content().FreeChapterGifts[1]), Cell::CLOSED);
    UIChapterGift* panel = Panel();
    // One tap goes from the first chapter to the third and one tap back returns. The closed one is
    // absent from the list, so the arrows need no step for it, and the left arrow disappears at
    // the start.
    ASSERT_TRUE(Tap(panel, "ShopGiftRightbtn"));
    EXPECT_EQ(panel->ShopGift->gift.Id, Content().FreeChapterGifts[2].Id);
    EXPECT_TRUE(Shown(panel, "ShopGiftLeftbtn"));
    ASSERT_TRUE(Tap(panel, "ShopGiftLeftbtn"));
    EXPECT_EQ(panel->ShopGift->gift.Id, Content().FreeChapterGifts[0].Id);
    EXPECT_FALSE(Shown(panel, "ShopGiftLeftbtn"));
}

TEST_F(ChapterGifts, ASingleChapterShowsItsTwinAfterTheClaimAndNoneShowsNothing) {
    // Copies, because the lists are cut down and emptied in place below and later tests read the
    // same content.
    const auto frees = Content().FreeChapterGifts;
    const auto twins = Content().ChapterGifts;
    Content().FreeChapterGifts.resize(1);
    Content().ChapterGifts.resize(1);
    PassLevel(1);
    UIChapterGift* panel = Panel();
    panel->ShopGift->OnClickGet();
    // The highest index stays 0: the twin replaces the free gift instead of being listed after it,
    // so neither arrow has anywhere to go.
    EXPECT_EQ(panel->maxIndex, 0);
    EXPECT_EQ(panel->ShopGift->state, Cell::CLAIMED);
    EXPECT_FALSE(Shown(panel, "ShopGiftLeftbtn"));
    EXPECT_FALSE(Shown(panel, "ShopGiftRightbtn"));

    Content().FreeChapterGifts.clear();
    Content().ChapterGifts.clear();
    // A second panel is hosted, since the first built its list before the content was emptied.
    UIChapterGift* empty = Panel();
    EXPECT_TRUE(empty->gifts.empty());
    EXPECT_FALSE(Shown(empty, "ShopGift"));
    EXPECT_FALSE(Shown(empty, "ShopGiftRightbtn"));
    // The checks above are EXPECTs, which do not leave the test when they fail, so the content is
    // still put back.
    Content().FreeChapterGifts = frees;
    Content().ChapterGifts = twins;
}

} // namespace
} // namespace bagfire::test
