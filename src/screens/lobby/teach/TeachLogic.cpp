/*
 * Runs a tutorial script as a small state machine driven by Tick. mCondition decides when the
 * script starts, RunIndex is the next step, and NoRunOver marks a script stopped halfway, which
 * goes on without testing its conditions again. A Delay or WaitTeachOver step raises the manager's
 * IsRunning, which DelayTimeLogic or CheckRunTeachOver later lowers. Events come in through
 * TeachOverEvent for waits and OnWaitEventName for conditions. Tick does nothing until mInit is
 * set, as TeachManager::StartTeachLogic does.
 */
#include "screens/lobby/teach/TeachLogic.h"

#include "data/save/SaveManager.h"
#include "framework/ui/UIManagers.h"
#include "framework/ui/UIMenuBase.h"
#include "framework/ui/UIServices.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "screens/lobby/teach/TeachManager.h"
#include "screens/run/backpack/UIBackPack.h"

namespace bagfire {

using platform::Log;

namespace {

bool InFlags(int index) { return index >= 0 && index < static_cast<int>(TeachManager::FLAG_COUNT); }

/// A flag by index; an index outside the ten reads 0 (logged: the script is miswritten).
int Flag(const std::array<int, TeachManager::FLAG_COUNT>& flags, int index, const char* which) {
    if (InFlags(index)) return flags[static_cast<size_t>(index)];
    // Zero is a real answer to the caller: a condition "flag 12 equals 0" holds, while "flag 12
    // equals 1" fails.
    Log::WarningF("TeachLogic: a condition reads {} flag {}, outside 0-9; it reads 0", which, index);
    return 0;
}

void SetFlag(std::array<int, TeachManager::FLAG_COUNT>& flags, int index, int value, const char* which) {
    if (InFlags(index)) flags[static_cast<size_t>(index)] = value;
    else Log::WarningF("TeachLogic: a step sets {} flag {}, outside 0-9; nothing is set", which, index);
}

UIMenuBase* LoadedMenu(int type) {
    UIManagers* menus = UIManagers::Instance();
    return menus ? menus->GetMenu<UIMenuBase>(static_cast<MenuType>(type)) : nullptr;
}

} // namespace

// Copies the authored lists and NoRunOver but no progress: the copy has mInit false, RunIndex 0
// and no pending wait or callback. If NoRunOver is copied as true, the copy's first run begins at
// step 0 without testing the conditions.
TeachLogic::TeachLogic(const TeachLogic& o)
    : platform::Component(o), mCondition(o.mCondition), mStep(o.mStep), NoRunOver(o.NoRunOver) {}

bool TeachLogic::Compare(int v, OperateType op, int value, int value2) {
    switch (op) {
    case OperateType::Equal: return v == value;
    case OperateType::Greater: return v > value;
    case OperateType::Less: return v < value;
    case OperateType::GreaterOrEqual: return v >= value;
    case OperateType::LessOrEqual: return v <= value;
    case OperateType::NotEqual: return v != value;
    // Both ends count: with bounds 5 and 8, the values 5 and 8 hold and 9 does not; bounds given
    // as 8 and 5 hold for no value.
    case OperateType::Within: return value <= v && v <= value2;
    }
    return false;
}

bool TeachLogic::CheckCondition() const {
    TeachManager* manager = TeachManager::ins();
    for (const TeachCondition& c : mCondition) {
        // A condition that needs the manager, a menu or the save fails when that is absent, so the
        // script does not start; None leaves this true.
        bool holds = true;
        switch (c.Type) {
        case TeachConditionType::Local:
            holds = manager && Compare(Flag(manager->LocalTeachData, c.m_Index, "local"), c.m_Operate, c.m_Value, c.m_Value2);
            break;
        case TeachConditionType::Global:
            holds = manager && Compare(Flag(manager->GlobalTeachData, c.m_Index, "global"), c.m_Operate, c.m_Value, c.m_Value2);
            break;
        case TeachConditionType::OpenUI: {
            UIManagers* menus = UIManagers::Instance();
            UIMenuBase* current = menus ? menus->GetCurrentMenu() : nullptr;
            holds = current && static_cast<int>(current->MenuID) == c.m_Index;
            break;
        }
        case TeachConditionType::WaitEvent: holds = OnWaitEventName == c.m_Name; break;
        case TeachConditionType::PassLevel: {
            SaveManager* save = SaveManager::Instance();
            holds = save && Compare(save->GetMaxPassLevel(), c.m_Operate, c.m_Value, c.m_Value2);
            break;
        }
        case TeachConditionType::LockBtn: {
            SaveManager* save = SaveManager::Instance();
            // One branch is the save's list and the other a temporary, so the result is a copy
            // that the const reference keeps alive. With no save it is empty and the range test
            // below fails.
            const auto& locks = save ? save->state.LockState : std::vector<int>{};
            holds = c.m_Value >= 0 && c.m_Value < static_cast<int>(locks.size()) && locks[static_cast<size_t>(c.m_Value)] > 0;
            break;
        }
        case TeachConditionType::None: break;
        }
        if (!holds) return false;
    }
    return true;
}

bool TeachLogic::Matches(const TeachStep& wait, int type, platform::GameObject* obj, const std::string& name) const {
    switch (static_cast<TeachWaitEvent>(type)) {
    case TeachWaitEvent::EventFired:
    case TeachWaitEvent::ButtonClick:
        return (obj && obj->name() == wait.m_String) || name == wait.m_String;
    case TeachWaitEvent::ReachPosition:
    case TeachWaitEvent::JumpToPosition: {
        if (!obj || !wait.m_Obj) return false;
        const platform::Vector3 d = obj->transform()->position() - wait.m_Obj->position();
        // The squared distance is compared with 1, so no root is needed: an offset of (0.5, 0.5,
        // 0) gives 0.5 and matches, (1, 1, 0) gives 2 and does not.
        return d.x * d.x + d.y * d.y + d.z * d.z <= 1.0f;
    }
    case TeachWaitEvent::MenuOpened: {
        UIMenuBase* menu = obj ? obj->GetComponent<UIMenuBase>() : nullptr;
        return menu && static_cast<int>(menu->MenuID) == wait.m_Index;
    }
    case TeachWaitEvent::DataReady:
        return wait.m_Index == 0 && name == ALL_WEAPONS_EQUIPPED;
    default: return true;  // the kinds this game never sends match any event of their type
    }
}

void TeachLogic::CheckRunTeachOver(int type, platform::GameObject* obj, const std::string& name) {
    // At -1 no wait is pending, so an event repeated after the first match changes nothing.
    if (TeachWaitEventIndex < 0 || TeachWaitEventIndex >= static_cast<int>(mStep.size())) return;
    const TeachStep& wait = mStep[static_cast<size_t>(TeachWaitEventIndex)];
    if (type != wait.m_Value || !Matches(wait, type, obj, name)) return;
    TeachOverEvent = nullptr;
    TeachWaitEventIndex = -1;
    if (TeachManager* manager = TeachManager::ins()) manager->IsRunning = false;
}

void TeachLogic::CheckGameTeachOver(platform::GameObject* obj, int type, const std::string& name) {
    if (TeachOverEvent) TeachOverEvent(type, obj, name);
}

// Tick calls this before it runs steps, so the countdown starts the frame after the Delay step.
// With 0.5 seconds and frames of 0.2 it goes 0.3, 0.1, then below 0, and the block ends on the
// third frame; the excess is dropped.
void TeachLogic::DelayTimeLogic() {
    TeachManager* manager = TeachManager::ins();
    if (DelayTime <= 0 || !manager || !manager->IsRunning) return;
    DelayTime -= platform::Time::deltaTime();
    if (DelayTime <= 0) {
        DelayTime = 0;
        manager->IsRunning = false;
    }
}

// Asks the backpack on each Tick instead of relying on an event, so a row already complete when
// the wait begins still ends it.
void TeachLogic::CheckWaitData() {
    if (!TeachOverEvent || TeachWaitEventIndex < 0 || TeachWaitEventIndex >= static_cast<int>(mStep.size())) return;
    const TeachStep& wait = mStep[static_cast<size_t>(TeachWaitEventIndex)];
    if (wait.m_Value != static_cast<int>(TeachWaitEvent::DataReady) || wait.m_Index != 0) return;
    UIBackPack* backpack = UIBackPack::Instance();
    if (backpack && backpack->CheckWeaponOver())
        CheckRunTeachOver(static_cast<int>(TeachWaitEvent::DataReady), nullptr, ALL_WEAPONS_EQUIPPED);
}

void TeachLogic::DestroyAll() {
    if (TeachWaitEventIndex >= 0 && TeachWaitEventIndex < static_cast<int>(mStep.size())) {
        const TeachStep& wait = mStep[static_cast<size_t>(TeachWaitEventIndex)];
        const auto kind = static_cast<TeachWaitEvent>(wait.m_Value);
        if ((kind == TeachWaitEvent::ReachPosition || kind == TeachWaitEvent::JumpToPosition) && wait.m_Obj)
            wait.m_Obj->gameObject()->SetActive(false);
    }
    TeachWaitEventIndex = -1;
}

// The filled-in condition is of type None, which holds, and the filled-in step writes 0 to local
// flag 0.
void TeachLogic::UpdateLogic() {
    if (mCondition.empty()) mCondition.emplace_back();
    if (mStep.empty()) mStep.emplace_back();
}

// The delay and data checks come before the IsRunning test, so a block they end lets the script go
// on in the same frame. Take three steps where the second waits: the first run does steps 0 and 1
// and leaves RunIndex at 2; once the event has come, step 2 runs with no condition test.
void TeachLogic::Tick() {
    if (!mInit) return;
    DelayTimeLogic();
    CheckWaitData();
    TeachManager* manager = TeachManager::ins();
    if (manager && !manager->IsRunning) {
        bool run = true;
        if (!NoRunOver) {
            if (!CheckCondition()) run = false;
            else RunIndex = 0;
        }
        if (run) {
            NoRunOver = false;
            // The manager is looked up again each step: a step may end the scene.
            while ((manager = TeachManager::ins()) && !manager->IsRunning && RunIndex < static_cast<int>(mStep.size())) {
                RunStep(mStep[static_cast<size_t>(RunIndex)]);
                ++RunIndex;
                // A block on the last step leaves nothing to resume, so NoRunOver is dropped and
                // the next run tests the conditions and starts at 0.
                if (RunIndex >= static_cast<int>(mStep.size())) NoRunOver = false;
                Log::MessageF("{} RunIndex:{}", gameObject()->name(), RunIndex);
            }
        }
    }
    // Cleared even while a step blocks: an event name lasts for one Tick and is not kept until the
    // wait is over.
    OnWaitEventName.clear();
}

void TeachLogic::RunStep(const TeachStep& step) {
    // Used untested below, because Tick finds a current manager right before each call.
    TeachManager* manager = TeachManager::ins();
    switch (step.Type) {
    case TeachType::Local: SetFlag(manager->LocalTeachData, step.m_Index, step.m_Value, "local"); break;
    case TeachType::Global: SetFlag(manager->GlobalTeachData, step.m_Index, step.m_Value, "global"); break;
    case TeachType::TeachStep: manager->ShowTeachUI(step.m_Value); break;
    case TeachType::CloseTeach: manager->CloseTeachUI(); break;
    case TeachType::OpenUI:
        if (UIMenuBase* menu = LoadedMenu(step.m_Value)) UIManagers::Instance()->AddOverlayMenu(menu);
        break;
    case TeachType::Delay:
        NoRunOver = true;
        manager->IsRunning = true;
        DelayTime = step.m_Float;
        break;
    case TeachType::WaitTeachOver: {
        NoRunOver = true;
        manager->IsRunning = true;
        platform::Ref<TeachLogic> self(this);
        TeachOverEvent = [self](int type, platform::GameObject* obj, const std::string& name) {
            if (self) self->CheckRunTeachOver(type, obj, name);
        };
        // RunIndex still names this step, because Tick raises it after RunStep returns; later
        // events are matched against the step stored here.
        TeachWaitEventIndex = RunIndex;
        break;
    }
    case TeachType::CloseUI:
        if (UIMenuBase* menu = LoadedMenu(step.m_Value)) menu->UIResponse_Close();
        break;
    case TeachType::ObjVisible:
        if (step.m_Obj) step.m_Obj->gameObject()->SetActive(step.m_Bool);
        break;
    case TeachType::GameOver: UIServices::Get().ReportEvent("TeachGameOver", ""); break;
    case TeachType::SaveData: manager->SaveData(); break;
    case TeachType::SendMessage:
        if (platform::GameObject* target = platform::GameObject::Find(step.m_String); target && target->activeInHierarchy())
            target->SendMessage(step.m_EventName);
        break;
    default: break;  // the kinds that change nothing in this game
    }
}

} // namespace bagfire
