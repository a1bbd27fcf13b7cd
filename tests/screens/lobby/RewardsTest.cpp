/*
 * Opens the real reward popups, fills them with goods lists and checks the cells, the balances and
 * the close actions. The tests build on goods definitions from the content. InitData or SetData
 * fills a panel that is already open, and the cells it makes are kept and used again for the next
 * list. Animations and held presses need time, so the tests step frames or seconds between an
 * input and its check. Pointer input is sent to world positions, which are read once the cell is
 * laid out. The last test builds a small view of its own to try the add button of a selection
 * cell.
 */
#include <algorithm>
// Goods cells, the goods and box information panels and the reward popups: what they
// show, and that goods are granted exactly once.
#include "LobbyFixture.h"
#include "data/content/GoodsConfig.h"
#include "platform/engine/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIView.h"
#include "screens/lobby/cells/UIGoodsItem.h"
#include "screens/lobby/cells/UIMenuGoodsInfo.h"
#include "screens/lobby/cells/UIShowGetGoods.h"
#include "screens/lobby/cells/UIShowGetWeaponCard.h"

namespace bagfire::test {
namespace {

using platform::LogCapture;
using platform::LogLevel;
namespace ui = platform::ui;

class RewardsTest : public LobbyFixture {
protected:
    std::shared_ptr<GoodsConfig> Gold() { return GoodsConfig::FindByType(GoodsType::Golds); }
    std::shared_ptr<GoodsConfig> Diamond() { return GoodsConfig::FindByType(GoodsType::Diamond); }
    // Opens the popup without a list. Items is filled only by InitData, so a test calls that
    // before it touches a cell.
    UIShowGetGoods* Popup() { return Overlay<UIShowGetGoods>(MenuType::MenuGetGoods); }
};

TEST_F(RewardsTest, TheListGrantsEachGoodsOnceInOrderWhenAsked) {
    auto* popup = Popup();
    ASSERT_NE(popup, nullptr);
    const int gold = Save().state.GoldsNumber, gems = Save().state.DiamondNumber;
    // The two gold entries stay separate cells and aren't merged into 35. The second argument says
    // whether the popup itself grants the goods; with false it must leave the balance alone.
    popup->InitData({GoodsItem(Gold(), 30), GoodsItem(Diamond(), 7), GoodsItem(Gold(), 5)}, false, {});
    EXPECT_EQ(popup->ShownCount(), 3);
    EXPECT_EQ(Save().state.GoldsNumber, gold) << "shown only";

    // The same popup takes a shorter list: two of its three cells are shown and the third is kept
    // hidden. The gold grows by 30 only, so nothing of the earlier list is granted late.
    popup->InitData({GoodsItem(Gold(), 30), GoodsItem(Diamond(), 7)}, true, {});
    EXPECT_EQ(Save().state.GoldsNumber, gold + 30);
    EXPECT_EQ(Save().state.DiamondNumber, gems + 7);
    EXPECT_EQ(popup->ShownCount(), 2) << "the third cell of the earlier list is hidden";
    EXPECT_EQ(popup->Items.size(), 3u) << "and no cell was made anew";
    StepSeconds(1);
    EXPECT_EQ(Save().state.GoldsNumber, gold + 30) << "granted once";
}

TEST_F(RewardsTest, CellsPopInOneAfterAnotherOnRealTime) {
    auto* popup = Popup();
    ASSERT_NE(popup, nullptr);
    // Stops game time, so the cells can only grow if their animation runs on unscaled time. The
    // scale is global and is set back to 1 at the end, or it would stay at 0 for whatever runs
    // next.
    platform::Time::SetTimeScale(0);
    popup->InitData({GoodsItem(Gold(), 1), GoodsItem(Gold(), 2), GoodsItem(Gold(), 3)}, false, {});
    // At 0.12 s the first cell is nearly full size while the third hasn't begun. Another 0.3 s
    // brings it to 0.42 s, 0.22 s after the third cell's start.
    StepSeconds(0.12);
    EXPECT_GT(popup->Items[0]->transform()->localScale().x, 0.9f);
    EXPECT_LT(popup->Items[2]->transform()->localScale().x, 0.01f) << "the third starts at 0.2 s";
    StepSeconds(0.3);
    EXPECT_NEAR(popup->Items[2]->transform()->localScale().x, 1.0f, 1e-3f);
    platform::Time::SetTimeScale(1);
}

TEST_F(RewardsTest, ClosingRunsTheCloseActionOnceAndAnEmptyListShowsNothing) {
    auto* popup = Popup();
    ASSERT_NE(popup, nullptr);
    int closes = 0;
    popup->InitData({GoodsItem(Gold(), 1)}, false, [&] { ++closes; });
    StepSeconds(0.3);  // the panel has zoomed in
    ASSERT_TRUE(Tap(popup, "BtnClose"));
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(mgr->IsOverlayMenu(popup));

    // The popup left the overlays when it closed, so it is added again. The empty list then has to
    // run the close action and remove the popup without any tap.
    mgr->AddOverlayMenu(popup);
    popup->InitData({}, true, [&] { ++closes; });
    EXPECT_EQ(closes, 2) << "an empty list goes straight on";
    EXPECT_FALSE(mgr->IsOverlayMenu(popup));
}

TEST_F(RewardsTest, GoodsCellsShowRarityDebrisAndCount) {
    auto* popup = Popup();
    ASSERT_NE(popup, nullptr);
    popup->InitData({GoodsItem(Gold(), 1)}, false, {});
    UIGoodsItem* cell = popup->Items[0];
    // Takes a real weapon card and the debris goods that belong to it, as the frame of debris
    // comes from the weapon and not from the goods' own quality.
    auto weapon = Content().GetWeaponCards(1, false).back();
    auto debris = GoodsConfig::FindDebris(weapon->CardNumber);
    ASSERT_NE(debris, nullptr);
    cell->Init(debris, 12);
    EXPECT_TRUE(Shown(cell, "debris"));
    EXPECT_EQ(TextOf(cell, "TxtNum"), "12");
    EXPECT_EQ(cell->Num(), 12);
    // The content's frame of the weapon's rarity (the art draws every one of them).
    EXPECT_EQ(cell->Bg->sprite, "Image/UI/Level/Head_" + std::to_string(std::clamp(weapon->Rarity - 1, 0, 4)))
        << "the weapon's rarity";

    struct Case {
        int quality;
        const char* frame;
    };
    // Works on a copy, because the definition behind Gold() is shared and a changed quality would
    // reach other users of it.
    auto plain = std::make_shared<GoodsConfig>(*Gold());
    // The frame is quality - 1, held between 0 and 4: quality 0 gives 0, quality 2 gives 1 and
    // quality 40 gives 4. The debris mark of the earlier goods has to vanish when the cell is
    // filled again.
    for (const Case c : {Case{0, "Image/UI/Level/Head_0"}, Case{2, "Image/UI/Level/Head_1"},
                         Case{40, "Image/UI/Level/Head_4"}}) {
        plain->Quality = c.quality;
        cell->Init(plain, 1);
        EXPECT_FALSE(Shown(cell, "debris"));
        EXPECT_EQ(cell->Bg->sprite, c.frame) << "quality " << c.quality;
    }

    LogCapture log;
    // An id without a definition must not crash or leave the earlier goods on show. The cell logs
    // the id and switches itself off.
    GoodsInfo unknown(987654);
    unknown.Num = 3;
    cell->Init(unknown);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "987654"));
    EXPECT_FALSE(cell->gameObject()->activeSelf()) << "a goods without a definition is left out";
}

