// The head-up display and the player display on the shipped views, driven through their own
// operations and buttons: the speed buttons and their locks, the kill-all button, the boss
// and kill-all banners, the pause button, the weapon row, the player's bars and counters,
// and the life bars of bosses.
#include <gtest/gtest.h>

#include "RunScreensFixture.h"
#include "combat/player/PlayerController.h"
#include "combat/units/LiveStats.h"
#include "combat/weapons/WeaponBase.h"
#include "data/content/CharacterCard.h"
#include "data/content/GameData.h"
#include "data/content/WeaponCard.h"
#include "data/save/SaveManager.h"
#include "director/battle/GameManager.h"
#include "framework/events/EventHelper.h"
#include "framework/helpers/ExtensionsStatic.h"
#include "framework/ui/UIMenuAdTips.h"
#include "framework/ui/UIMenuToast.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "run/RunData.h"
#include "screens/run/bars/DamageVignette.h"
#include "screens/run/bars/UIGameWeaponItem.h"
#include "screens/run/bars/UIPlayerBank.h"
#include "screens/run/bars/UIProgressBar.h"
#include "screens/run/hud/MenuGame.h"
#include "screens/run/pause/MenuPause.h"

namespace bagfire {
namespace {

using test::RunScreensFixture;
namespace ui = platform::ui;

// Tests start in a run begun with StartRun(1) and without monthly cards. The two card flags are
// static and outlive a test, so they are cleared before the run starts and again in TearDown; a
// case that sets them cannot change the next test.
class HudTest : public RunScreensFixture {
protected:
    void SetUp() override {
        RunScreensFixture::SetUp();
        SaveManager::HasMonthlyCard1 = false;
        SaveManager::HasMonthlyCard2 = false;
        StartRun(1);
    }
    void TearDown() override {
        SaveManager::HasMonthlyCard1 = false;
        SaveManager::HasMonthlyCard2 = false;
        RunScreensFixture::TearDown();
    }

    /// The highest cleared difficulty level (-1: none) as the account stores it.
    void SetPassed(int level) {
        // The level is written for every character, so the result does not depend on which one the
        // run plays.
        for (const auto& c : Content().AllCharacter) platform::PlayerPrefs::SetInt(c->ItemName + CardBase::LevelKey, level);
    }

    // Opening a menu can take some frames, so this steps up to ten times until the manager hands
    // the display out, then once more before returning it. It returns null if the display never
    // came, which is why callers assert on the result.
    MenuGame* OpenHud() {
        mgr->PushMenu<MenuGame>(MenuType::MenuGame);
        for (int i = 0; i < 10 && !mgr->GetMenu<MenuGame>(MenuType::MenuGame); ++i) Step();
        MenuGame* hud = mgr->GetMenu<MenuGame>(MenuType::MenuGame);
        Step();
        return hud;
    }

