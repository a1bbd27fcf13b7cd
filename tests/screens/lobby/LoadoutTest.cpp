// The weapon loadout: its limits by passed level, taking weapons on and off, the list
// sizes and order, and the weapon tab's red point.
#include "LobbyFixture.h"
#include "data/content/GoodsConfig.h"
#include "data/save/Prefs.h"
#include "framework/helpers/ExtensionsStatic.h"
#include "platform/ui/RectTransform.h"
#include "framework/events/EventHelper.h"
#include "screens/lobby/weapons/MenuEquipBag.h"
#include "screens/lobby/Navigation.h"
#include "screens/lobby/weapons/UIEquipItem.h"
#include "screens/lobby/weapons/WeaponProgress.h"

namespace bagfire::test {
namespace {

namespace ui = platform::ui;

// The page pointer is set by Open, and the two list helpers read through it, so a test opens the
// page before it asks for slots or rows.
class LoadoutTest : public LobbyFixture {
protected:
    MenuEquipBag* Open() {
        bag = Page<MenuEquipBag>(MenuType::MenuEquipBag);
        return bag;
    }
    // The page keeps its slot objects and hides the free ones, so the active ones are counted, not
    // the size of the list.
    int ShownSlots() const {
        int n = 0;
        for (UIEquipItem* slot : bag->TakeItems) n += slot->gameObject()->activeSelf() ? 1 : 0;
        return n;
    }
    // Names come in list order with hidden rows left out, so comparing two results checks the
    // order as well as the contents.
    std::vector<std::string> UnlockedRowNames() const {
        std::vector<std::string> names;
        for (UIEquipItem* row : bag->EquipItems)
            if (row->gameObject()->activeSelf()) names.push_back(row->weapon->ItemName);
        return names;
    }
    float ListHeight(platform::GameObject* list) const { return ui::RectTransform::Of(list)->sizeDelta().y; }
    /// Selects the row and taps its take-on or take-off button, as a player does.
    ::testing::AssertionResult TakeThrough(UIEquipItem* row, bool on) {
        // The click goes straight to the row's handler, while the button gets a real tap. The
        // button must be showing by then, hence the frame between the two.
        ui::PointerEventData click;
        row->OnPointerClick(click);
        Step();
        return Tap(row, on ? "SelectItem/Button2" : "SelectItem/Button3");
    }
    MenuEquipBag* bag = nullptr;
};

TEST_F(LoadoutTest, TheMaximumAndItsCoversFollowThePassedLevel) {
    struct Case {
        int passed, maximum;
        bool firstCover, secondCover;
    };
    // With nothing passed the maximum is 6; level 1 opens the seventh slot and level 3 the eighth,
    // and each takes away one cover.
    for (const Case c : {Case{-1, 6, true, true}, Case{1, 7, false, true}, Case{3, 8, false, false}}) {
        SCOPED_TRACE(c.passed);
        PassLevel(c.passed);
        CarryWeapons(5);
        ASSERT_NE(Open(), nullptr);
        EXPECT_EQ(bag->maxTakeCount, c.maximum);
        EXPECT_EQ(Shown(bag, "LockedTakePos0"), c.firstCover);
        EXPECT_EQ(Shown(bag, "LockedTakePos1"), c.secondCover);
        EXPECT_EQ(TextOf(bag, "TakeCount"), "5/" + std::to_string(c.maximum));
        EXPECT_EQ(ShownSlots(), 5);
        // Closes the page, so the next case opens it again and reads the new level.
        mgr->PopMenu(false);
    }
}

TEST_F(LoadoutTest, ACarryOverTheMaximumIsRefusedWithTheToast) {
    // Six is the full load while no level is passed, so taking on one more must fail.
    CarryWeapons(6);
    ASSERT_NE(Open(), nullptr);
    ASSERT_FALSE(UnlockedRowNames().empty());
    UIEquipItem* row = bag->EquipItems.front();
    ASSERT_TRUE(TakeThrough(row, true));
    Step(2);
    EXPECT_EQ(ToastText(), ExtensionsStatic::GetTranslation("Txt_UI_EquipTip"));
    // The refusal has to leave the card, the equipped list and the page's own counter as they
    // were.
    EXPECT_FALSE(row->weapon->IsEquiped());
    EXPECT_EQ(CarriedWeapons(), 6);
    EXPECT_EQ(bag->takeCount, 6);
}

TEST_F(LoadoutTest, TakingOffMovesTheRowLastUntilTheNextRebuild) {
    PassLevel(1);  // seven slots, and more weapons open
    CarryWeapons(6);
    ASSERT_NE(Open(), nullptr);
    const std::vector<std::string> before = UnlockedRowNames();
    UIEquipItem* first = bag->TakeItems.front();
    const std::string takenOff = first->weapon->ItemName;
    ASSERT_TRUE(TakeThrough(first, false));
    // Only the slot is hidden. It stays the first in the list, which is why the weapon comes back
    // to the front when taken on again.
    EXPECT_FALSE(first->gameObject()->activeSelf());
    EXPECT_EQ(bag->takeCount, 5);
    EXPECT_EQ(TextOf(bag, "TakeCount"), "5/7");
    std::vector<std::string> after = UnlockedRowNames();
    ASSERT_EQ(after.size(), before.size() + 1);
    // The freed weapon is appended at the end, not sorted in; a rebuild is what restores content
    // order.
    EXPECT_EQ(after.back(), takenOff);

    // Taking it on again fills the first free slot; the language change rebuilds in content order.
    UIEquipItem* again = nullptr;
    // The weapon is looked up by name, because the page chooses which row object shows it.
    for (UIEquipItem* row : bag->EquipItems)
        if (row->weapon->ItemName == takenOff) again = row;
    ASSERT_NE(again, nullptr);
    ASSERT_TRUE(TakeThrough(again, true));
    EXPECT_EQ(bag->takeCount, 6);
    EXPECT_EQ(UnlockedRowNames(), before);
    EventHelper::DispatchChangeLanguage();
    EXPECT_EQ(UnlockedRowNames(), before);
    EXPECT_EQ(bag->TakeItems.front()->weapon->ItemName, takenOff) << "content order again";
}

TEST_F(LoadoutTest, ListsAreSizedFourToALineAndLockedWeaponsGoByCondition) {
    // Each line is 210 high and holds four, rounded up, with at least one line: 0 and 4 both give
    // 210, and 5 gives 420.
    EXPECT_EQ(EquipBagLists::ListHeight(0), 210);
    EXPECT_EQ(EquipBagLists::ListHeight(4), 210);
    EXPECT_EQ(EquipBagLists::ListHeight(5), 420);
    // Eight takes in every weapon that is open before a level is passed; with six carried, the
    // list still has a row.
    CarryWeapons(8);
    ASSERT_NE(Open(), nullptr);
    EXPECT_FALSE(bag->UnlockParent->activeSelf()) << "nothing left outside the slots";
    int previous = -1;
    int locked = 0;
    for (UIEquipItem* row : bag->LockedEquipItems) {
        // Spare rows stay in the list but are hidden, and they must not count towards the order or
        // the height.
        if (!row->gameObject()->activeSelf()) continue;
        ++locked;
        EXPECT_GE(row->weapon->UnLockCondition, previous);
        previous = row->weapon->UnLockCondition;
        EXPECT_TRUE(Shown(row, "StateLocked"));
        EXPECT_EQ(TextOf(row, "TxtUnlockTips"),
                  ExtensionsStatic::GetTranslation("Txt_BackpackGameUI_FinishTip", row->weapon->UnLockCondition));
    }
    // More than four means more than one line, so the height check below covers the rounding as
    // well.
    EXPECT_GT(locked, 4);
    EXPECT_EQ(ListHeight(bag->LockedParent), EquipBagLists::ListHeight(locked));
}

TEST_F(LoadoutTest, TheOlderTwinCarriesAtMostEightAndNeverHidesItsList) {
    PassLevel(3);
    CarryWeapons(8);
    auto* twin = Page<MenuEquipmentWeapons>(MenuType::MenuEquipmentWeapons);
    ASSERT_NE(twin, nullptr);
    EXPECT_EQ(TextOf(twin, "TakeCount"), "8/8");
    ASSERT_FALSE(twin->EquipItems.empty());
    // Called directly, without a button, so the limit in the method itself is tested: a ninth
    // weapon is turned down.
    twin->ChangeItemState(twin->EquipItems.front(), true);
    EXPECT_EQ(twin->takeCount, 8);
    EXPECT_TRUE(twin->UnlockParent->activeSelf());
}

TEST_F(LoadoutTest, TheWeaponTabLightsWhenAWeaponCanRiseAndRowsShowItsDebris) {
    auto weapon = Content().GetWeaponCards(1, true).front();
    auto debris = GoodsConfig::FindDebris(weapon->CardNumber);
    ASSERT_NE(debris, nullptr);
    auto stars = GoodsConfig::FindByType(GoodsType::RisingStar);
    ASSERT_NE(stars, nullptr);
    struct Case {
        int level, starsDone, debrisHeld, starsHeld;
        bool ready;
    };
    // A rise needs both goods, so five debris without draw goods stay unready. At level 100 with
    // 14 stars, 230 debris and 19 draw goods are enough for the next star; with 15 stars no amount
    // helps.
    const Case cases[] = {
        {1, 0, 0, 0, false},
        {1, 0, 5, 0, false},      // debris enough, no draw goods
        {100, 14, 230, 19, true},  // the top level, and one more star to take
        {100, 15, 500, 50, false}, // nothing left to rise
    };
    auto* bar = Overlay<Navigation>(MenuType::MenuNavigation);
    ASSERT_NE(bar, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", stars " << c.starsDone);
        Save().SaveCardLevelUp(weapon->ItemName, c.level);
        Save().SaveCardStarUp(weapon->ItemName, c.starsDone);
        Save().GetGoods(debris->Id).Num = c.debrisHeld;
        Save().GetGoods(stars->Id).Num = c.starsHeld;
        EXPECT_EQ(WeaponProgress::IsReady(*weapon), c.ready);
        // The bar is asked to look again after each change of the save; the test does not count on
        // it noticing by itself.
        bar->ChangeBagRedPoint();
        EXPECT_EQ(Shown(bar, "BtnLoadout/RedPoint"), c.ready);
    }
    // A row at the top shows "Max" and no ready mark.
    auto* row = Page<MenuEquipBag>(MenuType::MenuEquipBag)->TakeItems.front();
    // The row reads the weapon's progress from the save, where the last case left level 100 and 15
    // stars.
    row->ItemSetData(weapon, {}, {});
    EXPECT_EQ(TextOf(row, "TxtPieceCount"), "Max");
    EXPECT_FALSE(Shown(row, "AnimLevelUp"));
}

} // namespace
} // namespace bagfire::test
