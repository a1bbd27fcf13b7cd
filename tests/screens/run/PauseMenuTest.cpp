// The pause menu: its lists of props (stacked), equipment and diamonds, the card tip of a
// pressed prop, and its buttons: continue, leave (asking first in a challenge), restart.
#include <gtest/gtest.h>

#include "RunScreensFixture.h"
#include "data/content/EquipCard.h"
#include "data/content/PropCard.h"
#include "data/content/WeaponCard.h"
#include "data/save/EquipData.h"
#include "data/save/GameSave.h"
#include "data/save/Prefs.h"
#include "platform/engine/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIView.h"
#include "screens/lobby/cells/UIMenuGetGoods.h"
#include "screens/run/ItemStatsPanel.h"
#include "screens/run/pause/MenuPause.h"
#include "screens/run/RunReport.h"

namespace bagfire {
namespace {

using platform::Vector2;
using test::RunScreensFixture;

// Each test first puts its cards, equipment or game mode in place, then opens the menu and reads
// its cells or taps its buttons. What the buttons cause is seen in the fixture's counters, in the
// scene that follows and in the reported events.
class PauseMenu : public RunScreensFixture {
protected:
    void SetUp() override {
        RunScreensFixture::SetUp();
        StartRun(2);
    }
    MenuPause* Open() {
        MenuPause* menu = Overlay<MenuPause>(MenuType::MenuPause);
        // Twelve frames are room for about a dozen cards. A test that gives the run more of them
        // has to step further before it counts cells.
        Step(12);  // the first fill takes one card a frame
        return menu;
    }
    std::shared_ptr<PropCard> Prop(size_t i) { return Content().AllProp.at(i); }
    static std::string Count(MenuPause* menu, int cardNumber) {
        auto it = menu->m_PropItemList.find(cardNumber);
        return it == menu->m_PropItemList.end() ? "<none>" : TextOf(it->second->transform(), "CountText");
    }
    /// The events of the menu itself (the menus' opening events left out).
    std::vector<std::string> Reports() const {
        std::vector<std::string> out;
        // Searching backwards from position 0 can match only at the very start, so this is a test
        // for the prefix. An event with the same text further in is kept.
        for (const auto& e : events)
            if (e.rfind("OpenUI_", 0) != 0) out.push_back(e);
        return out;
    }
    // Writes the passed level for the first character of the game data under its own key. A menu
    // already open takes notice only when Init runs again.
    static void PassLevel(int level) {
        prefs::SetInt(GameData::Instance()->AllCharacter.front()->ItemName + CardBase::LevelKey, level);
    }
};

TEST_F(PauseMenu, PropsStackByCardAndOnlyPlainPropsAreListed) {
    for (int i = 0; i < 3; ++i) run.AddItem(Prop(0));
    run.AddItem(Prop(1));
    run.AddWeapon(Content().AllWeapon.front(), false);
    run.AddLevelUpItem(Content().AllLevelUpCards.front());
    MenuPause* menu = Open();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->m_PropItemList.size(), 2u);  // the character, the weapon and the level-up card are not props
    EXPECT_EQ(Count(menu, Prop(0)->CardNumber), "X3");
    EXPECT_EQ(Count(menu, Prop(1)->CardNumber), "");

