/*
 * Checks how reported events move mission progress, when missions stop counting, and how progress
 * reaches the stored values. A report carries a mission kind and an amount, with optional further
 * arguments for a compared value, a parameter and the list to update; MissionData_SO passes it to
 * the matching missions and sends one lobby message per updated list. Progress is stored under a
 * key built from the mission id, so ids within a test must differ. The fixture records the
 * messages and supplies an adjustable clock, which decides which new-player days are open.
 */
#include <gtest/gtest.h>

#include "ContentTestSupport.h"
#include "data/content/ContentServices.h"
#include "data/content/MissionData_SO.h"
#include "support/fs/TempDir.h"
#include "platform/store/PlayerPrefs.h"

namespace bagfire {
namespace {

// By default the reported value must be at least need. With need 0, a report that leaves its
// compared value at 0 passes.
MissionConfig Mission(int kind, int id, int value, E_MissionOperate op = E_MissionOperate::大于等于, int need = 0) {
    MissionConfig m;
    m.MissionName = static_cast<E_MissionName>(kind);
    m.missionID = id;
    m.Value = value;
    m.OperateType = op;
    m.NeedValue = need;
    return m;
}

TEST(MissionOperators, EachOperatorComparesTheReportedValue) {
    using O = E_MissionOperate;
    // The interval operator takes a negative bound and accepts values from it up to 0, both ends
    // included: with -5, the values -2 and 0 pass while 1 and -6 fail. An operator number outside
    // the enum never passes.
    struct Case {
        O op;
        int r, v;
        bool pass;
    } cases[] = {{O::等于, 3, 3, true},     {O::等于, 4, 3, false},    {O::大于, 4, 3, true},     {O::大于, 3, 3, false},
                 {O::小于, 2, 3, true},     {O::小于, 3, 3, false},    {O::大于等于, 3, 3, true}, {O::大于等于, 2, 3, false},
                 {O::小于等于, 3, 3, true}, {O::小于等于, 4, 3, false}, {O::不等于, 4, 3, true},   {O::不等于, 3, 3, false},
                 {O::区间内, -2, -5, true}, {O::区间内, 0, -5, true},   {O::区间内, 1, -5, false}, {O::区间内, -6, -5, false},
                 {static_cast<O>(9), 1, 1, false}};
    for (const Case& c : cases) EXPECT_EQ(CompareMission(c.op, c.r, c.v), c.pass) << static_cast<int>(c.op) << " " << c.r;
}

class Missions : public ::testing::Test {
protected:
    void SetUp() override {
        Services().SendLobbyMessage = [this](int id) { messages.push_back(id); };
        Services().RegisterTime = [] { return int64_t{0}; };
        // The clock is read through the fixture, so a test can change now between two reports.
        Services().NowUnix = [this] { return now; };
        // Whole days since registration, rounded down: 3600 seconds give 0, and 2 * 86400 + 5 give
        // 2.
        Services().DaysBetween = [](int64_t a, int64_t b) { return static_cast<int>((b - a) / 86400); };
    }
    std::vector<int> messages;
    int64_t now = 3600;
};

TEST_F(Missions, DailyProgressIsCappedAtItsTargetAndStopsWhenClaimed) {
    MissionData_SO data;
    data.DailyMissionConfig = {Mission(114, 1, 5)};
    // The last argument, 2, selects the daily list. Two reports of 3 would make 6, and the target
    // of 5 caps them.
    data.UpdateMissionProgress(114, 3, 0, 0, 2);
    data.UpdateMissionProgress(114, 3, 0, 0, 2);
    EXPECT_EQ(data.DailyMissionConfig[0].CurValue(), 5);
    EXPECT_EQ(StoredInt("MissionConfig1", 0), 5);
    EXPECT_EQ(messages, (std::vector<int>{10, 10}));
    // The value is lowered below the target first, so the next report is stopped by the claim and
    // not by the cap.
    data.DailyMissionConfig[0].SetCurValue(1);
    data.DailyMissionConfig[0].SetIsGet(true);
    data.UpdateMissionProgress(114, 3, 0, 0, 2);
    EXPECT_EQ(data.DailyMissionConfig[0].CurValue(), 1);
    data.ClearDailyTask();
    EXPECT_EQ(data.DailyMissionConfig[0].CurValue(), 0);
    EXPECT_FALSE(data.DailyMissionConfig[0].IsGet());
}

TEST_F(Missions, WeeklyAndLevelUpClearsResetTheirListsAndAskTheAccount) {
    MissionData_SO data;
    data.WeeklyMissionConfig = {Mission(114, 31, 9)};
    data.DailyLevelUpMissionConfig = {Mission(114, 32, 9)};
    data.DailyMissionConfig = {Mission(114, 33, 9)};
    int weekly = 0, levelUp = 0;
    MissionData_SO::AccountClears().Weekly = [&] { ++weekly; };
    MissionData_SO::AccountClears().DailyLevelUp = [&] { ++levelUp; };
    // Without a list selector the report reaches all three lists, which gives each clear something
    // to reset.
    data.UpdateMissionProgress(114, 4);
    data.WeeklyMissionConfig[0].SetIsGet(true);
    data.ClearWeeklyTask();
    data.ClearDailyLevelUpTask();
    EXPECT_EQ(data.WeeklyMissionConfig[0].CurValue(), 0);
    EXPECT_FALSE(data.WeeklyMissionConfig[0].IsGet());
    EXPECT_EQ(data.DailyLevelUpMissionConfig[0].CurValue(), 0);
    EXPECT_EQ(data.DailyMissionConfig[0].CurValue(), 4);  // untouched
    EXPECT_EQ(weekly, 1);
    EXPECT_EQ(levelUp, 1);
    // The hooks are static and capture local counters by reference, so they have to be reset
    // before this test returns.
    MissionData_SO::AccountClears() = MissionData_SO::ClearHooks{};
}

TEST_F(Missions, ListSelectorAndMessageOrder) {
    MissionData_SO data;
    data.NewPlayerMissionConfig = {NewMissionConfig{{Mission(114, 1, 9)}, {}}};
    data.DailyMissionConfig = {Mission(114, 2, 9)};
    data.WeeklyMissionConfig = {Mission(114, 3, 9)};
    data.DailyLevelUpMissionConfig = {Mission(114, 4, 9)};
    AchievementData a;
    // Assigning through the base reference fills the mission part and leaves the achievement's own
    // fields alone.
    static_cast<MissionConfig&>(a) = Mission(114, 5, 9);
    // An achievement counts while its number of claims is not above Max, so with no claims yet it
    // is open.
    a.Max = 1;
    data.AchievementConfig = {a};
    data.UpdateMissionProgress(114, 1);
    // The order of the messages is part of the contract, and it is not ascending: 13 comes before
    // 12.
    EXPECT_EQ(messages, (std::vector<int>{9, 10, 11, 13, 12}));
    for (int id = 1; id <= 5; ++id) EXPECT_EQ(StoredInt("MissionConfig" + std::to_string(id), 0), 1) << id;
    messages.clear();
    // Selector 3 updates the weekly list alone, so only message 11 is sent and only mission 3
    // rises to 2.
    data.UpdateMissionProgress(114, 1, 0, 0, 3);
    EXPECT_EQ(messages, (std::vector<int>{11}));
    EXPECT_EQ(StoredInt("MissionConfig3", 0), 2);
    data.UpdateMissionProgress(114, 1, 0, 0, 6);  // no such list
    EXPECT_EQ(messages.size(), 1u);
}

TEST_F(Missions, KillsAreSavedWithTheFrameNotSyncedOneByOne) {
    using platform::PlayerPrefs;
    test::TempDir dir;
    // The unsaved state and the reopening below need a real data folder behind the store.
    ASSERT_TRUE(PlayerPrefs::OpenDataDir(dir.Path().string()));
    MissionData_SO data;
    data.DailyMissionConfig = {Mission(114, 41, 99)};
    data.AchievementConfig = {AchievementData{}};
    static_cast<MissionConfig&>(data.AchievementConfig[0]) = Mission(114, 42, 99);
    data.AchievementConfig[0].Max = 1;
    // A frame of a battle: three kills, each read back at once, none committed on its own.
    for (int kill = 1; kill <= 3; ++kill) {
        data.UpdateMissionProgress(114, 1);
        // Progress is readable at once although it has not been written to disk yet.
        EXPECT_EQ(data.DailyMissionConfig[0].CurValue(), kill);
    }
    EXPECT_TRUE(PlayerPrefs::Current().HasUnsavedChanges());
    // The end of the frame saves them; a write outside a report still commits at once.
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_FALSE(PlayerPrefs::Current().HasUnsavedChanges());
    StoreInt("SomeAccountCounter", 7);
    EXPECT_FALSE(PlayerPrefs::Current().HasUnsavedChanges());
    // Kills in the last frame before a normal quit are kept too.
    data.UpdateMissionProgress(114, 2);
    // No Save is called after the last report, so the 3 + 2 = 5 read back after reopening depends
    // on Shutdown writing pending changes.
    PlayerPrefs::Shutdown();
    ASSERT_TRUE(PlayerPrefs::OpenDataDir(dir.Path().string()));
    EXPECT_EQ(StoredInt("MissionConfig41", 0), 5);
    EXPECT_EQ(StoredInt("MissionConfig42", 0), 5);
    // The store is closed before the temporary folder goes out of scope and is removed.
    PlayerPrefs::Shutdown();
}

TEST_F(Missions, NewPlayerDaysOpenOneByOneFromRegistration) {
    MissionData_SO data;
    for (int day = 0; day < 3; ++day) data.NewPlayerMissionConfig.push_back(NewMissionConfig{{Mission(1012, 10 + day, 9)}, {}});
    // On the registration day no full day has passed, so the first day alone accepts progress.
    data.UpdateMissionProgress(1012, 1, 0, 0, 1);
    EXPECT_EQ(StoredInt("MissionConfig10", 0), 1);
    EXPECT_EQ(StoredInt("MissionConfig12", 0), 0);  // day 3 is closed on the registration day
    // Two full days have passed, which opens the third entry.
    now = 2 * 86400 + 5;
    data.UpdateMissionProgress(1012, 1, 0, 0, 1);
    EXPECT_EQ(StoredInt("MissionConfig12", 0), 1);
}

TEST_F(Missions, LoginsCountOncePerDayOfTheMonth) {
    MissionData_SO data;
    data.DailyMissionConfig = {Mission(1001, 1, 99), Mission(1002, 2, 99)};
    // The fourth argument is the day of the month. The second report with 14 is ignored, and 15
    // counts again.
    data.UpdateMissionProgress(1001, 1, 0, 14, 2);
    data.UpdateMissionProgress(1001, 1, 0, 14, 2);
    EXPECT_EQ(data.DailyMissionConfig[0].CurValue(), 1);
    data.UpdateMissionProgress(1001, 1, 0, 15, 2);
    EXPECT_EQ(data.DailyMissionConfig[0].CurValue(), 2);
    // Kind 1002 remembers every parameter it counted.
    data.UpdateMissionProgress(1002, 1, 0, 1001, 2);
    data.UpdateMissionProgress(1002, 1, 0, 1018, 2);
    // Parameter 1001 was counted two reports earlier. Remembering just the latest one would let it
    // count twice.
    data.UpdateMissionProgress(1002, 1, 0, 1001, 2);
    EXPECT_EQ(data.DailyMissionConfig[1].CurValue(), 2);
    EXPECT_EQ(data.DailyMissionConfig[1].CurParam(), "#1001#1018");
    // Clearing also forgets the remembered day, so a report for day 15 counts again and starts
    // from 1.
    data.DailyMissionConfig[0].Clear();
    data.UpdateMissionProgress(1001, 1, 0, 15, 2);
    EXPECT_EQ(data.DailyMissionConfig[0].CurValue(), 1);
}

TEST_F(Missions, AchievementTargetsGrowPerClaimUpToItsMax) {
    AchievementData a;
    a.MissionName = E_MissionName::击杀怪物;
    a.missionID = 9;
    a.Value = 10;
    a.AddValue = 10;
    a.NeedValue = 1;
    a.AddNeedValue = 2;
    a.Max = 2;
    // The target is 10 plus 10 per claim, with the claims capped at Max 2: 10, 20, 30, and still
    // 30 after the third.
    EXPECT_EQ(a.MaxValue(), 10);
    a.SetIsGetNum(1);
    EXPECT_EQ(a.MaxValue(), 20);
    // The needed value grows the same way: 1 + 2 * 1 = 3 after one claim.
    EXPECT_EQ(a.GetNeedValue(), 3);
    a.SetIsGetNum(2);
    EXPECT_EQ(a.MaxValue(), 30);
    EXPECT_TRUE(a.CanGet());
    a.SetIsGetNum(3);
    EXPECT_EQ(a.MaxValue(), 30);
    EXPECT_FALSE(a.CanGet());
    a.SetIsGetNum(1);
    // The compared value 5 meets the needed 3, and the full 50 is kept although the target is 20.
    a.AchievementStep(114, 50, 5, 0);  // no cap for achievements
    EXPECT_EQ(a.CurValue(), 50);
    a.AchievementStep(114, 1, 2, 0);   // compared value below the needed 3
    EXPECT_EQ(a.CurValue(), 50);
    a.SetIsGetNum(3);
    // A compared value of 9 would meet the needed value even at three claims, so it is the
    // exhausted claims that stop this report.
    a.AchievementStep(114, 1, 9, 0);
    EXPECT_EQ(a.CurValue(), 50);
}

TEST_F(Missions, MissionDataLookupAndKinds) {
    MissionData_SO data;
    data.missionDatas = {{E_MissionName::击杀BOSS, "Txt_Mission_117"}};
    EXPECT_EQ(data.GetMissionData(E_MissionName::击杀BOSS)->description, "Txt_Mission_117");
    // A kind without an entry gives null, so callers have to check before reading the description.
    EXPECT_EQ(data.GetMissionData(E_MissionName::砍树), nullptr);
    EXPECT_TRUE(IsMissionKind(2005));
    EXPECT_FALSE(IsMissionKind(118));
}

} // namespace
} // namespace bagfire
