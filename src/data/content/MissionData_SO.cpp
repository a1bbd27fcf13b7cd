/*
 * Turns reports of game events into stored mission progress. A report enters through
 * UpdateMissionProgress, which offers it to each open mission of the chosen lists; a mission of
 * that kind that accepts the parameter and passes its comparison writes a new count to the store.
 * The mission objects hold only the authored definition, so progress is read back from keys built
 * from the mission id, and two missions with one id would share it. The clear methods put a whole
 * list back to its starting state.
 */
#include "data/content/MissionData_SO.h"

#include <algorithm>
#include <charconv>

#include "data/content/ContentDatabase.h"
#include "data/content/ContentServices.h"
#include "data/save/Prefs.h"

namespace bagfire {

namespace {
// Must list the same numbers as E_MissionName: a kind added only to the enum is refused by
// IsMissionKind. 0 (None) counts as a kind.
const int MISSION_KINDS[] = {0,   101, 102, 103, 104, 105, 106, 107, 108,  109,  110,  111,  112,  113,  114,  115,
                             116, 117, 999, 1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 1010, 1011, 1012,
                             1999, 2001, 2002, 2003, 2004, 2005};
std::string Id(int missionId) { return std::to_string(missionId); }
/// The store key of one mission value ("MissionConfig" + id...), built in a buffer kept
/// between calls: every kill steps the missions, so the keys must not allocate. Each key
/// is used up by the store call it is built for, before the next one is built.
const std::string& Key(const char* prefix, int missionId) {
    // The returned reference points here, so the next call changes the text a caller still holds.
    static std::string key;
    // A 32-bit id needs at most 11 characters, sign included. to_chars writes no terminator, hence
    // the append up to its end pointer.
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, missionId).ptr;
    key.assign(prefix);
    key.append(digits, end);
    return key;
}
bool CountsKind(const std::vector<NewMissionConfig>& days, int kind) {
    for (const NewMissionConfig& day : days)
        for (const MissionConfig& mission : day.missions)
            if (static_cast<int>(mission.MissionName) == kind) return true;
    return false;
}
} // namespace

bool IsMissionKind(int kind) {
    return std::find(std::begin(MISSION_KINDS), std::end(MISSION_KINDS), kind) != std::end(MISSION_KINDS);
}

bool CompareMission(E_MissionOperate op, int r, int v) {
    switch (op) {
    case E_MissionOperate::等于: return r == v;
    case E_MissionOperate::大于: return r > v;
    case E_MissionOperate::小于: return r < v;
    case E_MissionOperate::大于等于: return r >= v;
    case E_MissionOperate::小于等于: return r <= v;
    case E_MissionOperate::不等于: return r != v;
    // The upper end of the range is fixed at zero, so v is its lower end: with v = -5, r = -3
    // passes and r = 1 fails.
    case E_MissionOperate::区间内: return v <= r && r <= 0;
    }
    // An operator number outside the enum passes nothing, so its mission does not advance.
    return false;
}

int MissionConfig::CurValue() const { return StoredInt(Key("MissionConfig", missionID), 0); }
void MissionConfig::SetCurValue(int value) { StoreInt(Key("MissionConfig", missionID), value); }
bool MissionConfig::IsGet() const { return StoredInt(Key("MissionIsGet", missionID), 0) == 1; }
void MissionConfig::SetIsGet(bool value) { StoreInt(Key("MissionIsGet", missionID), value ? 1 : 0); }
std::string MissionConfig::CurParam() const { return StoredString("MissionParam" + Id(missionID), ""); }
void MissionConfig::SetCurParam(const std::string& value) { StoreString("MissionParam" + Id(missionID), value); }

// The parameter must go too: a kind 1002 mission would otherwise go on refusing parameters
// recorded before the clear. The claim count of an achievement is a separate key and stays.
void MissionConfig::Clear() {
    SetCurValue(0);
    SetIsGet(false);
    SetCurParam("");
}

// Tests and records in one call, so asking twice with the same parameter gives a different answer.
// For the parameters 5, 7, 5, kinds 1001 and 1011 remember just the last one and accept all three,
// while kind 1002 remembers the whole list and refuses the second 5. Other kinds accept everything
// and store nothing.
bool MissionConfig::CheckParam(int param) {
    const int kind = static_cast<int>(MissionName);
    if (kind == 1001 || kind == 1011) {
        int stored = 0;
        // Text that does not parse counts as 0, so parameter 0, the default of
        // UpdateMissionProgress, is then refused.
        if (!ParseInt(CurParam(), stored)) stored = 0;
        if (stored == param) return false;
        SetCurParam(std::to_string(param));
        return true;
    }
    if (kind == 1002) {
        const std::string current = CurParam();
        for (const std::string& piece : SplitText(current, '#')) {
            int value = 0;
            if (ParseInt(piece, value) && value == param) return false;
        }
        // The list grows by one piece per distinct parameter, for example "#5" and then "#5#7".
        // Pieces that do not parse are skipped when it is read.
        SetCurParam(current + "#" + std::to_string(param));
        return true;
    }
    return true;
}

void MissionConfig::Step(int kind, int amount, int compared, int param) {
    // The kind is tested before CheckParam because that call writes to the store; a report of
    // another kind must not leave its parameter here.
    if (static_cast<int>(MissionName) != kind) return;
    if (!CheckParam(param)) return;
    if (!CompareMission(OperateType, compared, GetNeedValue())) return;
    if (IsGet()) return;
    // Progress stops at the target: 9 of 10 with amount 5 becomes 10.
    SetCurValue(std::min(CurValue() + amount, MaxValue()));
}

int AchievementData::IsGetNum() const { return StoredInt(Key("MissionIsGetNum", missionID), 0); }
void AchievementData::SetIsGetNum(int value) { StoreInt(Key("MissionIsGetNum", missionID), value); }

