#pragma once
// The account's tasks: new-player tasks by day, daily and weekly tasks, the
// level-up event's daily tasks and achievements. Definitions are authored; the
// progress of each mission lives in stored keys named after its id.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/content/GoodsConfig.h"

namespace bagfire {

enum class E_MissionName {
    None = 0,
    通关章节 = 101,
    使用角色 = 102,
    开启宝箱 = 103,
    装满武器 = 104,
    装备升级 = 105,
    装满装备 = 106,
    角色升级 = 107,
    达到闪避 = 108,
    达到暴击 = 109,
    达到最大生命值 = 110,
    达到元素伤害 = 111,
    达到生命再生 = 112,
    砍树 = 113,
    击杀怪物 = 114,
    获得建筑物 = 115,
    以1生命过小关 = 116,
    击杀BOSS = 117,
    完成本日任务 = 999,
    每日登录 = 1001,
    使用不同角色 = 1002,
    角色提升 = 1003,
    领取巡逻奖励 = 1004,
    商店购买 = 1005,
    进入关卡 = 1006,
    武器祈愿 = 1007,
    扫荡 = 1008,
    购买体力 = 1009,
    充值 = 1010,
    累计登录 = 1011,
    游玩游戏 = 1012,
    完成所有每日任务 = 1999,
    解锁天赋 = 2001,
    解锁装备 = 2002,
    消耗钻石 = 2003,
    等级达成 = 2004,
    获得金币 = 2005,
};

/// Whether a number is one of the mission kinds.
bool IsMissionKind(int kind);

enum class E_MissionOperate { 等于 = 0, 大于 = 1, 小于 = 2, 大于等于 = 3, 小于等于 = 4, 不等于 = 5, 区间内 = 6 };

/// Whether reported value r passes the comparison with needed value v.
bool CompareMission(E_MissionOperate op, int r, int v);

class MissionConfig {
public:
    virtual ~MissionConfig() = default;

    E_MissionName MissionName = E_MissionName::None;
    int missionID = 0;
    int Exp = 0;
    int Value = 0;
    E_MissionOperate OperateType = E_MissionOperate::大于等于;
    int NeedValue = 0;

    template <class V>
    void Fields(V& v) {
        v("MissionName", MissionName);
        v("missionID", missionID);
        v("Exp", Exp);
        v("Value", Value);
        v("OperateType", OperateType);
        v("NeedValue", NeedValue);
    }

    virtual int GetNeedValue() const { return NeedValue; }
    virtual int MaxValue() const { return Value; }
    /// Records a parameter for the kinds that count distinct ones; false refuses the report.
    virtual bool CheckParam(int param);

    int CurValue() const;
    void SetCurValue(int value);
    bool IsGet() const;
    void SetIsGet(bool value);
    std::string CurParam() const;
    void SetCurParam(const std::string& value);
    /// Progress 0, not claimed, no parameters.
    void Clear();

    /// The mission step of a report (kind, amount, compared value, parameter).
    void Step(int kind, int amount, int compared, int param);
};

class AchievementData : public MissionConfig {
public:
    int AddValue = 0;
    int AddNeedValue = 0;
    int Max = 0;
    std::string description;
    RewardDatas Datas;

    template <class V>
    void Fields(V& v) {
        MissionConfig::Fields(v);
        v("AddValue", AddValue);
        v("AddNeedValue", AddNeedValue);
        v("Max", Max);
        v("description", description);
        v("Datas", Datas);
    }

    int GetNeedValue() const override;
    int MaxValue() const override;
    int IsGetNum() const;
    void SetIsGetNum(int value);
    bool CanGet() const { return IsGetNum() <= Max; }
    /// The achievement step: no cap, advances while claims remain.
    void AchievementStep(int kind, int amount, int compared, int param);
};

struct NewMissionConfig {
    std::vector<MissionConfig> missions;
    RewardDatas Datas;
    template <class V>
    void Fields(V& v) {
        v("missions", missions);
        v("Datas", Datas);
    }
};

struct MissionData {
    E_MissionName MissionName = E_MissionName::None;
    std::string description;
    template <class V>
    void Fields(V& v) {
        v("MissionName", MissionName);
        v("description", description);
    }
};

class MissionData_SO {
public:
    static constexpr const char* TypeName = "MissionData_SO";

