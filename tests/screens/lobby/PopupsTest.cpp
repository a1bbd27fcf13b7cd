// The stamina popup's two daily-limited buys and the settings menu.
#include "LobbyFixture.h"
#include "data/save/CurrentSettings.h"
#include "data/save/Prefs.h"
#include "framework/events/EventHelper.h"
#include "framework/helpers/ExtensionsStatic.h"
#include "framework/ui/UIServices.h"
#include "platform/audio/AudioListener.h"
#include "platform/i18n/Localization.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "screens/lobby/battle/MenuBuyStrength.h"
#include "screens/lobby/settings/MenuSettings.h"

namespace bagfire::test {
namespace {

namespace ui = platform::ui;

/// An ad helper that answers when told to.
struct ScriptedAds {
    int requests = 0;
    // Holds the callbacks of the latest request only. A test runs one of them by hand to end the
    // ad as completed or failed.
    std::function<void()> success, failure;
    std::vector<int> steps;
    // The installed functions capture this, so the object has to outlive their use. Calling it
    // again puts them back after a test has replaced ShowAD, and requests and steps keep their
    // values.
    void Install() {
        auto& s = UIServices::Get();
        s.ShowAD = [this](int style, std::function<void()> ok, std::function<void()> fail, std::function<void()> shown) {
            EXPECT_EQ(style, 3) << "a rewarded video";
            ++requests;
            success = std::move(ok);
            failure = std::move(fail);
            // Runs inside the request, so whatever the popup does when the ad is shown has
            // happened before ShowAD returns.
            if (shown) shown();
            return true;
        };
        s.ReporterRewardAd = [this](const std::string& name, int step, const std::string&) {
            EXPECT_EQ(name, MenuBuyStrength::AD_NAME);
            steps.push_back(step);
        };
    }
};

class StaminaPopupTest : public LobbyFixture {
protected:
    // The ad helper is in place before the popup opens, so no tap can reach another one.
    void SetUp() override {
        LobbyFixture::SetUp();
        ads.Install();
        popup = Overlay<MenuBuyStrength>(MenuType::MenuBuyStrength);
        ASSERT_NE(popup, nullptr);
        Step();
    }
    int Stamina() { return Save().state.StrengthNumber; }
    MenuBuyStrength* popup = nullptr;
    ScriptedAds ads;
};

// A buy costs 150 diamonds and gives 15 stamina. 599 diamonds pay for three buys and leave 149,
// one short of a fourth.
TEST_F(StaminaPopupTest, DiamondBuysTakeExactlyTheirPriceThreeTimesADay) {
    Save().state.DiamondNumber = 150 * 3 + 149;
    // Starting at the cap makes each buy exceed it: cap + 15, + 30, + 45. A clamp to the cap would
    // fail on the first round.
    Save().state.StrengthNumber = SaveManager::StrengthMax;
    for (int buy = 1; buy <= 3; ++buy) {
        ASSERT_TRUE(Tap(popup, "BtnBuy"));
        EXPECT_EQ(Stamina(), SaveManager::StrengthMax + 15 * buy) << "a bought point goes above the cap";
        // The key holds the buys that are left, not those made, so it runs 2, 1, 0. The label has
        // to follow after each buy.
        EXPECT_EQ(prefs::GetInt(MenuBuyStrength::BUY_TIMES_KEY, 3), 3 - buy);
        EXPECT_EQ(TextOf(popup, "TxtRemainingBuyTimes"),
                  ExtensionsStatic::GetTranslation("Txt_BackpackGameUI_Remaintime3", 3 - buy));
    }
    EXPECT_EQ(Save().state.DiamondNumber, 149);
    // Now both the count and the diamonds are too low. The toast is the one for the used-up count
    // and not the diamond one of the next test, so the count is checked first.
    ASSERT_TRUE(Tap(popup, "BtnBuy"));
    EXPECT_EQ(ToastText(), ExtensionsStatic::GetTranslation("Txt_BackpackGameUI_BuyTip1"));
    EXPECT_EQ(Save().state.DiamondNumber, 149);

    // The daily reset fills the count again; the popup reads it each time it is shown.
    prefs::SetInt(MenuBuyStrength::BUY_TIMES_KEY, 3);
    // Showing the popup again gives back the same object, so the label has to be rewritten on each
    // showing and not just when the popup is made.
    mgr->RemoveOverlayMenu(popup, false);
    ASSERT_EQ(Overlay<MenuBuyStrength>(MenuType::MenuBuyStrength), popup);
    EXPECT_EQ(TextOf(popup, "TxtRemainingBuyTimes"), ExtensionsStatic::GetTranslation("Txt_BackpackGameUI_Remaintime3", 3));
}

TEST_F(StaminaPopupTest, TooFewDiamondsChangeNothing) {
    // One diamond below the price of 150. The refusal must not use up one of the day's buys
    // either.
    Save().state.DiamondNumber = 149;
    const int stamina = Stamina();
    ASSERT_TRUE(Tap(popup, "BtnBuy"));
    EXPECT_EQ(ToastText(), ExtensionsStatic::GetTranslation("Txt_BackpackGameUI_DiamondTip2"));
    EXPECT_EQ(Stamina(), stamina);
    EXPECT_EQ(prefs::GetInt(MenuBuyStrength::BUY_TIMES_KEY, 3), 3);
}

// Takes the ad button through failure, no ad at hand, success and an empty count. Only success may
// raise the stamina and lower the count.
TEST_F(StaminaPopupTest, AdsPayOnlyWhenTheyCompleteAndOnceAtATime) {
    const int stamina = Stamina();
    ASSERT_TRUE(Tap(popup, "BtnADFree"));
    // The second tap has to be dropped while the first ad is open. Otherwise there would be two
    // requests, and a success could be paid twice.
    ASSERT_TRUE(Tap(popup, "BtnADFree")) << "a second press while the ad runs";
    EXPECT_EQ(ads.requests, 1);
    // Steps 1 to 3 are reported by the time the ad is on screen. Step 4 follows only when it
    // completes, as checked further down.
    EXPECT_EQ(ads.steps, (std::vector<int>{1, 2, 3}));
    ads.failure();
    EXPECT_EQ(Stamina(), stamina) << "a failed ad changes nothing";

    // With no ad to be had the helper says so at once, and the button is free again.
    UIServices::Get().ShowAD = [&](int, std::function<void()>, std::function<void()>, std::function<void()>) {
        ++ads.requests;
        // Neither callback is run here, so the popup has to free its button by the return value
        // alone. AdPending would otherwise stay true and block later taps.
        return false;
    };
    ASSERT_TRUE(Tap(popup, "BtnADFree"));
    EXPECT_FALSE(popup->AdPending());
    ads.Install();
    // Neither the failed ad nor the missing one has used up a free turn: the count is still 5.
    EXPECT_EQ(prefs::GetInt(MenuBuyStrength::FREE_TIMES_KEY, 5), 5);

    ASSERT_TRUE(Tap(popup, "BtnADFree"));
    // The reward comes with the callback: 15 stamina, the count from 5 to 4, and step 4 as the
    // last report.
    ads.success();
    EXPECT_EQ(Stamina(), stamina + 15);
    EXPECT_EQ(prefs::GetInt(MenuBuyStrength::FREE_TIMES_KEY, 5), 4);
    EXPECT_EQ(ads.steps.back(), 4);
    EXPECT_EQ(TextOf(popup, "TxtRemainingFreeTimes"), ExtensionsStatic::GetTranslation("Txt_BackpackGameUI_Remaintime5", 4));

    // With 0 turns left the check comes before the request, so the helper's counter stands still
    // and a toast explains the refusal.
    prefs::SetInt(MenuBuyStrength::FREE_TIMES_KEY, 0);
    const int before = ads.requests;
    ASSERT_TRUE(Tap(popup, "BtnADFree"));
    EXPECT_EQ(ads.requests, before) << "no ad is asked for with none left";
    EXPECT_EQ(ToastText(), ExtensionsStatic::GetTranslation("Txt_BackpackGameUI_FreeTip1"));
}

class SettingsTest : public LobbyFixture {
protected:
    // Closes the overlays first, so each call shows the menu afresh and it reads the stored values
    // again. Caption() needs a successful call before it, as settings is null until then.
    MenuSettings* Open() {
        mgr->RemoveAllOverlayMenu(false);
        settings = Overlay<MenuSettings>(MenuType::MenuSettings);
        return settings;
    }
    std::string Caption() { return settings->languageSettings->captionText()->text(); }
    MenuSettings* settings = nullptr;
};

TEST_F(SettingsTest, TheListShowsTheStoredLanguageOrTheOneInUse) {
    struct Case {
        std::optional<std::string> stored;
        const char* inUse;
        const char* shown;
    };
    // A stored code that is in the list is shown as it is. The unknown code xx and a missing code
    // both fall back to the language in use.
    const Case cases[] = {{std::string("ja"), "ja", "日本語"},
                          {std::string("xx"), "en", "English"},
                          {std::string("xx"), "zh-CN", "简体中文"},
                          {std::nullopt, "en", "English"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        Save().state.LanguageCode = c.stored;
        // The language in use is set before the menu opens, because the caption is chosen on
        // opening. The stored code must survive even when it is unknown.
        platform::Localization::SetCurrentLanguage(c.inUse);
        ASSERT_NE(Open(), nullptr);
        EXPECT_EQ(Caption(), c.shown);
        EXPECT_EQ(Save().state.LanguageCode, c.stored) << "opening changes nothing";
    }
}

// Opening the menu selects an entry in the list, which must not count as a pick. A pick stores the
// code, switches the language and raises the event, in all cases once.
TEST_F(SettingsTest, PickingALanguageStoresItAndTellsTheScreensEveryTime) {
    int changes = 0;
    auto sub = EventHelper::onLanguageChanged.Subscribe(Callback<>::Owned(*mgr, "test", [&] { ++changes; }));
    Save().state.LanguageCode = "ja";
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(changes, 0) << "opening picks nothing";
    settings->languageSettings->SetValue(MenuSettings::IndexOfCode("en"));
    EXPECT_EQ(Save().state.LanguageCode, std::string("en"));
    EXPECT_EQ(platform::Localization::CurrentLanguage(), "en");
    EXPECT_EQ(changes, 1);
    // The handler is called directly with the index already selected. The event has to come again,
    // so the handler must not filter out an unchanged language.
    settings->DropdownChangeValue(MenuSettings::IndexOfCode("en"));  // the same language again
    EXPECT_EQ(changes, 2);
    settings->languageSettings->SetValue(MenuSettings::IndexOfCode("zh-CN"));
    EXPECT_EQ(Save().state.LanguageCode, std::string("zh-CN"));
    EXPECT_EQ(changes, 3);
}

TEST_F(SettingsTest, OpeningPlaysTheStoredVolumeAndTheSwitchesStoreTheirs) {
    Save().AudioSound(0.25f);
    // The listener is put at 1 after 0.25 was stored, so a volume of 0.25 after opening can only
    // come from the menu applying the stored value.
    platform::AudioListener::SetVolume(1);
    ASSERT_NE(Open(), nullptr);
    EXPECT_FLOAT_EQ(platform::AudioListener::volume(), 0.25f);
    EXPECT_FLOAT_EQ(settings->SoundSlider->value(), 0.25f);
    settings->SoundSlider->SetValue(0.8f);
    EXPECT_FLOAT_EQ(Save().AudioSound(), 0.8f);
    EXPECT_FLOAT_EQ(platform::AudioListener::volume(), 0.8f);

    // The switch is set to the opposite of the stored value, so it is a real change whatever the
    // default. Both the save and the running settings have to take it.
    const bool shown = Save().state.ShowFrameRate;
    settings->FrameRateToggle->SetIsOn(!shown);
    EXPECT_EQ(Save().state.ShowFrameRate, !shown);
    EXPECT_EQ(CurrentSettings::Instance()->ShowFrameRate, !shown);
}

} // namespace
} // namespace bagfire::test
