// The lobby's one purchase order: the price is charged whole or not at all, the goods are
// granted in the same commit, and the reward popup only shows them.
#include "LobbyFixture.h"
#include "data/content/GoodsConfig.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/ViewAssets.h"
#include "screens/lobby/cells/Purchase.h"
#include "screens/lobby/cells/UIShowGetGoods.h"

namespace bagfire::test {
namespace {

// Works on known balances that are already committed, so each test can tell a change in memory
// from one that has been saved.
class PurchaseTest : public LobbyFixture {
protected:
    void SetUp() override {
        LobbyFixture::SetUp();
        Fill();
    }
    /// 100 diamonds, 500 gold, 20 stamina and 3 experience books.
    void Fill() {
        // Sets fixed amounts and doesn't add to them, so it can be run again before each case to
        // undo the one before.
        Save().state.DiamondNumber = 100;
        Save().state.GoldsNumber = 500;
        Save().state.StrengthNumber = 20;
        Save().GetGoods(ExpBook()->Id).Num = 3;
        // Commits the amounts. Without this Committed() would be false before the purchase has
        // done anything.
        Save().Save();
    }
    std::shared_ptr<GoodsConfig> ExpBook() { return GoodsConfig::FindByType(GoodsType::ExpBook); }
    std::shared_ptr<GoodsConfig> Gold() { return GoodsConfig::FindByType(GoodsType::Golds); }
    int Books() { return Save().GetGoodsNum(ExpBook()->Id); }
    // True when the preference store has nothing waiting to be written. Changes made to the state
    // alone have to be saved before this says anything about them.
    bool Committed() { return !platform::PlayerPrefs::Current().HasUnsavedChanges(); }
};

TEST_F(PurchaseTest, APriceIsChargedWholeOrNotAtAll) {
    struct Case {
        const char* what;
        Price price;
        bool paid;
    };
    // The price parts stand in the order diamonds, gold, stamina, goods. The first case takes
    // exactly what Fill() gives and must end at zero. The case with one goods named twice asks for
    // 2 + 2 = 4 of 3 books: each part fits alone, so the parts have to be summed. A price of -50
    // is refused, or paying it would add diamonds.
    const int book = ExpBook()->Id;
    const Case cases[] = {
        {"exact balances of every part", Price{100, 500, 20, {}}.AndGoods(book, 3), true},
        {"one diamond short", Price{101, 10, 0, {}}, false},
        {"gold short, diamonds enough", Price{10, 501, 0, {}}, false},
        {"stamina short", Price{0, 0, 21, {}}, false},
        {"goods short", Price::OfGold(1).AndGoods(book, 4), false},
        {"one goods named twice, together too many", Price{}.AndGoods(book, 2).AndGoods(book, 2), false},
        {"goods never held", Price{}.AndGoods(GoodsConfig::FindByType(GoodsType::RareExpBook)->Id, 1), false},
        {"a part below zero", Price::OfDiamonds(-50), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fill();
        // Counted before the purchase, because looking up goods that were never held could add an
        // empty entry to the save.
        const size_t entries = Save().state.GoodsDatas.size();
        bool granted = false;
        // The grant gives nothing, so r.Ok() speaks for the payment alone and the balances show
        // the charge without any goods mixed in.
        PurchaseResult r = Purchase::Buy(c.price, [&] {
            granted = true;
            return std::vector<GoodsItem>{};
        });
        EXPECT_EQ(r.Ok(), c.paid);
        EXPECT_EQ(granted, c.paid) << "the grant runs exactly when the price was paid";
        if (c.paid) {
            EXPECT_EQ(Save().state.DiamondNumber, 0);
            EXPECT_EQ(Save().state.GoldsNumber, 0);
            EXPECT_EQ(Save().state.StrengthNumber, 0);
            EXPECT_EQ(Books(), 0);
        } else {
            EXPECT_EQ(Save().state.DiamondNumber, 100);
            EXPECT_EQ(Save().state.GoldsNumber, 500);
            EXPECT_EQ(Save().state.StrengthNumber, 20);
            EXPECT_EQ(Books(), 3);
            EXPECT_EQ(Save().state.GoodsDatas.size(), entries) << "asking made no goods entry";
        }
    }
}

TEST_F(PurchaseTest, TheChargeAndTheGrantAreOneCommitBeforeAnyPopup) {
    // Charge and grant together: 100 - 30 = 70 diamonds, 500 + 70 = 570 gold, 3 + 2 = 5 books. No
    // frame is stepped before the check for the commit, so it can't be left to a later one.
    PurchaseResult r = Purchase::BuyGoods(Price::OfDiamonds(30), {GoodsItem(Gold(), 70), GoodsItem(ExpBook(), 2)});
    ASSERT_TRUE(r.Ok());
    EXPECT_TRUE(Committed()) << "a quit right now keeps both the payment and the goods";
    EXPECT_EQ(Save().state.DiamondNumber, 70);
    EXPECT_EQ(Save().state.GoldsNumber, 570);
    EXPECT_EQ(Books(), 5);
    ASSERT_EQ(r.Granted.size(), 2u);
    EXPECT_EQ(r.Granted[0].Value, 70);

    bool chargeStillPending = false;
    ASSERT_TRUE(Purchase::Buy(Price::OfGold(10), [&] {
        // Looks from inside the grant, when the gold is already taken but must not be saved yet. A
        // save at this point could keep the payment and lose the goods if the app ended before the
        // grant.
        chargeStillPending = !Committed();
        return Purchase::GrantInModel({GoodsItem(ExpBook(), 1)});
    }));
    EXPECT_TRUE(chargeStillPending) << "the charge was committed on its own, before the grant";
    EXPECT_TRUE(Committed());
}

TEST_F(PurchaseTest, ThePopupOnlyShowsWhatWasGranted) {
    // Grant has no price: 500 + 40 = 540 gold. If the popup granted its list again, the sum would
    // be 580.
    PurchaseResult r = Purchase::Grant({GoodsItem(Gold(), 40)});
    ASSERT_TRUE(r.Ok());
    bool closed = false;
    ASSERT_TRUE(Purchase::ShowGranted(r.Granted, [&] { closed = true; }));
    auto* popup = Menu<UIShowGetGoods>(MenuType::MenuGetGoods);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->ShownCount(), 1);
    EXPECT_EQ(Save().state.GoldsNumber, 540) << "granted once, by the purchase";
    popup->UIResponse_Close();
    EXPECT_TRUE(closed);
}

TEST_F(PurchaseTest, APopupThatCannotLoadLosesNothing) {
    // Puts unreadable text in place of the popup's view, so showing it fails after the purchase is
    // complete.
    platform::ui::ViewAssets::Register("MenuGetGoods", "{ this is not a view");
    PurchaseResult r = Purchase::BuyGoods(Price::OfGold(100), {GoodsItem(ExpBook(), 1)});
    ASSERT_TRUE(r.Ok());
    // The result is ignored on purpose of the check: whether or not a popup appears, gold has to
    // be 500 - 100 = 400 and the books 3 + 1 = 4, also some frames later.
    Purchase::ShowGranted(r.Granted);
    Step(5);
    EXPECT_EQ(Save().state.GoldsNumber, 400);
    EXPECT_EQ(Books(), 4);
    EXPECT_TRUE(Committed());
}

TEST_F(PurchaseTest, NothingToShowRunsTheCloseAtOnce) {
    bool closed = false;
    // Returns false as no popup was opened, yet the close action still runs. A caller that
    // continues from that action would otherwise wait forever.
    EXPECT_FALSE(Purchase::ShowGranted({}, [&] { closed = true; }));
    EXPECT_TRUE(closed);
}

TEST_F(PurchaseTest, TheLackingPartNamesTheToast) {
    // Each price is above one balance and asks for nothing else, so exactly one part can be named.
    // For goods the answer is the type of the goods and not their id.
    EXPECT_EQ(Purchase::Lacking(Price::OfDiamonds(101)), GoodsType::Diamond);
    EXPECT_EQ(Purchase::Lacking(Price::OfGold(501)), GoodsType::Golds);
    EXPECT_EQ(Purchase::Lacking(Price::OfStamina(21)), GoodsType::Strength);
    EXPECT_EQ(Purchase::Lacking(Price{}.AndGoods(ExpBook()->Id, 9)), GoodsType::ExpBook);
}

} // namespace
} // namespace bagfire::test
