// The NPC panel: reroll prices between waves (free ones first), buying (the last offer
// makes the next reroll free, a weapon bought with no free slot combines), the locks of the
// offer slots, the level NPC's picks, crates and recycling, and the reroll state kept in
// the snapshot of a resumed run.
#include <gtest/gtest.h>

#include <algorithm>
#include "platform/ui/RectTransform.h"

#include "RunScreensFixture.h"
#include "data/content/ItemServiceContent.h"
#include "data/content/PropCard.h"
#include "data/content/WeaponCard.h"
#include "data/save/GameSave.h"
#include "framework/helpers/ExtensionsStatic.h"
#include "platform/core/Random.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UIDrawList.h"
#include "platform/ui/UIView.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "run/ItemService.h"
#include "run/RunHooks.h"
#include "screens/run/RunScreensLink.h"
#include "screens/run/backpack/UIBackPack.h"
#include "screens/run/backpack/UIBag.h"
#include "screens/run/backpack/UIDragItemView.h"
#include "screens/run/npc/UIWarehouse.h"
#include "screens/run/npc/UIWarehouseItem.h"

namespace bagfire {
namespace {

using test::RunScreensFixture;

// The tests steer the otherwise random shop through run.LockedShopItems: Lock fills it, SetData
// rolls the offers with the locked ones in front, ShowItems opens the panel, and taps on a slot
// and then on a button do the rest. That order matters, since a lock written after SetData is not
// in the offers already rolled. The link's callbacks only record their arguments in tips and
// usedCrates.
class NPCShop : public RunScreensFixture {
protected:
    void SetUp() override {
        RunScreensFixture::SetUp();
        platform::Random::InitState(11);
        StartRun(1);
        // GameWave is static, so it is set rather than assumed. The reroll prices expected below,
        // starting at 2, are those of this wave.
        RunData::GameWave = 0;
        panel = UIWarehouse::Create();
        ASSERT_NE(panel, nullptr);
        Step();
        RunScreensLink::Get().SetLevelNPCTip = [this](bool shown) { tips.push_back(shown); };
        // Nothing happens to the crate itself, so a test can hand in the same one again.
        RunScreensLink::Get().UseCrate = [this](platform::Component* crate) { usedCrates.push_back(crate); };
    }
    // Half a second lets the panel's slides finish, so that the next tap meets the buttons at
    // rest.
    void Settle() { StepSeconds(0.5); }
    std::shared_ptr<PropCard> Prop(size_t i) { return Content().AllProp.at(i); }
    /// Locks these offers in the first slots, so that the next roll offers them first.
    void Lock(const std::vector<CardPtr>& cards) {
        // The keys are slot indices: Lock({a, b}) puts a under 0 and b under 1. Older locks go
        // first, or they would stay in the slots the new list does not reach.
        run.LockedShopItems.clear();
        for (size_t i = 0; i < cards.size(); ++i) run.LockedShopItems[static_cast<int>(i)] = ShopItem(cards[i], 1, false);
    }
    // The index is not checked; the tests use 0 to 3, one for each of the four offers.
    UIWarehouseItem* Slot(int i) const { return panel->WarehouseItems[static_cast<size_t>(i)]; }
    /// Taps a slot, as a player does, and lets the card panel slide in.
    void TapSlot(int i) {
        // A failed ASSERT leaves only this helper, not the test that called it, so later failures
        // in the same test may stem from this one.
        ASSERT_TRUE(Tap(Slot(i), "ItemBtn"));
        Settle();
    }
    // An offer without a card gives 0 instead of being left out, so the position in the result
    // remains the slot's index.
    std::vector<int> Offers() const {
        std::vector<int> out;
        for (const ShopItem& s : panel->ShopItems()) out.push_back(s.Card ? s.Card->CardNumber : 0);
        return out;
    }
    std::string Message() const { return TextOf(panel, "HandleTip"); }

