// The shop's two chests: what each holds at each chest level, how opens add experience
// and raise the level, the seeded draw among the unlocked weapons, and the open's reveal.
#include <map>

#include "OfferFixture.h"
#include "data/content/GameData.h"
#include "data/content/WeaponCard.h"
#include "data/save/Prefs.h"
#include "framework/helpers/ExtensionsStatic.h"
#include "platform/core/Random.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "screens/lobby/cells/UIShowGetGoods.h"
#include "screens/offers/shop/MenuShop.h"
#include "screens/offers/shop/StoreBoxLevel.h"
#include "screens/offers/shop/StoreBoxReward.h"

namespace bagfire::test {
namespace {

// The chests keep their level and experience in prefs, which the helpers here read and write
// directly. Weapon unlocks come from the game content, so draws are compared by rarity and against
// what is unlocked, not against fixed weapon ids.
class ShopChests : public OfferFixture {
protected:
    void SetUp() override {
        OfferFixture::SetUp();
        shop = Page<MenuShop>(MenuType::MenuShop);
        ASSERT_NE(shop, nullptr);
        shop->SetContentPos(1000);  // the chests are below the first screenful
        // Gives the page time to settle after the scroll, so that taps land on the chest buttons.
        StepSeconds(0.3);
    }
    // Writing prefs alone does not change the page, so InitBoxLevel is called to read them again.
    void SetChest(int level, int exp) {
        prefs::SetInt("BoxLevel", level);
        prefs::SetInt("BoxExp", exp);
        shop->InitBoxLevel();
    }
    int Level() { return prefs::GetInt("BoxLevel", 1); }
    int Exp() { return prefs::GetInt("BoxExp", 0); }
    /// The picks of a draw by weapon rarity.
    static std::map<int, int> PicksByRarity(const std::vector<GoodsItem>& drawn) {
        // An entry's Value is how many times its weapon was drawn, so 12 picks over three weapons
        // still sum to 12. Each item must be a weapon's, because its weapon card is read
        // unchecked.
        std::map<int, int> picks;
        for (const GoodsItem& item : drawn) picks[item.Config->Weapon()->Rarity] += item.Value;
        return picks;
    }
    /// What a draw of these (rarity, picks) pairs yields among the unlocked weapons.
    static std::map<int, int> Expected(std::initializer_list<std::pair<int, int>> pairs) {
        // A rarity with no picks or no unlocked weapon gets no entry in a draw, so it must be left
        // out here too. For example {3, 0}, {2, 10}, {1, 50} becomes 10 of rarity 2 and 50 of
        // rarity 1, or only the latter if no rarity 2 weapon is unlocked.
        std::map<int, int> out;
        for (auto [rarity, picks] : pairs)
            if (picks > 0 && !GameData::Instance()->GetWeaponCardsByRarity(rarity, true).empty()) out[rarity] = picks;
        return out;
    }
    /// Lets the reveal run out.
    void FinishReveal() { StepSeconds(0.7); }
    MenuShop* shop = nullptr;
};

TEST_F(ShopChests, EachLevelAddsPicksToBothChests) {
    // need is the experience that leads out of the level. The other fields give the picks by chest
    // and rarity, so c1r2 is chest 1, rarity 2.
    struct Row {
        int level, need, c0r1, c0r2, c1r1, c1r2, c1r3;
    };
    const Row table[] = {
        {1, 400, 12, 0, 40, 5, 0},    {2, 1300, 14, 1, 50, 10, 0},  {3, 2200, 16, 2, 60, 15, 1},
        {4, 3100, 18, 3, 70, 25, 1},  {5, 4000, 20, 4, 80, 35, 1},  {6, 5100, 22, 5, 90, 45, 2},
        {7, 6400, 24, 6, 105, 55, 2}, {8, 7900, 26, 7, 120, 65, 3}, {9, 10000, 28, 8, 135, 75, 3},
        {10, 0, 30, 9, 150, 85, 4},
    };
    for (const Row& r : table) {
        SCOPED_TRACE("level " + std::to_string(r.level));
        const ChestConfig c0 = MenuShop::GetChestConfigs(0, r.level);
        const ChestConfig c1 = MenuShop::GetChestConfigs(1, r.level);
        // The list alternates rarity and picks, rarest first: at level 3 chest 0 gives {2, 2, 1,
        // 16} and chest 1 gives {3, 1, 2, 15, 1, 60}. Zero picks stay in the list.
        EXPECT_EQ(c0.rewardWeapons, (std::vector<int>{2, r.c0r2, 1, r.c0r1}));
        EXPECT_EQ(c1.rewardWeapons, (std::vector<int>{3, r.c1r3, 2, r.c1r2, 1, r.c1r1}));
        EXPECT_EQ(c0.Cost, 30);
        EXPECT_EQ(c1.Cost, 200);
        // The experience table is indexed by the level itself, not by level minus one. Level 10 is
        // the last, so its 0 is not compared.
        if (r.level < 10) {
            EXPECT_EQ(MenuShop::boxLvUpExp[static_cast<size_t>(r.level)], r.need);
        }
    }
    // The form without a level argument takes it from prefs, hence the saved 10. Index 7 then gets
    // chest 1's contents.
    prefs::SetInt("BoxLevel", 10);
    EXPECT_EQ(MenuShop::GetChestConfigs(7).rewardWeapons, (std::vector<int>{3, 4, 2, 85, 1, 150})) << "any other index";
    EXPECT_EQ(MenuShop::GetChestConfigs(0).Name, ExtensionsStatic::GetTranslation("Txt_BackpackGameUI_Chest1"));
}

TEST_F(ShopChests, ExperienceRaisesTheLevelOneAtATime) {
    struct Case {
        int level, exp, add;
        int toLevel, toExp;
        std::string bar;
    };
    // One add raises at most one level and keeps the rest: at level 1, 5000 less the 400 needed
    // leaves 4600 at level 2, though that already exceeds 1300. From level 9, 9990 + 30 - 10000
    // leaves 20. At level 10 experience no longer grows, so 20 stays 20.
    const Case cases[] = {
        {1, 200, 200, 2, 0, "0/1300"},   {1, 350, 200, 2, 150, "150/1300"}, {1, 0, 5000, 2, 4600, "4600/1300"},
        {9, 9990, 30, 10, 20, "Max"},    {10, 20, 200, 10, 20, "Max"},      {3, 100, 30, 3, 130, "130/2200"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + "/" + std::to_string(c.exp) + " + " + std::to_string(c.add));
        SetChest(c.level, c.exp);
        shop->AddBoxExp(c.add);
        EXPECT_EQ(Level(), c.toLevel);
        EXPECT_EQ(Exp(), c.toExp);
        EXPECT_EQ(shop->TxtBoxProgress->text(), c.bar);
        EXPECT_EQ(shop->TxtBoxLv->text(), "Lv." + std::to_string(c.toLevel));
        if (c.toLevel == 10) {
            // At the top level there is no next goal, so the bar is simply filled, 100 of 100.
            EXPECT_EQ(shop->BoxLvProgress->maxValue(), 100.f);
            EXPECT_EQ(shop->BoxLvProgress->value(), 100.f);
        }
    }
}

TEST_F(ShopChests, ADrawTalliesEachWeaponOnceAndGrantsBeforeThePopup) {
    SetBalance(30, 0);
    // Seeded right before the tap, so that nothing else uses up random numbers between the seed
    // and the draw.
    platform::Random::InitState(7);
    ASSERT_TRUE(Tap(shop, "BtnBuyBox0"));
    EXPECT_EQ(Diamonds(), 0);
    EXPECT_EQ(Exp(), 30);
    // A copy, so the checks and the second draw below do not depend on what the page does with its
    // list.
    const std::vector<GoodsItem> drawn = shop->boxList;
    EXPECT_EQ(PicksByRarity(drawn), Expected({{1, 12}})) << "level 1: twelve common picks, no rare one";
    int total = 0;
    std::map<int, int> seen;
    for (const GoodsItem& item : drawn) {
        EXPECT_EQ(item.Config->GoodsType, GoodsType::WeaponDebris);
        // The count reaches 2 as soon as a weapon id repeats, so repeated picks must be merged
        // into one entry's Value.
        EXPECT_EQ(++seen[item.Config->Id], 1) << "one entry per weapon";
        EXPECT_EQ(Save().GetGoodsNum(item.Config->Id), item.Value) << "granted with the open";
        total += item.Value;
    }
    EXPECT_EQ(total, 12);
    EXPECT_LT(drawn.size(), 12u) << "with this seed a weapon is drawn more than once";

    // The same seed draws the same chest.
    platform::Random::InitState(7);
    // Puts the experience back to what it was before the open, so the second draw starts from the
    // same saved state. DrawChest is called directly and takes no payment.
    prefs::SetInt("BoxExp", 0);
    EXPECT_EQ(PicksByRarity(MenuShop::DrawChest(0)), PicksByRarity(drawn));
}

TEST_F(ShopChests, AnOpenDrawsAtTheLevelItsOwnExperienceReaches) {
    // Chest 1 adds 200, which brings 200 to the 400 that level 1 needs. Experience must therefore
    // be added before the draw: the chest then holds level 2's 50 and 10 picks, not level 1's 40
    // and 5.
    SetChest(1, 200);
    SetBalance(200, 0);
    platform::Random::InitState(3);
    shop->OnClickBuyBox(1);
    EXPECT_EQ(Level(), 2);
    EXPECT_EQ(Exp(), 0);
    EXPECT_EQ(PicksByRarity(shop->boxList), Expected({{3, 0}, {2, 10}, {1, 50}}));
}

TEST_F(ShopChests, TooFewDiamondsOpenNothing) {
    // One diamond below the price of 30. Payment is checked first, so neither experience nor the
    // list may change.
    SetBalance(29, 0);
    ASSERT_TRUE(Tap(shop, "BtnBuyBox0"));
    EXPECT_EQ(Diamonds(), 29);
    EXPECT_EQ(Exp(), 0);
    EXPECT_TRUE(shop->boxList.empty());
    EXPECT_FALSE(Shown(shop, "ShowBox"));
    EXPECT_EQ(ToastText(), ExtensionsStatic::GetTranslation("Txt_BackpackGameUI_DiamondTip2"));
}

TEST_F(ShopChests, OneOpenAtATimeAndTheRevealOnlyShowsWhatWasGranted) {
    // Pays for exactly two opens, which makes any extra open visible in the balance: 30 after the
    // first, 0 after the second.
    SetBalance(60, 0);
    shop->OnClickBuyBox(0);
    ASSERT_TRUE(Shown(shop, "ShowBox"));
    EXPECT_FALSE(shop->BtnOpen->interactable()) << "the open button waits for the reveal";
    const std::vector<GoodsItem> first = shop->boxList;
    // Called directly while the reveal is still running, so the refusal has to come from the
    // page's own state and not from a disabled button.
    shop->OnClickBuyBox(0);
    EXPECT_EQ(Diamonds(), 30) << "a second open waits for the first";
    EXPECT_EQ(shop->boxList.size(), first.size());
    FinishReveal();
    EXPECT_TRUE(shop->BtnOpen->interactable());
    shop->OnClickBuyBox(0);
    EXPECT_EQ(Diamonds(), 30) << "still shown: the player opens it first";

    const int firstId = first.front().Config->Id;
    // Read after the open but before the popup, so it already includes the grant; closing the
    // popup must leave it the same.
    const int held = Save().GetGoodsNum(firstId);
    // Taking the chest hides the reveal and hands the goods to the popup. This is also what lets
    // the next open through.
    ASSERT_TRUE(Tap(shop, "BtnOpen"));
    EXPECT_FALSE(Shown(shop, "ShowBox"));
    ASSERT_TRUE(RewardPopupOpen());
    auto* popup = mgr->GetMenu<UIShowGetGoods>(MenuType::MenuGetGoods);
    EXPECT_EQ(popup->goods.size(), first.size());
    popup->UIResponse_Close();
    EXPECT_EQ(Save().GetGoodsNum(firstId), held) << "the popup grants nothing more";

    shop->OnClickBuyBox(0);
    EXPECT_EQ(Diamonds(), 0) << "the next open once the first is taken";
}

TEST_F(ShopChests, TheChestPanelShowsItsContentsAndSellsThem) {
    // At level 3 chest 1 holds 1, 15 and 60 picks, rarest first, which is the order of the three
    // cells below.
    SetChest(3, 0);
    ASSERT_TRUE(Tap(shop, "BtnBox1"));
    StoreBoxReward* panel = shop->BoxReward;
    ASSERT_TRUE(panel->gameObject()->activeSelf());
    EXPECT_EQ(panel->TxtCost->text(), "200");
    EXPECT_EQ(panel->ShownCells(), 3u);
    EXPECT_EQ(TextOf(panel, "ItemParent/Item0/Num"), "1");
    EXPECT_EQ(TextOf(panel, "ItemParent/Item1/Num"), "15");
    EXPECT_EQ(TextOf(panel, "ItemParent/Item2/Num"), "60");
    EXPECT_FALSE(panel->FreeBtn->interactable()) << "no ad-free open is granted";
    SetBalance(200, 0);
    // Buying from the panel closes it and goes on to the same reveal as the buttons on the page.
    panel->OnClickBuy();
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    EXPECT_EQ(Diamonds(), 0);
    EXPECT_TRUE(Shown(shop, "ShowBox"));
}

TEST_F(ShopChests, AnAdFreeOpenTakesItsFlagAndNoDiamonds) {
    EXPECT_FALSE(shop->Box1AdFreeBtn->gameObject()->activeSelf()) << "nothing grants an ad-free open";
    // The flag's name counts chests from 1 while the calls count from 0, so Box1ADFree belongs to
    // OnClickBoxFree(0).
    prefs::SetInt("Box1ADFree", 1);
    shop->ChangeBoxFreeState();
    ASSERT_TRUE(shop->Box1AdFreeBtn->gameObject()->activeSelf());
    // Fewer than the 30 a paid open costs, so the open can succeed only if it takes no payment.
    SetBalance(5, 0);
    shop->OnClickBoxFree(0);
    ASSERT_TRUE(AnswerAd(false));
    EXPECT_EQ(prefs::GetInt("Box1ADFree", 0), 1) << "a failed ad keeps the flag";
    EXPECT_TRUE(shop->boxList.empty());

    shop->OnClickBoxFree(0);
    // Only the rewarded answer uses up the flag and opens the chest, and the button disappears
    // with the flag.
    ASSERT_TRUE(AnswerAd(true));
    EXPECT_EQ(prefs::GetInt("Box1ADFree", 0), 0);
    EXPECT_EQ(Diamonds(), 5);
    EXPECT_EQ(Exp(), 30) << "an ad-free open still adds the chest's experience";
    EXPECT_FALSE(shop->boxList.empty());
    EXPECT_FALSE(shop->Box1AdFreeBtn->gameObject()->activeSelf());
}

TEST_F(ShopChests, TheLevelPanelBrowsesOneToTen) {
    ASSERT_TRUE(Tap(shop, "BtnBoxLv"));
    auto* panel = shop->ShowBoxLevel->GetComponent<StoreBoxLevel>();
    ASSERT_TRUE(shop->ShowBoxLevel->activeSelf());
    EXPECT_EQ(panel->curBoxLevel, 1);
    EXPECT_FALSE(Shown(panel, "BtnLeft"));
    // The additions are counted from level 1, so at level 1 they are 0.
    EXPECT_EQ(TextOf(panel, "TxtBox2Adds0"), "+ 0");
    // Nine steps lead from level 1 to level 10, where the right arrow disappears as the left one
    // did at level 1.
    for (int i = 0; i < 9; ++i) ASSERT_TRUE(Tap(panel, "BtnRight"));
    EXPECT_EQ(panel->curBoxLevel, 10);
    EXPECT_FALSE(Shown(panel, "BtnRight"));
    // Chest 0 has 30 common picks at level 10 against 12 at level 1, hence 18. Chest 1's rarity 3
    // goes from 0 to 4.
    EXPECT_EQ(TextOf(panel, "TxtBox1Adds0"), "+ 18");
    EXPECT_EQ(TextOf(panel, "TxtBox2Adds2"), "+ 4");
    ASSERT_TRUE(Tap(panel, "BtnLeft"));
    EXPECT_EQ(TextOf(panel, "TxtBoxLv"), "Lv.9");
    shop->Init();
    EXPECT_FALSE(shop->ShowBoxLevel->activeSelf()) << "the page hides its panels when it opens";
}

} // namespace
} // namespace bagfire::test