TEST_F(RewardsTest, PressingACellShowsItsInformationUntilThePressEnds) {
    auto* popup = Popup();
    ASSERT_NE(popup, nullptr);
    popup->InitData({GoodsItem(Diamond(), 5)}, false, {});
    // Waits until the cell has popped in, so its rectangle has its real size when the centre is
    // read.
    StepSeconds(0.5);
    UIGoodsItem* cell = popup->Items[0];
    const platform::Vector2 at = ui::RectTransform::Of(cell->gameObject())->worldRect().center();
    ui::EventSystem::PointerDown(at);
    Step(3);
    auto* info = mgr->GetMenu<UIMenuGoodsInfo>(MenuType::MenuGoodsInfo);
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->IsShowing());
    EXPECT_EQ(TextOf(info, "ItemName"), Diamond()->ItemName());
    // No frame is stepped after the release: the panel has to be gone as soon as the pointer goes
    // up.
    ui::EventSystem::PointerUp(at);
    EXPECT_FALSE(mgr->IsOverlayMenu(info));

    // A press callback that answers OK keeps the panel away and hears the release.
    std::vector<bool> calls;
    // The callback gets true for the press and false for the release. Answering OK takes the press
    // over, so the cell must not open its own panel.
    cell->SetOnPointCallBack([&](UIGoodsItem*, bool pressed) {
        calls.push_back(pressed);
        return CallBack::StateResult::OK;
    });
    ui::EventSystem::Tap(at);
    Step(3);
    EXPECT_EQ(calls, (std::vector<bool>{true, false}));
    EXPECT_FALSE(mgr->IsOverlayMenu(info));
    // With CanClick off the callback isn't even asked, so the number of calls stays at 2.
    cell->CanClick = false;
    ui::EventSystem::Tap(at);
    EXPECT_EQ(calls.size(), 2u) << "a cell that cannot be clicked ignores presses";
}

