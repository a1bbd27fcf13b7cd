// The level-up and crate pick on its shipped view: crates first, then one pick of three
// offers per queued level, the goods and ad refreshes, take-all, the extra starting
// weapon, silver props, and a weapon offer with no room, all through its buttons.
#include <gtest/gtest.h>

#include <set>

#include "RunScreensFixture.h"
#include "data/content/PropCard.h"
#include "data/content/WeaponCard.h"
#include "framework/config/ClientStaticConfig.h"
#include "platform/core/Random.h"
#include "platform/engine/GameObject.h"
#include "run/effects/NullEffect.h"
#include "screens/run/ItemStatsPanel.h"
#include "screens/run/pick/MenuSelectProp.h"

namespace bagfire {
namespace {

using test::RunScreensFixture;

constexpr int SKILL_TICKET = 4;  // goods of type RefreshSkill

// Each test queues work in one of two places, levels in pending or crate cards in the static
// MenuSelectProp::BoxItems(), then opens the pick and drives it. Results are read from the run's
// lists, from what is left in pending, and from the fixture's pause and resume counters.
class LevelUpPickTest : public RunScreensFixture {
protected:
    void SetUp() override {
        RunScreensFixture::SetUp();
        // Seeded before StartRun, so that whatever the run and the offers draw is the same on each
        // execution.
        platform::Random::InitState(7);
        StartRun(1);
        // Marks the prop tutorial as seen, so that its dialog does not come up over the pick. The
        // last test sets the flag back to see it.
        Save().TeachProp(true);
        // The list is static and outlives a menu and a test. A card left in it would put the crate
        // panel in front of the level pick, so it is emptied here and again in TearDown.
        MenuSelectProp::BoxItems().clear();
    }
    void TearDown() override {
        MenuSelectProp::BoxItems().clear();
        RunScreensFixture::TearDown();
    }

    // Returns the menu even when it closed itself during the opening, so a non-null result does
    // not mean that it still shows. The overload taking a menu answers that.
    MenuSelectProp* Open() {
        MenuSelectProp* pick = Overlay<MenuSelectProp>(MenuType::MenuSelectProp);
        StepSeconds(0.4);  // the panel's zoom-in ends
        return pick;
    }
    /// A tap once the panel shown next has zoomed in.
    ::testing::AssertionResult Press(const MenuSelectProp* pick, const std::string& path) {
        // The result is taken before the wait and returned after it, so a failed tap is reported
        // as such, whatever the animation does next.
        auto result = Tap(pick, path);
        StepSeconds(0.4);
        return result;
    }
    bool Open(const MenuSelectProp* pick) const { return pick && mgr->IsOverlayMenu(pick); }