    // Gains while the menu exists join the list, removals leave it.
    run.AddItem(Prop(1));
    EXPECT_EQ(Count(menu, Prop(1)->CardNumber), "X2");
    // Takes away one copy, not the stack: three become two.
    run.RemoveItem(Prop(0));
    EXPECT_EQ(Count(menu, Prop(0)->CardNumber), "X2");
    run.RemoveItem(Prop(1));
    run.RemoveItem(Prop(1));
    // The count has gone from 2 to 0; a frame passes before the cell is looked for.
    Step();
    EXPECT_EQ(Count(menu, Prop(1)->CardNumber), "<none>");
    // Asking for a card that has left the list gives 0.
    EXPECT_EQ(menu->PropCount(Prop(1)->CardNumber), 0);
}

TEST_F(PauseMenu, APressedPropShowsItsCardTurnedTowardsTheMiddleUntilThePressEnds) {
    run.AddItem(Prop(0));
    MenuPause* menu = Open();
    platform::GameObject* cell = menu->m_PropItemList.at(Prop(0)->CardNumber);
    auto* parent = platform::ui::RectTransform::Of(menu->PropItemParent->gameObject());
    auto* tip = platform::ui::RectTransform::Of(menu->ItemStatsPanel->gameObject());
    struct Case {
        Vector2 at;  // where the prop list is moved (from the screen's middle)
        float dxSign, dySign;
    };
    // One case per quarter of the screen. The signs name the side on which the tip must appear:
    // with the list at the lower left (-200, -300) it belongs to the right of the press and above
    // it, hence 1 and 1.
    for (const Case c : {Case{{-200, -300}, 1, 1}, Case{{200, -300}, -1, 1}, Case{{-200, 300}, 1, -1},
                         Case{{200, 300}, -1, -1}}) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
        parent->SetAnchoredPosition(c.at);
        // The list has just been moved, so the layout is refreshed before the cell's position is
        // read. Otherwise the press could land where the cell used to be.
        platform::ui::Canvas::ForceUpdateCanvases();
        const auto press = platform::ui::RectTransform::Of(cell)->worldRect().center();
        platform::ui::EventSystem::PointerDown(press);
        // The tip is placed some frames after the press, not within it.
        Step(3);
        EXPECT_TRUE(menu->TipShown());
        EXPECT_EQ(menu->ItemStatsPanel->LastCard(), Prop(0));
        const platform::Vector3 shown = tip->position();
        // Multiplying by the expected sign makes one check serve both sides: a tip 50 to the left
        // gives -50 * -1 = 50, which passes.
        EXPECT_GT((shown.x - press.x) * c.dxSign, 0);
        EXPECT_GT((shown.y - press.y) * c.dySign, 0);
        platform::ui::EventSystem::PointerUp(press);
        Step();
        EXPECT_FALSE(menu->TipShown());
    }
}

TEST_F(PauseMenu, APressEndedBeforeTheTipIsPlacedLeavesItClosed) {
    run.AddItem(Prop(0));
    MenuPause* menu = Open();
    platform::GameObject* cell = menu->m_PropItemList.at(Prop(0)->CardNumber);
    // Press and release arrive with no frame between them, so the release comes while the tip
    // still waits to be placed and has to cancel it.
    menu->OnItemPointClick(cell, true);
    menu->OnItemPointClick(cell, false);
    // As many frames as the test before needs to see the tip, so a placement that was not
    // cancelled would show up.
    Step(3);
    EXPECT_FALSE(menu->TipShown());
}

TEST_F(PauseMenu, EquipmentAndDiamondsAreListedAndAnEquipmentPressDescribesThatPiece) {
    auto card = Content().AllEquips.front();
    // The run gets its own copy of the created piece, so it does not share the object that
    // CreateEquip handed out.
    auto piece = std::make_shared<EquipData>(*Save().CreateEquip(*card));
    run.BagEquips.push_back(piece);
    run.DiamondNumber = 7;
    MenuPause* menu = Open();
    ASSERT_EQ(menu->EquipItems.size(), 1u);
    EXPECT_TRUE(menu->EquipItems[0]->activeSelf());
    ASSERT_FALSE(menu->ResItems.empty());
    EXPECT_TRUE(menu->ResItems[0]->activeSelf());
    EXPECT_NE(TextOf(menu->ResItems[0]->transform(), "ItemName").find("X7"), std::string::npos);

    platform::ui::Canvas::ForceUpdateCanvases();
    platform::ui::EventSystem::Tap(platform::ui::RectTransform::Of(menu->EquipItems[0])->worldRect().center());
    Step(3);
    auto* info = mgr->GetMenu<UIMenuGetGoods>(MenuType::UIMenuGetGoods);
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(mgr->IsOverlayMenu(info));
    EXPECT_TRUE(Shown(info, "GoodsDesc"));
    // The text must be that of this piece at its own level, which the card alone could not supply.
    EXPECT_NE(TextOf(info, "GoodsDesc/Text").find(piece->GetStatsText(piece->Level)), std::string::npos);

    // Opened again with no diamonds: the resource cell hides.
    mgr->RemoveOverlayMenu(info, false);
    run.DiamondNumber = 0;
    // Fills the same menu a second time. The cell is switched off and not removed, so ResItems[0]
    // can still be read.
    menu->Init();
    EXPECT_FALSE(menu->ResItems[0]->activeSelf());
}