TEST_F(RewardsTest, BoxInformationShowsWhatFitsItsCells) {
    auto* box = Overlay<UIMenuBoxInfo>(MenuType::MenuBoxInfo);
    ASSERT_NE(box, nullptr);
    std::vector<GoodsItem> rewards;
    // Six rewards are more than the panel has cells. It fills the cells it has and logs the full
    // number, so the missing ones don't go unnoticed.
    for (int i = 1; i <= 6; ++i) rewards.emplace_back(Gold(), i);
    LogCapture log;
    box->SetData(rewards, mgr->transform(), true);
    EXPECT_EQ(box->ShownCount(), static_cast<int>(box->Items.size()));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "6 rewards"));
    box->SetData({GoodsItem(Gold(), 1)}, mgr->transform(), true);
    EXPECT_EQ(box->ShownCount(), 1);
    // An empty list closes the panel. The null anchor does no harm here, as there is nothing to
    // place.
    box->SetData({}, nullptr, false);
    EXPECT_FALSE(mgr->IsOverlayMenu(box));
}

// Each card goes from Back to Front by a turn, and closing it brings the next card with its back
// up. Only the close on the last card ends the reveal and runs the action.
TEST_F(RewardsTest, ACardTurnsWhenTappedAndTheLastCloseEndsTheReveal) {
    auto* reveal = Overlay<UIShowGetWeaponCard>(MenuType::UIShowGetWeaponCard);
    ASSERT_NE(reveal, nullptr);
    int closes = 0;
    reveal->InitData({GoodsItem(Gold(), 1), GoodsItem(Diamond(), 2)}, [&] { ++closes; });
    StepSeconds(0.4);
    EXPECT_EQ(reveal->mCardState, UIShowGetWeaponCard::CardState::Back);
    EXPECT_FALSE(Shown(reveal, "BtnClose")) << "the close shows with the front";
    EXPECT_EQ(TextOf(reveal, "Front/TxtName"), Gold()->ItemName()) << "the front is set before it shows";

    {
        auto r = Tap(reveal, "Back/BtnTurn");
        ASSERT_TRUE(r) << r.message();
    }
    Step();
    // The turn is already running one frame after the tap. The extra call must not break it: 0.8 s
    // later the card shows its front and isActive is false again.
    reveal->StartFront();  // a second turn while one runs
    EXPECT_TRUE(reveal->isActive);
    StepSeconds(0.8);
    EXPECT_EQ(reveal->mCardState, UIShowGetWeaponCard::CardState::Front);
    EXPECT_FALSE(reveal->isActive);
    // The first of two cards is closed. The name changes from gold to diamonds at once, while the
    // back is up, and the close action hasn't run.
    ASSERT_TRUE(Tap(reveal, "BtnClose"));
    EXPECT_EQ(reveal->mCardState, UIShowGetWeaponCard::CardState::Back);
    EXPECT_EQ(TextOf(reveal, "Front/TxtName"), Diamond()->ItemName());
    EXPECT_EQ(closes, 0);

    Step();
    ASSERT_TRUE(Tap(reveal, "Back/BtnTurn"));
    StepSeconds(0.8);
    ASSERT_TRUE(Tap(reveal, "BtnClose"));
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(mgr->IsOverlayMenu(reveal));
}

} // namespace
} // namespace bagfire::test