    // Makes a prop that is not part of the content. With no effect key the card has no effects;
    // otherwise it has a single NullEffect carrying the key and value.
    static std::shared_ptr<PropCard> Prop(int number, const std::string& effectKey = "", int value = 0) {
        auto card = std::make_shared<PropCard>();
        card->CardNumber = number;
        card->ItemName = "Txt_Test_Prop";
        if (!effectKey.empty()) {
            auto e = std::make_shared<NullEffect>();
            e->Key = effectKey;
            e->value = value;
            card->Effects.push_back(e);
        }
        return card;
    }
    // Compares pointers, so another card with the same number does not count as held.
    bool Holds(const std::shared_ptr<CardBase>& card) const {
        for (const auto& c : run.Items)
            if (c == card) return true;
        return false;
    }
    // The addition takes the whole conditional: a missing panel adds 0, and so does one that is
    // active itself but sits under a hidden parent.
    int OffersShown(const MenuSelectProp* pick) const {
        int n = 0;
        for (const ItemStatsPanel* p : pick->LevelItemPanel) n += p && p->gameObject()->activeInHierarchy() ? 1 : 0;
        return n;
    }
};

// Works through two crate cards and then the levels 2, 3 and 4 in a single opening, which is why
// exactly one pause and one resume are expected.
TEST_F(LevelUpPickTest, CratesComeFirstThenOnePickPerLevelThenItClosesAndResumes) {
    auto kept = Content().AllProp.at(0);
    auto dropped = Content().AllProp.at(1);
    MenuSelectProp::BoxItems() = {kept, dropped};
    pending = {2, 3};
    MenuSelectProp* pick = Open();
    ASSERT_NE(pick, nullptr);
    EXPECT_EQ(pauses, 1);
    EXPECT_TRUE(pick->CratePanelShown());
    EXPECT_EQ(pick->BoxItemPanel->LastCard(), kept);
    ASSERT_TRUE(Press(pick, "BoxItem/BtnGetBox"));
    EXPECT_TRUE(Holds(kept));
    EXPECT_EQ(pick->BoxItemPanel->LastCard(), dropped);
    // Counted after the first crate card was taken, so only the sale of the second could change
    // it.
    const size_t before = run.Items.size();
    ASSERT_TRUE(Press(pick, "BoxItem/BtnSellBox"));
    EXPECT_EQ(run.Items.size(), before) << "a discarded crate card gives nothing";

    ASSERT_TRUE(pick->LevelPanelShown());
    ASSERT_EQ(pick->m_ShopItems.size(), 3u);
    EXPECT_EQ(OffersShown(pick), 3);
    // A set drops repeats, so three offers giving three numbers means that no card is offered
    // twice.
    std::set<int> numbers;
    for (const ShopItem& offer : pick->m_ShopItems) numbers.insert(offer.Card->CardNumber);
    EXPECT_EQ(numbers.size(), 3u) << "three different cards";
    // Keeps its own pointer to the card, since the press moves the pick on to the next level and
    // its offers.
    const auto first = pick->m_ShopItems[0].Card;
    ASSERT_TRUE(Press(pick, "LevelItem/LevelItemPanel0"));
    EXPECT_EQ(pending, std::vector<int>{3});
    // The offer was rolled, so its kind is not known here. Depending on the kind it ends in one of
    // three lists, and finding it in one is enough.
    const bool applied = Holds(first) || std::find(run.LevelUpItems.begin(), run.LevelUpItems.end(), first) != run.LevelUpItems.end() ||
                         std::find(run.Weapons.begin(), run.Weapons.end(), first) != run.Weapons.end();
    EXPECT_TRUE(applied) << "the chosen card is in the run";
    // A level gained while the pick is open is worked through in the same opening.
    pending.push_back(4);
    // The queue is {3, 4} at this point. This press uses up 3 and leaves the menu open, the next
    // uses up 4, and only the empty queue closes it.
    ASSERT_TRUE(Press(pick, "LevelItem/LevelItemPanel1"));
    ASSERT_TRUE(Open(pick));
    ASSERT_TRUE(Press(pick, "LevelItem/LevelItemPanel2"));
    EXPECT_TRUE(pending.empty());
    EXPECT_FALSE(Open(pick));
    EXPECT_EQ(resumes, 1);
}

// The pause made by the opening must be matched by a resume even if no panel was ever offered, or
// the battle would stay paused.
TEST_F(LevelUpPickTest, OpenedWithNothingQueuedItClosesAtOnce) {
    MenuSelectProp* pick = Open();
    ASSERT_NE(pick, nullptr);
    EXPECT_FALSE(Open(pick));
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(resumes, 1);
}

TEST_F(LevelUpPickTest, TheOffersOfALevelAreTheSameSeedForSeed) {
    auto draw = [this](unsigned long long seed) {
        // Seeded again inside each draw, directly before the opening, so both draws start from the
        // same random state.
        platform::Random::InitState(seed);
        pending = {3};
        MenuSelectProp* pick = Open();
        std::vector<int> numbers;
        for (const ShopItem& offer : pick->m_ShopItems) numbers.push_back(offer.Card->CardNumber);
        // The level is still queued, so the menu would stay open. It is removed by hand to let the
        // next draw open a fresh one.
        mgr->RemoveOverlayMenu(pick, false);
        return numbers;
    };
    EXPECT_EQ(draw(11), draw(11));
}

TEST_F(LevelUpPickTest, TheGoodsRefreshShowsItsCountAndGivesWayToTheAd) {
    // These counters are static in RunData and keep their values after the test, hence the
    // assignments at its end. This test works on index 2, which starts at 2 here.
    RunData::RefreshTimes = {1, 3, 2};
    RunData::AdRefreshTimes = {1, 1, 1};
    Save().AddGoods(SKILL_TICKET, 1, true);
    pending = {2};
    MenuSelectProp* pick = Open();
    ASSERT_NE(pick, nullptr);
    EXPECT_TRUE(Shown(pick, "BtnRefresh"));
    EXPECT_FALSE(Shown(pick, "BtnRefreshAd"));
    const int most = ClientStaticConfig::Instance().RefreshTimes.at(2);
    EXPECT_NE(TextOf(pick, "TxtRefreshTimes").find("1/" + std::to_string(most)), std::string::npos)
        << TextOf(pick, "TxtRefreshTimes");
    ASSERT_TRUE(Press(pick, "BtnRefresh"));
    // The tap takes one refresh (2 to 1) and the single ticket (1 to 0). A refresh is left but no
    // ticket to pay it, so the ad button takes over.
    EXPECT_EQ(RunData::RefreshTimes[2], 1);
    EXPECT_EQ(Held(SKILL_TICKET), 0);
    EXPECT_EQ(pick->m_ShopItems.size(), 3u);
    EXPECT_FALSE(Shown(pick, "BtnRefresh"));
    EXPECT_TRUE(Shown(pick, "BtnRefreshAd"));
    EXPECT_EQ(pending, std::vector<int>{2}) << "a refresh keeps the level";

    ASSERT_TRUE(Press(pick, "BtnRefreshAd"));
    EXPECT_EQ(events.back(), "LevelRefreshSkillAD");
    EXPECT_EQ(ads, std::vector<int>{3});
    adSucceeds = false;
    // A copy, not a reference, so that it still holds the cards from before the failed ad.
    const auto offers = pick->m_ShopItems;
    ASSERT_TRUE(Press(pick, "BtnRefreshAd"));
    ASSERT_EQ(pick->m_ShopItems.size(), offers.size());
    for (size_t i = 0; i < offers.size(); ++i) EXPECT_EQ(pick->m_ShopItems[i].Card, offers[i].Card) << "a failed ad changes nothing";
    RunData::RefreshTimes = {1, 3, 3};
    RunData::AdRefreshTimes = {1, 1, 2};
}

TEST_F(LevelUpPickTest, TakeAllAppliesThreeCardsForOneLevel) {
    pending = {2, 5};
    MenuSelectProp* pick = Open();
    ASSERT_NE(pick, nullptr);
    // Summed over the three lists, because each card goes to the list of its kind and the mix is
    // rolled.
    const size_t before = run.Items.size() + run.LevelUpItems.size() + run.Weapons.size();
    ASSERT_TRUE(Press(pick, "BtnGetAll"));
    EXPECT_EQ(run.Items.size() + run.LevelUpItems.size() + run.Weapons.size(), before + 3);
    EXPECT_EQ(pending, std::vector<int>{5});
    EXPECT_EQ(events.back(), "LevelSkillAllAD");
}

TEST_F(LevelUpPickTest, TheExtraStartingWeaponCardGivesTheWeaponAndNothingElse) {
    run.StartingWeapon = Content().AllWeapon.at(0);
    const size_t weapons = run.Weapons.size();
    const size_t items = run.Items.size();
    const float silver = run.GameGold;
    // The silver effect is there to be ignored: if the card were handled as an ordinary prop,
    // GameGold would rise by 9 and Items would grow by one.
    EXPECT_TRUE(MenuSelectProp::AddShopItem(Prop(MenuSelectProp::EXTRA_STARTING_WEAPON, "stat_get_silver", 9)));
    ASSERT_EQ(run.Weapons.size(), weapons + 1);
    EXPECT_EQ(run.Weapons.back()->CardNumber, run.StartingWeapon->CardNumber);
    EXPECT_EQ(run.Items.size(), items);
    EXPECT_FLOAT_EQ(run.GameGold, silver);
}

TEST_F(LevelUpPickTest, ASilverPropPaysItsSilverPickedOrFromACrate) {
    const float silver = run.GameGold;
    EXPECT_TRUE(MenuSelectProp::AddShopItem(Prop(990001, "stat_get_silver", 12)));
    EXPECT_FLOAT_EQ(run.GameGold, silver + 12);
    MenuSelectProp::BoxItems() = {Prop(990002, "stat_get_silver", 5)};
    MenuSelectProp* pick = Open();
    ASSERT_TRUE(Press(pick, "BoxItem/BtnGetBox"));
    // Both payments add up: 12 from the direct pick and 5 from the crate make 17 over the starting
    // silver.
    EXPECT_FLOAT_EQ(run.GameGold, silver + 17) << "a crate card is handled as the same card picked";
}

TEST_F(LevelUpPickTest, AWeaponOfferWithNoRoomStaysOnOffer) {
    std::shared_ptr<WeaponCard> weapon = Content().AllWeapon.at(0);
    // The bound of 40 weapons ends the loop should the slots never run out; the assertion after it
    // then reports that.
    while (run.HasWeaponSlotAvailable(static_cast<int>(weapon->AttackType)) && run.Weapons.size() < 40)
        run.AddWeapon(weapon, false);
    ASSERT_FALSE(run.HasWeaponSlotAvailable(static_cast<int>(weapon->AttackType)));
    pending = {2};
    MenuSelectProp* pick = Open();
    ASSERT_NE(pick, nullptr);
    const size_t weapons = run.Weapons.size();
    // Called directly, because the three rolled offers need not include this weapon.
    pick->OnClickShopItem(weapon);
    EXPECT_EQ(run.Weapons.size(), weapons);
    EXPECT_EQ(pending, std::vector<int>{2}) << "the level is not used up";
    EXPECT_TRUE(Open(pick));
    Step(5);
    EXPECT_EQ(mgr->StackedToasts().size(), 1u) << "the pick says why";
}

TEST_F(LevelUpPickTest, TheFirstOpeningShowsTheTutorialOnce) {
    Save().TeachProp(false);
    pending = {2};
    MenuSelectProp* pick = Open();
    ASSERT_NE(pick, nullptr);
    // The flag is already saved while the dialog is still to be checked, so a second opening would
    // not show it again.
    EXPECT_TRUE(Save().TeachProp());
    for (int i = 0; i < 5; ++i) Step();
    EXPECT_TRUE(mgr->IsOverlayMenu(MenuType::MenuDialog))
        << "the tutorial dialog opens";
}

} // namespace
} // namespace bagfire