    UIWarehouse* panel = nullptr;
    std::vector<bool> tips;
    std::vector<platform::Component*> usedCrates;
};

// Without free rerolls the price climbs 2, 3, 4, 5. With two of them it is 0, 0, 2, 3: a free
// reroll does not push up the price of the paid ones that follow.
TEST_F(NPCShop, RerollPricesRiseByTheWaveAndFreeRerollsComeFirst) {
    struct Case {
        int freeRerolls;
        std::vector<int> prices;  // the shop reroll's price before each reroll
    };
    for (const Case& c : {Case{0, {2, 3, 4, 5}}, Case{2, {0, 0, 2, 3}}}) {
        SCOPED_TRACE(c.freeRerolls);
        run.UpdateEffectValue("free_rerolls", c.freeRerolls);
        run.Gold = 100;
        // Both cases use the same panel. Closing it and calling SetData starts the price over,
        // although the first case had driven it up.
        panel->HideItems();
        Settle();
        panel->SetData();
        // The level NPC's reroll has its own price, which the free rerolls of the shop leave at 2.
        EXPECT_EQ(panel->UpgradeRerollPrice(), 2);
        panel->ShowItems(NPCType::ShopNPC);
        Settle();
        for (size_t i = 0; i < c.prices.size(); ++i) {
            EXPECT_EQ(panel->RerollPrice(), c.prices[i]) << "reroll " << i;
            EXPECT_NE(TextOf(panel, "RefreshText").find(std::to_string(c.prices[i])), std::string::npos);
            // The cost is measured per reroll as a difference. The first case spends 2 + 3 + 4 + 5
            // = 14 of the 100 gold and the second 5, so gold never runs out here.
            const int gold = run.Gold;
            EXPECT_TRUE(Tap(panel, "BtnRefresh"));
            Settle();
            EXPECT_EQ(gold - run.Gold, c.prices[i]);
            EXPECT_EQ(panel->ShopItems().size(), 4u);
        }
    }
}

TEST_F(NPCShop, ARerollTheGoldDoesNotCoverChangesNothing) {
    // One less than the first reroll costs, so the refusal comes from the price and not from an
    // empty purse.
    run.Gold = 1;
    panel->SetData();
    panel->ShowItems(NPCType::ShopNPC);
    Settle();
    const auto before = Offers();
    EXPECT_TRUE(Tap(panel, "BtnRefresh"));
    Settle();
    EXPECT_EQ(Offers(), before);
    EXPECT_EQ(run.Gold, 1);
    EXPECT_EQ(Message(), ExtensionsStatic::GetTranslation("Txt_Warehouse_GoldTip"));
}

TEST_F(NPCShop, LockedOffersComeBackFirstAndFourLocksStopTheReroll) {
    run.Gold = 100;
    Lock({Prop(0), Prop(1), Prop(2)});
    panel->SetData();
    auto offers = Offers();
    ASSERT_EQ(offers.size(), 4u);
    // Only the first three are compared, as the fourth slot was rolled.
    EXPECT_EQ(std::vector<int>(offers.begin(), offers.begin() + 3),
              (std::vector<int>{Prop(0)->CardNumber, Prop(1)->CardNumber, Prop(2)->CardNumber}));
    panel->ShowItems(NPCType::ShopNPC);
    Settle();
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Slot(i)->m_IsLock) << i;
    EXPECT_FALSE(Slot(3)->m_IsLock);

    // The fourth lock: the reroll is refused and costs nothing.
    const int fourth = offers[3];
    // The rolled offer in slot 3 is locked by hand; its number was noted first, because the list
    // is read anew after the next reroll.
    TapSlot(3);
    EXPECT_TRUE(Tap(panel, "BtnLock"));
    EXPECT_EQ(run.LockedShopItems.size(), 4u);
    const int gold = run.Gold;
    EXPECT_TRUE(Tap(panel, "BtnRefresh"));
    Settle();
    EXPECT_EQ(run.Gold, gold);
    EXPECT_EQ(Message(), ExtensionsStatic::GetTranslation("Txt_Warehouse_LockTip"));

