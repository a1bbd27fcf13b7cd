// The item cells shared by the screens, and the offer panel of the revive offer.
#include "LobbyFixture.h"
#include "data/content/CharacterCard.h"
#include "data/content/GoodsConfig.h"
#include "data/content/WeaponStats.h"
#include "framework/helpers/ExtensionsStatic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIView.h"
#include "run/effects/Effect.h"
#include "screens/lobby/cells/ADBuyUI.h"
#include "screens/lobby/cells/UIEquipItemBase.h"
#include "screens/lobby/cells/UIItemBase.h"
#include "screens/lobby/weapons/UIPrayWeapon.h"
#include "screens/lobby/weapons/UIWeaponInfoItem.h"
#include "screens/lobby/weapons/WeaponProgress.h"

namespace bagfire::test {
namespace {

using platform::GameObject;
namespace ui = platform::ui;

/// A cell object with the named parts below it (an Image, or a Text for names starting
/// with "Txt" or naming a text or a count), then the cell component.
template <class T>
T* MakeCell(std::vector<std::string> parts) {
    GameObject* go = GameObject::Create("Cell");
    go->AddComponent<ui::RectTransform>();
    go->AddComponent<ui::Image>();
    // Parts are created in the order given, so a parent has to be listed before a "Parent/Child"
    // path that names it. The path is split at its first slash, and the parent lookup is used
    // without a null check.
    for (const std::string& path : parts) {
        GameObject* parent = go;
        std::string name = path;
        if (size_t slash = path.find('/'); slash != std::string::npos) {
            parent = ui::FindUIChild(go->transform(), path.substr(0, slash), false)->gameObject();
            name = path.substr(slash + 1);
        }
        GameObject* part = GameObject::Create(name, parent);
        part->AddComponent<ui::RectTransform>();
        // The name decides the component: "SellCount" and "LevelUpText" get a Text, "LockSprite"
        // an Image. A part with an unsuitable name would lack the component the cell wants.
        const bool isText = name.rfind("Txt", 0) == 0 || name.find("Text") != std::string::npos || name == "ItemName" ||
                            (name.find("Count") != std::string::npos && name != "DebrisProgress");
        if (isText) part->AddComponent<ui::Text>();
        else if (name == "DebrisProgress") part->AddComponent<ui::Slider>();
        else part->AddComponent<ui::Image>();
    }
    // The cell component goes on last, so the parts it looks up by name are already in place.
    return go->AddComponent<T>();
}

using CellsTest = LobbyFixture;

// Runs one cell through a character and then a weapon, because cells are reused and must undo what
// the previous card set up.
TEST_F(CellsTest, ACardCellDrawsItsFirstCardAndGetsItsIconBackAfterACharacter) {
    auto* cell = MakeCell<UIItemBase>({"Icon", "LevelUpText", "LockSprite"});
    std::shared_ptr<CardBase> hero = Content().AllCharacter.front();
    std::shared_ptr<CardBase> weapon = Content().GetWeaponCards(1, false).front();
    cell->ItemSetData(hero, {});
    EXPECT_NE(cell->ArmatureAnimation, nullptr) << "a cell given its first card draws it at once";
    EXPECT_FALSE(cell->Icon->enabled()) << "a character shows its figure instead of an icon";
    EXPECT_EQ(TextOf(cell, "LevelUpText"), "Lv" + std::to_string(hero->LevelUp()));

    int clicks = 0;
    cell->ItemSetData(weapon, [&](UIItemBase*) { ++clicks; });
    // Lets a frame pass before the character's figure is expected to be gone.
    Step();
    EXPECT_EQ(cell->ArmatureAnimation, nullptr);
    EXPECT_TRUE(cell->Icon->enabled()) << "the reused cell shows its icon again";
    ui::PointerEventData click;
    cell->OnPointerClick(click);
    EXPECT_EQ(clicks, 1);
    cell->SetLockState();
    // Compared with the card's own state, so the test holds whether the first weapon in the
    // content is locked or not.
    EXPECT_EQ(cell->LockSprite->activeSelf(), weapon->IsLock());
}

// The count is part of the name text, while the level text stays empty for goods. Setting null
// equipment afterwards must be accepted, and it hides the whole icon object instead of just
// disabling the image.
TEST_F(CellsTest, AGoodsCellReadsNameTimesCount) {
    auto* cell = MakeCell<UIShowItemBase>({"Icon", "ItemName", "LevelUpText"});
    auto gold = GoodsConfig::FindByType(GoodsType::Golds);
    cell->SetData(gold, 5, {});
    EXPECT_EQ(TextOf(cell, "ItemName"), gold->ItemName() + " X5");
    EXPECT_EQ(TextOf(cell, "LevelUpText"), "");
    EXPECT_EQ(cell->GetGoods().Value, 5);
    cell->ItemSetData(nullptr, {});
    EXPECT_FALSE(cell->Icon->gameObject()->activeSelf()) << "no equipment: the empty look";
}

// The cases sit on both sides of the steps: level 9 is still tier 1, 10 starts tier 2, 20 tier 3
// and 30 tier 4. Level 100 shows that tier 4 is the top.
TEST_F(CellsTest, TheIconFollowsTheTierTheLevelReached) {
    auto pistol = Content().GetWeaponCardByName("Txt_Weapon_Pistol", 1);
    ASSERT_NE(pistol, nullptr);
    struct Case {
        int level, tier;
    };
    for (const Case c : {Case{9, 1}, Case{10, 2}, Case{20, 3}, Case{29, 3}, Case{30, 4}, Case{100, 4}}) {
        // The level goes into the save under the item name, which is why the card object itself is
        // not changed.
        Save().SaveCardLevelUp(pistol->ItemName, c.level);
        // Compares addresses, so the result has to be the content's own card and not an equal
        // copy.
        EXPECT_EQ(&WeaponProgress::TierIconCard(*pistol), Content().GetWeaponCardByName(pistol->ItemName, c.tier).get())
            << "level " << c.level;
    }
    // The copy has a name the content does not know. Level 30 asks for tier 4, no such card is
    // found, and the function must return the card it was given.
    auto lone = std::make_shared<WeaponCard>(*pistol);
    lone->ItemName = "Txt_Weapon_NoHigherTier";
    Save().SaveCardLevelUp(lone->ItemName, 30);
    EXPECT_EQ(&WeaponProgress::TierIconCard(*lone), lone.get()) << "without a higher card the row keeps its own";
}

TEST_F(CellsTest, ADrawOfferShowsNewOrBoughtAndItsDebris) {
    auto* slot = MakeCell<UIPrayWeapon>({"ImgStand", "Icon", "GoodsIcon", "SellCount", "IsNew", "IsBuyed", "TxtLv",
                                         "DebrisProgress", "DebrisCount"});
    auto open = Content().GetWeaponCards(1, true).front();
    std::shared_ptr<WeaponCard> locked;
    // Keeps the last locked card of the tier. The assertion below needs the content to hold at
    // least one locked tier 1 weapon.
    for (const auto& card : Content().GetWeaponCards(1, false))
        if (card->IsLock()) locked = card;
    ASSERT_NE(locked, nullptr);

    slot->Init(PrayWeapon(open, 4, false));
    EXPECT_EQ(TextOf(slot, "SellCount"), "x4");
    // The shown count is the offer's amount times the draw multiple: 4 * 3 = 12.
    slot->RefreshSellCount(3);
    EXPECT_EQ(TextOf(slot, "SellCount"), "x12");
    EXPECT_FALSE(slot->IsNewObj->activeSelf());
    EXPECT_TRUE(slot->DebrisProgress->gameObject()->activeSelf());
    // The fixture's save holds no debris of this weapon, so the progress starts at 0 out of the
    // cost of the next level.
    EXPECT_EQ(TextOf(slot, "DebrisCount"), "0/" + std::to_string(open->GetLvUpCostDebris(false)));

    // The same slot now takes a locked, bought weapon, so the new and bought marks must come on
    // and the debris bar, shown a moment ago, must go off.
    slot->Init(PrayWeapon(locked, 4, true));
    EXPECT_EQ(TextOf(slot, "SellCount"), "x0") << "a bought offer, whatever the multiple";
    EXPECT_TRUE(slot->IsNewObj->activeSelf());
    EXPECT_TRUE(slot->IsBuyedObj->activeSelf());
    EXPECT_FALSE(slot->DebrisProgress->gameObject()->activeSelf());
}

TEST_F(CellsTest, StatRowsFollowTheWeaponsKind) {
    auto base = Content().GetWeaponCards(1, false).front();
    // Makes a variant of the first weapon whose kind rests on one effect. A null key leaves it
    // without effects, which is the plain attack case, and `value` is then unused.
    auto withStat = [&](const char* key, int value) {
        auto card = std::make_shared<WeaponCard>(*base);
        // Copying the card copies just the pointer to its stats, so the stats get a copy of their
        // own and the shared content stays untouched.
        auto stats = std::make_shared<WeaponStats>(*base->Stats);
        card->Stats = stats;
        card->Effects.clear();
        if (key) {
            auto effect = std::make_shared<Effect>();
            effect->Key = key;
            effect->value = value;
            card->Effects.push_back(effect);
        }
        return card;
    };
    auto* row = MakeCell<UIWeaponInfoItem>({"TxtName", "TxtNum", "Icon"});
    struct Case {
        const char* key;
        int index;
        std::string name, number;
        bool shown;
    };
    const auto tr = [](const char* k) { return ExtensionsStatic::GetTranslation(k); };
    // Row 0 names the target, row 2 shows the silver amount and row 3 the healing or defence. Row
    // 3 has nothing to show for a silver weapon, so it is hidden.
    const Case cases[] = {
        {nullptr, 0, "", tr("Txt_UIWeaponInfo_Target1"), true},
        {"stat_silver", 0, "", tr("Txt_UIWeaponInfo_Target2"), true},
        {"stat_silver", 2, tr("Txt_UIWeaponInfo_Money"), "3", true},
        {"stat_silver", 3, "", "", false},
        {"stat_heal", 3, tr("Txt_UIWeaponInfo_Heal"), "3", true},
        {"stat_def", 3, tr("Txt_UIWeaponInfo_Def"), "3", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.key ? c.key : "attack") << " row " << c.index);
        // The row is reused between cases, so its texts are emptied first. An expected empty name
        // then means that Init() wrote none, not that an older text was left over.
        row->TxtName->SetText("");
        row->TxtNum->SetText("");
        row->Init(c.index, withStat(c.key, 3));
        EXPECT_EQ(row->gameObject()->activeSelf(), c.shown);
        // The texts of a hidden row do not matter and are not compared.
        if (!c.shown) continue;
        EXPECT_EQ(row->TxtName->text(), c.name);
        EXPECT_EQ(row->TxtNum->text(), c.number);
    }
    // The cooldown is divided by 60 and shown with one decimal: 90 / 60 = 1.5, and 56 / 60 = 0.933
    // becomes 0.9.
    EXPECT_EQ(UIWeaponInfoItem::CooldownText(90), "1.5s");
    EXPECT_EQ(UIWeaponInfoItem::CooldownText(56), "0.9s");
}

TEST_F(CellsTest, TheOfferPanelShowsOneVariantAndTakesYesOncePerShowing) {
    auto* panel = MakeCell<ADBuyUI>({"ADLookCount", "UseCount", "UseGoodsCount", "BtnsAD", "BtnsGoods"});
    int yes = 0, no = 0;
    // The first two numbers are ads needed and ads watched, shown in reverse as "0/1"; the last
    // two fill the revive count text.
    panel->InitADData(1, 0, 2, 3, [&] { ++yes; }, [&] { ++no; });
    EXPECT_EQ(TextOf(panel, "ADLookCount"), "0/1");
    EXPECT_EQ(TextOf(panel, "UseCount"), ExtensionsStatic::GetTranslation("Txt_Rebirth_Number", 2, 3));
    EXPECT_TRUE(panel->BtnsOK[0]->activeSelf());
    EXPECT_FALSE(panel->BtnsOK[1]->activeSelf());
    // The second press must be swallowed, or a double tap would ask for two ads.
    panel->OnClickYes();
    panel->OnClickYes();
    EXPECT_EQ(yes, 1) << "one ad asked for";
    // Updating the ad count arms the button again, so an offer that needs two ads can ask for the
    // second one.
    panel->UpdateADText(2, 1, 2, 3);
    EXPECT_EQ(TextOf(panel, "ADLookCount"), "1/2");
    panel->OnClickYes();
    EXPECT_EQ(yes, 2) << "the next ad may be asked for";

    // Reuses the panel for goods right after ads, so the ad buttons have to be switched off as
    // well as the goods buttons on.
    panel->InitData(1, 3, [&] { ++yes; }, [&] { ++no; });
    EXPECT_FALSE(panel->BtnsOK[0]->activeSelf()) << "only the goods variant, after the ad one";
    EXPECT_TRUE(panel->BtnsOK[1]->activeSelf());
    panel->OnClickNo();
    EXPECT_EQ(no, 1);
    EXPECT_FALSE(panel->gameObject()->activeSelf());
}

} // namespace
} // namespace bagfire::test
