// What the save layer plugs into the framework at start-up, through the real services:
// the gold sound, the stamina refusal, the gold offer's purchase level and grant.
#include <string>

#include <gtest/gtest.h>

#include "data/content/ServerGameConfig.h"
#include "data/save/CurrentSettings.h"
#include "data/save/DataHooks.h"
#include "data/save/SaveManager.h"
#include "data/save/SaveServices.h"
#include "framework/audio/AudioManager.h"
#include "framework/audio/SoundServices.h"
#include "framework/camera/CameraController.h"
#include "framework/core/UpdateManager.h"
#include "framework/helpers/ExtensionsStatic.h"
#include "framework/ui/UIManagers.h"
#include "framework/ui/UIMenuAdTips.h"
#include "framework/ui/UIMenuToast.h"
#include "framework/ui/UIServices.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIView.h"

using namespace bagfire;
using namespace bagfire::platform;

namespace {

// Starts the engine with a scene and the real sound, menu and save services, so the hooks are
// exercised from end to end. The order in SetUp matters: the scene exists before objects are
// created in it, the services are built before the hooks are installed, and one more step runs
// before the instances are fetched.
class InstalledDataHooks : public testing::Test {
protected:
    void SetUp() override {
        Engine::Init();
        SceneManager::RegisterScene("Menu", 0, [](Scene) {});
        SceneManager::LoadScene("Menu");
        Engine::Step();
        GameObject* services = GameObject::Create("Services");
        services->AddComponent<UpdateManager>();
        SoundServices::Build(*services);
        menus = GameObject::Create("UIManagers")->AddComponent<UIManagers>();
        SaveServices::Start();
        DataHooks::Install();
        Engine::Step();
        save = SaveManager::Instance();
        currency = CurrentSettings::Instance();
        ASSERT_NE(save, nullptr);
        ASSERT_NE(currency, nullptr);
    }
    void TearDown() override { Engine::Shutdown(); }

    // Finds a button by its path inside the menu's view and presses it. The fatal assertion leaves
    // only this helper; the calling test carries on and fails on its later expectations.
    static void Press(Component* menu, const std::string& path) {
        auto* button = ui::UIView::Of(menu)->Find<ui::Button>(path);
        ASSERT_NE(button, nullptr) << path;
        button->Press();
    }

    UIManagers* menus = nullptr;
    SaveManager* save = nullptr;
    CurrentSettings* currency = nullptr;
};

TEST_F(InstalledDataHooks, GoldGainsQueueTheGoldSoundAndSpendsStaySilent) {
    AudioManager* audio = AudioManager::Instance();
    ASSERT_NE(audio, nullptr);
    ASSERT_NE(currency->GoldClip, nullptr);
    save->state.GoldsNumber = 50;
    // Taken as a baseline because other sounds may already be waiting; only the difference counts.
    const int before = audio->waitingCount();
    currency->UpdateGolds(-5);
    EXPECT_EQ(audio->waitingCount(), before);
    currency->UpdateGolds(10);
    EXPECT_EQ(audio->waitingCount(), before + 1);
    EXPECT_EQ(save->state.GoldsNumber, 55);
}

TEST_F(InstalledDataHooks, ARefusedStaminaSpendShowsTheTipForThreeSecondsAndAsksForTheStaminaMenu) {
    save->state.StrengthNumber = 3;
    // Capturing starts before the refusal so that the request for the stamina menu, which shows up
    // only in the log, is not missed.
    LogCapture log;
    EXPECT_FALSE(currency->UpdateStrength(-5, false));
    EXPECT_EQ(save->state.StrengthNumber, 3);
    // A few frames give the menu manager time to bring the toast up before it is inspected.
    for (int i = 0; i < 5; ++i) Engine::Step();
    auto* toast = menus->GetMenu<UIMenuToast>(MenuType::MenuToast);
    ASSERT_NE(toast, nullptr);
    EXPECT_TRUE(menus->IsOverlayMenu(toast));
    EXPECT_EQ(toast->typeId, ToastType::Tips4);
    EXPECT_EQ(toast->ShownText(), ExtensionsStatic::GetTranslation("Txt_UI_StaminaTip"));
    EXPECT_NE(toast->ShownText(), "Txt_UI_StaminaTip") << "the tip has a translation";
    // The stamina menu's view comes with the lobby; the manager was asked for it all the same.
    EXPECT_TRUE(log.Contains("MenuBuyStrength")) << "the stamina menu was not asked for";
    // Half a second beyond the three seconds of display, so the check does not sit on the
    // boundary.
    Engine::StepSeconds(3.5);
    EXPECT_FALSE(menus->IsOverlayMenu(toast));
}

TEST_F(InstalledDataHooks, TheGoldOfferKeepsItsLevelInTheSaveAndGrantsThroughTheCurrencyService) {
    save->state.GoldsNumber = 0;
    save->BuyGoldsLevel(0);
    // Stands in for the advertisement: it reports success at once and returns true, so the grant
    // follows without a real ad.
    UIServices::Get().ShowAD = [](int, std::function<void()> success, std::function<void()>, std::function<void()>) {
        if (success) success();
        return true;
    };
    menus->ShowGoldNotEnough(10);  // 10 of 30 missing: the offer advances to level 1, 32 gold
    // Waits at most five frames for the offer, so a menu that does not open fails the test instead
    // of hanging it.
    for (int i = 0; i < 5 && !menus->IsOverlayMenu(MenuType::MenuAdTips); ++i) Engine::Step();
    auto* tips = menus->GetMenu<UIMenuAdTips>(MenuType::MenuAdTips);
    ASSERT_NE(tips, nullptr);
    Press(tips, "Gold/BtnOk");
    Engine::StepSeconds(0.5);
    // The account started at 0, so the balance is exactly the 32 gold of the level the offer
    // advanced to.
    EXPECT_EQ(save->state.GoldsNumber, 32);
    EXPECT_EQ(save->BuyGoldsLevel(), 1);
    EXPECT_EQ(UIManagers::GetCurBuyGold(0), 32) << "the next offer starts from the stored level";
}

TEST_F(InstalledDataHooks, TheCameraAsksTheMatchSettingsWhetherTheRoleMoves) {
    EXPECT_FALSE(CameraController::RoleCanMove());
    // The hook reads the match settings at each call, so a change made after installation takes
    // effect at once.
    ServerGameConfig::ins().RoleCanMove = true;
    EXPECT_TRUE(CameraController::RoleCanMove());
}

} // namespace