    // One lock taken off: the reroll keeps the three locked offers first, in slot order.
    TapSlot(1);
    // The lock button is a toggle for the slot tapped last, so on the locked slot 1 it takes the
    // lock off.
    EXPECT_TRUE(Tap(panel, "BtnLock"));
    EXPECT_TRUE(Tap(panel, "BtnRefresh"));
    Settle();
    offers = Offers();
    ASSERT_EQ(offers.size(), 4u);
    // The freed card of slot 1 is gone, and the offers of slots 2 and 3 have moved up to 1 and 2.
    EXPECT_EQ(std::vector<int>(offers.begin(), offers.begin() + 3),
              (std::vector<int>{Prop(0)->CardNumber, Prop(2)->CardNumber, fourth}));
    // The locks move with their offers: they sat at 0, 2 and 3 before the reroll and now sit at 0,
    // 1 and 2.
    EXPECT_EQ(run.LockedShopItems.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Slot(i)->m_IsLock) << i;
}

// A lock belongs to a slot, not to a card. If it were looked up by card number, unlocking the
// second of two equal offers could free the first.
TEST_F(NPCShop, TwoOffersOfOneCardLockApart) {
    run.Gold = 100;
    Lock({Prop(0), Prop(0)});
    panel->SetData();
    panel->ShowItems(NPCType::ShopNPC);
    Settle();
    ASSERT_EQ(Offers()[0], Offers()[1]);
    TapSlot(1);
    EXPECT_TRUE(Tap(panel, "BtnLock"));  // unlocks the second only
    EXPECT_TRUE(Slot(0)->m_IsLock);
    EXPECT_FALSE(Slot(1)->m_IsLock);
    ASSERT_EQ(run.LockedShopItems.size(), 1u);
    // The surviving entry must be the one under key 0, the slot that was not touched.
    EXPECT_EQ(run.LockedShopItems.count(0), 1u);
}

TEST_F(NPCShop, BuyingTheLastOfferMakesTheNextRerollFree) {
    run.Gold = 1000;
    // Locking all four slots leaves nothing to chance: the shop holds exactly these props.
    Lock({Prop(0), Prop(1), Prop(2), Prop(3)});
    panel->SetData();
    panel->ShowItems(NPCType::ShopNPC);
    Settle();
    // Checked before buying, so that the 0 found afterwards is known to come from the sold-out
    // shop.
    ASSERT_EQ(panel->RerollPrice(), 2);
    for (int i = 0; i < 4; ++i) {
        TapSlot(i);
        // CardPrice belongs to the card shown in the info panel, so it is read after the slot was
        // tapped and before the purchase.
        const int price = panel->CardPrice();
        const int gold = run.Gold;
        EXPECT_TRUE(Tap(panel, "BtnBuy")) << i;
        Settle();
        EXPECT_EQ(gold - run.Gold, price) << i;
        EXPECT_FALSE(Slot(i)->m_IsLock);  // a bought offer takes its lock with it
    }
    EXPECT_EQ(run.Items.size(), 5u);  // the character and the four props
    EXPECT_EQ(panel->RerollPrice(), 0);
    EXPECT_TRUE(run.LockedShopItems.empty());
}

TEST_F(NPCShop, AWeaponBoughtWithNoFreeSlotCombinesWithTheOneOwned) {
    std::shared_ptr<WeaponCard> weapon;
    // Takes the first weapon of level 1 that has a next level; without a HigherLevelCard there
    // would be nothing to combine into.
    for (const auto& w : Content().AllWeapon)
        if (w && w->Level() == 1 && w->HigherLevelCard) {
            weapon = w;
            break;
        }
    ASSERT_NE(weapon, nullptr);
    run.AddWeapon(weapon, false);
    // One weapon is owned and one slot exists, so there is no room for a second. The tier limit of
    // 4 leaves room to combine.
    run.UpdateEffectValue("weapon_slot", 1);
    run.UpdateEffectValue("max_weapon_tier", 4);
    run.Gold = 1000;
    // The very card already owned is offered, so that the two match.
    Lock({weapon});
    panel->SetData();
    panel->ShowItems(NPCType::ShopNPC);
    Settle();
    TapSlot(0);
    EXPECT_TRUE(Tap(panel, "BtnBuy"));
    // The count stays at 1 because the next level's card takes the place of the owned one instead
    // of joining it.
    ASSERT_EQ(run.Weapons.size(), 1u);
    EXPECT_EQ(run.Weapons[0], weapon->HigherLevelCard);

    // Not combinable (the tier limit): the purchase is refused with the slot message.
    run.UpdateEffectValue("max_weapon_tier", weapon->HigherLevelCard->Level() - 1);
    // The owned weapon is the higher card by now, so the same card is offered to make a pair
    // again. Only the tier limit, one below that card's level, then stands against the purchase.
    Lock({weapon->HigherLevelCard});
    // The panel is closed and filled again, since its offers were rolled before this lock was
    // written.
    panel->HideItems();
    Settle();
    panel->SetData();
    panel->ShowItems(NPCType::ShopNPC);
    Settle();
    TapSlot(0);
    const int gold = run.Gold;
    EXPECT_TRUE(Tap(panel, "BtnBuy"));
    EXPECT_EQ(run.Gold, gold);
    EXPECT_EQ(Message(), ExtensionsStatic::GetTranslation("Txt_Warehouse_WeaponTip"));
}

TEST_F(NPCShop, UnderTheHealthShopACardCostsAShareOfMaximumHealth) {
    run.UpdateEffectValue("hp_shop", 1);
    // A prop whose gold price would be 30 at this wave.
    int base = 1;
    while (base < 200 && ItemService::ins().GetValue(1, base, true, false) != 30) ++base;
    // The search gives up at a base of 200, so this catches the case in which no base leads to a
    // price of 30.
    ASSERT_EQ(ItemService::ins().GetValue(1, base, true, false), 30);
    // A prop that does not itself change the maximum health it is paid with.
    std::shared_ptr<PropCard> plain;
    for (const auto& p : Content().AllProp)
        if (p && !p->EffectContainStat("stat_max_hp")) {
            plain = p;
            break;
        }
    ASSERT_NE(plain, nullptr);
    // A copy, because the cards of the content are shared and a price changed there would reach
    // whoever uses them next.
    auto card = std::make_shared<PropCard>(*plain);
    card->BasePropPrice = base;
    Lock({card});
    panel->SetData();
    panel->ShowItems(NPCType::ShopNPC);
    Settle();
    TapSlot(0);
    // The 30 gold of this card turn into a price of 2 in health.
    EXPECT_EQ(panel->CardPrice(), 2);
    EXPECT_EQ(panel->PriceIcon->sprite, ItemService::ins().Content()->StatMaxHpSprite);
    // What was paid is read through GetCurrency, the run's means of payment while the health shop
    // is in force, and not from run.Gold.
    const int health = run.GetCurrency();
    EXPECT_TRUE(Tap(panel, "BtnBuy"));
    EXPECT_EQ(health - run.GetCurrency(), 2);
}

TEST_F(NPCShop, ACrateCardIsTakenOnceAndItsRecycleValueIsWhatRecyclingPays) {
    platform::GameObject* crate = platform::GameObject::Create("Crate");
    // A bare component is enough, since the test only asks whether the same pointer reaches
    // UseCrate.
    auto* marker = crate->AddComponent<platform::Component>();
    panel->ShowCardInfor(Prop(4), 1, UIWarehouse::BOX, marker);
    Settle();
    const int value = panel->RecyclingValue(*Prop(4));
    EXPECT_NE(TextOf(panel, "RecycleText").find("+" + std::to_string(value)), std::string::npos);
    const size_t items = run.Items.size();
    panel->OnBoxItemSelect();
    // The second call must do nothing: one item is added and the crate is reported as used once.
    // Otherwise a quick double tap would give the card twice.
    panel->OnBoxItemSelect();
    EXPECT_EQ(run.Items.size(), items + 1);
    EXPECT_EQ(usedCrates, (std::vector<platform::Component*>{marker}));

    panel->ShowCardInfor(Prop(5), 1, UIWarehouse::BOX, marker);
    Settle();
    // Read just before the tap, so the difference is the recycling alone. It has to equal
    // RecyclingValue, the figure the panel announces.
    const int gold = run.Gold;
    EXPECT_TRUE(Tap(panel, "BtnRecycle"));
    EXPECT_EQ(run.Gold - gold, panel->RecyclingValue(*Prop(5)));
    EXPECT_EQ(run.Items.size(), items + 1);
    EXPECT_FALSE(panel->InforPanelShown());
}

TEST_F(NPCShop, TheLevelNPCOffersOnePickPerLevelWaiting) {
    pending = {2, 3};
    panel->SetData();
    EXPECT_EQ(TextOf(panel, "CanSelectCountText"), "2");
    panel->ShowItems(NPCType::LevelNPC);
    Settle();
    // Copied before the pick, because the panel deals new cards for the next level as soon as this
    // one is used up.
    const auto first = panel->LevelUpCards();
    ASSERT_NE(first[0], nullptr);
    TapSlot(0);
    EXPECT_EQ(panel->CurrentMenu(), UIWarehouse::UPGRADE);
    EXPECT_TRUE(Tap(panel, "BtnSelectUpgrade"));
    Settle();
    // Levels are used from the front, so 2 goes and 3 stays.
    EXPECT_EQ(pending, (std::vector<int>{3}));
    ASSERT_EQ(run.LevelUpItems.size(), 1u);
    EXPECT_EQ(run.LevelUpItems[0], first[0]);
    EXPECT_TRUE(panel->ItemsPanelShown());  // reopened with cards for the next level
    TapSlot(1);
    // Read after the first pick settled, so these are the cards dealt for level 3.
    const auto second = panel->LevelUpCards()[1];
    EXPECT_TRUE(Tap(panel, "BtnSelectUpgrade"));
    Settle();
    EXPECT_TRUE(pending.empty());
    EXPECT_EQ(run.LevelUpItems.back(), second);
    EXPECT_FALSE(panel->ItemsPanelShown());
    // One call in the whole test, with false: the tip is switched off when the last level is used
    // up, not after each pick.
    EXPECT_EQ(tips, (std::vector<bool>{false}));
    // Nothing left to pick: the reroll says so.
    run.Gold = 100;
    // Called directly, because the items panel has closed and its button cannot be tapped. The
    // gold would cover a reroll, so the message is not about the price.
    panel->RefreshItems();
    EXPECT_EQ(Message(), ExtensionsStatic::GetTranslation("Txt_Warehouse_RewardTip"));
    EXPECT_EQ(run.Gold, 100);
}

// Saves a run after one paid reroll, then resumes it in a second RunData with a new panel. Prices,
// queued levels and level cards must come back from the snapshot alone.
TEST_F(NPCShop, TheRerollStateSurvivesAResume) {
    run.Gold = 100;
    pending = {4};
    // Gives the run access to the fixture's queue, so that the snapshot can carry the waiting
    // level 4.
    RunHooks::Get().PendingUpgrades = [this] { return pending; };
    Lock({Prop(0)});
    panel->SetData();
    panel->ShowItems(NPCType::ShopNPC);
    Settle();
    EXPECT_TRUE(Tap(panel, "BtnRefresh"));
    Settle();
    // Noted while the old panel still exists, as it is destroyed before the comparison.
    const int shopPrice = panel->ShopRerollPrice(), last = panel->LastRerollPrice(), upgrade = panel->UpgradeRerollPrice();
    const auto cards = panel->LevelUpCards();
    auto snapshot = std::make_shared<GameSave>(*run.GetState({}, -1, false));
    Save().SaveGameData(snapshot);

    // A second run takes over as the current one. It is a local object, so the fixture's run has
    // to be set as current again before this test ends.
    RunData resumed;
    RunData::SetIns(&resumed);
    resumed.ResumeFromState(*snapshot);
    // Emptied after the resume, so that the {4} found below must have been put back and is not a
    // leftover.
    pending.clear();
    platform::Object::Destroy(panel->gameObject());
    Step();
    panel = UIWarehouse::Create();
    Step();
    panel->SetData();
    EXPECT_EQ(panel->ShopRerollPrice(), shopPrice);
    EXPECT_EQ(panel->LastRerollPrice(), last);
    EXPECT_EQ(panel->UpgradeRerollPrice(), upgrade);
    EXPECT_EQ(pending, (std::vector<int>{4}));
    EXPECT_EQ(panel->LevelUpCards(), cards);
    // The locked offer comes back first; the rest of the shop is rolled anew.
    ASSERT_EQ(panel->ShopItems().size(), 4u);
    EXPECT_EQ(panel->ShopItems()[0].Card->CardNumber, Prop(0)->CardNumber);
    RunData::SetIns(&run);
}

TEST_F(NPCShop, AWeaponBoughtInABattleWithABackpackBecomesOneOfItsPieces) {
    // Made before the purchase, because it is the presence of a backpack that turns the bought
    // weapon into a piece on the grid.
    UIBackPack* backpack = UIBackPack::Create();
    ASSERT_NE(backpack, nullptr);
    Step();
    std::shared_ptr<WeaponCard> weapon;
    // There is no break, so the last matching weapon of the content is the one used.
    for (const auto& w : Content().AllWeapon)
        if (w && w->Level() == 1 && w->ShapeType == ShapeType::One) weapon = w;
    ASSERT_NE(weapon, nullptr);
    run.Gold = 1000;
    Lock({weapon});
    panel->SetData();
    panel->ShowItems(NPCType::ShopNPC);
    Settle();
    TapSlot(0);
    EXPECT_TRUE(Tap(panel, "BtnBuy"));
    Settle();
    const auto pieces = backpack->Bag->GetAllWeapon();
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0]->WeaponCard(), weapon);
    // The weapon is kept in two places, the backpack's grid and the run's list. The recycling
    // below has to clear both.
    ASSERT_EQ(run.Weapons.size(), 1u);
    // Recycled from the weapon list, it leaves the grid as well.
    panel->ShowCardInfor(weapon, 1, UIWarehouse::WEAPON);
    Settle();
    panel->RecycleCard();
    Step(2);
    EXPECT_TRUE(backpack->Bag->GetAllWeapon().empty());
    EXPECT_TRUE(run.Weapons.empty());
}

