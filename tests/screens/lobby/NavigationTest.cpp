// The page bar: switching pages, the currency header and the red points, and the
// feature-unlock check it starts.
#include "LobbyFixture.h"
#include "data/save/CurrentSettings.h"
#include "data/save/Prefs.h"
#include "framework/clock/NetworkTime.h"
#include "framework/events/ClientMsgListener.h"
#include "platform/ui/Slider.h"
#include "screens/lobby/LobbyHooks.h"
#include "screens/lobby/progression/LockBtn.h"
#include "screens/lobby/Navigation.h"
#include "screens/lobby/battle/UIChoicePage.h"
#include "screens/lobby/widgets/UISelectButton.h"
#include "screens/offers/shop/ShopScreens.h"

namespace bagfire::test {
namespace {

// Each test starts with the battle page as the one menu in the stack and the page bar laid over it
// as an overlay. The bar is therefore not counted by GetNumMenusInStack and is not what Top()
// returns. Most checks compare the bar's curPageIndex and prePageIndex with the page that really
// lies on top.
class NavigationTest : public LobbyFixture {
protected:
    // View types and stub views are registered before a page is opened, since a page without a
    // view can't be shown. The final ASSERT is fatal, so gtest skips the test body and no test
    // runs with a null bar.
    void SetUp() override {
        LobbyFixture::SetUp();
        // The shop and the gift store are the real pages; the others come with later screens.
        ShopScreens::RegisterViewTypes();
        for (const char* page : {"MenuEquipPray", "MenuTalent", "MenuActivities"}) AddStubView(page);
        PassLevel(1);  // the locked buttons answer
        choice = Page<UIChoicePage>(MenuType::MenuChoicePage);
        bar = Overlay<Navigation>(MenuType::MenuNavigation);
        ASSERT_NE(bar, nullptr);
    }
    // Gives the newest page in the stack, or null when the stack is empty. Overlays are left out.
    UIMenuBase* Top() const { return mgr->menuStack.empty() ? nullptr : mgr->menuStack.back().get(); }
    UIChoicePage* choice = nullptr;
    Navigation* bar = nullptr;
};

// Walks 2 (battle), 1 (shop), 6 (draws), back to 1, then on to the talents. The back button must
// lead to the page that was left, here 1, and not to the battle page the walk began on.
TEST_F(NavigationTest, PagesSwitchWithBackToThePageBefore) {
    EXPECT_EQ(bar->curPageIndex, 2);
    bar->OnClickBtns(2);
    EXPECT_EQ(mgr->GetNumMenusInStack(), 1) << "the current page again does nothing";
    EXPECT_EQ(bar->prePageIndex, 2);

    // The pages are read from the stack two frames after the tap. The bar's own index is checked
    // without a wait after the back button.
    ASSERT_TRUE(Tap(bar, "BtnShop"));
    Step(2);
    EXPECT_EQ(Top()->MenuID, MenuType::MenuShop);
    // Page 6 swaps the row of page buttons for the back button. Going back has to undo both, or
    // the player would have no way to another page.
    bar->OnClickBtns(6);
    Step(2);
    EXPECT_EQ(Top()->MenuID, MenuType::MenuEquipPray);
    EXPECT_TRUE(Shown(bar, "BtnBack"));
    EXPECT_FALSE(Shown(bar, "Btns"));
    ASSERT_TRUE(Tap(bar, "BtnBack"));
    EXPECT_EQ(bar->curPageIndex, 1);
    EXPECT_FALSE(Shown(bar, "BtnBack"));
    EXPECT_TRUE(Shown(bar, "Btns"));

    // The talents are entered from the shop, so prePageIndex has to be 1, although page 6 was
    // visited in between.
    ASSERT_TRUE(Tap(bar, "BtnTalents"));
    Step(2);
    EXPECT_EQ(bar->prePageIndex, 1);
    EXPECT_FALSE(Shown(bar, "Top")) << "the talents hide the header";
}

// The two shortcuts treat the way back differently: the gift store sets prePageIndex to 2 even
// though it was entered from page 3, while the jump into the shop leaves prePageIndex as it was.
TEST_F(NavigationTest, GiftStoreAndShopShortcutsKeepTheirWayBack) {
    bar->OnClickBtns(3);
    bar->OnClickGiftStoreBtn(2);
    Step(2);
    EXPECT_EQ(bar->curPageIndex, 8);
    EXPECT_EQ(bar->prePageIndex, 2) << "the gift store always leads back to the battle page";
    EXPECT_TRUE(Shown(bar, "GiftBtns"));
    // The argument picks the button within the gift store: OnClickGiftStoreBtn(2) leaves the
    // button at index 2 in state 1.
    EXPECT_EQ(bar->GiftStoreBtns[2]->State(), 1);

    bar->OnClickBtns(3);
    // Read only after the switch to page 3, because that switch may change it. The jump to the
    // shop is then held against this value and not against a fixed page.
    const int before = bar->prePageIndex;
    bar->GotoShopInPos(0);
    Step(2);
    EXPECT_EQ(bar->curPageIndex, 1);
    EXPECT_EQ(bar->prePageIndex, before);
    EXPECT_FALSE(Shown(bar, "BtnBack"));
}

TEST_F(NavigationTest, VisitsDoNotGrowThePageStackAndMissingPagesAreSkipped) {
    for (int i = 0; i < 20; ++i) {
        // Even rounds open page 3 and odd rounds page 2, so each call is a real switch. The last
        // round, i = 19, ends on the battle page, which the checks below rely on.
        bar->OnClickBtns(i % 2 ? 2 : 3);
        Step();
    }
    // Twenty visits may leave at most the battle page and one more. A page pushed anew on each
    // visit would exceed this at once.
    EXPECT_LE(mgr->GetNumMenusInStack(), 2);
    EXPECT_EQ(Top()->MenuID, MenuType::MenuChoicePage);

    platform::LogCapture log;
    // No view was set up for this page. The bar has to log the menu's name and keep its index at
    // 2, otherwise the index would name a page that isn't on top.
    bar->OnClickBtns(Navigation::PAGE_MONTHLY_CARDS);
    EXPECT_TRUE(log.Contains("MenuMonthlyCard"));
    EXPECT_EQ(bar->curPageIndex, 2) << "a page this build lacks leaves the bar where it was";
}

TEST_F(NavigationTest, TheHeaderFollowsTheAccount) {
    // The fields are written straight into the state, so the header learns of them through the
    // message alone. Level 3 asks for 150 experience, so 40 fills the slider to 40/150, about
    // 0.27.
    Save().state.Level = 3;
    Save().state.Exp = 40;
    ClientMsgListener::SendMessage(ClientListenerType::AddAccountExp);
    EXPECT_EQ(TextOf(bar, "TxtLevel"), "Lv.3");
    EXPECT_EQ(TextOf(bar, "TxtExp"), "40/150");
    EXPECT_FLOAT_EQ(bar->SliderExp->value(), 40.0f / 150.0f);

    // 65 seconds read as 01:05. With the countdown at 0 the next tick leaves the label alone, so
    // the old text stays and no 00:00 appears.
    NetworkTime::StrengthCD = 65;
    ClientMsgListener::SendMessage(ClientListenerType::RefreshTime, std::any(int64_t{100}));
    EXPECT_EQ(TextOf(bar, "TxtStrengthCD"), "01:05");
    NetworkTime::StrengthCD = 0;
    ClientMsgListener::SendMessage(ClientListenerType::RefreshTime, std::any(int64_t{100}));
    EXPECT_EQ(TextOf(bar, "TxtStrengthCD"), "01:05");

    // The second argument decides whether the gain plays its effect. The number in the header is
    // refreshed either way.
    CurrentSettings::Instance()->UpdateStrength(1, false);
    EXPECT_EQ(TextOf(bar, "TxtStrength"), std::to_string(Save().state.StrengthNumber));
    EXPECT_FALSE(Shown(bar, "StrengthEffect")) << "a plain gain plays no effect";
    CurrentSettings::Instance()->UpdateStrength(5, true);
    EXPECT_TRUE(Shown(bar, "StrengthEffect"));
}

// The gains come at 0 s and 2 s. At 4 s the first gain's 3 s are over, yet the effect must still
// show. It ends at 5 s, and the last look is at 5.2 s.
TEST_F(NavigationTest, ASecondGoldGainPostponesTheEffectsEnd) {
    CurrentSettings::Instance()->UpdateGolds(10);
    EXPECT_EQ(TextOf(bar, "TxtGolds"), std::to_string(Save().state.GoldsNumber));
    EXPECT_TRUE(Shown(bar, "GoldEffect"));
    StepSeconds(2);
    CurrentSettings::Instance()->UpdateGolds(10);
    StepSeconds(2);
    EXPECT_TRUE(Shown(bar, "GoldEffect")) << "3 s after the second gain, not the first";
    StepSeconds(1.2);
    EXPECT_FALSE(Shown(bar, "GoldEffect"));
    CurrentSettings::Instance()->UpdateGolds(-5);
    EXPECT_FALSE(Shown(bar, "GoldEffect")) << "a spend plays nothing";
}

TEST_F(NavigationTest, RedPointsComeFromStoredState) {
    // Puts the stored values in a state where none of the three points is due, so that a point
    // seen later comes from the values changed below.
    prefs::SetInt("GemFree_IsGet", 1);
    prefs::SetInt("ActivityTimes_1", 0);
    bar->InitRedPoints(0);
    EXPECT_FALSE(Shown(bar, "BtnShop/RedPoint"));
    EXPECT_FALSE(Shown(bar, "BtnBattle/RedPoint"));
    EXPECT_FALSE(Shown(bar, "BtnActivities/RedPoint"));

    // Both values change before any message goes out. The message carrying 2 refreshes the battle
    // button alone, so the shop's point stays out of date until the message without a page
    // refreshes it too.
    prefs::SetInt("Level0_Reward1_State", 1);
    prefs::SetInt("GemFree_IsGet", 0);
    ClientMsgListener::SendMessage(ClientListenerType::UpgradeRedPoint, std::any(2));
    EXPECT_TRUE(Shown(bar, "BtnBattle/RedPoint"));
    EXPECT_FALSE(Shown(bar, "BtnShop/RedPoint")) << "only the battle page's point was asked for";
    ClientMsgListener::SendMessage(ClientListenerType::UpgradeRedPoint);
    EXPECT_TRUE(Shown(bar, "BtnShop/RedPoint"));
}

TEST_F(NavigationTest, GiftStorePagesAdvanceConditionPacksAndNeedTheSecondCardForFreeStock) {
    EXPECT_FALSE(Navigation::CheckGiftStoreRPPage(3));
    // Recording 100 spent makes page 3 due, and the stored state reads 1 afterwards. Setting the
    // spending back to 0 doesn't withdraw the point, because the state is kept apart from the
    // amount.
    Save().DayExpandGem(100);
    EXPECT_TRUE(Navigation::CheckGiftStoreRPPage(3));
    EXPECT_EQ(prefs::GetInt("Txt_Gift_DaySpend_State", 0), 1);
    Save().DayExpandGem(0);
    EXPECT_TRUE(Navigation::CheckGiftStoreRPPage(3)) << "from the stored state";

    // The stock is 1 in both checks, so the card flag alone makes the difference. Page 5 stays
    // without a point even with both in place.
    SaveManager::HasMonthlyCard2 = false;
    prefs::SetInt("Txt_Gift_DayFree_Inventory", 1);
    EXPECT_FALSE(Navigation::CheckGiftStoreRPPage(1));
    SaveManager::HasMonthlyCard2 = true;
    EXPECT_TRUE(Navigation::CheckGiftStoreRPPage(1));
    EXPECT_FALSE(Navigation::CheckGiftStoreRPPage(5));
}

TEST_F(NavigationTest, TheUnlockCheckOpensTheAnimationOnlyOverTheBattlePage) {
    AddStubView("MenuLockBtn");
    // The hook stands in for the animation. It notes the button it was given and opens nothing, so
    // the talents stay locked until the test calls SetUnLock itself.
    LockBtn* handed = nullptr;
    LobbyHooks::Get().PlayUnlockAnimation = [&](UIMenuBase&, LockBtn& button) { handed = &button; };
    // Every entry is set to 1 first and the talents alone to 0, which leaves exactly one button
    // the check can pick.
    Save().state.LockState.assign(PlayerSave::LOCK_STATE_LENGTH, 1);
    Save().state.LockState[static_cast<size_t>(LockBtnType::Talent)] = 0;  // openable at level 1
    std::vector<bool> answers;
    bar->InitCheckBtnLockState([&](bool shown) { answers.push_back(shown); });
    StepSeconds(0.2);
    EXPECT_TRUE(answers.empty()) << "it waits 0.3 s";
    StepSeconds(0.2);
    ASSERT_EQ(answers, std::vector<bool>{true});
    ASSERT_NE(handed, nullptr);
    EXPECT_EQ(handed->LockType, LockBtnType::Talent);

    // Clears the overlays opened so far but spares the bar, which is still used below.
    mgr->RemoveAllOverlayMenu(false, MenuType::MenuNavigation);
    bar->OnClickBtns(3);
    Step(2);
    // The talents are still locked here, so the refusal comes from the page on top and not from a
    // lack of buttons to open.
    EXPECT_FALSE(bar->CheckBtnLockState()) << "never over another page";
    handed->SetUnLock();
    bar->OnClickBtns(2);
    Step(2);
    EXPECT_FALSE(bar->CheckBtnLockState()) << "nothing left to open";
}

// After the menus are destroyed, bar is a dangling pointer and must not be used. Only the static
// ins() is asked, one frame later.
TEST_F(NavigationTest, TheBarIsForgottenWithItsMenus) {
    ASSERT_EQ(Navigation::ins(), bar);
    mgr->RemoveAllOverlayMenu(false);
    mgr->PopAllMenus();
    mgr->DestroyAllUI();
    Step();
    EXPECT_EQ(Navigation::ins(), nullptr);
}

} // namespace
} // namespace bagfire::test