// The threshold rises with each claim: NeedValue 10 and AddNeedValue 5 give 20 after two claims.
int AchievementData::GetNeedValue() const { return NeedValue + IsGetNum() * AddNeedValue; }

int AchievementData::MaxValue() const {
    const int n = IsGetNum();
    // After the last claim the count is Max + 1, and the target stays at the last tier. With Value
    // 10, AddValue 5 and Max 2, claim counts 0, 1, 2, 3 give 10, 15, 20, 20.
    return Value + (n > Max ? n - 1 : n) * AddValue;
}

void AchievementData::AchievementStep(int kind, int amount, int compared, int param) {
    if (static_cast<int>(MissionName) != kind) return;
    if (!CheckParam(param)) return;
    if (!CompareMission(OperateType, compared, GetNeedValue())) return;
    // Max is inclusive, as in CanGet: Max 2 leaves room for three claims, and progress stops at a
    // count of 3.
    if (IsGetNum() > Max) return;
    SetCurValue(CurValue() + amount);
}

std::shared_ptr<MissionData_SO> MissionData_SO::Instance() { return ContentDatabase::Get<MissionData_SO>(); }

MissionData_SO::ClearHooks& MissionData_SO::AccountClears() {
    // Built on first use, so hooks can be installed at any point of startup.
    static ClearHooks hooks;
    return hooks;
}

std::function<std::optional<MissionData_SO::RunValues>()>& MissionData_SO::LocalRunValues() {
    // Code installed once by the run state, like the account clears: not reset.
    static std::function<std::optional<RunValues>()> hook;
    return hook;
}

void MissionData_SO::CheckMissionGameEffect() {
    const auto& values = LocalRunValues();
    // Calling an empty std::function throws, so a hook not yet installed is treated like having no
    // run.
    std::optional<RunValues> run = values ? values() : std::nullopt;
    if (!run) return;
    // The statistic is the compared value and the amount is 1: a mission that needs at least 50
    // gains 1 from dodge 60 and nothing from 40.
    UpdateMissionProgress(108, 1, run->dodge);
    UpdateMissionProgress(109, 1, run->critChance);
    UpdateMissionProgress(110, 1, run->maxHp);
    UpdateMissionProgress(111, 1, run->elementalDamage);
    UpdateMissionProgress(112, 1, run->hpRegeneration);
    UpdateMissionProgress(115, 1, run->structures);
}

void MissionData_SO::UpdateMissionProgress(int kind, int amount, int compared, int param, int lists) {
    // Progress reaches the disk with the end-of-frame save (and on quitting), not with a
    // full sync per write: a battle reports every kill. A crash loses at most the
    // progress of its frame.
    prefs::Deferred deferred;
    ContentServices& s = Services();
    if (lists == 0 || lists == 1) {
        // The registration day costs a few store reads: it is read only when some
        // new-player mission counts this kind (a mission of another kind never steps).
        if (CountsKind(NewPlayerMissionConfig, kind)) {
            const int days = s.DaysBetween(s.RegisterTime(), s.NowUnix());
            // A day's missions stay open once reached. With seven days authored, a difference of 0
            // opens one, 2 opens three and 10 opens seven; a clock set before the registration
            // gives a negative difference and opens none.
            const int open = std::min<int>(static_cast<int>(NewPlayerMissionConfig.size()), std::max(0, days + 1));
            for (int i = 0; i < open; ++i)
                for (MissionConfig& mission : NewPlayerMissionConfig[i].missions)
                    mission.Step(kind, amount, compared, param);
        }
        // Posted for a chosen list even when no mission in it advanced; the same holds for the
        // lists below.
        s.SendLobbyMessage(UpgradeMissionProgress);
    }
    if (lists == 0 || lists == 2) {
        for (MissionConfig& mission : DailyMissionConfig) mission.Step(kind, amount, compared, param);
        s.SendLobbyMessage(UpgradeDailyTask);
    }
    if (lists == 0 || lists == 3) {
        for (MissionConfig& mission : WeeklyMissionConfig) mission.Step(kind, amount, compared, param);
        s.SendLobbyMessage(UpgradeWeeklyTask);
    }
    if (lists == 0 || lists == 4) {
        // Step is not virtual and would apply the cap and the single claim mark, so achievements
        // need their own call.
        for (AchievementData& achievement : AchievementConfig) achievement.AchievementStep(kind, amount, compared, param);
        s.SendLobbyMessage(UpgradeAchievement);
    }
    if (lists == 0 || lists == 5) {
        for (MissionConfig& mission : DailyLevelUpMissionConfig) mission.Step(kind, amount, compared, param);
        s.SendLobbyMessage(UpgradeDailyLevelUpTask);
    }
}

// Returns the first match, or null. The pointer goes into missionDatas and is valid until that
// vector changes.
const MissionData* MissionData_SO::GetMissionData(E_MissionName kind) const {
    for (const MissionData& data : missionDatas)
        if (data.MissionName == kind) return &data;
    return nullptr;
}

void MissionData_SO::ClearDailyTask() {
    // The account part is optional: without a hook the missions are still cleared.
    if (AccountClears().Daily) AccountClears().Daily();
    for (MissionConfig& mission : DailyMissionConfig) mission.Clear();
}

void MissionData_SO::ClearWeeklyTask() {
    if (AccountClears().Weekly) AccountClears().Weekly();
    for (MissionConfig& mission : WeeklyMissionConfig) mission.Clear();
}

void MissionData_SO::ClearDailyLevelUpTask() {
    if (AccountClears().DailyLevelUp) AccountClears().DailyLevelUp();
    for (MissionConfig& mission : DailyLevelUpMissionConfig) mission.Clear();
}

} // namespace bagfire
