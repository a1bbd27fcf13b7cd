#pragma once
// One tutorial script of a scene: a list of conditions and a list of steps, authored on a
// scene object. Every frame a script that is not blocked tests its conditions; when they
// all hold it runs its steps in order until one blocks (a delay, or a wait for a player
// action or a game event), goes on with the next step once the block ends, and starts
// over from its first step whenever its conditions hold again after its last step. A
// block is shared by the whole scene (TeachManager::IsRunning): while one script waits,
// no other script runs a step.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace bagfire {

namespace platform {
class GameObject;
class Transform;
}

class TeachLogic : public platform::Component {
public:
    enum class TeachConditionType { None = 0, Local = 1, Global = 2, OpenUI = 3, WaitEvent = 4, PassLevel = 5, LockBtn = 6 };

    /// How a value v is compared with m_Value (and m_Value2). Authored under their
    /// Chinese names: 等于, 大于, 小于, 大于等于, 小于等于, 不等于, 区间内.
    enum class OperateType { Equal = 0, Greater = 1, Less = 2, GreaterOrEqual = 3, LessOrEqual = 4, NotEqual = 5, Within = 6 };

    enum class TeachType {
        Local = 0,
        Global = 1,
        InputUIHide = 2,
        InputUIShow = 3,
        TeachStep = 4,
        CloseTeach = 5,
        OpenUI = 6,
        Delay = 7,
        WaitTeachOver = 8,
        CloseUI = 9,
        ObjVisible = 10,
        FingerPos = 11,
        InfiniteEnergy = 12,
        ChangeText = 13,
        ChangeClip = 14,
        DeleteTeach = 15,
        GameOver = 16,
        UnLockWeapon = 17,
        UnLockWeaponPart = 18,
        SaveData = 19,
        SendMessage = 20,
    };

    /// The type of an event, and of a wait step's m_Value. Authored under their Chinese
    /// names (等待事件触发 event fired, 点击按钮 button click, 打开UI menu opened, 等待数据完成
    /// data ready, ...); only 0, 7 and 11 are sent by this game.
    enum class TeachWaitEvent {
        EventFired = 0,
        SwipeView = 1,
        MoveCharacter = 2,
        ReachPosition = 3,
        HitTarget = 4,
        ScopedHit = 5,
        GrenadeHit = 6,
        ButtonClick = 7,
        KillEnemy = 8,
        JumpToPosition = 9,
        MenuOpened = 10,
        DataReady = 11,
    };

    /// The one data-ready event: every weapon of the backpack's shop row is placed.
    static constexpr const char* ALL_WEAPONS_EQUIPPED = "武器全部装备";

    struct TeachCondition {
        TeachConditionType Type = TeachConditionType::None;
        int m_Index = 0;
        OperateType m_Operate = OperateType::Equal;
        int m_Value = 0;
        int m_Value2 = 0;
        std::string m_Name;
    };

    struct TeachStep {
        TeachType Type = TeachType::Local;
        int m_Index = 0;
        int m_Value = 0;
        std::string m_String;
        float m_Float = 0;
        bool m_Bool = false;
        platform::Vector3 m_Vector3;
        platform::Ref<platform::Transform> m_Obj;
        std::string m_EventName;
    };

    /// The wait callback: (event type, scene object or none, event name).
    using TeachOverDelegate = std::function<void(int, platform::GameObject*, const std::string&)>;

    std::vector<TeachCondition> mCondition;
    std::vector<TeachStep> mStep;
    bool mInit = false;
    bool NoRunOver = false;
    float DelayTime = 0;
    int RunIndex = 0;
    TeachOverDelegate TeachOverEvent;
    int TeachWaitEventIndex = -1;
    std::string OnWaitEventName;

    /// True when every condition holds, in list order; an empty list holds.
    bool CheckCondition() const;
    /// The operator table; any other operator never holds.
    static bool Compare(int v, OperateType op, int value, int value2);
    /// The wait callback: ends the wait when the event matches the waiting step.
    void CheckRunTeachOver(int type, platform::GameObject* obj, const std::string& name);
    void DelayTimeLogic();
    /// While waiting for "all weapons placed": ends the wait once the shop row is empty.
    void CheckWaitData();
    /// Drops a pending wait (hiding the target marker of a position wait).
    void DestroyAll();

    // Operations kept for authored scripts; nothing in the game calls them.
    void InitStart() { mInit = true; }
    void CheckWaitEvent(const std::string& name) { OnWaitEventName = name; }
    void ClearEveryUpdate() { OnWaitEventName.clear(); }
    void CheckGameTeachOver(platform::GameObject* obj, int type, const std::string& name);
    /// Gives an empty condition list one default condition, an empty step list one step.
    void UpdateLogic();

    /// One frame of the script (also the engine's Update).
    void Tick();

    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<TeachLogic>(*this); }
    TeachLogic() = default;
    TeachLogic(const TeachLogic& o);

protected:
    void Update() override { Tick(); }

private:
    void RunStep(const TeachStep& step);
    /// Whether an event matches the waiting step's rule for its type.
    bool Matches(const TeachStep& wait, int type, platform::GameObject* obj, const std::string& name) const;
};

} // namespace bagfire