    // The index counts from 0, and a button without a lock object counts as unlocked.
    static bool LockShown(const MenuGame* hud, int i) {
        const auto* lock = hud->BtnsSpeed[static_cast<size_t>(i)].Lock;
        return lock && lock->activeSelf();
    }
};

// Each row sets the cleared level, the cards and the gift, then reads the lock of the third speed.
// Cleared level 4 keeps it locked and 5 opens it; one card is not enough, but two are, and the
// gift opens it alone. With nothing cleared (-1) it is open as well, and only then do the
// free-speed tips show.
TEST_F(HudTest, SpeedUnlocksFollowTheClearedLevelTheMonthlyCardsAndTheGift) {
    struct Case {
        const char* what;
        int passed;
        bool card1, card2;
        int gift;
        bool speed3Locked;
        bool freeTips;
    };
    const Case cases[] = {
        {"nothing cleared: every speed free", -1, false, false, 0, false, true},
        {"first clear: speed 3 locked again", 0, false, false, 0, true, false},
        {"level 4 cleared", 4, false, false, 0, true, false},
        {"level 5 cleared", 5, false, false, 0, false, false},
        {"one monthly card", 0, true, false, 0, true, false},
        {"both monthly cards", 0, true, true, 0, false, false},
        {"the speed gift", 0, false, false, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All rows share one run, so the locks go back to the first speed only; otherwise a speed
        // opened by one row would still be open in the next.
        run.SetSpeedLocks({1, 0, 0});
        SetPassed(c.passed);
        SaveManager::HasMonthlyCard1 = c.card1;
        SaveManager::HasMonthlyCard2 = c.card2;
        Save().MutipleSpeedGift(c.gift);
        MenuGame* hud = OpenHud();
        ASSERT_NE(hud, nullptr);
        // Init runs again after this row's values are set, so the locks are worked out from them
        // even if the display was already open.
        hud->Init();
        EXPECT_EQ(run.SpeedLocks()[1], 1) << "speed 2 is open in every case";
        // An entry of 1 means open and anything below 1 means locked.
        EXPECT_EQ(run.SpeedLocks()[2] < 1, c.speed3Locked);
        EXPECT_FALSE(LockShown(hud, 1));
        EXPECT_EQ(LockShown(hud, 2), c.speed3Locked);
        EXPECT_EQ(Shown(hud, "FreeSpeedTips"), c.freeTips);
        EXPECT_TRUE(Shown(hud, "BtnSpeed2"));
    }
}

TEST_F(HudTest, AnUnlockedSpeedIsStoredAndSelected) {
    SetPassed(0);
    MenuGame* hud = OpenHud();
    ASSERT_NE(hud, nullptr);
    // Button names count from 0: BtnSpeed1 is the second button, which selects index 1 and stores
    // speed 2.
    ASSERT_TRUE(Tap(hud, "BtnSpeed1"));
    EXPECT_FLOAT_EQ(Save().GameSpeed(), 2.0f);
    EXPECT_EQ(hud->curSelect, 1);
    EXPECT_TRUE(hud->BtnsSpeed[1].Selected->activeSelf());
    EXPECT_FALSE(hud->BtnsSpeed[0].Selected->activeSelf());
    EXPECT_EQ(pauses, 0);
}

// Follows a locked speed from start to end: the tap pauses the battle and opens the ad offer, and
// accepting it opens the lock, stores the speed, adds the damage bonus and resumes. Pauses and
// resumes must each come to exactly one, or the battle would stay frozen or run on behind the
// offer.
TEST_F(HudTest, ALockedSpeedPausesAndItsAdUnlocksItForTheRunWithItsDamageBonus) {
    SetPassed(0);
    MenuGame* hud = OpenHud();
    ASSERT_NE(hud, nullptr);
    // Read before the tap so that the check below measures only the added 25, whatever the run's
    // starting value is.
    const float damage = run.GetStat("stat_percent_damage");
    ASSERT_TRUE(Tap(hud, "BtnSpeed2"));
    EXPECT_EQ(pauses, 1);
    Step(3);
    auto* tips = mgr->GetMenu<UIMenuAdTips>(MenuType::MenuAdTips);
    ASSERT_NE(tips, nullptr) << "the ad offer opens";
    tips->onClickOK();
    Step(2);
    EXPECT_EQ(run.SpeedLocks()[2], 1);
    EXPECT_FLOAT_EQ(Save().GameSpeed(), 3.0f);
    EXPECT_FLOAT_EQ(run.GetStat("stat_percent_damage"), damage + 25);
    EXPECT_EQ(resumes, 1);
    EXPECT_EQ(events.back(), "Level4xAD");
    // The size is asserted first because front() on an empty list is undefined.
    ASSERT_GE(adSteps.size(), 4u);
    EXPECT_EQ(adSteps.front(), (std::pair<std::string, int>{"解锁4倍速", 1}));
    EXPECT_FALSE(LockShown(hud, 2));
}

TEST_F(HudTest, AStoredSpeedLockedInThisRunGivesWayToTheFastestUnlockedOne) {
    SetPassed(0);
    // The speed is stored before the display opens, because opening is when it is held against the
    // run's locks. Level 0 leaves the third speed locked, so 3 falls back to index 1, and the save
    // is rewritten to 2.
    Save().GameSpeed(3.0f);
    MenuGame* hud = OpenHud();
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->curSelect, 1);
    EXPECT_FLOAT_EQ(Save().GameSpeed(), 2.0f);
}

// The first use carries no badge, the second and third do, and after three uses the button is
// gone. The gift removes the badge: two uses show it without the gift and not with it.
TEST_F(HudTest, TheKillAllButtonShowsItsBadgeAndGoesAfterThreeUses) {
    MenuGame* hud = OpenHud();
    ASSERT_NE(hud, nullptr);
    EXPECT_FALSE(hud->SkillButtonShown()) << "hidden when the display opens";
    struct Case {
        int uses;
        int gift;
        bool shown, badge;
    };
    for (const Case& c : {Case{0, 0, true, false}, Case{1, 0, true, true}, Case{2, 0, true, true},
                          Case{2, 1, true, false}, Case{3, 0, false, false}}) {
        SCOPED_TRACE(testing::Message() << c.uses << " uses, gift " << c.gift);
        run.UseSkillTimes = c.uses;
        Save().MutipleSpeedGift(c.gift);
        hud->ShowSkillBtn();
        EXPECT_EQ(hud->SkillButtonShown(), c.shown);
        // The badge is compared only while the button shows; in the row with three uses its value
        // has no meaning.
        if (c.shown) {
            EXPECT_EQ(hud->SkillAdShown(), c.badge);
        }
    }
}

TEST_F(HudTest, TheKillAllButtonNeverShowsAtTheFirstDifficulty) {
    // Replaces the run that SetUp started. With no uses spent, the same call would show the button
    // in that other run, so the difficulty alone hides it here.
    StartRun(0);
    MenuGame* hud = OpenHud();
    ASSERT_NE(hud, nullptr);
    hud->ShowSkillBtn();
    EXPECT_FALSE(hud->SkillButtonShown());
}

TEST_F(HudTest, KillAllWithNoMonsterOnlyToastsItsTranslatedText) {
    MenuGame* hud = OpenHud();
    ASSERT_NE(hud, nullptr);
    hud->ShowSkillBtn();
    ASSERT_TRUE(Tap(hud, "BtnSkill"));
    // The second press comes before any frame has passed, so it tests that a repeated press does
    // not stack a second toast.
    ASSERT_TRUE(Tap(hud, "BtnSkill"));
    Step(5);
    std::string toast;
    for (const UIMenuToast* copy : mgr->StackedToasts()) toast += copy->ShownText();
    EXPECT_EQ(mgr->StackedToasts().size(), 1u) << "one toast for two presses";
    const std::string said = ExtensionsStatic::GetTranslation("Txt_GameUI_NoMonster");
    // Guards the search below: if the key came back untranslated, a toast showing the raw key
    // would still match.
    EXPECT_NE(said, "Txt_GameUI_NoMonster") << "the text has a translation";
    EXPECT_NE(toast.find(said), std::string::npos) << toast;
    // A press that finds no target must not spend one of the three uses or ask for an ad.
    EXPECT_EQ(run.UseSkillTimes, 0);
    EXPECT_TRUE(ads.empty());
}

TEST_F(HudTest, TheKillAllBannerRisesAndHidesAfterHalfASecond) {
    MenuGame* hud = OpenHud();
    ASSERT_NE(hud, nullptr);
    hud->StartSkillEffect();
    EXPECT_TRUE(hud->SkillBannerShown());
    EXPECT_FLOAT_EQ(hud->RectSkillEffect->anchoredPosition().y, MenuGame::SKILL_BANNER_START_Y);
    // 0.3 seconds falls inside the half second, while the banner is still rising; the further 0.4
    // makes 0.7, past its end.
    StepSeconds(0.3);
    EXPECT_GT(hud->RectSkillEffect->anchoredPosition().y, MenuGame::SKILL_BANNER_START_Y);
    StepSeconds(0.4);
    EXPECT_FALSE(hud->SkillBannerShown());
}

// The first event argument picks the banner: type 2 shows banner 0, type 1 shows banner 1, and
// BannerShown gives -1 when there is none. The second argument picks the picture and counts from
// 1, so 2 gives BossAppearImgs.at(1).
TEST_F(HudTest, BossBannersReplaceEachOtherAndCheckTheirPicture) {
    MenuGame* hud = OpenHud();
    ASSERT_NE(hud, nullptr);
    EventHelper::DispatchBossAppear(2, 2);
    Step();
    EXPECT_EQ(hud->BannerShown(), 0);
    EXPECT_EQ(hud->BossIcon->sprite, hud->BossAppearImgs.at(1));
    EventHelper::DispatchBossAppear(1, 1);
    Step();
    EXPECT_EQ(hud->BannerShown(), 0) << "a type-1 banner waits while the other one shows";
    {
        platform::LogCapture log;
        // Picture 99 does not exist, so the event must log that and leave the sprite alone. The
        // old value is copied first, and the braces limit the log capture to this one event.
        const std::string before = hud->BossIcon->sprite;
        EventHelper::DispatchBossAppear(2, 99);
        Step();
        EXPECT_TRUE(log.Contains("no boss picture"));
        EXPECT_EQ(hud->BossIcon->sprite, before);
    }
    // The banners run on real time: they play on while the battle is paused.
    platform::Time::SetTimeScale(0);
    StepSeconds(2.5);
    EXPECT_EQ(hud->BannerShown(), -1);
    EventHelper::DispatchBossAppear(1, 1);
    Step();
    EXPECT_EQ(hud->BannerShown(), 1);
    // The time scale is global, so it is put back for the tests that follow. Nothing between the
    // two calls uses ASSERT, which would return early and leave time stopped.
    platform::Time::SetTimeScale(1);
}

TEST_F(HudTest, PauseOpensThePauseMenuUnlessTheRunIsOver) {
    MenuGame* hud = OpenHud();
    ASSERT_NE(hud, nullptr);
    // In the finished state the tap still reaches the button, but the pause is refused; the same
    // tap while Playing then goes through, which shows that the match state decides.
    GameManager::SetMatchState(MatchState::Finish);
    ASSERT_TRUE(Tap(hud, "BtnPause"));
    Step(5);
    EXPECT_EQ(pauses, 0);
    EXPECT_FALSE(mgr->IsOverlayMenu(MenuType::MenuPause));
    GameManager::SetMatchState(MatchState::Playing);
    ASSERT_TRUE(Tap(hud, "BtnPause"));
    Step(5);
    EXPECT_EQ(pauses, 1);
    EXPECT_TRUE(mgr->IsOverlayMenu(MenuType::MenuPause));
    // The match state is set statically, so the test does not leave it at Playing.
    GameManager::SetMatchState(MatchState::Finish);
}

TEST_F(HudTest, TheWeaponRowHasOneIconPerWeaponButMoney) {
    MenuGame* hud = OpenHud();
    ASSERT_NE(hud, nullptr);
    platform::GameObject* body = platform::GameObject::Create("Player");
    auto* player = body->AddComponent<PlayerController>();
    std::shared_ptr<WeaponCard> level1, level3, money;
    for (const auto& w : Content().AllWeapon) {
        // Money cards are set aside before the level checks, so one can never serve as the level 1
        // or level 3 weapon.
        if (w->WeaponType == WeaponType::Money) { if (!money) money = w; continue; }
        if (w->Level() == 1 && !level1) level1 = w;
        if (w->Level() == 3 && !level3) level3 = w;
    }
    ASSERT_TRUE(level1 && level3);
    std::vector<std::shared_ptr<WeaponCard>> cards{level1, level3};
    if (money) cards.push_back(money);
    for (const auto& card : cards) {
        auto* weapon = platform::GameObject::Create("Weapon")->AddComponent<WeaponBase>();
        weapon->WeaponStats = card;
        weapon->MaxCooldown = 60;
        // 30 of 60 seconds left gives the cooling fill of 0.5 checked below.
        weapon->CurrentCooldown = 30;
        player->CurrentWeapons.emplace_back(weapon);
    }
    hud->InitWeapon(player);
    ASSERT_EQ(hud->Weapons.size(), 2u);
    Step();
    EXPECT_EQ(hud->Weapons[0]->OutlineColor(), (platform::Color{0, 0, 0, 1})) << "level 1 is outlined in black";
    // The colour index is the card's level less one, so level 3 asks for 2.
    EXPECT_EQ(hud->Weapons[1]->OutlineColor(), Content().GetLevelTextColor(2, 1));
    EXPECT_FLOAT_EQ(hud->Weapons[0]->Cooling->fillAmount(), 0.5f);
    // The same player is passed again: appending would give four icons instead of two.
    hud->InitWeapon(player);
    Step();
    EXPECT_EQ(hud->Weapons.size(), 2u) << "the row is rebuilt, not added to";
}

TEST_F(HudTest, ABossLifeBarComesFromTheDisplayAndFlashesOnADrop) {
    MenuGame* hud = OpenHud();
    ASSERT_NE(hud, nullptr);
    auto bar = hud->MakeBossLifeBar(nullptr);
    ASSERT_NE(bar, nullptr);
    Step();
    EXPECT_TRUE(bar->IsHidden());
    bar->SetShowState(true);
    bar->UpdateValue(100, 100);
    // The cast is unchecked and relies on MakeBossLifeBar returning a UIBossLifeBar.
    auto* own = static_cast<UIBossLifeBar*>(bar.get())->Bar();
    EXPECT_FALSE(own->Flashing()) << "the first value never flashes";
    // A flash needs an earlier, higher value: 100 falls to 40, which also gives the fill of 0.4.
    // One frame of FlashTime then ends it.
    bar->UpdateValue(40, 100);
    EXPECT_TRUE(own->Flashing());
    EXPECT_FLOAT_EQ(own->FillAmount(), 0.4f);
    bar->FlashTime(0.016f);
    EXPECT_FALSE(own->Flashing());
    // The reference is taken before the reset, since own must not be used once the bar is gone.
    // After a step it tests false, which shows that the object was destroyed.
    platform::Ref<platform::GameObject> object(own->gameObject());
    bar.reset();
    Step();
    EXPECT_FALSE(object) << "the bar goes with its boss";
}

// ---- The bars on their own.

class PlayerBarsTest : public HudTest {
protected:
    // A fatal failure in SetUp keeps googletest from running the test body, so the tests below use
    // hud and bank without checking them for null.
    void SetUp() override {
        HudTest::SetUp();
        hud = OpenHud();
        ASSERT_NE(hud, nullptr);
        bank = hud->PlayerBank;
        ASSERT_NE(bank, nullptr);
    }
    MenuGame* hud = nullptr;
    UIPlayerBank* bank = nullptr;
};

TEST_F(PlayerBarsTest, HealthAndArmourFillsAndTexts) {
    // Both fills are shares of the same maximum: health 30 of 60 and shield 30 of 60 each give
    // 0.5. Health below zero shows as 0 with an empty bar, and a maximum of 0 gives an empty bar
    // while the text still shows 10.
    struct Case {
        float current, max, shield;
        float fill;
        const char* text;
        bool armourShown;
        float armourFill;
    };
    const Case cases[] = {
        {100, 100, 0, 1.0f, "100", false, 0},
        {0, 100, 0, 0, "0", false, 0},
        {-20, 100, 0, 0, "0", false, 0},
        {30, 60, 30, 0.5f, "30", true, 0.5f},
        {10, 0, 0, 0, "10", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.current << "/" << c.max << " shield " << c.shield);
        LiveStats stats;
        stats.def = c.shield;
        bank->UpdateHealthUINew(c.current, c.max, stats);
        EXPECT_FLOAT_EQ(bank->HealthSlider->fillAmount(), c.fill);
        EXPECT_FLOAT_EQ(bank->HealthSlider1->fillAmount(), c.fill) << "the second set keeps in step";
        EXPECT_EQ(bank->HealthValue->text(), c.text);
        // The armour is shown or hidden through the parent of its text, so the check goes one
        // level up.
        EXPECT_EQ(bank->DefValue->transform()->parent()->gameObject()->activeSelf(), c.armourShown);
        EXPECT_FLOAT_EQ(bank->DefSlider->fillAmount(), c.armourFill);
    }
    // Armour is put on display first, so that the call without stats has something to hide.
    LiveStats shielded;
    shielded.def = 20;
    bank->UpdateHealthUINew(50, 100, shielded);
    bank->UpdateHealthUI(40, 100);
    EXPECT_FALSE(bank->DefValue->transform()->parent()->gameObject()->activeSelf()) << "the backpack shows no armour";
    EXPECT_EQ(bank->HealthValue->text(), "40");
}

TEST_F(PlayerBarsTest, TheVignetteDeepensAsHealthFalls) {
    // The expected values are the health share held between 0.3 and 0.8: 0.1 and 0 are raised to
    // 0.3, 0.5 stays, and 1.0 is lowered to 0.8.
    for (auto [share, expected] : {std::pair{0.1f, 0.3f}, {0.5f, 0.5f}, {1.0f, 0.8f}, {0.0f, 0.3f}}) {
        bank->UpdateHealthUINew(share * 100, 100, LiveStats{});
        EXPECT_FLOAT_EQ(bank->DamageVignette->Multiplier(), expected) << share;
    }
    bank->UpdateHealthUINew(10, 100, LiveStats{});
    // Copied now because the next update overwrites the colour.
    const float low = bank->DamageVignette->Vignette->color.a;
    bank->UpdateHealthUINew(100, 100, LiveStats{});
    EXPECT_GT(low, bank->DamageVignette->Vignette->color.a);
    EXPECT_FLOAT_EQ(bank->DamageVignette->Vignette->color.a, 0.0f);
}

TEST_F(PlayerBarsTest, ExperienceLevelSilverAndWoodFollowTheirEvents) {
    EventHelper::DispatchOnXPAdded(9, 36);
    EXPECT_FLOAT_EQ(bank->LevelSlider->fillAmount(), 0.25f);
    // The level event carries no number, so the run's level must be set before it is sent.
    run.CurrentLevel = 4;
    EventHelper::DispatchLocalPlayerLevelUp();
    EXPECT_EQ(bank->LevelText->text(), "LV.4");
    // The fraction is cut off, not rounded: 37.8 shows as 37.
    EventHelper::DispatchOnGameGoldChanged(37.8f);
    EXPECT_EQ(bank->MaterialsValue->text(), "37");
    EXPECT_FLOAT_EQ(bank->MaterialsValue->transform()->localScale().x, UIPlayerBank::POP_SCALE);
    StepSeconds(0.4);
    const float mid = bank->MaterialsValue->transform()->localScale().x;
    EXPECT_LT(mid, UIPlayerBank::POP_SCALE);
    EventHelper::DispatchOnGameGoldChanged(40);
    EXPECT_FLOAT_EQ(bank->MaterialsValue->transform()->localScale().x, UIPlayerBank::POP_SCALE) << "a second change pops again";
    StepSeconds(1.0);
    EXPECT_LE(bank->MaterialsValue->transform()->localScale().x, 1.0f);
    // No frame runs between this change and the stopping of time below, so the scale is still
    // exactly POP_SCALE when the clock halts.
    EventHelper::DispatchOnWoodChanged(5);
    EXPECT_EQ(bank->BonusGoldLabel->text(), "5");
    // Paused, the pop stands still.
    platform::Time::SetTimeScale(0);
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(bank->BonusGoldLabel->transform()->localScale().x, UIPlayerBank::POP_SCALE);
    platform::Time::SetTimeScale(1);
}

TEST_F(PlayerBarsTest, TheHealthGroupMovesToItsEndAndBackOutInAThirdOfASecond) {
    // Layout is forced first, because the world position of the end point is read straight after.
    ui::Canvas::ForceUpdateCanvases();
    const platform::Vector3 end = bank->MoveEnd->position();
    bank->SetHealthCanvasMove(true);
    StepSeconds(0.1);
    EXPECT_TRUE(bank->MovingHealth());
    // 0.1 plus 0.3 seconds passes the third of a second, so the move has ended and the group rests
    // on the end point within 0.01.
    StepSeconds(0.3);
    EXPECT_FALSE(bank->MovingHealth());
    EXPECT_NEAR(bank->HealthCanvas->position().x, end.x, 0.01);
    EXPECT_NEAR(bank->HealthCanvas->position().y, end.y, 0.01);
    bank->SetHealthCanvasMove(false);
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(bank->HealthCanvas->anchoredPosition().y, 2000);
}

TEST_F(PlayerBarsTest, ThePageStateAndTheLootPoint) {
    bank->SetPlayerPageState(0);
    EXPECT_FLOAT_EQ(bank->PlayerInfor->alpha, 0);
    bank->SetPlayerPageState(1);
    EXPECT_FLOAT_EQ(bank->PlayerInfor->alpha, 1);
    ui::Canvas::ForceUpdateCanvases();
    const platform::Vector3 counter = ui::RectTransform::Of(bank->MaterialsValue)->position();
    const platform::Vector3 loot = bank->GetAssetsWorldPos();
    EXPECT_FLOAT_EQ(loot.y, counter.y - UIPlayerBank::ASSETS_DROP) << "no camera: the screen point itself";
}

TEST_F(HudTest, AProgressBarGuardsAnEmptyMaximumAndKeepsItsFillInRange) {
    auto* go = platform::GameObject::Create("Bar");
    go->AddComponent<ui::RectTransform>();
    go->AddComponent<ui::Image>();
    auto* bar = go->AddComponent<UIProgressBar>();
    // A maximum of 0 gives an empty bar instead of a division by zero; 150 of 100 is held at 1 and
    // -5 at 0.
    for (auto [current, max, fill] : {std::tuple{5.0f, 0.0f, 0.0f}, {150.0f, 100.0f, 1.0f}, {-5.0f, 100.0f, 0.0f},
                                       {25.0f, 100.0f, 0.25f}}) {
        bar->UpdateValue(current, max);
        EXPECT_FLOAT_EQ(bar->FillAmount(), fill) << current << "/" << max;
    }
    // Clears any flash left by the drop from 150 to -5 above, so that the rise from 25 to 50 is
    // judged alone.
    bar->FlashTime(0.016f);
    bar->UpdateValue(50, 100);
    EXPECT_FALSE(bar->Flashing()) << "a rise does not flash";
}

} // namespace
} // namespace bagfire