/// The parts of a view drawn where a player sees them: on screen, not clipped away, not
/// transparent (names of their objects).
std::vector<std::string> DrawnParts(const platform::GameObject* root) {
    // Works on the draw list of all views, and keeps what belongs to root and still covers some
    // area once it is cut to the screen and to its own clip.
    const platform::Rect screen{0, 0, static_cast<float>(platform::Screen::width()),
                                static_cast<float>(platform::Screen::height())};
    std::vector<std::string> out;
    for (const platform::ui::UIDrawCommand& cmd : platform::ui::UIDrawList::Build()) {
        if (!cmd.source || cmd.color.a < 0.01f) continue;
        // A text without any lines is skipped as well, since all_of is true for an empty range.
        if (cmd.kind == platform::ui::UIDrawCommand::Kind::Text &&
            std::all_of(cmd.lines.begin(), cmd.lines.end(), [](const std::string& l) { return l.empty(); }))
            continue;
        bool inside = false;
        // Climbs from the drawn part through its parents and stops at root. Something drawn by
        // root itself counts too.
        for (const platform::Transform* t = cmd.source->transform(); t && !inside; t = t->parent())
            inside = t->gameObject() == root;
        if (!inside) continue;
        platform::Rect r = cmd.screenRect;
        // Cuts the rectangle twice, first to the screen and then to the clip. For an unclipped
        // part the screen is used again, which changes nothing. A part spanning x 0 to 100 with a
        // clip from 80 to 200 keeps 80 to 100.
        for (const platform::Rect& c : {screen, cmd.clipped ? cmd.clip : screen})
            r = platform::Rect::MinMax(std::max(r.xMin(), c.xMin()), std::max(r.yMin(), c.yMin()),
                                       std::min(r.xMax(), c.xMax()), std::min(r.yMax(), c.yMax()));
        // More than one unit is asked for in both directions, so a sliver at an edge does not
        // count as drawn, nor does a part that lies wholly outside.
        if (r.width > 1 && r.height > 1) out.push_back(cmd.source->gameObject()->name());
    }
    return out;
}