#include "platform/render/KeyInput.h"
#include "screens/lobby/start/LobbyBackKey.h"
#include "screens/lobby/settings/MenuSettings.h"

namespace bagfire::test {
namespace {

TEST_F(NavigationTest, TheBackKeyClosesTheNewestPopupThenReturnsToThePageBefore) {
    services->AddComponent<LobbyBackKey>();
    // Key down and key up each get a frame of their own. Without the release the second call would
    // be a key still held and not a new press.
    auto press = [this] {
        platform::KeyInput::Inject(platform::KeyCode::Escape, true);
        Step();
        platform::KeyInput::Inject(platform::KeyCode::Escape, false);
        Step();
    };
    // The settings are opened before the switch to page 6, so both a popup and a page to leave are
    // waiting. The first press may take the popup only.
    ASSERT_NE(Overlay<MenuSettings>(MenuType::MenuSettings), nullptr);
    bar->OnClickBtns(6);
    Step(2);
    press();
    EXPECT_FALSE(mgr->IsOverlayMenu(MenuType::MenuSettings));
    EXPECT_EQ(bar->curPageIndex, 6) << "one press, one step back";
    press();
    EXPECT_EQ(bar->curPageIndex, 2) << "the draws' back leads to the page before";
    // With nothing left to close Back() reports false. The bar is an overlay too, but the key must
    // not close it as if it were a popup.
    EXPECT_FALSE(LobbyBackKey::Back()) << "on the battle page the key is the app's";
    EXPECT_TRUE(mgr->IsOverlayMenu(MenuType::MenuNavigation));
}

} // namespace
} // namespace bagfire::test
