// The result page: its amounts for won and lost runs, the first-clear rewards of a level
// cleared for the first time, the double-reward ad, Get (once) back to the lobby, and the
// challenge score.
#include <gtest/gtest.h>

#include "RunScreensFixture.h"
#include "data/content/LobbyContent.h"
#include "data/save/Prefs.h"
#include "data/save/SaveData.h"
#include "data/save/SaveHooks.h"
#include "framework/config/ClientStaticConfig.h"
#include "platform/core/Log.h"
#include "screens/run/result/MenuGameOver.h"

namespace bagfire {
namespace {

using test::RunScreensFixture;

// Each test sets up the run, the stored first-clear level and the wave record before it calls
// Open, because SetTypeId works out the list of goods and what it finds then decides the amounts.
// A typeId of 0 is a won run and 1 a lost one.
class ResultPage : public RunScreensFixture {
protected:
    // EXPECT does not end the test, so null can come back. Callers that go on to use the page need
    // their own ASSERT.
    MenuGameOver* Open(int typeId, bool firstWin = false) {
        MenuGameOver* page = Overlay<MenuGameOver>(MenuType::MenuGameOver);
        EXPECT_NE(page, nullptr);
        if (page) page->SetTypeId(typeId, firstWin);
        StepSeconds(1.2);  // the cells pop in one after the other
        return page;
    }
    // Stops at the end of the shown list, so a list that is too short gives a shorter vector and a
    // failed comparison, not a read out of range.
    static std::vector<int> Amounts(const MenuGameOver& page, size_t first, size_t count) {
        std::vector<int> out;
        for (size_t i = first; i < first + count && i < page.Shown().size(); ++i) out.push_back(page.Shown()[i].Value);
        return out;
    }
    // A cell without goods data becomes -1, which keeps the later ids at their positions.
    static std::vector<int> Ids(const MenuGameOver& page) {
        std::vector<int> out;
        for (const auto& g : page.Shown()) out.push_back(g.Config ? g.Config->Id : -1);
        return out;
    }
    static void Best(int level, int waves) { SaveData::ins().SetDifficultyMaxLevel(level, waves); }
    // The default of -1 lies below level 0, so an account that has taken nothing differs from one
    // that took level 0.
    static int FirstClearState() { return prefs::GetInt(MenuGameOver::LEVEL_OVER_REWARD_KEY, -1); }
    static size_t FirstClearCount(int level) {
        return PassLevelData::Instance()->LevelOverRewards[static_cast<size_t>(level)].Datas.size();
    }
};

// The expected amounts stand in the order of goods 1000, 1003, 1 and 3, the same order the Ids
// check demands.
struct RewardCase {
    const char* name;
    int typeId;
    int level;
    int rewardMoney;
    bool levelCard;
    int best;
    std::vector<int> expected;
};

TEST_F(ResultPage, TheBaseRewardsFollowTheLevelTheBonusTheLevelCardAndTheShareOfWavesReached) {
    // A win at level 3 gives 3 + 10 = 13 of goods 1000 and 1, 50 of goods 1003 and 3 + 15 = 18 of
    // goods 3. The bonus of 30 raises only the first: 13 x 1.3 = 16.9, shown as 17. The card
    // doubles the 50. A loss scales all four by best / waves: at level 0 with 10 of 20, 15 x 0.5 =
    // 7.5 is shown as 8, and with the bonus 13 x 0.5 = 6.5 as 7.
    const RewardCase cases[] = {
        {"won at level 3", 0, 3, 0, false, 0, {13, 50, 13, 18}},
        {"won with reward_money 30", 0, 3, 30, false, 0, {17, 50, 13, 18}},
        {"won with the level card", 0, 3, 0, true, 0, {13, 100, 13, 18}},
        {"lost at level 0, best 10 of 20", 1, 0, 0, false, 10, {5, 25, 5, 8}},
        {"lost with the bonus and the card", 1, 0, 30, true, 10, {7, 50, 5, 8}},
        {"lost with no record", 1, 2, 0, false, 0, {0, 0, 0, 0}},
    };
    SaveHooks::Get().LevelUpActivityRunning = [] { return true; };
    prefs::SetInt(MenuGameOver::LEVEL_OVER_REWARD_KEY, 99);  // no first-clear rewards in these cases
    // One page serves all the cases, so SetTypeId must replace the previous list and not add to
    // it.
    MenuGameOver* page = Overlay<MenuGameOver>(MenuType::MenuGameOver);
    ASSERT_NE(page, nullptr);
    for (const RewardCase& c : cases) {
        SCOPED_TRACE(c.name);
        StartRun(c.level);
        // Passed when false too: the save outlives a case, and the card bought in the third case
        // would otherwise double the 50 in the fourth.
        Save().BuyLevelCard(c.levelCard);
        run.UpdateEffectValue("reward_money", c.rewardMoney);
        Best(c.level, c.best);
        page->SetTypeId(c.typeId, false);
        StepSeconds(1.2);
        EXPECT_EQ(Ids(*page), (std::vector<int>{1000, 1003, 1, 3}));
        EXPECT_EQ(Amounts(*page, 0, 4), c.expected);
        EXPECT_EQ(Shown(page, "MarkupObj"), c.rewardMoney > 0);
        // The text is fixed at 30, the one bonus used in the table. A case with another bonus
        // needs its own expected text.
        if (c.rewardMoney > 0) {
            EXPECT_EQ(TextOf(page, "TxtMarkupPrecent"), "+30%");
        }
        // The cells show what will be granted.
        ASSERT_GE(page->items.size(), 4u);
        EXPECT_EQ(TextOf(page->items[0]->transform(), "TxtNum"), std::to_string(c.expected[0]));
    }
}

TEST_F(ResultPage, ALostRunOfADifficultyWithoutWavesEarnsNothingInsteadOfDividingByZero) {
    StartRun(1);
    // The difficulty belongs to the loaded content, which other code shares, so its wave count is
    // put back. That happens before the ASSERT, since a failed ASSERT returns at once and would
    // leave the zero behind.
    const int kept = Difficulty().MaxWave;
    Difficulty().MaxWave = 0;
    Best(1, 7);
    MenuGameOver* page = Open(1);
    Difficulty().MaxWave = kept;
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Amounts(*page, 0, 4), (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(ResultPage, TheTitleAndTheRecordSayHowTheRunEnded) {
    StartRun(2);
    Best(2, 12);
    // The same page is then switched to a win and to a first win, which shows that the title and
    // the record text are set anew each time.
    MenuGameOver* page = Open(1);
    EXPECT_EQ(page->ShownTitle(), 1);
    EXPECT_NE(TextOf(page, "TxtMaxRecord").find("12"), std::string::npos);
    EXPECT_EQ(ServerGameConfig::ins().ShowLevelUpActivityId, 0);
    page->SetTypeId(0, false);
    EXPECT_EQ(page->ShownTitle(), 0);
    EXPECT_EQ(TextOf(page, "TxtMaxRecord"), "");
    // A first win is a win: it shows its own title, not the lost one.
    page->SetTypeId(0, true);
    EXPECT_EQ(page->ShownTitle(), 2);
}

TEST_F(ResultPage, FirstClearRewardsComeOncePerLevel) {
    struct Case {
        const char* name;
        int stored;
        int level;
        bool shown;
    };
    // The rewards appear only when the level is above the stored one: 0 > -1 and 2 > 1 give them,
    // 2 > 2 and 2 > 3 do not.
    const Case cases[] = {
        {"a new account clearing level 0", -1, 0, true},
        {"a level above the highest taken", 1, 2, true},
        {"the level taken last, cleared again", 2, 2, false},
        {"a level below it", 3, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The Get press of the previous case starts a change to the lobby. This lets it end and
        // enters the battle again before a new page is opened.
        ReturnToBattle();
        StartRun(c.level);
        prefs::SetInt(MenuGameOver::LEVEL_OVER_REWARD_KEY, c.stored);
        MenuGameOver* page = Open(0);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->Shown().size(), 4u + (c.shown ? FirstClearCount(c.level) : 0u));
        const int goldBefore = Held(1000);
        EXPECT_TRUE(Tap(page, "BtnGet"));
        // The stored level never goes down: clearing level 2 with 3 stored keeps 3.
        EXPECT_EQ(FirstClearState(), std::max(c.stored, c.level));
        // The gold of the page: the base amount and, on a first clear, the level's gold.
        const int firstClearGold = c.shown ? PassLevelData::Instance()->LevelOverRewards[c.level].Datas[1].Value : 0;
        EXPECT_EQ(Held(1000) - goldBefore, c.level + 10 + firstClearGold);
    }
}

TEST_F(ResultPage, NoFirstClearRewardsForALostRunOrOutsideTheSinglePlayerGame) {
    StartRun(1);
    MenuGameOver* page = Open(1);
    EXPECT_EQ(page->Shown().size(), 4u);
    // A win at level 1 with nothing stored would earn the rewards, so the mode alone must hold
    // them back here.
    ServerGameConfig::ins().mGameMode = ServerGameConfig::GameMode::Cooperation;
    page->SetTypeId(0, false);
    EXPECT_EQ(page->Shown().size(), 4u);
    EXPECT_TRUE(Tap(page, "BtnGet"));
    // Neither the loss nor the cooperative win may mark the level as taken, or a later
    // single-player win would get nothing.
    EXPECT_EQ(FirstClearState(), -1);
}

TEST_F(ResultPage, TheDoubleAdDoublesEveryShownAmountAndGetGrantsThemOnce) {
    StartRun(1);
    MenuGameOver* page = Open(0);
    ASSERT_EQ(page->Shown().size(), 4u + FirstClearCount(1));
    // A copy of the amounts from before the ad, to compare the doubled ones with.
    std::vector<GoodsItem> single = page->Shown();
    EXPECT_TRUE(Tap(page, "BtnDouble"));
    Step();
    EXPECT_EQ(ads, (std::vector<int>{3}));
    EXPECT_FALSE(Shown(page, "BtnDouble"));
    ASSERT_EQ(page->Shown().size(), single.size());
    for (size_t i = 0; i < single.size(); ++i) EXPECT_EQ(page->Shown()[i].Value, 2 * single[i].Value) << "cell " << i;
    // One ad that runs to its end reports four steps, in this order and without repeats.
    const std::vector<std::pair<std::string, int>> steps = {
        {MenuGameOver::AD_NAME, 1}, {MenuGameOver::AD_NAME, 2}, {MenuGameOver::AD_NAME, 3}, {MenuGameOver::AD_NAME, 4}};
    EXPECT_EQ(adSteps, steps);

    const int gold = Held(1000), books = Held(1), tickets = Held(3);
    // Called directly and twice with no frame in between, so the second call comes before the
    // scene has changed. A page that granted on each call would give four times the base amounts
    // instead of two.
    page->OnClickGet();
    page->OnClickGet();  // a second press during the wipe
    EXPECT_EQ(Held(1000) - gold, 2 * (11 + PassLevelData::Instance()->LevelOverRewards[1].Datas[1].Value));
    // Level 1 gives 1 + 10 = 11 of goods 1 and 1 + 15 = 16 of goods 3, so 22 and 32 arrive. The
    // sums hold only while the first-clear list of level 1 contains neither of these goods.
    EXPECT_EQ(Held(1) - books, 2 * 11);
    EXPECT_EQ(Held(3) - tickets, 2 * 16);
    StepSeconds(2);
    EXPECT_EQ(SceneName(), "Menu");
}

TEST_F(ResultPage, AFailedAdLeavesTheAmountsAndTheButton) {
    StartRun(1);
    adSucceeds = false;
    MenuGameOver* page = Open(1);
    // Without a record a lost run shows only zeros, and doubling those would change nothing. A
    // record of 10 waves and a second SetTypeId give amounts in which a wrong doubling would be
    // seen.
    Best(1, 10);
    page->SetTypeId(1, false);
    const auto before = page->Shown();
    EXPECT_TRUE(Tap(page, "BtnDouble"));
    ASSERT_EQ(page->Shown().size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(page->Shown()[i].Value, before[i].Value);
    EXPECT_TRUE(Shown(page, "BtnDouble"));
}

TEST_F(ResultPage, GoodsTheGoodsDataLacksAreLeftOutWithAWarning) {
    StartRun(1);
    prefs::SetInt(MenuGameOver::LEVEL_OVER_REWARD_KEY, 99);
    MenuGameOver* page = Overlay<MenuGameOver>(MenuType::MenuGameOver);
    ASSERT_NE(page, nullptr);
    // Slot 2 normally holds goods 1. The unknown id must drop out of the list, with goods 3 moving
    // up behind it, and the page must still open and grant the rest.
    page->rewardIds[2] = 987654;
    platform::LogCapture log;
    page->SetTypeId(0, false);
    EXPECT_EQ(Ids(*page), (std::vector<int>{1000, 1003, 3}));
    EXPECT_TRUE(log.Contains("goods 987654 is not in the goods data"));
    const int books = Held(1);
    page->OnClickGet();
    EXPECT_EQ(Held(1), books);
}

TEST_F(ResultPage, GetAsksForAReviewOnlyAfterTheFirstDifficulty) {
    // Level 1 goes first because the review counter is never reset: after level 0 it stays at 1,
    // and the expected 0 could no longer be seen.
    for (int level : {1, 0}) {
        SCOPED_TRACE(level);
        ReturnToBattle();
        StartRun(level);
        Open(0)->OnClickGet();
        EXPECT_EQ(reviews, level == 0 ? 1 : 0);
    }
}

TEST_F(ResultPage, AChallengeRunAddsItsScore) {
    struct Case {
        int typeId;
        int score;
        bool passed;
    };
    MenuGameOver* page = Overlay<MenuGameOver>(MenuType::MenuGameOver);
    // The loss is played first, so that its pass state is checked before the win sets it.
    for (const Case c : {Case{1, 1380, false}, Case{0, 1600, true}}) {
        SCOPED_TRACE(c.typeId);
        StartRun(1);
        ServerGameConfig::ins().mGameMode = ServerGameConfig::GameMode::Challenge;
        // The total goes back to 100 for each case, giving 1480 after the loss and 1700 after the
        // win. Without that the second sum would include the first score.
        Save().ChallengeScore(100);
        // Must follow StartRun, which sets the wave to 0.
        RunData::GameWave = 4;
        page->SetTypeId(c.typeId, false);
        EXPECT_EQ(Save().ChallengeScore(), 100 + c.score);
        EXPECT_NE(TextOf(page, "TxtMaxRecord").find(std::to_string(c.score)), std::string::npos);
        EXPECT_EQ(SaveManager::ActivityPassState(1), c.passed);
    }
}

TEST_F(ResultPage, OpeningAsksForTheConfiguredEndOfGameAd) {
    ClientStaticConfig config = ClientStaticConfig::Instance();
    config.EnableEndGameAD = 4;
    // The changed copy takes effect only once it is set as the instance, and it must be in place
    // before Open because the ad is asked for on opening.
    ClientStaticConfig::SetInstance(config);
    StartRun(1);
    Open(0);
    EXPECT_EQ(ads, (std::vector<int>{4}));
    EXPECT_EQ(events.front(), "OpenUI_MenuGameOver");
}

} // namespace
} // namespace bagfire