    struct MissionRewardData {
        RewardDatas Datas;
        int Progress = 0;
        template <class V>
        void Fields(V& v) {
            v("Datas", Datas);
            v("Progress", Progress);
        }
    };
    struct LevelUpMissionRewardData {
        RewardDatas FreeDatas;
        RewardDatas CardDatas;
        template <class V>
        void Fields(V& v) {
            v("FreeDatas", FreeDatas);
            v("CardDatas", CardDatas);
        }
    };

    std::vector<NewMissionConfig> NewPlayerMissionConfig;
    std::vector<RewardDatas> NewPlayerMissionDatas;
    std::vector<MissionConfig> DailyMissionConfig;
    std::vector<MissionRewardData> DailyMissionRewards;
    std::vector<MissionConfig> WeeklyMissionConfig;
    std::vector<MissionRewardData> WeeklyMissionRewards;
    std::vector<AchievementData> AchievementConfig;
    std::vector<MissionConfig> DailyLevelUpMissionConfig;
    std::vector<LevelUpMissionRewardData> DailyLevelUpMissionRewards;
    std::vector<MissionData> missionDatas;

    template <class V>
    void Fields(V& v) {
        v("NewPlayerMissionConfig", NewPlayerMissionConfig);
        v("NewPlayerMissionDatas", NewPlayerMissionDatas);
        v("DailyMissionConfig", DailyMissionConfig);
        v("DailyMissionRewards", DailyMissionRewards);
        v("WeeklyMissionConfig", WeeklyMissionConfig);
        v("WeeklyMissionRewards", WeeklyMissionRewards);
        v("AchievementConfig", AchievementConfig);
        v("DailyLevelUpMissionConfig", DailyLevelUpMissionConfig);
        v("DailyLevelUpMissionRewards", DailyLevelUpMissionRewards);
        v("missionDatas", missionDatas);
    }

    /// Lobby message ids posted after each list advances.
    static constexpr int UpgradeMissionProgress = 9;
    static constexpr int UpgradeDailyTask = 10;
    static constexpr int UpgradeWeeklyTask = 11;
    static constexpr int UpgradeDailyLevelUpTask = 12;
    static constexpr int UpgradeAchievement = 13;

    static std::shared_ptr<MissionData_SO> Instance();

    /// Advances the matching missions of the chosen lists (0 all, 1 new-player,
    /// 2 daily, 3 weekly, 4 achievements, 5 daily level-up).
    void UpdateMissionProgress(int kind, int amount, int compared = 0, int param = 0, int lists = 0);
    const MissionData* GetMissionData(E_MissionName kind) const;
    /// Daily clears; the caller saves afterwards. The account parts (task
    /// experience, boxes) are cleared through the save hooks.
    void ClearDailyTask();
    void ClearWeeklyTask();
    void ClearDailyLevelUpTask();

    /// What the game-effect missions compare: the local run's stats ("stat_dodge",
    /// "stat_crit_chance", "stat_max_hp", "stat_elemental_damage", "stat_hp_regeneration")
    /// and its number of structures.
    struct RunValues {
        int dodge = 0;
        int critChance = 0;
        int maxHp = 0;
        int elementalDamage = 0;
        int hpRegeneration = 0;
        int structures = 0;
    };
    /// The local run's values; nothing without a local run (installed by the run state).
    static std::function<std::optional<RunValues>()>& LocalRunValues();
    /// Reports mission kinds 108 to 112 and 115 from the local run, amount 1, all lists;
    /// nothing without a local run. Called when a run starts and after each in-run pick.
    void CheckMissionGameEffect();

    /// Clears the account's task experience and box marks (installed by the save manager).
    struct ClearHooks {
        std::function<void()> Daily;
        std::function<void()> Weekly;
        std::function<void()> DailyLevelUp;
    };
    static ClearHooks& AccountClears();
};

} // namespace bagfire