TEST_F(PauseMenu, TheLeaveButtonWaitsForAClearedDifficulty) {
    MenuPause* menu = Open();
    EXPECT_FALSE(Shown(menu, "BtnExit"));
    PassLevel(1);
    // The passed level was written after the opening, so the menu has to be filled again to look
    // at it.
    menu->Init();
    EXPECT_TRUE(Shown(menu, "BtnExit"));
}

TEST_F(PauseMenu, ContinueResumesTheBattleAndCloses) {
    MenuPause* menu = Open();
    EXPECT_TRUE(Tap(menu, "BtnContinue"));
    EXPECT_EQ(resumes, 1);
    EXPECT_FALSE(mgr->IsOverlayMenu(menu));
}

TEST_F(PauseMenu, LeavingASinglePlayerRunKeepsItsSnapshotForTheResumeOffer) {
    PassLevel(1);
    // Gives the save a snapshot to lose: the test would prove nothing if there were none before
    // leaving.
    Save().SaveGameData(std::make_shared<GameSave>());
    // The battle stands still while the menu is open. Leaving has to set the scale back to 1, or
    // the next scene would start frozen.
    platform::Time::SetTimeScale(0);
    MenuPause* menu = Open();
    EXPECT_TRUE(Tap(menu, "BtnExit"));
    EXPECT_EQ(platform::Time::timeScale(), 1);
    StepSeconds(2);
    EXPECT_EQ(SceneName(), "Menu");
    EXPECT_NE(Save().GameSaveData, nullptr);
    const std::vector<std::string> expected = {"GameExit:Single_Normal_Normal", "MidGameQuit_" + RunReport::CharacterLevel()};
    // The whole list is compared, so the order counts, and an extra report fails the test too.
    EXPECT_EQ(Reports(), expected);
}

TEST_F(PauseMenu, RestartAsksFirstAndReloadsTheBattleAsARetry) {
    MenuPause* menu = Open();
    EXPECT_TRUE(Tap(menu, "BtnNewGame"));
    // The tap alone must not restart anything; the retry is counted only after the question has
    // been confirmed.
    EXPECT_EQ(retries, 0);
    EXPECT_FALSE(ToastText().empty());
    ConfirmToast();
    EXPECT_EQ(retries, 1);
    const std::vector<std::string> expected = {"GameNewGame:Single_Normal_Normal", "NewGame:" + RunReport::CharacterLevel()};
    EXPECT_EQ(Reports(), expected);
    StepSeconds(2);
    EXPECT_EQ(SceneName(), "GameLevel");
    EXPECT_EQ(platform::Object::FindObjectOfType<MenuPause>(), nullptr);  // the battle scene was loaded anew
}

TEST_F(PauseMenu, OutsideTheSinglePlayerGameRestartLeavesForTheLobbyAtOnce) {
    // Set after StartRun and before the menu opens, so the buttons act for the cooperation mode.
    // The reported event carries that mode's name too.
    ServerGameConfig::ins().mGameMode = ServerGameConfig::GameMode::Cooperation;
    MenuPause* menu = Open();
    EXPECT_TRUE(Tap(menu, "BtnNewGame"));
    // No question is confirmed here: the tap itself leaves, and it does not count as a retry.
    EXPECT_EQ(retries, 0);
    StepSeconds(2);
    EXPECT_EQ(SceneName(), "Menu");
    EXPECT_EQ(events.back(), "GameExit:Cooperation_Normal_Normal");
}

TEST_F(PauseMenu, LeavingAChallengeAsksThenEndsTheRunAsLost) {
    // Without a passed level the leave button is hidden and could not be tapped.
    PassLevel(1);
    ServerGameConfig::ins().mGameMode = ServerGameConfig::GameMode::Challenge;
    MenuPause* menu = Open();
    EXPECT_TRUE(Tap(menu, "BtnExit"));
    // Still 0 after the tap, since the loss must wait for the player's answer. Once confirmed, the
    // battle is resumed and the run ends by a single death.
    EXPECT_EQ(deaths, 0);
    ConfirmToast();
    EXPECT_EQ(resumes, 1);
    EXPECT_EQ(deaths, 1);
    StepSeconds(2);
    EXPECT_EQ(SceneName(), "GameLevel");  // the run ends through the run service, not by leaving
}

} // namespace
} // namespace bagfire
