/*
 * Builds the tutorial's scripts in code and leaves the fight when they say so. AddToBattle creates
 * a TeachManager with two TeachLogic children and a separate TutorialFight object. The start
 * script opens the hint and waits; the over script sends ENTER_CUTSCENE by object name, which the
 * handler registered in Awake turns into a call of EnterCutscene. That drops the saved run and
 * loads the next scene, and OnDestroy drops the save once more.
 */
#include "screens/lobby/teach/TutorialFight.h"

#include <string>

#include "data/content/ServerGameConfig.h"
#include "data/save/SaveManager.h"
#include "director/cutscene/CutsceneScene.h"
#include "framework/app/AppFlow.h"
#include "framework/app/SceneMgr.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "screens/lobby/teach/TeachLogic.h"
#include "screens/lobby/teach/TeachManager.h"

namespace bagfire {

using platform::GameObject;
using platform::Log;
using Condition = TeachLogic::TeachCondition;
using Step = TeachLogic::TeachStep;

namespace {

/// "The named game event has come and local flag `flag` is still 0".
std::vector<Condition> OnceOn(const char* event, int flag) {
    Condition heard;
    heard.Type = TeachLogic::TeachConditionType::WaitEvent;
    heard.m_Name = event;
    // The script's own first step sets this flag to 1, so hearing the event again does not start
    // it over.
    Condition once;
    once.Type = TeachLogic::TeachConditionType::Local;
    once.m_Index = flag;
    once.m_Operate = TeachLogic::OperateType::Equal;
    once.m_Value = 0;
    return {heard, once};
}

Step SetLocal(int flag, int value) {
    Step s;
    s.Type = TeachLogic::TeachType::Local;
    s.m_Index = flag;
    s.m_Value = value;
    return s;
}

Step Message(const char* object, const char* method) {
    Step s;
    s.Type = TeachLogic::TeachType::SendMessage;
    s.m_String = object;
    s.m_EventName = method;
    return s;
}

void AddScript(GameObject& manager, const char* name, std::vector<Condition> conditions, std::vector<Step> steps) {
    GameObject* object = GameObject::Create(name);
    object->transform()->SetParent(manager.transform());
    auto* script = object->AddComponent<TeachLogic>();
    script->mCondition = std::move(conditions);
    script->mStep = std::move(steps);
}

} // namespace

bool TutorialFight::AddToBattle() {
    ServerGameConfig& match = ServerGameConfig::ins();
    if (!match.IsTeachLevel) return false;
    // Taken once: clearing the mark makes the next battle an ordinary one unless it is set again.
    match.IsTeachLevel = false;

    GameObject* managerObject = GameObject::Create(MANAGER_OBJECT);
    auto* manager = managerObject->AddComponent<TeachManager>();
    // The manager's Start reads this and gathers the scripts a single time, so the scripts below
    // must be added before Start runs.
    manager->AutoStartTeach = true;
    Step over;
    over.Type = TeachLogic::TeachType::GameOver;
    Step page;
    page.Type = TeachLogic::TeachType::TeachStep;
    page.m_Value = DRAG_PAGE;
    // This wait blocks the over script too: a PassFirstLevel sent before the press is dropped, not
    // queued.
    Step started;
    started.Type = TeachLogic::TeachType::WaitTeachOver;
    started.m_Value = static_cast<int>(TeachLogic::TeachWaitEvent::ButtonClick);
    started.m_String = "StartGame";
    Step close;
    close.Type = TeachLogic::TeachType::CloseTeach;
    // The hint stays until the backpack's start is pressed (drags go on meanwhile).
    AddScript(*managerObject, START_SCRIPT, OnceOn("GameStart", 0),
              {SetLocal(0, 1), Message(BACKPACK_OBJECT, BACKPACK_ROW), page, started, close});
    // Flag 1, because the start script has already set flag 0; sharing it would keep this script
    // from starting.
    AddScript(*managerObject, OVER_SCRIPT, OnceOn("PassFirstLevel", 1), {SetLocal(1, 1), over, Message(OBJECT, ENTER_CUTSCENE)});

    // The over script's message finds this object by name and skips inactive ones, so it must stay
    // active under OBJECT.
    GameObject::Create(OBJECT)->AddComponent<TutorialFight>();
    Log::Message("GameLevel: this is the tutorial fight");
    return true;
}

void TutorialFight::Awake() {
    platform::Ref<TutorialFight> self(this);
    RegisterMessageHandler(ENTER_CUTSCENE, [self](const std::string&) {
        if (self) self->EnterCutscene();
    });
}

void TutorialFight::OnDestroy() {
    // A fight that ends without EnterCutscene keeps its saved data. After EnterCutscene the second
    // delete removes a save written since the first one.
    if (!m_left) return;
    if (SaveManager* save = SaveManager::Instance()) save->DeleteGameData();
}

void TutorialFight::EnterCutscene() {
    if (m_left) return;
    m_left = true;
    // The fight is a lesson, not a run to come back to.
    if (SaveManager* save = SaveManager::Instance()) save->DeleteGameData();
    const char* next = platform::SceneManager::IsRegistered(CutsceneScene::SCENE) ? CutsceneScene::SCENE : AppFlow::MENU_SCENE;
    Log::MessageF("TutorialFight: the first wave is over; loading {}", next);
    SceneMgr* switcher = SceneMgr::ins();
    if (!switcher || !switcher->LoadLevel(next)) Log::ErrorF("TutorialFight: \"{}\" could not be loaded", next);
}

} // namespace bagfire
