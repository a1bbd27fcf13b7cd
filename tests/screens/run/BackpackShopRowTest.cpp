/*
 * Checks how the backpack screen fills, pays for and changes its row of offered pieces. The cases
 * drive the screen through showings, button presses and drags, then read the result from the row's
 * pieces, the counters of the run and the text saved under "GameSave". Part of those counters are
 * static members of RunData, so cases that loop set the ones they depend on again before each
 * pass. Chance is taken out by zeroed bag rates, fixed seeds or scripted draws.
 */
#include <gtest/gtest.h>

#include "BackpackFixture.h"
#include "data/content/GoodsConfig.h"
#include "data/save/GameSave.h"
#include "framework/ui/UIMenuAdTips.h"
#include "platform/core/Log.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/UIView.h"
#include "run/ScriptedRandom.h"

namespace bagfire {
namespace {

using platform::Vector2;
using test::BackpackFixture;

class BackpackShopRow : public BackpackFixture {
protected:
    // The base SetUp has to come first, since it provides the screen whose rates are zeroed here.
    // With a rate above 0 a bag piece could take the place of a weapon and upset the exact weapon
    // counts below.
    void SetUp() override {
        BackpackFixture::SetUp();
        for (auto& rate : screen->BagAppearRate) rate = 0;  // rows of weapons only, unless a case asks
    }
    // Adds n of the goods that pay for a refresh. The assertion leaves just this helper when the
    // config is missing; the calling test runs on.
    void GiveRefreshGoods(int n) {
        auto goods = ItemService::ins().GetGoodsConfig(GoodsType::RefreshEquip);
        ASSERT_NE(goods, nullptr);
        save->AddGoods(goods->Id, n, false);
    }
    // Filters the row down to pieces that carry a weapon card, which leaves bag pieces out. The
    // pointers are returned in row order, so comparing two results tells whether the very same
    // pieces are still there, not merely equal cards.
    std::vector<UIDragItemView*> Weapons() const {
        std::vector<UIDragItemView*> out;
        for (UIDragItemView* p : screen->RowPieces())
            if (p->WeaponCard()) out.push_back(p);
        return out;
    }
    std::string Stored() const { return platform::PlayerPrefs::GetString("GameSave"); }
    // The price is switched on and off two levels above its text, so it is the grandparent's
    // active flag that counts, not the label's own.
    bool PriceShown() const {
        return screen->TxtSilver && screen->TxtSilver->transform()->parent()->parent()->gameObject()->activeSelf();
    }
    std::string UseCount() const {
        return platform::ui::FindUIChild<platform::ui::Text>(screen->RefreshBtn, "UseCount")->text();
    }
};

// With the stat at 2 a showing offers 3 + 2 = 5 weapons, while the refresh button deals a flat 3
// and uses up the free refresh.
TEST_F(BackpackShopRow, ARowOffersThreeWeaponsPlusTheShopNumberStatAndAButtonRefreshThree) {
    run.UpdateEffectValue("refresh_shop_num", 2);
    screen->Show(true);
    EXPECT_EQ(Weapons().size(), 5u);
    EXPECT_EQ(screen->ShopItems().size(), 5u);
    Press(screen->RefreshBtn);
    EXPECT_EQ(Weapons().size(), 3u);
    EXPECT_EQ(run.FreeRefreshTime, 0);
    screen->Show(false);
    EXPECT_EQ(Weapons().size(), 5u) << "every showing rolls a fresh row of its own size";
    EXPECT_EQ(RunData::GameWave, 1);
}

TEST_F(BackpackShopRow, AnAdRefreshPutsASmallBagPieceInPlaceOfTheLastWeapon) {
    // Eight seeds give eight different rolls, so the size limit is not met by one lucky draw. Only
    // the first pass is a first showing; the later ones also bring the hidden ad button back.
    for (uint64_t seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(seed);
        platform::Random::InitState(seed);
        screen->Show(seed == 1);
        // Both recorders keep growing, so they are emptied after the showing; what they hold below
        // comes from this pass's press.
        ads.clear();
        events.clear();
        ASSERT_TRUE(screen->RefreshAdBtn->gameObject()->activeSelf());
        const int allowance = RunData::AdRefreshTimes[1];
        Press(screen->RefreshAdBtn);
        Step();
        EXPECT_EQ(ads, std::vector<int>{3});
        // The row stays at three pieces: two weapons and the bag piece.
        EXPECT_EQ(Weapons().size(), 2u);
        ASSERT_NE(screen->ADBagItem(), nullptr);
        const int squares = screen->BagTemplateSquares(screen->ADBagItem()->BagIndex);
        EXPECT_TRUE(squares == 1 || squares == 2) << squares;
        EXPECT_FALSE(screen->RefreshAdBtn->gameObject()->activeSelf()) << "hidden until the next showing";
        EXPECT_EQ(RunData::AdRefreshTimes[1], allowance) << "the allowance is only tested";
        EXPECT_EQ(std::count(events.begin(), events.end(), "LevelRefreshAD"), 1);
        // The refresh also writes the snapshot, and the saved index has to name the same bag piece
        // that the row shows.
        ASSERT_NE(save->GameSaveData, nullptr);
        EXPECT_EQ(save->GameSaveData->CurBagIndex, screen->ADBagItem()->BagIndex);
    }
}

TEST_F(BackpackShopRow, AFailedOrDisallowedAdRefreshChangesNothing) {
    screen->Show(true);
    // Kept as pointers: an unchanged row means the same piece objects, so a reroll that happened
    // to draw equal cards would still be noticed.
    const auto before = Weapons();
    adSucceeds = false;
    Press(screen->RefreshAdBtn);
    Step();
    EXPECT_EQ(Weapons(), before);
    EXPECT_TRUE(screen->RefreshAdBtn->gameObject()->activeSelf());
    // The button's visibility is worked out during a showing, so the spent allowance takes effect
    // with the next Show.
    RunData::AdRefreshTimes[1] = 0;
    screen->Show(false);
    EXPECT_FALSE(screen->RefreshAdBtn->gameObject()->activeSelf());
    adSucceeds = true;
    ads.clear();
    // The hidden button cannot be pressed, so the handler is called directly. It has to test the
    // allowance itself and ask for no ad.
    screen->OnClickAdRefresh();
    EXPECT_TRUE(ads.empty());
}

// The state picks the odds table for later bag pieces. It becomes 2 when a pending ad is passed
// over by a free refresh, a silver refresh or the start, becomes 1 when the ad is watched, and
// stays 0 when goods pay or no ad was pending.
TEST_F(BackpackShopRow, BagOddsFollowWhatThePlayerDidWithABagPieceWaitingForItsAd) {
    enum class Act { FreeRefresh, GoodsRefresh, SilverRefresh, Start, WatchAd };
    struct Case {
        const char* what;
        Act act;
        bool adPending;
        int state;
    } cases[] = {
        {"free refresh over a pending ad", Act::FreeRefresh, true, 2},
        {"silver refresh over a pending ad", Act::SilverRefresh, true, 2},
        {"goods refresh over a pending ad", Act::GoodsRefresh, true, 0},
        {"start over a pending ad", Act::Start, true, 2},
        {"the ad watched", Act::WatchAd, true, 1},
        {"free refresh with no ad pending", Act::FreeRefresh, false, 0},
    };
    screen->Show(true);
    // Start is refused while the grid holds no weapon, so one is put there for the start case.
    ASSERT_TRUE(screen->AddWeaponPiece(Card(20069)));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        screen->CurBagAppearState = 0;
        screen->CurBagAd = c.adPending;
        // One button serves three ways of paying, tried in the order free, goods, silver. Each
        // case funds just its own way: for silver the free count and the goods allowance are 0 and
        // the gold is 100, so the press falls through to silver.
        run.FreeRefreshTime = c.act == Act::FreeRefresh ? 1 : 0;
        RunData::RefreshTimes[1] = c.act == Act::GoodsRefresh ? 1 : 0;
        if (c.act == Act::GoodsRefresh) GiveRefreshGoods(1);
        run.GameGold = c.act == Act::SilverRefresh ? 100.0f : 0.0f;
        switch (c.act) {
        case Act::Start: Press(screen->StartBtn); break;
        case Act::WatchAd: screen->SetBagAdUnLock(); break;
        default: Press(screen->RefreshBtn); break;
        }
        // Read before the next showing, which prepares the screen for the following case.
        EXPECT_EQ(screen->CurBagAppearState, c.state);
        screen->Show(false);
    }
}

// The draws sit on both sides of the table limits. For type 0 in state 0, 0.69 gives a large
// piece, 0.70 two squares and 0.90 one; in state 2 the limits move down to 0.60 and 0.85. Type 2
// gives two squares even at a draw of 0.00, so it has no large share in state 0.
TEST_F(BackpackShopRow, BagPicksDrawTheirSizeFromTheTableOfTheirState) {
    screen->Show(true);
    struct Case {
        int typeId, state;
        float draw;
        int pick;     // which candidate the uniform pick takes
        int squares;  // 3 stands for "more than two"
    } cases[] = {
        {0, 0, 0.69f, 1, 3}, {0, 0, 0.70f, 0, 2}, {0, 0, 0.90f, 0, 1},  {0, 1, 0.85f, 1, 2},
        {0, 2, 0.59f, 0, 3}, {0, 2, 0.60f, 0, 2}, {0, 2, 0.85f, 0, 1},  {2, 0, 0.00f, 1, 2},
        {2, 2, 0.49f, 0, 2}, {2, 1, 0.50f, 0, 1},
    };
    for (const auto& c : cases) {
        // Scripts the two random values a pick uses: the float chooses the size class, the integer
        // the candidate within it.
        test::ScriptedRandom::Install().V(c.draw).I(c.pick);
        screen->CurBagAppearState = c.state;
        const int index = screen->GetRandomBagIndex(c.typeId);
        ASSERT_GE(index, 0);
        const int squares = screen->BagTemplateSquares(index);
        EXPECT_EQ(std::min(squares, 3), c.squares) << c.typeId << " " << c.state << " " << c.draw;
        // The pick is uniform over the class, in template order.
        std::vector<int> candidates;
        // Rebuilds the class by walking the templates in order, so pick 1 must be the second
        // template of that size. A change to the template order changes which index is right, but
        // not this check.
        for (int i = 0; i < static_cast<int>(screen->BagTemplates.size()); ++i)
            if (std::min(screen->BagTemplateSquares(i), 3) == c.squares) candidates.push_back(i);
        EXPECT_EQ(index, candidates[static_cast<size_t>(c.pick)]);
    }
}

TEST_F(BackpackShopRow, ABagPickFromASizeTheViewLacksGivesNoPieceAndKeepsTheWeapon) {
    screen->Show(true);
    auto& bags = screen->BagTemplates;
    // A template with a child named "Square2" belongs to the large class. Dropping those from the
    // list leaves the class empty while the odds still ask for it.
    bags.erase(std::remove_if(bags.begin(), bags.end(),
                              [this](auto* t) { return t->transform()->Find("Square2") != nullptr; }),
               bags.end());
    screen->BagRate1 = {1, 1, 1};  // always the large class
    screen->BagAppearRate[0] = 1;
    platform::LogCapture log;
    // A free refresh lets the press go through without goods or silver, so the roll is reached.
    run.FreeRefreshTime = 1;
    Press(screen->RefreshBtn);
    EXPECT_EQ(screen->ADBagItem(), nullptr);
    // -1 stands for no bag piece on offer. The failed pick must not leave an index behind, and the
    // weapon it would have replaced stays, hence three.
    EXPECT_EQ(screen->CurBagIndex, -1);
    EXPECT_EQ(Weapons().size(), 3u);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "lack the size class"));
}

