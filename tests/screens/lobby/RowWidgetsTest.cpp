// The row and tab widgets the task, event, fund and upgrade screens fill: each from its own
// view, pressed where a player presses it, its state read back from what it shows.
#include "LobbyFixture.h"
#include "WidgetSheet.h"
#include "data/content/CharacterCard.h"
#include "data/save/Prefs.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIView.h"
#include "screens/lobby/cells/UIGoodsItem.h"
#include "screens/lobby/cells/UIMenuGoodsInfo.h"
#include "screens/lobby/widgets/UIBoxItem.h"
#include "screens/lobby/widgets/UIFundItem.h"
#include "screens/lobby/widgets/UIOverlayItems.h"
#include "screens/lobby/widgets/UIPropertyItem.h"
#include "screens/lobby/widgets/UISelectButton.h"
#include "screens/lobby/widgets/UISignItem.h"

namespace bagfire::test {
namespace {

using CallBack::StateResult;
using platform::GameObject;
using platform::LogCapture;
using platform::LogLevel;
namespace ui = platform::ui;

// Each test places its widgets on its own sheet, and the panels they open are looked up through
// the fixture's menu manager. Widgets and panels are separate objects, so a test that repeats its
// steps has to clear both.
class RowWidgetsTest : public LobbyFixture {
protected:
    void SetUp() override {
        LobbyFixture::SetUp();
        sheet = MakeSheet();
    }
    // Goods cycle through gold, diamonds and strength while the amounts rise by ten, so position i
    // can be recognised by its amount. Rewards(3) gives 10 gold, 20 diamonds and 30 strength; a
    // fourth entry would be gold again, with 40.
    static RewardDatas Rewards(int n) {
        RewardDatas out;
        const GoodsType types[] = {GoodsType::Golds, GoodsType::Diamond, GoodsType::Strength};
        for (int i = 0; i < n; ++i) out.Datas.push_back({GoodsConfig::FindByType(types[i % 3]), 10 * (i + 1)});
        return out;
    }
    /// A press and a release at the centre of a part, as a finger makes them.
    static void PressAndRelease(const platform::Component* part) {
        // Only a point is handed to the event system, so the widget that answers is the one found
        // there, not necessarily the part passed in. Both halves happen in one frame, with no step
        // between them.
        const platform::Vector2 at = ui::RectTransform::Of(part)->worldRect().center();
        ui::EventSystem::PointerDown(at);
        ui::EventSystem::PointerUp(at);
    }
    // Two checks are needed: the lookup can give null, and a panel that exists need not be lying
    // over the screen.
    bool BoxInfoShown() {
        auto* info = mgr->GetMenu<UIMenuBoxInfo>(MenuType::MenuBoxInfo);
        return info && mgr->IsOverlayMenu(info);
    }

