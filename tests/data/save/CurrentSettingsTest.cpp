/*
 * Checks the service through which diamonds, gold and stamina change, along with language choice
 * and display settings. A change goes through CurrentSettings, which checks the balance, updates
 * the SaveManager state, stores the save, reports to the mission and sound hooks and announces the
 * change on the client message bus. A refused spend does none of this. The fixture replaces the
 * hooks with recorders, so the tests can compare exact calls. Both services must be awake before a
 * currency call.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/save/CurrentSettings.h"
#include "data/save/Prefs.h"
#include "data/save/SaveHooks.h"
#include "data/save/SaveManager.h"
#include "framework/clock/NetworkTime.h"
#include "platform/core/Log.h"

using namespace bagfire;
using platform::LogCapture;
using platform::LogLevel;

namespace {
// The hook lambdas write into the members of this fixture, so missions, refusals and goldSounds
// show exactly what the service reported during one test.
struct CurrencyFixture : ::testing::Test {
    SaveManager sm;
    CurrentSettings cs;
    std::vector<std::pair<int, int>> missions;
    std::vector<std::string> refusals;
    int goldSounds = 0;

    void SetUp() override {
        ASSERT_TRUE(sm.Awake());
        ASSERT_TRUE(cs.Awake());
        auto& hooks = SaveHooks::Get();
        hooks.UpdateMissionProgress = [this](int kind, int amount) { missions.emplace_back(kind, amount); };
        hooks.ShowStaminaRefused = [this](const std::string& key) { refusals.push_back(key); };
        hooks.PlayGoldClip = [this] { ++goldSounds; };
        // The cap is a static of SaveManager, and the figures in the stamina tests are worked out
        // from 100.
        SaveManager::StrengthMax = 100;
    }
};
} // namespace

TEST_F(CurrencyFixture, DiamondSpendCountsMissionAndSpendCounters) {
    sm.state.DiamondNumber = 100;
    cs.UpdateCurrency(-30);
    EXPECT_EQ(sm.state.DiamondNumber, 70);
    // Missions receive the spent amount as a positive number: a change of -30 is reported as kind
    // 2003 with 30.
    EXPECT_EQ(missions, (std::vector<std::pair<int, int>>{{2003, 30}}));
    EXPECT_EQ(sm.TotalExpandGem(), 30);
    EXPECT_EQ(sm.DayExpandGem(), 30);
    EXPECT_EQ(sm.CurrencySign(), 1);
    cs.UpdateCurrency(-30);  // same day: no second spend day
    EXPECT_EQ(sm.CurrencySign(), 1);
    EXPECT_EQ(sm.TotalExpandGem(), 60);

    missions.clear();
    // Gaining diamonds reports no mission progress and leaves the spend totals as they were.
    cs.UpdateCurrency(50);
    EXPECT_EQ(sm.state.DiamondNumber, 90);
    EXPECT_TRUE(missions.empty());
    EXPECT_EQ(sm.TotalExpandGem(), 60);
}

TEST_F(CurrencyFixture, SpendsLargerThanTheBalanceAreRefused) {
    sm.state.DiamondNumber = 10;
    sm.state.GoldsNumber = 5;
    LogCapture log;
    cs.UpdateCurrency(-11);
    cs.UpdateGolds(-6);
    EXPECT_EQ(sm.state.DiamondNumber, 10);
    EXPECT_EQ(sm.state.GoldsNumber, 5);
    // Each refused call logs one warning, one for the diamonds and one for the gold.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    EXPECT_TRUE(missions.empty());
    EXPECT_EQ(sm.TotalExpandGem(), 0);
    // Spending the exact balance is allowed; only going below zero is refused.
    cs.UpdateGolds(-5);
    EXPECT_EQ(sm.state.GoldsNumber, 0);
}

TEST_F(CurrencyFixture, GoldGainPlaysItsSoundAndCountsTheMission) {
    sm.state.GoldsNumber = 20;
    cs.UpdateGolds(-10);
    // Gold reports missions the other way round from diamonds: spending is silent, and a gain
    // plays the sound and counts under kind 2005.
    EXPECT_EQ(goldSounds, 0);
    EXPECT_TRUE(missions.empty());
    cs.UpdateGolds(15);
    EXPECT_EQ(sm.state.GoldsNumber, 25);
    EXPECT_EQ(goldSounds, 1);
    EXPECT_EQ(missions, (std::vector<std::pair<int, int>>{{2005, 15}}));
}

TEST_F(CurrencyFixture, StaminaTable) {
    struct Case {
        int start, amount;
        bool reward;
        int expect;
        bool ok;
    };
    // With the cap at 100, 95 + 20 is cut to 100 for a plain gain but reaches 115 as a reward.
    // From 115 a plain gain of 1 keeps 115, because cutting to the cap would take away stamina
    // already granted.
    const Case cases[] = {
        {3, -5, false, 3, false},   // refused
        {95, 20, false, 100, true}, // capped
        {95, 20, true, 115, true},  // rewards may pass the cap
        {115, 1, false, 115, true}, // a plain gain never lowers what rewards gave
        {50, 0, false, 50, true},
        {10, -10, false, 0, true},
    };
    for (const auto& c : cases) {
        sm.state.StrengthNumber = c.start;
        refusals.clear();
        EXPECT_EQ(cs.UpdateStrength(c.amount, c.reward), c.ok) << c.start << " " << c.amount;
        EXPECT_EQ(sm.state.StrengthNumber, c.expect) << c.start << " " << c.amount;
        // The refusal hook fires exactly once for a refused spend and not at all for the accepted
        // cases.
        EXPECT_EQ(refusals.size(), c.ok ? 0u : 1u);
    }
}

TEST_F(CurrencyFixture, StaminaBelowTheCapStartsTheCountdown) {
    // -1 stands for no countdown running, which is the precondition for the rest of this test.
    ASSERT_EQ(NetworkTime::StrengthCD, -1);
    sm.state.StrengthNumber = 100;
    cs.UpdateStrength(0, false);
    EXPECT_EQ(NetworkTime::StrengthCD, -1);
    // Dropping from 100 to 99 goes below the cap and starts the countdown at 1200. Restarting it
    // on later spends would push the next refill back each time, hence the check with 17.
    cs.UpdateStrength(-1, false);
    EXPECT_EQ(NetworkTime::StrengthCD, 1200);
    NetworkTime::StrengthCD = 17;  // a running countdown is left alone
    cs.UpdateStrength(-1, false);
    EXPECT_EQ(NetworkTime::StrengthCD, 17);
    sm.state.StrengthNumber = 3;
    cs.UpdateStrength(-5, false);
    EXPECT_EQ(refusals, std::vector<std::string>{"Txt_UI_StaminaTip"});
}

TEST_F(CurrencyFixture, LanguageChoice) {
    EXPECT_EQ(CurrentSettings::LanguageForSystem("Korean"), "ko");
    // Both plain language names and locale strings are accepted. Languages without a match fall
    // back to "en", and Chinese is split into its traditional and simplified codes.
    EXPECT_EQ(CurrentSettings::LanguageForSystem("ko_KR.UTF-8"), "ko");
    EXPECT_EQ(CurrentSettings::LanguageForSystem("Dutch"), "en");
    EXPECT_EQ(CurrentSettings::LanguageForSystem("nl_NL.UTF-8"), "en");
    EXPECT_EQ(CurrentSettings::LanguageForSystem("ChineseTraditional"), "zh-TW");
    EXPECT_EQ(CurrentSettings::LanguageForSystem("zh_TW.UTF-8"), "zh-TW");
    EXPECT_EQ(CurrentSettings::LanguageForSystem("ChineseSimplified"), "zh-CN");
    EXPECT_EQ(CurrentSettings::LanguageForSystem("C.UTF-8"), "en");
    EXPECT_EQ(CurrentSettings::LanguageForSystem(""), "en");

    // An unsupported code is ignored and leaves the saved choice unset.
    cs.UpdateLanguage("nl");
    EXPECT_FALSE(sm.state.LanguageCode);
    cs.UpdateLanguage("ms");
    EXPECT_EQ(sm.state.LanguageCode, "ms");
    EXPECT_EQ(cs.GetCurLanguage(), "ms");
}

TEST_F(CurrencyFixture, DisplaySettingsFollowTheSave) {
    sm.state.ShowFrameRate = false;
    sm.state.ShowPing = true;
    // The settings object holds its own copies of these flags, so a change in the save shows only
    // after UpdateSave.
    cs.UpdateSave();
    EXPECT_FALSE(cs.ShowFrameRate);
    EXPECT_TRUE(cs.ShowPing);
}

#include <any>

#include "framework/events/ClientMsgListener.h"

namespace {
// Records bus messages in arrival order. The listener captures this object's address and is
// registered with it as owner, so the log must not be moved while it listens.
struct BusLog : ListenerLifetime {
    std::vector<std::pair<ClientListenerType, std::any>> seen;
    void Listen(ClientListenerType id) {
        ClientMsgListener::AddListener(
            id, ClientMsgListener::Listener::Owned(*this, "log", [this, id](std::any arg) { seen.emplace_back(id, arg); }));
    }
};
} // namespace

TEST_F(CurrencyFixture, EachChangeIsSavedThenAnnounced) {
    BusLog bus;
    bus.Listen(ClientListenerType::ChangeDiamond);
    bus.Listen(ClientListenerType::ChangeGolds);
    bus.Listen(ClientListenerType::ChangeStrength);
    sm.state.DiamondNumber = 40;
    sm.state.StrengthNumber = 3;
    cs.UpdateCurrency(-30);
    // A change of zero is still announced, with 0 as its amount, so the log holds three messages.
    cs.UpdateGolds(-0);
    cs.UpdateStrength(20, true);
    ASSERT_EQ(bus.seen.size(), 3u);
    EXPECT_EQ(bus.seen[0].first, ClientListenerType::ChangeDiamond);
    EXPECT_EQ(std::any_cast<int>(bus.seen[0].second), -30);
    EXPECT_EQ(std::any_cast<int>(bus.seen[1].second), 0);
    // The payload type depends on the message: diamonds and gold carry an int, stamina a bool.
    // any_cast throws if the listener asks for the wrong type.
    EXPECT_EQ(std::any_cast<bool>(bus.seen[2].second), true);
    // Read back from the prefs, not from memory: 40 - 30 leaves 10 diamonds, and 3 + 20 leaves 23
    // stamina.
    auto stored = SaveManager::DeserializePlayerSave(prefs::GetString("save", ""));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->DiamondNumber, 10);
    EXPECT_EQ(stored->StrengthNumber, 23);

    // A refused spend neither saves nor announces.
    bus.seen.clear();
    sm.state.StrengthNumber = 2;
    EXPECT_FALSE(cs.UpdateStrength(-5, false));
    cs.UpdateCurrency(-11);
    EXPECT_TRUE(bus.seen.empty());
    // The live value was set to 2 by hand, so a stored 23 proves that the refused spend wrote no
    // save.
    EXPECT_EQ(SaveManager::DeserializePlayerSave(prefs::GetString("save", ""))->StrengthNumber, 23);
}
