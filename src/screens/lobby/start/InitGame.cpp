/*
 * Decides what happens when the lobby scene starts. Start splits on a process-wide flag: the first
 * start prepares the account and then enters the lobby, later ones clear the old menus and enter
 * directly. PrepareAccount compares the stored login time with the clock to choose the daily and
 * weekly refreshes. The refresh methods change the save's state without calling Save themselves;
 * PrepareAccount does that once they are done.
 */
#include "screens/lobby/start/InitGame.h"

#include <algorithm>

#include "data/content/GameData.h"
#include "data/content/LobbyContent.h"
#include "data/content/MissionData_SO.h"
#include "data/content/RandomNames.h"
#include "data/content/ServerGameConfig.h"
#include "data/save/Prefs.h"
#include "data/save/SaveData.h"
#include "data/save/SaveManager.h"
#include "framework/helpers/ExtensionsStatic.h"
#include "framework/ui/UIManagers.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Log.h"
#include "platform/core/Reset.h"
#include "platform/engine/Time.h"

namespace bagfire {

using platform::Log;

namespace {

constexpr int MISSION_PASS_CHAPTER = 101;
constexpr int MISSION_DAILY_LOGIN = 1001;
constexpr int MISSION_TOTAL_LOGIN = 1011;
constexpr int MISSION_UNLOCK_EQUIP = 2002;
constexpr int MISSION_ACCOUNT_LEVEL = 2004;
constexpr int LISTS_NEW_PLAYER = 1;

// The flag is read through here so that its reset gets registered on the first call, and only
// then. A platform reset sets it back to true, and the next start counts as a first one.
bool& FirstLogin() {
    static bool first = [] {
        platform::RegisterReset("lobby.InitGame", [] { InitGame::IsFirstGameLogin = true; });
        return true;
    }();
    (void)first;
    return InitGame::IsFirstGameLogin;
}

void Mission(int kind, int amount, int compared = 0, int param = 0, int lists = 0) {
    if (auto missions = MissionData_SO::Instance()) missions->UpdateMissionProgress(kind, amount, compared, param, lists);
}

/// Up to `wanted` different indices into a list of `length` entries.
std::vector<int> RollIndices(size_t length, int wanted) {
    // Asking for two out of a one-entry list gives one index; an empty list returns before any
    // roll.
    const int n = std::min(wanted, static_cast<int>(length));
    if (n <= 0) return {};
    return ExtensionsStatic::GetRandomN(0, static_cast<int>(length), n);
}

/// The local calendar day of a Unix instant, counted from 1970-01-01.
int LocalDayNumber(int64_t unixSeconds) {
    // Dropping the time leaves whole days: 2 January 1970 gives 1. Neighbouring days differ by one
    // even across the end of a month.
    return static_cast<int>(ExtensionsStatic::GetDateTime(unixSeconds).Date().ms / DateTime::MS_PER_DAY);
}

} // namespace

bool InitGame::IsFirstGameLogin = true;

void InitGame::Start() {
    // The time scale is global, so a value left by an earlier scene would still apply here.
    platform::Time::SetTimeScale(1);
    if (!FirstLogin()) {
        // Back from a battle: a fresh lobby, the chain from the patrol rewards on.
        if (UIManagers* mgr = UIManagers::Instance()) {
            mgr->RemoveAllOverlayMenu(true);
            mgr->PopAllMenus();
            mgr->DestroyAllUI();
        }
        platform::Ref<InitGame> self(this);
        EnterGame([self](UIChoicePage*) { if (self) self->CommonChain(); });
        return;
    }
    // Cleared before the work starts, so any later start takes the other branch.
    IsFirstGameLogin = false;
    PrepareAccount();
    platform::Ref<InitGame> self(this);
    EnterGame([self](UIChoicePage* page) { if (self) self->FirstStartChain(page); });
}

void InitGame::PrepareAccount() {
    SaveManager* sm = SaveManager::Instance();
    if (!sm) {
        Log::Error("InitGame: no save manager; the lobby opens without the day's refresh");
        return;
    }
    platform::AudioListener::SetVolume(sm->AudioSound());
    SaveData& profile = SaveData::ins();
    if (profile.PlayerName().empty()) profile.PlayerName(RandomNames::GetRandomName());

    // Runs once per account: NewPlayer is set to true here and saved with the profile's other
    // data.
    if (!profile.NewPlayer()) {
        sm->InitEquipData();
        profile.NewPlayer(true);
        Mission(MISSION_ACCOUNT_LEVEL, 1);
        EquipStartingWeapons();
    }
    if (sm->RegisterTime() == 0) sm->RegisterTime(ExtensionsStatic::GetTimestampSeconds());

    // Passed levels are reported at each first start, not just when they are won; the level goes
    // along as the value to compare.
    if (auto content = GameData::Instance())
        for (const auto& difficulty : content->AllDifficulty)
            if (difficulty && sm->CheckPassLevelState(difficulty->Level()))
                Mission(MISSION_PASS_CHAPTER, 1, difficulty->Level(), 0, LISTS_NEW_PLAYER);

    GrantMissedFirstClearRewards();

    // The day is a calendar day of the game clock: the day of the month alone would take a
    // start a month later on the same date for the same day.
    const int64_t now = ExtensionsStatic::GetTimestampSeconds();
    // Read before RefreshDailyData overwrites it, as the week check below still needs the old
    // time.
    const int64_t lastLogin = sm->LoginTime();
    // Zero means no login is stored yet, which counts as a new day and also as a new week.
    const bool sameDay = lastLogin != 0 && ExtensionsStatic::GetTwoTimesTampDays(lastLogin, now) == 0;
    if (sameDay) {
        const auto& buffs = sm->state.ChallengePlayerBuff;
        // An empty or all-zero list counts as not rolled. Two different indices can't both be 0,
        // so a rolled pair is kept for the rest of the day.
        if (std::none_of(buffs.begin(), buffs.end(), [](int b) { return b > 0; })) {
            RollChallengeBuffs();
            sm->Save();
        }
    } else {
        RefreshDailyData();
        const bool newWeek =
            lastLogin == 0 ||
            ExtensionsStatic::Now() >= ExtensionsStatic::GetNextWeeklyZeroPointDateTime(ExtensionsStatic::GetDateTime(lastLogin));
        if (newWeek) RefreshWeekData();
        sm->Save();
    }

    // A login counts once per calendar day (the day number, so that the same date of the
    // next month counts as well).
    const int today = LocalDayNumber(now);
    // Comes after the refresh has cleared the daily tasks, so that the login counts towards the
    // new day.
    Mission(MISSION_DAILY_LOGIN, 1, 0, today);
    Mission(MISSION_TOTAL_LOGIN, 1, 0, today);

    // Zero queues the event's first page for CheckBtnLockStateCallBack, which stores 1 when it
    // opens it. The daily refresh puts the stored value back to 0, so the page is due again the
    // next day.
    if (sm->ShowLevelUpActivity() == 0) ServerGameConfig::ins().ShowLevelUpActivityId = 0;
}

void InitGame::EquipStartingWeapons() {
    auto content = GameData::Instance();
    if (!content) return;
    const int loadout = SaveManager::MaxTakeEquipNumber();
    int equipped = 0;
    for (const auto& card : content->GetWeaponCards(1, false)) {
        if (card->IsDefaultLock()) {
            // Cards are taken in list order until the loadout is full. With room for three and
            // five such cards, the first three are carried, while the mission still counts all
            // five.
            card->SetIsEquiped(equipped < loadout);
            if (equipped < loadout) ++equipped;
            Mission(MISSION_UNLOCK_EQUIP, 1);
        } else {
            card->SetIsEquiped(false);
        }
    }
}

void InitGame::GrantMissedFirstClearRewards() {
    SaveManager* sm = SaveManager::Instance();
    if (!sm) return;
    const int granted = prefs::GetInt(LEVEL_OVER_REWARD_KEY, -1);
    const int passed = sm->GetMaxPassLevel();
    if (granted >= passed) return;
    auto rewards = PassLevelData::Instance();
    // The stored mark is the highest level dealt with, -1 at first. A mark of 1 and a best level
    // of 3 grant levels 2 and 3, then store 3, so a later call returns early.
    for (int level = std::max(granted + 1, 0); level <= passed; ++level) {
        if (!rewards || level >= static_cast<int>(rewards->LevelOverRewards.size())) {
            Log::WarningF("InitGame: no first-clear reward for level {}", level);
            continue;
        }
        rewards->LevelOverRewards[static_cast<size_t>(level)].AddGoods(true);
        Log::MessageF("InitGame: first-clear reward of level {} granted", level);
    }
    prefs::SetInt(LEVEL_OVER_REWARD_KEY, passed);
}

void InitGame::RollChallengeBuffs() {
    SaveManager* sm = SaveManager::Instance();
    auto content = GameData::Instance();
    // Without a save manager or content, the earlier buffs stay as they are.
    if (!sm || !content) return;
    sm->state.ChallengePlayerBuff = RollIndices(content->ChallengePlayerEffects.size(), 2);
    sm->state.ChallengeEnemyBuff = RollIndices(content->ChallengeEnemyEffects.size(), 2);
}

void InitGame::RefreshDailyData() {
    SaveManager* sm = SaveManager::Instance();
    if (!sm) return;
    sm->DailyRefresh(ExtensionsStatic::Now().Day());
    sm->LoginDays(sm->LoginDays() + 1);
    if (auto missions = MissionData_SO::Instance()) {
        missions->ClearDailyTask();
        missions->ClearDailyLevelUpTask();
    }
    sm->WeaponLevelUpTimes(0);
    sm->WeaponLevelUpFailTimes(0);
    sm->WeaponLevelUpAdTimes(0);
    sm->ShowLevelUpActivity(0);
    sm->ClearDayData();
    prefs::SetInt(NOT_SHOW_BAG_GIFT_KEY, 0);
    sm->IsSign(false);
    // Lets the count run from 0 to 6; a stored 7 starts again at 0.
    if (sm->SignDays() > 6) sm->SignDays(0);
    RollChallengeBuffs();
    sm->ChallengeScore(0);
    // This marks the day as refreshed: a further start on the same date finds it and skips the
    // refresh.
    sm->LoginTime(ExtensionsStatic::GetTimestampSeconds());
}

void InitGame::RefreshWeekData() {
    if (auto missions = MissionData_SO::Instance()) missions->ClearWeeklyTask();
}

} // namespace bagfire