TEST_F(BackpackShopRow, TheRefreshPriceFollowsTheShopPriceStatRoundedHalfToEven) {
    struct Case {
        int stat, price;
    } cases[] = {{0, 15}, {50, 23}, {10, 17}, {30, 19}, {-100, 0}, {-200, 0}};
    for (const auto& c : cases) {
        run.UpdateEffectValue("refresh_shop_price", c.stat);
        // With no free refresh and no goods allowance left, silver is the way to pay, and the
        // showing works out the price afresh from the stat.
        run.FreeRefreshTime = 0;
        RunData::RefreshTimes[1] = 0;
        screen->Show(false);
        // The price never drops below zero in these cases: -100 takes away the whole base of 15,
        // and -200 still gives 0.
        EXPECT_EQ(screen->RefreshSilverPrice, c.price) << c.stat;
        EXPECT_EQ(screen->TxtSilver->text(), std::to_string(c.price));
    }
}

TEST_F(BackpackShopRow, RefreshesUseFreeThenGoodsThenSilverThenOfferSilverForAnAd) {
    screen->Show(true);
    GiveRefreshGoods(1);
    // Enough silver for one refresh at 15 but not for two, which leads the walk from free to goods
    // to silver to the ad.
    run.GameGold = 20;
    RunData::RefreshTimes[1] = 3;
    // The values above were set behind the screen's back, so the label and counter have to be
    // redrawn by hand.
    screen->RefreshSilver();
    // True when the press changed both the pieces and the saved text. False means at least one of
    // the two stayed as it was.
    auto refreshed = [&](auto press) {
        const auto before = Weapons();
        const std::string stored = Stored();
        press();
        Step();
        return Weapons() != before && Stored() != stored;
    };
    auto tap = [&] { Press(screen->RefreshBtn); };

    EXPECT_FALSE(PriceShown()) << "a free refresh is left";
    EXPECT_TRUE(refreshed(tap));
    EXPECT_EQ(run.FreeRefreshTime, 0);
    EXPECT_EQ(save->GetGoodsNum(GoodsType::RefreshEquip), 1);
    EXPECT_FALSE(PriceShown());
    EXPECT_EQ(UseCount(), "剩余1/3") << "min(allowance, goods held) over the configured allowance";

    // The second tap is paid in goods: one is taken, the allowance falls from 3 to 2 and the
    // silver stays at 20. The price then shows although allowance is left, because no goods are.
    EXPECT_TRUE(refreshed(tap));
    EXPECT_EQ(save->GetGoodsNum(GoodsType::RefreshEquip), 0);
    EXPECT_EQ(RunData::RefreshTimes[1], 2);
    EXPECT_FLOAT_EQ(run.GameGold, 20);
    EXPECT_TRUE(PriceShown());
    EXPECT_EQ(screen->TxtSilver->color, platform::Color::white());

    EXPECT_TRUE(refreshed(tap));
    EXPECT_FLOAT_EQ(run.GameGold, 5);
    EXPECT_EQ(screen->TxtSilver->color, (platform::Color{1, 0, 0, 1})) << "short of the price";

    // Short of silver: the ad for silver is offered and nothing is refreshed.
    EXPECT_FALSE(refreshed(tap));
    UIMenuAdTips* tips = nullptr;
    // The dialog may need some frames to open, so it is looked for before each of up to five
    // steps.
    for (int i = 0; i < 5 && !tips; ++i, Step()) tips = ui->GetMenu<UIMenuAdTips>(MenuType::MenuAdTips);
    ASSERT_NE(tips, nullptr);
    EXPECT_TRUE(ui->IsOverlayMenu(MenuType::MenuAdTips));
    // The reward adds 30 to the remaining 5, which covers the price of 15 again and turns the
    // label back to white.
    tips->onClickOK();
    EXPECT_FLOAT_EQ(run.GameGold, 35);
    EXPECT_EQ(std::count(events.begin(), events.end(), "LevelSliverAD"), 1);
    EXPECT_EQ(run.BuySliverTimes, 1) << "the allowance is only tested";
    EXPECT_EQ(screen->TxtSilver->color, platform::Color::white());
    Step(30);
    EXPECT_FALSE(ui->IsOverlayMenu(MenuType::MenuAdTips)) << "the offer closes after the reward";

    run.GameGold = 0;
    // With no silver, goods, free refresh or silver ad allowance left, the tap has nothing to fall
    // back on and the row stays.
    run.BuySliverTimes = 0;
    ads.clear();
    EXPECT_FALSE(refreshed(tap));
    EXPECT_TRUE(ads.empty());
}

