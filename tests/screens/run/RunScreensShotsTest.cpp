// The pause menu, the result page, the NPC panel, the lottery, the end-of-run panel, the
// joystick and the frame-rate display drawn offscreen with sample data in both languages:
// every picture they name exists and their words stay apart. With BAGFIRE_SHOTS_DIR set
// the drawings are written there as PNG files to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "RunScreensFixture.h"
#include "data/content/PropCard.h"
#include "data/content/WeaponCard.h"
#include "data/save/CurrentSettings.h"
#include "data/save/EquipData.h"
#include "data/save/SaveData.h"
#include "framework/config/ClientStaticConfig.h"
#include "framework/core/UpdateManager.h"
#include "framework/events/EventHelper.h"
#include "platform/core/Log.h"
#include "platform/render/Graphics.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ViewAssets.h"
#include "run/RunHooks.h"
#include "screens/run/ItemStatsPanel.h"
#include "screens/run/npc/UIWarehouse.h"
#include "screens/run/npc/UIWarehouseItem.h"
#include "combat/player/PlayerController.h"
#include "combat/units/LiveStats.h"
#include "combat/weapons/WeaponBase.h"
#include "combat/monsters/MonsterHooks.h"
#include "screens/run/bars/UIPlayerBank.h"
#include "screens/run/hud/MenuGame.h"
#include "screens/run/pause/MenuPause.h"
#include "screens/run/pick/MenuSelectProp.h"
#include "screens/run/result/MenuGameOver.h"
#include "screens/run/result/UIGameReward.h"
#include "support/ui/ScreenWords.h"

namespace bagfire {
namespace {

using test::RunScreensFixture;

// The tests hand Shot a pair of functions, one that brings a screen up and one that removes it,
// and Shot runs the pair once per language. Whatever an opening function does must therefore be
// repeatable.
class RunScreensShots : public RunScreensFixture {
protected:
    void SetUp() override {
        RunScreensFixture::SetUp();
        // Set after the base SetUp, which chooses 640 x 1136. The other order would draw
        // everything at that size.
        platform::Screen::SetResolution(720, 1280);
        StartRun(1);
        // The first item is added three times so that one cell has to show a count. The rest are
        // single items that fill the lists.
        for (size_t i : {0, 0, 0, 1, 2, 3, 4, 5, 6, 7}) run.AddItem(Content().AllProp.at(i));
        // The created equipment is copied into an object of its own, which the bag then shares.
        run.BagEquips.push_back(std::make_shared<EquipData>(*Save().CreateEquip(*Content().AllEquips.front())));
        run.BagEquips.push_back(std::make_shared<EquipData>(*Save().CreateEquip(*Content().AllEquips.back())));
        run.DiamondNumber = 12;
        run.Gold = 40;
    }
    void TearDown() override {
        // The resolution belongs to the engine and not to this fixture, so it is changed back for
        // whatever runs next.
        platform::Screen::SetResolution(1280, 720);
        RunScreensFixture::TearDown();
    }

