// The backpack's link to the battle and the later screens: listed for the wiring check,
// and playable on its own stand-ins until those services fill it in.
#include <gtest/gtest.h>

#include "BackpackFixture.h"
#include "platform/core/SeamList.h"
#include "run/RunHooks.h"
#include "platform/ui/UIView.h"
#include "screens/run/ItemStatsPanel.h"

namespace bagfire {
namespace {

using test::BackpackFixture;

class BackpackLink : public BackpackFixture {};

TEST_F(BackpackLink, EveryHookIsListedAndCountsAsFilledInOnceReplaced) {
    BackpackBattleLink::Get() = BackpackBattleLink::Defaults();
    platform::SeamList list;
    BackpackBattleLink::ListSeams(list);
    ASSERT_EQ(list.Entries().size(), 18u);
    for (const auto& e : list.Entries()) EXPECT_FALSE(e.installed) << e.name;
    BackpackBattleLink::Get().ContinueStartGame = [] {};
    platform::SeamList again;
    BackpackBattleLink::ListSeams(again);
    EXPECT_TRUE(again.Find("BackpackBattleLink::ContinueStartGame")->installed);
    EXPECT_FALSE(again.Find("BackpackBattleLink::OpenBagInfo")->installed);
}

TEST_F(BackpackLink, TheScreenFillsTheSilverEffectHookWhileItLives) {
    platform::SeamList list;
    RunHooks::ListSeams(list);
    EXPECT_TRUE(list.Find("RunHooks::SilverParticle")->installed);
    platform::Object::DestroyImmediate(screen->gameObject());
    platform::SeamList after;
    RunHooks::ListSeams(after);
    EXPECT_FALSE(after.Find("RunHooks::SilverParticle")->installed) << "the next battle scene's screen fills it again";
}

TEST_F(BackpackLink, TheScreenGivesBackTheSilverEffectHookItFoundWhenItGoes) {
    // The start-up wiring fills the hook for every battle; one battle's screen going must
    // not empty it for the next.
    platform::Object::DestroyImmediate(screen->gameObject());
    int calls = 0;
    RunHooks::Get().SilverParticle = [&calls] { ++calls; };
    UIBackPack* next = UIBackPack::Create();
    ASSERT_NE(next, nullptr);
    platform::Object::DestroyImmediate(next->gameObject());
    RunHooks::Get().SilverParticle();
    EXPECT_EQ(calls, 1);
    screen = UIBackPack::Create();
}

TEST_F(BackpackLink, WithoutTheLaterScreensATapShowsTheCardAndABagAdIsOfferedDirectly) {
    BackpackBattleLink::Get() = BackpackBattleLink::Defaults();
    screen->Show(true);
    screen->RefreshShopsTeach({20021, 20069}, 4);  // the bag piece takes the last place
    screen->ADBagItem()->ShowAdButton(true);
    screen->CurBagAd = true;
    Settle();
    Tap(RowPiece(20021)->Items().front());
    EXPECT_TRUE(screen->GoodsDescPanel->gameObject()->activeInHierarchy());
    EXPECT_EQ(screen->GoodsDescPanel->LastCard(), Card(20021));
    Press(platform::ui::FindUIChild<platform::ui::Button>(screen, "BtnCloseDesc"));
    EXPECT_FALSE(screen->GoodsDescPanel->gameObject()->activeInHierarchy());

    Tap(RowBag()->Items().front());
    EXPECT_EQ(ads, std::vector<int>{3});
    EXPECT_FALSE(screen->CurBagAd);
    EXPECT_FALSE(screen->ADBagItem()->AdButtonShown());
    EXPECT_EQ(screen->CurBagAppearState, 1);
    // Nothing starts a wave without a battle, and nothing breaks either.
    ASSERT_TRUE(screen->AddWeaponPiece(Card(20069)));
    Press(screen->StartBtn);
    EXPECT_FALSE(screen->IsShown());
}

} // namespace
} // namespace bagfire
