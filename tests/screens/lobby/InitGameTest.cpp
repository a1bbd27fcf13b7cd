// The menu scene's start-up: the first start's account steps, the daily and weekly
// refresh by calendar days, the resume offer and the popup chain.
#include <memory>

#include "LobbyFixture.h"
#include "data/content/LobbyContent.h"
#include "data/content/MissionData_SO.h"
#include "data/content/ServerGameConfig.h"
#include "data/save/Prefs.h"
#include "data/save/SaveData.h"
#include "framework/clock/NetworkTime.h"
#include "framework/helpers/ExtensionsStatic.h"
#include "framework/ui/UIMenuToast.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/TemplateFiles.h"
#include "platform/ui/ViewAssets.h"
#include "run/RunData.h"
#include "screens/lobby/start/InitGame.h"
#include "screens/lobby/Navigation.h"
#include "screens/lobby/battle/UIChoicePage.h"

namespace bagfire::test {
namespace {

using platform::LogCapture;
using platform::LogLevel;

// InitGame::IsFirstGameLogin is static and decides what a second StartScene in the same test
// means. After NewProcessAt it is a fresh login with all the account steps; without it, it is a
// return from a battle.
class InitGameTest : public LobbyFixture {
protected:
    /// One start of the menu scene, run until its chain has settled.
    void StartScene() {
        // Adding the component begins the start-up. The checks that follow a call rely on the
        // second of stepping below, since the chain needs frames to reach its end.
        platform::GameObject::Create("InitGame")->AddComponent<InitGame>();
        StepSeconds(1.0);
    }
    /// The same account coming back in a new process at `now`.
    void NewProcessAt(int64_t now) {
        // The flag outlives the InitGame objects, so it is set back by hand. Save data and prefs
        // are left alone, which is what makes this the same account.
        InitGame::IsFirstGameLogin = true;
        SetNow(now);
    }
    // The tests use these two missions only as probes: they give the counter a nonzero value and
    // see whether a refresh brought it back to zero.
    MissionConfig& WeeklyKillMission() { return Missions().WeeklyMissionConfig[2]; }
    MissionConfig& DailyKillMission() { return Missions().DailyMissionConfig[2]; }
    MissionData_SO& Missions() { return *MissionData_SO::Instance(); }
    UIChoicePage* ChoicePage() { return mgr->GetMenu<UIChoicePage>(MenuType::MenuChoicePage); }
};

TEST_F(InitGameTest, FirstStartPreparesTheAccountAndOpensTheLobby) {
    // Nonzero beforehand, so the zero expected below can come only from the weekly refresh.
    WeeklyKillMission().SetCurValue(7);
    LogCapture log;
    StartScene();

    EXPECT_FALSE(SaveData::ins().PlayerName().empty());
    EXPECT_TRUE(SaveData::ins().NewPlayer());
    EXPECT_EQ(CarriedWeapons(), 6) << "a new player carries the first six weapons open from the start";
    EXPECT_EQ(Save().RegisterTime(), FRIDAY_NOON);
    EXPECT_EQ(Save().LoginTime(), FRIDAY_NOON);
    EXPECT_EQ(Save().LoginDays(), 1);
    EXPECT_EQ(Save().DailyRefresh(), 14);
    EXPECT_EQ(WeeklyKillMission().CurValue(), 0) << "the first start also runs the weekly refresh";
    const auto& buffs = Save().state.ChallengePlayerBuff;
    ASSERT_EQ(buffs.size(), 2u);
    // Two different indices are expected, so a roll that could repeat an index would fail here now
    // and then.
    EXPECT_NE(buffs[0], buffs[1]);

    // The lobby: the battle page with the bar over it, and the chain ran to its end.
    ASSERT_NE(ChoicePage(), nullptr);
    EXPECT_EQ(mgr->GetCurrentMenu(), ChoicePage());
    EXPECT_NE(Navigation::ins(), nullptr);
    EXPECT_TRUE(log.Contains("the first-gift offer is not part of this build"));
    EXPECT_EQ(ServerGameConfig::ins().ShowLevelUpActivityId, -1) << "the level-up event's page was taken";
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(InitGameTest, DailyAndWeeklyRefreshFollowCalendarDays) {
    struct Case {
        const char* what;
        int64_t last, now;
        bool daily, weekly;
    };
    // The second case keeps the day of the month, so comparing that number alone would miss the
    // change. Friday to Saturday stays inside one week. The last pair is Sunday 23:59 and Monday
    // 00:01: two minutes apart, yet both a new day and a new week, because weeks start on Monday.
    const Case cases[] = {
        {"the same day, an hour later", FRIDAY_NOON - 3600, FRIDAY_NOON, false, false},
        {"the same date of the next month", FRIDAY_NOON - 31 * DAY, FRIDAY_NOON, true, true},
        {"Friday, then Saturday", FRIDAY_NOON, FRIDAY_NOON + DAY, true, false},
        {"Friday, then the Tuesday after", FRIDAY_NOON, FRIDAY_NOON + 4 * DAY, true, true},
        {"late Sunday, then early Monday", FRIDAY_NOON + 2 * DAY + 11 * 3600 + 59 * 60, FRIDAY_NOON + 2 * DAY + 12 * 3600 + 60,
         true, true},
    };
    StartScene();  // the account exists
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The stored login time plays the previous visit. Every value checked below is set again
        // for each case, so nothing carries over from the case before.
        Save().LoginTime(c.last);
        Save().LoginDays(5);
        DailyKillMission().SetCurValue(3);
        WeeklyKillMission().SetCurValue(3);
        NewProcessAt(c.now);
        StartScene();
        // The count goes up by one however long the gap was: 5 becomes 6 after 31 days as after
        // one.
        EXPECT_EQ(Save().LoginDays(), c.daily ? 6 : 5);
        // The login time moves only with a daily refresh; a second start on the same day keeps the
        // earlier stamp.
        EXPECT_EQ(Save().LoginTime(), c.daily ? c.now : c.last);
        EXPECT_EQ(DailyKillMission().CurValue(), c.daily ? 0 : 3);
        EXPECT_EQ(WeeklyKillMission().CurValue(), c.weekly ? 0 : 3);
    }
}

TEST_F(InitGameTest, SameDayRollsChallengeBuffsOnlyWhenNoneIsSet) {
    StartScene();
    Save().state.ChallengePlayerBuff = {3, 1};
    // Ten minutes later on the same day, so no daily refresh is due that could roll new buffs.
    NewProcessAt(FRIDAY_NOON + 600);
    StartScene();
    EXPECT_EQ(Save().state.ChallengePlayerBuff, (std::vector<int>{3, 1}));

    // Two zeros count as no buffs set, so this start rolls although the day is the same.
    Save().state.ChallengePlayerBuff = {0, 0};
    NewProcessAt(FRIDAY_NOON + 1200);
    StartScene();
    const auto& rolled = Save().state.ChallengePlayerBuff;
    ASSERT_EQ(rolled.size(), 2u);
    // Index 0 is a valid roll, but the two indices differ, so at most one of them can be 0.
    EXPECT_TRUE(rolled[0] > 0 || rolled[1] > 0);
}

TEST_F(InitGameTest, ChallengeBuffsFromAShortListTakeWhatItHas) {
    // A copy of the full list, put back before the checks because the content is shared.
    auto effects = Content().ChallengePlayerEffects;
    Content().ChallengePlayerEffects.resize(1);
    LogCapture log;
    InitGame::RollChallengeBuffs();
    Content().ChallengePlayerEffects = effects;
    // With one effect to choose from, the result is the single index 0, not a pair.
    EXPECT_EQ(Save().state.ChallengePlayerBuff, (std::vector<int>{0}));
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(InitGameTest, FirstClearRewardsNeverGrantedAreGrantedOnce) {
    StartScene();
    // Read after the first start, so whatever that start gave is not counted as a reward.
    const int diamonds = Save().state.DiamondNumber;
    PassLevel(1);
    // The key holds the last level whose reward was granted, and -1 stands for none. With level 1
    // passed, the next start pays for levels 0 and 1 and stores 1, which leaves nothing for the
    // start after it.
    prefs::SetInt(InitGame::LEVEL_OVER_REWARD_KEY, -1);
    NewProcessAt(FRIDAY_NOON + 60);
    StartScene();
    const auto& rewards = PassLevelData::Instance()->LevelOverRewards;
    const int expected = rewards[0].Datas[0].Value + rewards[1].Datas[0].Value;
    EXPECT_EQ(Save().state.DiamondNumber, diamonds + expected);
    EXPECT_EQ(prefs::GetInt(InitGame::LEVEL_OVER_REWARD_KEY, -1), 1);

    NewProcessAt(FRIDAY_NOON + 120);
    StartScene();
    EXPECT_EQ(Save().state.DiamondNumber, diamonds + expected) << "granted once";
}

TEST_F(InitGameTest, PatrolRewardsOpenAfterAnHourOncePassedAndEndTheChain) {
    // The patrol page needs a registered view before it can open as an overlay; a stub is enough,
    // as only its presence is checked.
    AddStubView("MenuPatrol");
    struct Case {
        int seconds, passed;
        bool opens;
    };
    // One second short of the hour keeps the page closed, the full hour opens it, and the full
    // hour with only level 0 passed does not.
    for (const Case c : {Case{3599, 1, false}, Case{3600, 1, true}, Case{3600, 0, false}}) {
        SCOPED_TRACE(testing::Message() << c.seconds << " s, passed level " << c.passed);
        PassLevel(c.passed);
        NetworkTime::PatrolTotalTimes = c.seconds;
        // A new capture for each case, so a line logged by an earlier chain cannot answer for this
        // one.
        LogCapture log;
        NewProcessAt(FRIDAY_NOON);
        StartScene();
        EXPECT_EQ(mgr->IsOverlayMenu(MenuType::MenuPatrol), c.opens);
        EXPECT_EQ(log.Contains("the first-gift offer"), !c.opens) << "the chain stops at the patrol rewards";
        // An overlay left open would still be found in the next case, which expects none.
        mgr->RemoveAllOverlayMenu(false);
    }
}

TEST_F(InitGameTest, AStoredRunIsOfferedAndCancellingDeletesItAndGoesOn) {
    StartScene();
    AddStubView("MenuPatrol");
    // The level and the patrol time are set after the first start, so the second start has both a
    // stored run to offer and patrol rewards waiting behind it.
    PassLevel(1);
    NetworkTime::PatrolTotalTimes = 3600;
    Save().SaveGameData(std::make_shared<GameSave>());
    NewProcessAt(FRIDAY_NOON + 60);
    StartScene();
    EXPECT_EQ(ToastText(), ExtensionsStatic::GetTranslation("Txt_UITips_ReadGame"));
    EXPECT_FALSE(mgr->IsOverlayMenu(MenuType::MenuPatrol)) << "the chain waits for the answer";
    auto* toast = mgr->GetMenu<UIMenuToast>(MenuType::MenuToast);
    ASSERT_TRUE(Tap(toast, "Tips3/BtnClose"));
    // Time for the toast to close and the chain to take its next step.
    StepSeconds(0.5);
    EXPECT_EQ(Save().GameSaveData, nullptr);
    EXPECT_TRUE(mgr->IsOverlayMenu(MenuType::MenuPatrol)) << "then it goes on with the patrol rewards";
}

TEST_F(InitGameTest, AcceptingTheOfferResumesTheStoredRunWithoutStamina) {
    StartScene();
    auto stored = std::make_shared<GameSave>();
    // Gives the stored run a character that exists in the content.
    stored->CurrentCharacterID = Content().AllCharacter.front()->ID;
    stored->GameWave = 4;
    Save().SaveGameData(stored);
    const int stamina = Save().state.StrengthNumber;
    NewProcessAt(FRIDAY_NOON + 60);
    StartScene();
    ASSERT_TRUE(Tap(mgr->GetMenu<UIMenuToast>(MenuType::MenuToast), "Tips3/BtnOk"));
    // Long enough for the load of the battle scene. The fixture's version of that scene only
    // creates an empty root, so the wave checked below comes from the stored run.
    StepSeconds(2);
    EXPECT_EQ(platform::SceneManager::GetActiveScene().name(), "GameLevel");
    EXPECT_EQ(RunData::GameWave, 4);
    EXPECT_EQ(Save().state.StrengthNumber, stamina);
}

TEST_F(InitGameTest, ReturningFromABattleOnlyRebuildsTheLobby) {
    StartScene();
    Save().SaveGameData(std::make_shared<GameSave>());
    // A login two days old and a stored run would bring a daily refresh and a resume offer if the
    // login steps ran again.
    Save().LoginTime(FRIDAY_NOON - 2 * DAY);
    const int days = Save().LoginDays();
    SetNow(FRIDAY_NOON + 60);
    StartScene();  // the same process: a return from a battle
    EXPECT_EQ(Save().LoginDays(), days) << "no daily refresh";
    EXPECT_EQ(ToastText(), "") << "no resume offer";
    EXPECT_NE(Save().GameSaveData, nullptr);
    EXPECT_EQ(mgr->GetCurrentMenu(), ChoicePage());
    // The page is rebuilt in place of the old one, not pushed on top of it.
    EXPECT_EQ(mgr->GetNumMenusInStack(), 1);
}

} // namespace
} // namespace bagfire::test