TEST_F(NPCShop, InAWideWindowTheClosedPanelShowsNothingAndEachCardsButtonsStandApart) {
    platform::Screen::SetResolution(1280, 720);  // a desktop window: wider than the phone the views are drawn for
    Settle();
    EXPECT_EQ(DrawnParts(panel->gameObject()), std::vector<std::string>{}) << "nobody opened the panel";

    std::shared_ptr<WeaponCard> weapon;
    for (const auto& w : Content().AllWeapon)
        if (w && w->Level() == 1 && w->HigherLevelCard) weapon = w;
    ASSERT_NE(weapon, nullptr);
    run.AddWeapon(weapon, false);
    run.AddWeapon(weapon, false);  // two equal weapons: combining shows
    struct Case {
        const char* context;
        CardPtr card;
        std::vector<std::string> buttons;
    };
    panel->SetData();
    panel->ShowItems(NPCType::ShopNPC);  // the player walks up to the merchant
    // One entry for each context the info panel is opened in, with the buttons a player must be
    // able to reach there.
    const Case cases[] = {
        {UIWarehouse::SHOP, Prop(0), {"BtnLock", "BtnBuy"}},
        {UIWarehouse::UPGRADE, Prop(0), {"BtnSelectUpgrade"}},
        {UIWarehouse::BOX, Prop(0), {"BtnBoxSelect", "BtnRecycle"}},
        {UIWarehouse::WEAPON, weapon, {"BtnCombine", "BtnRecycle"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.context);
        panel->ShowCardInfor(c.card, 1, c.context);
        Settle();
        // Brings the layout up to date, so that the rectangles read below are where the buttons
        // now are.
        platform::ui::Canvas::ForceUpdateCanvases();
        std::vector<platform::Rect> rects;
        for (const std::string& name : c.buttons) {
            auto* button = platform::ui::FindUIChild<platform::ui::Button>(panel, name);
            ASSERT_NE(button, nullptr) << name;
            const platform::Rect r = platform::ui::RectTransform::Of(button)->worldRect();
            // The raycast returns what a tap at the button's centre would hit. Anything lying over
            // the button would come back in its place.
            EXPECT_EQ(platform::ui::EventSystem::Raycast(r.center()), button->gameObject()) << name << " takes a tap";
            // Each button is held against those before it, so every pair of a card is compared
            // once. The list starts empty for each context.
            for (const platform::Rect& other : rects) EXPECT_FALSE(r.Overlaps(other)) << name << " lies on another button";
            rects.push_back(r);
        }
        panel->HideCardInfor(c.card);
        Settle();
    }
    panel->HideItems();  // the player walks away; the hint between waves stays
    Settle();
    // Named parts are checked instead of the whole panel, because the hint that stays is drawn
    // under the same root.
    for (const char* part : {"ItemsPanel", "WeaponList", "InforPanel", "ActionArea", "BtnCancel"})
        EXPECT_EQ(DrawnParts(platform::ui::FindUIChild(panel, part)->gameObject()), std::vector<std::string>{})
            << part << " closed again";
}

} // namespace
} // namespace bagfire