#include "platform/ui/ViewAssets.h"

namespace bagfire::test {
namespace {

TEST_F(RewardsTest, HoldingAddRepeatsAfterAQuarterSecondAtMostOncePerFrame) {
    // The two buttons are 40 wide and stand at x = 60 and x = -60, so a press on the centre of one
    // can't touch the other. The canvas gives the pointer something to hit.
    ui::ViewAssets::Register("SelectCellSample", R"({
      "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
      "components": [{"type": "Canvas", "fields": {"sortingOrder": 60}},
                     {"type": "CanvasScaler", "fields": {"referenceResolution": [640, 1136], "matchWidthOrHeight": 1}}],
      "children": [{"name": "Cell", "rect": {"sizeDelta": [110, 110]},
                    "components": [{"type": "Image"}, {"type": "UISelectGoodsItem"}],
                    "children": [{"name": "TxtAddNum", "rect": {"anchoredPosition": [0, -80], "sizeDelta": [60, 30]},
                                  "components": [{"type": "Text"}]},
                                 {"name": "BtnAdd", "rect": {"anchoredPosition": [60, -80], "sizeDelta": [40, 40]},
                                  "components": [{"type": "Image"}, {"type": "Button"}]},
                                 {"name": "BtnReduce", "rect": {"anchoredPosition": [-60, -80], "sizeDelta": [40, 40]},
                                  "components": [{"type": "Image"}, {"type": "Button"}]}]}]})");
    platform::GameObject* view = ui::ViewAssets::Instantiate("SelectCellSample");
    ASSERT_NE(view, nullptr);
    auto* cell = view->GetComponentInChildren<UISelectGoodsItem>();
    ASSERT_NE(cell, nullptr);
    cell->Init(Gold(), 3);
    // The cell doesn't count by itself. CurNum changes in these actions, so it tells exactly how
    // often the add button has fired.
    cell->SetAction([](UISelectGoodsItem* c) { c->CurNum++; c->RefreshTxtNum(); },
                    [](UISelectGoodsItem* c) { c->CurNum--; c->RefreshTxtNum(); });
    Step();
    const platform::Vector2 add =
        ui::RectTransform::Of(ui::FindUIChild(cell, "BtnAdd")->gameObject())->worldRect().center();

    ui::EventSystem::Tap(add);
    EXPECT_EQ(cell->CurNum, 1) << "a click counts once";
    // Pressing down must not count at once. CurNum stays 1 from the click before, through 0.2 s of
    // holding, and becomes 2 with the first repeat after 0.25 s.
    ui::EventSystem::PointerDown(add);
    StepSeconds(0.2);
    EXPECT_EQ(cell->CurNum, 1) << "no repeat within the first quarter second";
    Step(4);  // just over 0.25 s held: the first repeat
    const int first = cell->CurNum;
    EXPECT_EQ(first, 2);
    StepSeconds(0.5);
    // The repeats have to go on while the button is held. The bound of 30 in half a second matches
    // one for each frame at sixty frames a second.
    EXPECT_GT(cell->CurNum, first);
    EXPECT_LE(cell->CurNum - first, 30) << "never more than once a frame";
    ui::EventSystem::PointerUp(add);
    Step();
    // Read one frame after the release, so a last count made by the release itself would already
    // be included. From then on the number must stand still.
    const int released = cell->CurNum;
    StepSeconds(0.5);
    EXPECT_EQ(cell->CurNum, released) << "the repeats end with the release";
    EXPECT_EQ(TextOf(cell, "TxtAddNum"), std::to_string(cell->CurNum));
}

} // namespace
} // namespace bagfire::test