    /// Opens a screen in each language, draws it and checks it; `open` returns the root of
    /// what it shows, `close` takes it away again.
    void Shot(const std::string& name, const std::function<platform::GameObject*()>& open,
              const std::function<void()>& close = {}) {
        for (const char* language : {"zh-CN", "en"}) {
            SCOPED_TRACE(name + " " + language);
            // The language changes and is announced before the screen opens. New screens are built
            // in it, and those that stay open between languages, such as the NPC panel, get the
            // event to renew their texts.
            CurrentSettings::Instance()->UpdateLanguage(language);
            EventHelper::DispatchChangeLanguage();
            // Starts after the language change, so that only messages from opening and drawing
            // this screen are searched.
            platform::LogCapture log;
            platform::GameObject* root = open();
            // Leaves Shot at once, so a screen that did not open ends the remaining language as
            // well.
            ASSERT_NE(root, nullptr);
            StepSeconds(1.6);  // slides and pop-ins end
            // The overlap check measures where words lie, which needs a finished layout.
            platform::ui::Canvas::ForceUpdateCanvases();
            EXPECT_NE(platform::Graphics::Capture(), nullptr);
            // A missing picture does not stop the drawing. It shows up only as a log message with
            // this word.
            EXPECT_FALSE(log.Contains("placeholder")) << "a picture the screen names is missing";
            // Does not end the test, so one run lists every overlapping pair and still writes the
            // picture.
            for (const std::string& pair : test::OverlappingWords(root, name)) ADD_FAILURE() << "words overlap: " << pair;
            // Without the variable the checks still run and no file is written. The file name
            // joins the shot and the language, as in pause_en.png.
            if (const char* dir = std::getenv("BAGFIRE_SHOTS_DIR")) {
                std::filesystem::create_directories(dir);
                platform::Graphics::SaveScreenshot((std::filesystem::path(dir) / (name + "_" + language + ".png")).string());
            }
            // A shot without a closing function leaves its screen up for the next language and the
            // next shot.
            if (close) close();
            Step();
        }
    }
    std::function<void()> CloseOverlay(MenuType type) {
        // The menu is looked up when the function runs, not when it is made, because each language
        // opens a new one. If none is open, nothing happens.
        return [this, type] {
            if (auto* menu = mgr->GetMenu<UIMenuBase>(type)) mgr->RemoveOverlayMenu(menu, false);
        };
    }
};

TEST_F(RunScreensShots, ThePauseMenuWithItsListsAndACardTip) {
    Shot("pause", [this] { return Overlay<MenuPause>(MenuType::MenuPause)->gameObject(); }, CloseOverlay(MenuType::MenuPause));
    Shot("pause_tip", [this]() -> platform::GameObject* {
        MenuPause* menu = Overlay<MenuPause>(MenuType::MenuPause);
        // The lists need some frames to fill before a cell can be found and its place on the
        // screen read.
        Step(12);
        platform::ui::Canvas::ForceUpdateCanvases();
        platform::GameObject* cell = menu->m_PropItemList.at(Content().AllProp.at(0)->CardNumber);
        // The finger stays down while the picture is taken, since the tip belongs to the press.
        // The closing function lifts it before the menu goes.
        platform::ui::EventSystem::PointerDown(platform::ui::RectTransform::Of(cell)->worldRect().center());
        // Only the tip is checked for overlapping words. It lies over the menu, whose words would
        // otherwise count as collisions.
        return menu->ItemStatsPanel->gameObject();
    }, [this] {
        platform::ui::EventSystem::PointerUp({0, 0});
        CloseOverlay(MenuType::MenuPause)();
    });
}

TEST_F(RunScreensShots, TheResultPageOfAFirstWinAndOfALoss) {
    Shot("result_first_win", [this] {
        MenuGameOver* page = Overlay<MenuGameOver>(MenuType::MenuGameOver);
        // Set before SetTypeId, which reads the bonus when it works out the amounts.
        run.UpdateEffectValue("reward_money", 20);
        page->SetTypeId(0, true);
        return page->gameObject();
    }, CloseOverlay(MenuType::MenuGameOver));
    Shot("result_lost", [this] {
        // A record of 12 waves gives the lost page amounts above zero and a record line to draw.
        SaveData::ins().SetDifficultyMaxLevel(1, 12);
        MenuGameOver* page = Overlay<MenuGameOver>(MenuType::MenuGameOver);
        // The run is shared by both shots, so the bonus of the first must be taken away here.
        run.UpdateEffectValue("reward_money", 0);
        page->SetTypeId(1, false);
        return page->gameObject();
    }, CloseOverlay(MenuType::MenuGameOver));
}

TEST_F(RunScreensShots, TheNPCPanelAtTheShopAndAtTheLevelNPC) {
    for (size_t i = 0; i < 3; ++i) run.AddWeapon(Content().AllWeapon.at(i), false);
    pending = {2};
    // One panel serves all three shots and both languages. That is why the opening functions below
    // hide or cancel what the previous one left before they show their own view.
    UIWarehouse* panel = UIWarehouse::Create();
    Step();
    Shot("npc_shop", [&] {
        panel->HideItems();
        Step();
        panel->SetData();
        panel->ShowItems(NPCType::ShopNPC);
        StepSeconds(0.5);
        // Chooses the second item, so that the picture includes the panel's state after a choice.
        EXPECT_TRUE(Tap(panel->WarehouseItems[1], "ItemBtn"));
        return panel->gameObject();
    });
    Shot("npc_weapons", [&] {
        // Takes back the choice made in the shop shot before the weapon list is brought up.
        panel->Cancle();
        StepSeconds(0.5);
        panel->SwitchWeaponList();
        // The call before this switches the list on and the closing function calls it again to
        // switch back. Without the second call the next language would start from the wrong side.
        return panel->gameObject();
    }, [&] { panel->SwitchWeaponList(); });
    Shot("npc_level", [&] {
        panel->HideItems();
        StepSeconds(0.5);
        panel->ShowItems(NPCType::LevelNPC);
        StepSeconds(0.5);
        EXPECT_TRUE(Tap(panel->WarehouseItems[0], "ItemBtn"));
        return panel->gameObject();
    });
}

TEST_F(RunScreensShots, TheDiamondLottery) {
    Shot("lottery", [this] {
        // Set in the opening function, so each language starts the lottery from the same 24,
        // whatever the earlier one did to the count.
        Save().state.DiamondCollect = 24;
        UIGameReward* lottery = Overlay<UIGameReward>(MenuType::UIGameReward);
        lottery->ShowLottery();
        StepSeconds(2.5);
        return lottery->gameObject();
    }, CloseOverlay(MenuType::UIGameReward));
}

TEST_F(RunScreensShots, TheEndOfRunPanelWithThePassSettlement) {
    ClientStaticConfig config = ClientStaticConfig::Instance();
    config.PassDataSwitch = true;
    ClientStaticConfig::SetInstance(config);
    RunHooks::Get().GameCombatTime = [] { return 5.0f; };
    // The panel asks through the battle hook whether the run was won, so the answer has to be
    // ready before the view is made.
    gameWon = true;
    // Lives outside the two functions, because the closing one must destroy the very view the
    // opening one made.
    platform::GameObject* view = nullptr;
    Shot("game_finish", [&] {
        view = platform::ui::ViewAssets::Instantiate("UIGameFinish");
        return view;
    }, [&] { platform::Object::Destroy(view); });
}

TEST_F(RunScreensShots, TheJoystickWithItsHintAndTheFrameRate) {
    if (!UpdateManager::instance()) platform::GameObject::Create("UpdateManager")->AddComponent<UpdateManager>();
    platform::GameObject* stick = nullptr;
    platform::GameObject* fps = nullptr;
    Shot("joystick_fps", [&] {
        stick = platform::ui::ViewAssets::Instantiate("UIMoveJoystick");
        fps = platform::ui::ViewAssets::Instantiate("FrameRate");
        Step();
        // This event brings the hint up. No finger touches the screen in this test, so the hint is
        // never marked as seen and the second language's new joystick shows it too.
        EventHelper::DispatchMatchStateChange(MatchState::Playing, false);
        // The frame-rate display is in the picture, but only the joystick's words are checked
        // against each other.
        return stick;
    }, [&] {
        platform::Object::Destroy(stick);
        platform::Object::Destroy(fps);
    });
}

TEST_F(RunScreensShots, TheHeadUpDisplayInABossFightAndWithItsBanners) {
    platform::GameObject* body = platform::GameObject::Create("Player");
    auto* player = body->AddComponent<PlayerController>();
    // The remainders of 0, 3, 6 and 9 by 4 are 0, 3, 2 and 1, so the cooldowns are 0, 45, 30 and
    // 15 out of 60: one weapon is ready and three wait at different stages. The weapon index wraps
    // around if the content holds fewer than ten.
    for (size_t i : {0, 3, 6, 9}) {
        auto* weapon = platform::GameObject::Create("Weapon")->AddComponent<WeaponBase>();
        weapon->WeaponStats = Content().AllWeapon.at(i % Content().AllWeapon.size());
        weapon->MaxCooldown = 60;
        weapon->CurrentCooldown = static_cast<float>(15 * (i % 4));
        player->CurrentWeapons.emplace_back(weapon);
    }
    MenuGame* hud = nullptr;
    std::unique_ptr<BossLifeBar> bar;
    // Pushes the menu on the first call and returns the same one afterwards, so all shots of this
    // test share one display and one boss bar.
    auto open = [&]() -> MenuGame* {
        if (!hud) {
            mgr->PushMenu<MenuGame>(MenuType::MenuGame);
            for (int i = 0; i < 10 && !mgr->GetMenu<MenuGame>(MenuType::MenuGame); ++i) Step();
            hud = mgr->GetMenu<MenuGame>(MenuType::MenuGame);
            Step();
        }
        return hud;
    };
    Shot("hud", [&]() -> platform::GameObject* {
        MenuGame* h = open();
        // The skill button is asked for only after the run has a use of the skill to offer.
        run.UseSkillTimes = 1;
        h->ShowSkillBtn();
        h->InitWeapon(player);
        LiveStats stats;
        stats.def = 12;
        h->PlayerBank->UpdateHealthUINew(46, 80, stats);
        EventHelper::DispatchOnXPAdded(20, 36);
        EventHelper::DispatchOnGameGoldChanged(128);
        EventHelper::DispatchOnWoodChanged(7);
        // Made once and kept until the test ends. A second one in the next language would lie over
        // the first.
        if (!bar) bar = h->MakeBossLifeBar(nullptr);
        Step();
        bar->SetShowState(true);
        // 1300 of 2000 leaves the bar 65 percent full, so both its filled and its empty part can
        // be seen.
        bar->UpdateValue(1300, 2000);
        return h->gameObject();
    });
    Shot("hud_card", [&]() -> platform::GameObject* {
        MenuGame* h = open();
        h->ShowCardPanel(Content().AllProp.at(1), {60, 700});
        Step(2);
        // Returns the card alone, because it covers parts of the display whose words would count
        // as overlapping.
        return h->CardPanel->gameObject();
    }, [&] { hud->HideCardPanel(); });
    // The banners are short: they are drawn while they play, not after the shot's wait.
    for (const char* language : {"zh-CN", "en"}) {
        SCOPED_TRACE(std::string("hud_banners ") + language);
        CurrentSettings::Instance()->UpdateLanguage(language);
        EventHelper::DispatchChangeLanguage();
        MenuGame* h = open();
        EventHelper::DispatchBossAppear(2, 2);
        // The second banner starts 0.3 seconds after the first and the picture follows 0.25 later.
        // Both must still be playing at 0.55 seconds, which the two checks below confirm.
        StepSeconds(0.3);
        h->StartSkillEffect();
        StepSeconds(0.25);
        platform::ui::Canvas::ForceUpdateCanvases();
        EXPECT_EQ(h->BannerShown(), 0);
        EXPECT_TRUE(h->SkillBannerShown());
        for (const std::string& pair : test::OverlappingWords(h->gameObject(), "hud_banners"))
            ADD_FAILURE() << "words overlap: " << pair;
        EXPECT_NE(platform::Graphics::Capture(), nullptr);
        if (const char* dir = std::getenv("BAGFIRE_SHOTS_DIR"))
            platform::Graphics::SaveScreenshot((std::filesystem::path(dir) / (std::string("hud_banners_") + language + ".png")).string());
        // Long enough for both banners to end, so the next language starts with none on the
        // screen.
        StepSeconds(3);
    }
}

TEST_F(RunScreensShots, TheLevelUpPickAndACrate) {
    Save().TeachProp(true);
    RunData::RefreshTimes = {1, 3, 3};
    Save().AddGoods(4, 1, true);
    Shot("pick_level", [this] {
        // Queued again for each language, since a pick screen works on this same vector and may
        // empty it.
        pending = {3};
        MenuSelectProp* pick = Overlay<MenuSelectProp>(MenuType::MenuSelectProp);
        return pick->gameObject();
    }, CloseOverlay(MenuType::MenuSelectProp));
    Shot("pick_crate", [this] {
        // The list is shared state outside the menu and has to be filled before the menu opens.
        MenuSelectProp::BoxItems() = {Content().AllProp.at(2)};
        MenuSelectProp* pick = Overlay<MenuSelectProp>(MenuType::MenuSelectProp);
        return pick->gameObject();
    }, [this] {
        // Emptied on closing, so that a pick screen opened later does not find the crate's item
        // again.
        MenuSelectProp::BoxItems().clear();
        CloseOverlay(MenuType::MenuSelectProp)();
    });
}

} // namespace
} // namespace bagfire