TEST_F(BackpackShopRow, TheRowIsCentredWithItsGaps) {
    screen->Show(true);
    Row({20069, 20037, 20049});  // widths 90, 90 and 180
    auto pieces = screen->RowPieces();
    ASSERT_EQ(pieces.size(), 3u);
    std::vector<float> left, right;
    // Home positions are the pieces' centres, so half the width to each side gives the edges.
    for (UIDragItemView* p : pieces) {
        const float w = platform::ui::RectTransform::Of(p)->sizeDelta().x;
        left.push_back(p->HomePosition().x - w / 2);
        right.push_back(p->HomePosition().x + w / 2);
        EXPECT_FLOAT_EQ(p->HomePosition().y, 0);
    }
    // Centred means the outer edges mirror each other: the span is 90 + 90 + 180 plus two gaps,
    // half of it on each side of 0.
    EXPECT_FLOAT_EQ(left.front(), -right.back());
    EXPECT_FLOAT_EQ(left[1] - right[0], UIBackPack::ROW_GAP);
    EXPECT_FLOAT_EQ(left[2] - right[1], UIBackPack::ROW_GAP);
}

TEST_F(BackpackShopRow, APieceTakenOffTheGridIsOnOfferAgainAndTheRunLosesItsWeapon) {
    screen->Show(true);
    Row({20021});
    UIDragItemView* gauntlet = RowPiece(20021);
    DragToCell(gauntlet, 8);
    EXPECT_TRUE(screen->ShopItems().empty());
    EXPECT_EQ(RunWeapons(), std::vector<int>{20021});
    // Taking the piece off the grid must return the same object to the offers, not a copy, and
    // drop its card from the run at once.
    DragAway(gauntlet);
    ASSERT_EQ(screen->ShopItems().size(), 1u);
    EXPECT_EQ(screen->ShopItems()[0].get(), gauntlet);
    EXPECT_TRUE(run.Weapons.empty());
    Press(screen->StartBtn);
    EXPECT_EQ(starts, 0) << "no weapon left on the grid";
}

} // namespace
} // namespace bagfire