    GameObject* sheet = nullptr;
};

TEST_F(RowWidgetsTest, ABoxDrawsItsStateAndAnswersAPressByIt) {
    // One row is one state. The last five flags are what must be seen: red point, icon, glow
    // object, then whether a press claims or opens the preview. No row expects both of those, and
    // a claimed box expects neither.
    struct Case {
        const char* what;
        StateResult state;
        bool withCanGetObj;
        const char* sprite;
        bool redPoint, icon, canGet;
        bool claims, preview;
    };
    // The glow takes the icon's place, so a claimable box hides its icon only while it has a glow
    // object. In the second row the glow is gone and the icon has to stay visible.
    const Case cases[] = {
        {"claimable", StateResult::CanGet, true, "ui/box_ready", true, false, true, true, false},
        {"claimable without its glow object", StateResult::CanGet, false, "ui/box_ready", true, true, false, true, false},
        {"claimed", StateResult::Complete, true, "ui/box_open", false, true, false, false, false},
        {"closed", StateResult::Lock, true, "ui/box_closed", false, true, false, false, true},
        {"another state keeps the picture and previews", StateResult::OK, true, "ui/box_closed", false, true, false, false,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* box = PlaceView<UIBoxItem>("UIBoxItem", sheet);
        ASSERT_NE(box, nullptr);
        // The pointer is cleared as well as the object destroyed, so the widget meets a plain null
        // in Init and the glow check further down is skipped.
        if (!c.withCanGetObj) {
            platform::Object::DestroyImmediate(box->canGetObj);
            box->canGetObj = nullptr;
        }
        // Both callbacks hold these locals by reference. That works because the box is destroyed
        // at the end of the round, before the locals go out of scope.
        StateResult state = c.state;
        int claims = 0;
        box->Init(2, Rewards(3), 40, [&state](UIBoxItem*) { return state; }, [&claims](UIBoxItem* b) {
            EXPECT_EQ(b->Index, 2);
            ++claims;
        });
        Step();
        EXPECT_EQ(TextOf(box, "TxtNum"), "40");
        EXPECT_EQ(box->Icon->sprite, c.sprite);
        EXPECT_EQ(box->RedPoint->activeSelf(), c.redPoint);
        EXPECT_EQ(box->Icon->gameObject()->activeSelf(), c.icon);
        if (box->canGetObj) {
            EXPECT_EQ(box->canGetObj->activeSelf(), c.canGet);
        }
        // Pressed and released a frame apart, as a finger does.
        const platform::Vector2 at = ui::RectTransform::Of(box)->worldRect().center();
        ui::EventSystem::PointerDown(at);
        Step();
        ui::EventSystem::PointerUp(at);
        Step(3);
        // The count is exact: a press and its release together may claim once, not once each.
        EXPECT_EQ(claims, c.claims ? 1 : 0);
        EXPECT_EQ(BoxInfoShown(), c.preview);
        if (c.preview) {
            EXPECT_EQ(mgr->GetMenu<UIMenuBoxInfo>(MenuType::MenuBoxInfo)->ShownCount(), 3);
        }
        // Rounds must not leak into each other. A preview left open by the "closed" row would
        // still be up in the row after it, which would then pass without its own press opening
        // anything.
        if (auto* info = mgr->GetMenu<UIMenuBoxInfo>(MenuType::MenuBoxInfo)) mgr->RemoveOverlayMenu(info, false);
        platform::Object::DestroyImmediate(box->gameObject());
    }
}

TEST_F(RowWidgetsTest, ABoxWithoutAStateCallbackPreviewsItsRewards) {
    auto* box = PlaceView<UIBoxItem>("UIBoxItem", sheet);
    // Both callbacks are empty, so the box has no one to ask for its state. It has to fall back to
    // the closed picture and to the preview, without calling either function.
    box->Init(0, Rewards(2), 5, {}, {});
    EXPECT_EQ(box->Icon->sprite, "ui/box_closed");
    box->OnClickItem();
    Step(3);
    ASSERT_TRUE(BoxInfoShown());
    EXPECT_EQ(mgr->GetMenu<UIMenuBoxInfo>(MenuType::MenuBoxInfo)->ShownCount(), 2);
}

// Day numbers are compared with the count of signed days. With 3 days signed, day 2 is below the
// count and locked, day 3 equals it and is the one due, and day 4 lies ahead.
TEST_F(RowWidgetsTest, ASignInDayLocksSignedDaysAndSignsTodayOnce) {
    Save().SignDays(3);
    Save().IsSign(true);
    int signs = 0;
    // The page's sign-in: the day counts and today is signed.
    auto signIn = [this, &signs](UISignItem*) {
        ++signs;
        Save().SignDays(Save().SignDays() + 1);
        Save().IsSign(true);
    };
    auto* day2 = PlaceView<UISignItem>("UISignItem", sheet, {-170, 0});
    auto* day3 = PlaceView<UISignItem>("UISignItem", sheet, {0, 0});
    auto* day4 = PlaceView<UISignItem>("UISignItem", sheet, {170, 0});
    // The three items come from the same view, so they get names of their own; the tap further
    // down finds its target by name.
    day2->gameObject()->SetName("Day2");
    day3->gameObject()->SetName("Day3");
    day4->gameObject()->SetName("Day4");
    day2->Init(2, Rewards(2), signIn);
    day3->Init(3, Rewards(2), signIn);
    day4->Init(4, Rewards(2), signIn);
    Step();
    EXPECT_TRUE(day2->Lock->activeSelf());
    EXPECT_FALSE(day2->RedPoint->activeSelf());
    EXPECT_FALSE(day3->Lock->activeSelf());
    EXPECT_FALSE(day3->RedPoint->activeSelf()) << "today is signed already";
    EXPECT_EQ(day3->SetClickItem(), StateResult::Lock);
    // The tap itself must succeed, which shows that the press reached the item. Only then does a
    // sign count of 0 mean that the item refused it.
    ASSERT_TRUE(Tap(sheet->transform(), "Day3"));
    EXPECT_EQ(signs, 0);

    Save().IsSign(false);
    // SetState draws from the save again, so after the flag changes each item is asked to redraw.
    // The red point then belongs to day 3 alone, the day equal to the count of 3.
    for (auto* day : {day2, day3, day4}) day->SetState();
    EXPECT_TRUE(day3->RedPoint->activeSelf());
    EXPECT_FALSE(day4->RedPoint->activeSelf());
    // A press on today's reward signs in instead of showing the goods; its release does not sign again.
    PressAndRelease(day3->Items[1]);
    Step(3);
    EXPECT_EQ(signs, 1);
    // The callback adds the day, taking 3 to 4. A widget that also counted it would leave 5 here.
    EXPECT_EQ(Save().SignDays(), 4);
    auto* info = mgr->GetMenu<UIMenuGoodsInfo>(MenuType::MenuGoodsInfo);
    EXPECT_FALSE(info && info->IsShowing()) << "today's reward signed in instead";
    // With the count now 4, day 3 has fallen below it and draws as a signed day.
    day3->SetState();
    EXPECT_TRUE(day3->Lock->activeSelf());

    // On any other day a press on a reward shows the goods, and nothing is signed.
    ui::EventSystem::PointerDown(ui::RectTransform::Of(day2->Items[0])->worldRect().center());
    Step(3);
    // Looked up afresh, because the earlier lookup may have given null if the panel had not been
    // made by then.
    info = mgr->GetMenu<UIMenuGoodsInfo>(MenuType::MenuGoodsInfo);
    EXPECT_TRUE(info && mgr->IsOverlayMenu(info));
    EXPECT_EQ(signs, 1);
}

TEST_F(RowWidgetsTest, ASignInDayWithFewerRewardsThanCellsHidesTheRest) {
    auto* day = PlaceView<UISignItem>("UISignItem", sheet);
    ASSERT_EQ(day->Items.size(), 2u);
    day->Init(0, Rewards(1), {});
    EXPECT_TRUE(day->Items[0]->gameObject()->activeSelf());
    EXPECT_EQ(day->Items[0]->Num(), 10);
    EXPECT_FALSE(day->Items[1]->gameObject()->activeSelf());
    LogCapture log;
    // The same item is filled again, so the cell hidden by the single reward must come back. Of
    // the three rewards the last finds no cell, which accounts for the one warning expected.
    day->Init(0, Rewards(3), {});
    EXPECT_TRUE(day->Items[1]->gameObject()->activeSelf());
    EXPECT_EQ(log.Count(LogLevel::Warning), 1) << "a reward without a cell is named";
}

TEST_F(RowWidgetsTest, AFundCellIsClaimableWhenItsRowIsReachedAndItsTierOpen) {
    // The tier flags hold two entries per fund, one for each paid tier, as tier 0 is free: fund x
    // 2 + tier - 1. Tier 2 of fund 1 is 1 x 2 + 1 = 3, and tier 1 of fund 2 is entry 4. The claim
    // flags hold nine entries per row, three funds by three tiers, so row 2, fund 0, tier 0 is
    // entry 2 x 9 = 18.
    struct Case {
        const char* what;
        int fundType, row, progress;
        int passed;  // best cleared difficulty of the first character, -1 for none
        int accountLevel;
        int boughtEntry;  // entry of the tier flags set to 1, -1 for none
        int claimedEntry;  // entry of the claim flags set to 1, -1 for none
        bool claimable[3];
        bool claimed[3];
    };
    // Funds 0 and 1 go by the best cleared difficulty plus one: a cleared 0 reaches progress 1 but
    // not 2, and nothing cleared (-1) still reaches progress 0. Fund 2 compares the account level
    // directly, so level 5 reaches 5 and misses 6, even with difficulty 9 cleared.
    const Case cases[] = {
        {"level fund, row reached: only the free tier", 0, 0, 1, 0, 1, -1, -1, {true, false, false}, {}},
        {"level fund, row not reached", 0, 0, 2, 0, 1, -1, -1, {false, false, false}, {}},
        {"progress 0 is reached from the start", 1, 0, 0, -1, 1, -1, -1, {true, false, false}, {}},
        {"tier 2 of fund 1 bought", 1, 0, 1, 0, 1, 3, -1, {true, false, true}, {}},
        {"tier 1 of fund 0 bought, tier 0 claimed", 0, 2, 1, 0, 1, 0, 18, {false, true, false}, {true, false, false}},
        {"player-level fund by the account level", 2, 1, 5, -1, 5, 4, -1, {true, true, false}, {}},
        {"player-level fund below the level", 2, 1, 6, 9, 5, 4, -1, {false, false, false}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The save outlives a round, so both flag tables are rebuilt at full size: 900 is 100 rows
        // of nine flags and 6 is three funds of two paid tiers.
        Save().state.FundState.assign(900, 0);
        Save().state.FundBuyState.assign(6, 0);
        if (c.boughtEntry >= 0) Save().state.FundBuyState[static_cast<size_t>(c.boughtEntry)] = 1;
        if (c.claimedEntry >= 0) Save().state.FundState[static_cast<size_t>(c.claimedEntry)] = 1;
        Save().state.Level = c.accountLevel;
        // Levels passed in an earlier round are kept in the preferences. Without removing them for
        // every character, a row with -1 would still count as having cleared something.
        for (const auto& character : Content().AllCharacter) prefs::DeleteKey(character->ItemName + CardBase::LevelKey);
        if (c.passed >= 0) PassLevel(c.passed);
        auto* row = PlaceView<UIFundItem>("UIFundItem", sheet);
        ASSERT_EQ(row->Items.size(), 3u);
        FundData::FundRewardData data;
        data.Progress = c.progress;
        data.Datas = Rewards(3);
        std::vector<UIFundItemDesc*> pressed;
        row->Init(c.fundType, c.row, data, [&pressed](UIFundItemDesc* cell) { pressed.push_back(cell); });
        Step();
        EXPECT_EQ(TextOf(row, "TxtProgress"), std::to_string(c.progress));
        for (int i = 0; i < 3; ++i) {
            UIFundItemDesc* cell = row->Items[static_cast<size_t>(i)];
            SCOPED_TRACE("tier " + std::to_string(i));
            EXPECT_EQ(cell->BtnGet->activeSelf(), c.claimable[i]);
            EXPECT_EQ(cell->RedPoint->activeSelf(), c.claimable[i]);
            EXPECT_EQ(cell->Lock->activeSelf(), !c.claimable[i]) << "a claimed tier keeps its lock";
            EXPECT_EQ(Shown(cell, "Lock/dui"), c.claimed[i]);
            EXPECT_EQ(cell->Goods->Num(), 10 * (i + 1));
            if (c.claimable[i]) {
                ASSERT_TRUE(Tap(cell, "BtnGet"));
                // Calling back() on an empty vector is undefined, so the test stops here if the
                // tap did not reach the callback.
                ASSERT_FALSE(pressed.empty());
                EXPECT_EQ(pressed.back(), cell);
                // The callback gets only the cell, so a page that wants to know the row has to
                // follow this link back to it.
                EXPECT_EQ(pressed.back()->Row, row);
            }
        }
        platform::Object::DestroyImmediate(row->gameObject());
    }
}

TEST_F(RowWidgetsTest, AFundRowPastTheStoredFlagsOrShortOfRewardsIsRefused) {
    // Progress 1 is well within reach after this, so a refusal below comes from the row or fund
    // number and not from progress.
    PassLevel(5);
    auto* row = PlaceView<UIFundItem>("UIFundItem", sheet);
    FundData::FundRewardData data;
    data.Progress = 1;
    data.Datas = Rewards(2);
    {
        LogCapture log;
        row->Init(0, 100, data, {});  // the save keeps claims for 100 rows of each fund
        EXPECT_GE(log.Count(LogLevel::Warning), 1);
        EXPECT_FALSE(row->Items[0]->BtnGet->activeSelf()) << "a row with no claim flag cannot be claimed";
        EXPECT_TRUE(row->Items[0]->Lock->activeSelf());
    }
    // Row 99 uses flags 891 to 899, the last nine of the 900. Row 100 would begin at entry 900,
    // one past the end.
    row->Init(0, 99, data, {});
    EXPECT_TRUE(row->Items[0]->BtnGet->activeSelf()) << "the last stored row is claimable";
    EXPECT_TRUE(row->Items[1]->gameObject()->activeSelf());
    EXPECT_FALSE(row->Items[2]->gameObject()->activeSelf()) << "a tier without a reward is hidden";
    // The funds are numbered 0 to 2, so 3 is the first number without a rule for its progress.
    row->Init(3, 0, data, {});
    EXPECT_FALSE(row->Items[0]->BtnGet->activeSelf()) << "an unknown fund is never reached";
}

TEST_F(RowWidgetsTest, ATabShowsItsStateThroughItsTables) {
    GameObject* strip = ui::ViewAssets::Instantiate("UISelectButton", sheet->transform());
    ASSERT_NE(strip, nullptr);
    // The view is a whole strip of tabs, so the tab under test is looked up inside it, and the
    // strip is kept for the taps at the end.
    auto* tab = ui::FindUIChild<UISelectButton>(strip->GetComponent<ui::UIView>(), "Tab0");
    ASSERT_NE(tab, nullptr);
    auto* bg = tab->GetComponent<ui::Image>();
    auto* caption = ui::FindUIChild<ui::Text>(tab, "Text");
    Step();
    auto* icon = ui::FindUIChild<ui::Image>(tab, "Icon");
    // Image 0 is the tab's own background, image 1 its icon: entry state + 2 x image of each table.
    tab->SetState(1);
    EXPECT_EQ(bg->color, (platform::Color{1, 1, 1, 1}));
    EXPECT_EQ(bg->sprite, "ui/tab_selected");
    EXPECT_EQ(icon->sprite, "ui/star");
    EXPECT_FLOAT_EQ(icon->transform()->localScale().x, 1.1f);
    tab->SetState(0);
    EXPECT_EQ(bg->color, (platform::Color{0.8f, 0.78f, 0.76f, 1}));
    EXPECT_EQ(bg->sprite, "ui/tab");
    EXPECT_EQ(icon->sprite, "ui/star_empty");
    EXPECT_FLOAT_EQ(icon->transform()->localScale().x, 0.85f);
    const platform::Color shownText = caption->color;

    // States and entries the tables lack leave those parts as they are.
    tab->sprites = {"ui/tab", "ui/tab_selected", "ui/star_empty"};
    tab->scales = {1, 1};
    tab->SetState(1);
    EXPECT_EQ(bg->sprite, "ui/tab_selected");
    EXPECT_EQ(icon->sprite, "ui/star_empty") << "the icon's selected entry is missing";
    EXPECT_FLOAT_EQ(icon->transform()->localScale().x, 0.85f);
    EXPECT_NE(caption->color, shownText) << "the colour tables still apply";
    // Neither number is a state of the tables, so the look of state 1 has to survive both calls.
    tab->SetState(7);
    tab->SetState(-1);
    EXPECT_EQ(bg->color, (platform::Color{1, 1, 1, 1}));
    EXPECT_EQ(bg->sprite, "ui/tab_selected");

    tab->SetImgVisible(true);
    EXPECT_TRUE(Shown(tab, "New"));
    tab->SetOther(true);
    EXPECT_TRUE(Shown(tab, "RedPoint"));
    tab->SetOther(false);
    EXPECT_FALSE(Shown(tab, "RedPoint"));
    tab->SetColorState("Sale", 1);
    EXPECT_EQ(caption->text(), "Sale");
    tab->SetInteractable(false);
    EXPECT_FALSE(Tap(strip->GetComponent<ui::UIView>(), "Tab0")) << "a blocked tab takes no press";
    tab->SetInteractable(true);
    // The same tap works once the tab is released, so the failure before it came from the block
    // and not from a missed position.
    EXPECT_TRUE(Tap(strip->GetComponent<ui::UIView>(), "Tab0"));
}

TEST_F(RowWidgetsTest, AnUpgradeRowShowsItsLevelsValuesAndCost) {
    auto* upgrade = PlaceView<UIPropertyItem>("UIPropertyItem", sheet);
    ASSERT_NE(upgrade, nullptr);
    std::vector<int> bought;
    // The fields are name, level, last level, cost, present value, next value and unit. Level 1 of
    // 5 lights one pip out of five, and the values print without trailing zeros: 10% and 12.5%.
    PropertyParam attack{"Attack", 1, 5, 150, 10, 12.5f, "%"};
    upgrade->SetProperty(attack, [&bought](int cost) { bought.push_back(cost); });
    Step();
    ASSERT_EQ(upgrade->items.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_TRUE(upgrade->items[i]->activeSelf());
        EXPECT_EQ(Shown(upgrade->items[i]->transform(), "Image"), i < 1) << "pip " << i;
    }
    EXPECT_EQ(upgrade->PropertyTxt->text(), "Attack10%-><color=#00FF00>12.5%</color>");
    EXPECT_EQ(upgrade->LvUpCost->text(), "150");
    EXPECT_TRUE(upgrade->CostPanel->activeSelf());
    EXPECT_TRUE(upgrade->Icon1->activeSelf()) << "gold in the lobby";
    EXPECT_FALSE(upgrade->Icon2->activeSelf());
    ASSERT_TRUE(Tap(sheet->transform(), upgrade->name()));
    EXPECT_EQ(bought, std::vector<int>{150});

    // Fewer levels reuse the pips; no callback given keeps the one stored.
    upgrade->SetProperty({"Range", 3, 3, 0, 120, 0, ""});
    EXPECT_EQ(upgrade->items.size(), 5u);
    EXPECT_FALSE(upgrade->items[3]->activeSelf());
    EXPECT_FALSE(upgrade->CostPanel->activeSelf());
    EXPECT_EQ(upgrade->PropertyTxt->text(), "Range<color=#FF0000>120</color><color=#00FF00> (MAX)</color>");
    upgrade->OnClickItem();
    EXPECT_EQ(bought.size(), 1u) << "nothing to buy at the last level";
    upgrade->SetProperty({"Range", 2, 3, 80, 0.1f, 0.25f, "s"});
    upgrade->OnClickItem();
    // The 80 arrives through the callback given in the first call. Neither of the later calls
    // passed one, and neither may have dropped it.
    EXPECT_EQ(bought, (std::vector<int>{150, 80}));
    EXPECT_EQ(upgrade->PropertyTxt->text(), "Range0.1s-><color=#00FF00>0.25s</color>");
}

TEST_F(RowWidgetsTest, InsideARunTheLevelsBoughtThereShowGreenAndCostWood) {
    platform::SceneManager::LoadScene("GameLevel");
    Step(2);
    // The sheet from the set-up was made in the lobby scene, so the row gets a new one in the
    // scene just loaded.
    GameObject* runSheet = MakeSheet("RunSheet");
    auto* upgrade = PlaceView<UIPropertyItem>("UIPropertyItem", runSheet);
    ASSERT_TRUE(UIPropertyItem::IsGameRun());
    // The saved level is given before the present one, since drawing the pips needs both. Saved
    // level 1 and present level 3 give one white pip, for index 0, and two green ones, for 1 and
    // 2.
    upgrade->SetSaveParam({"Tower", 1, 4, 30, 1, 2, ""});
    upgrade->SetProperty({"Tower", 3, 4, 50, 3, 4, ""});
    const platform::Color white{1, 1, 1, 1}, green{0, 1, 0, 1};
    for (size_t i = 0; i < 3; ++i) {
        auto* mark = ui::FindUIChild<ui::Image>(upgrade->items[i]->transform(), "Image");
        ASSERT_NE(mark, nullptr);
        EXPECT_TRUE(mark->gameObject()->activeSelf());
        EXPECT_EQ(mark->color, i < 1 ? white : green) << "pip " << i;
    }
    EXPECT_FALSE(upgrade->Icon1->activeSelf());
    EXPECT_TRUE(upgrade->Icon2->activeSelf()) << "wood inside a run";
}

// The three holders sit on one dialog and share its pages, so each check also shows that a holder
// left the other pages alone.
TEST_F(RowWidgetsTest, TheOverlayTextHoldersSetOnlyWhatTheyHold) {
    GameObject* dialog = GameObject::Create("Dialog", sheet);
    dialog->AddComponent<ui::RectTransform>();
    std::vector<GameObject*> pages;
    for (int i = 0; i < 3; ++i) {
        pages.push_back(GameObject::Create("Page" + std::to_string(i), dialog));
        pages.back()->AddComponent<ui::RectTransform>();
        pages.back()->AddComponent<ui::Text>();
    }
    auto* teach = dialog->AddComponent<UIDialogItem>();
    teach->Items = {"Page0", "Page1", "Page2"};
    teach->SetText(1);
    EXPECT_EQ((std::vector<bool>{pages[0]->activeSelf(), pages[1]->activeSelf(), pages[2]->activeSelf()}),
              (std::vector<bool>{false, true, false}));
    // The valid pages are 0 to 2, so 3 is the first index past them.
    teach->SetText(3);
    EXPECT_FALSE(pages[0]->activeSelf() || pages[1]->activeSelf() || pages[2]->activeSelf()) << "beyond the pages: all hidden";

    auto* ad = dialog->AddComponent<UIAdItem>();
    ad->text = {"Page0", "", "Page2"};
    // All pages are inactive since the call before, so the text is written to hidden objects. Only
    // index 2 may change anything; 5 lies past the three entries.
    ad->SetText(2, "Watch");
    ad->SetText(1, "nothing there");
    ad->SetText(5, "past the end");
    EXPECT_EQ(pages[2]->GetComponent<ui::Text>()->text(), "Watch");
    EXPECT_EQ(pages[1]->GetComponent<ui::Text>()->text(), "");

    auto* toast = dialog->AddComponent<UIToastItem>();
    toast->text = "Page1";
    toast->SetText("Saved");
    EXPECT_EQ(pages[1]->GetComponent<ui::Text>()->text(), "Saved");
}

} // namespace
} // namespace bagfire::test
