/*
 * Keeps the current manager behind Current() and passes game events from the static entry points
 * to the scripts it has gathered. Awake makes the manager current, Start may call StartTeachLogic,
 * and until that has run CheckGameTeachOver and CheckOnWaitEvent drop what they are given. The
 * flag arrays and IsRunning are shared state that the scripts read and write directly; the code
 * here fills the arrays and stores the global one.
 */
#include "screens/lobby/teach/TeachManager.h"

#include <vector>

#include "data/save/ArrayPrefs.h"
#include "framework/config/ClientStaticConfig.h"
#include "framework/ui/UIManagers.h"
#include "platform/core/Log.h"
#include "platform/core/Reset.h"
#include "platform/engine/GameObject.h"
#include "platform/store/PlayerPrefs.h"
#include "screens/lobby/teach/TeachLogic.h"
#include "screens/lobby/teach/UITeach.h"

namespace bagfire {

using platform::Log;

namespace {

platform::Ref<TeachManager>& Current() {
    static platform::Ref<TeachManager> current;
    // The static initialiser runs once, at the first use, so the reset is registered a single time
    // however often Current() is called.
    static const bool registered = [] {
        platform::RegisterReset("TeachManager", [] { TeachManager::Reset(); });
        return true;
    }();
    (void)registered;
    return current;
}

} // namespace

void TeachManager::Reset() { Current() = nullptr; }

TeachManager* TeachManager::ins() { return Current().get(); }

void TeachManager::Awake() {
    if (!ClientStaticConfig::Instance().EnableTeaching) {
        // Teaching is off: the scene's scripts never run and nobody asks this manager.
        gameObject()->SetActive(false);
        return;
    }
    Current() = platform::Ref<TeachManager>(this);
}

void TeachManager::Start() {
    if (ClientStaticConfig::Instance().EnableTeaching && AutoStartTeach) StartTeachLogic();
}

void TeachManager::OnDestroy() {
    // A manager destroyed after another has become current must leave that one in place.
    if (Current().get() == this) Current() = nullptr;
}

bool TeachManager::IsTeachRunning() {
    TeachManager* manager = ins();
    return manager && manager->IsRunning;
}

void TeachManager::CheckGameTeachOver(platform::GameObject* obj, int type, const std::string& name) {
    TeachManager* manager = ins();
    if (!manager || !manager->m_started) return;
    // A callback may end the scene's block and let another script move on: take the
    // list as it is now.
    const std::vector<platform::Ref<TeachLogic>> scripts = manager->teachLogics;
    for (const auto& script : scripts)
        if (script && script->TeachOverEvent) script->TeachOverEvent(type, obj, name);
}

void TeachManager::CheckOnWaitEvent(const std::string& name) {
    TeachManager* manager = ins();
    if (!manager || !manager->m_started) return;
    // Each script holds one name, so a second event before its next Tick replaces the first.
    for (const auto& script : manager->teachLogics)
        if (script) script->OnWaitEventName = name;
}

void TeachManager::StartTeachLogic() {
    InitArray(LocalTeachData, 0);
    ReadData();
    // A further call clears the local flags and drops global changes not yet stored, but gathers
    // nothing: a script added after the first call is not in teachLogics.
    if (m_started) return;
    m_started = true;
    for (TeachLogic* script : platform::Object::FindObjectsOfType<TeachLogic>()) {
        teachLogics.emplace_back(script);
        script->mInit = true;
    }
    Log::MessageF("TeachManager: the tutorial starts with {} script(s)", teachLogics.size());
}

void TeachManager::ReadData() {
    if (!platform::PlayerPrefs::HasKey(SaveGlobalTeachData)) {
        InitArray(GlobalTeachData, 0);
        return;
    }
    // A stored list shorter than the array leaves the rest alone: three stored entries set flags 0
    // to 2, and 3 to 9 keep their values.
    CopyArray(GlobalTeachData, ArrayPrefs::GetIntArray(SaveGlobalTeachData));
}

void TeachManager::SaveData() {
    if (!ArrayPrefs::SetIntArray(SaveGlobalTeachData, std::vector<int>(GlobalTeachData.begin(), GlobalTeachData.end())))
        Log::Error("TeachManager: the tutorial's flags could not be stored");
}

void TeachManager::ShowTeachUI(int teachStep) {
    UIManagers* menus = UIManagers::Instance();
    if (!menus) {
        Log::WarningF("TeachManager: no menu manager to show the tutorial's page {} with", teachStep);
        return;
    }
    menus->AddOverlayMenu<UITeach>(MenuType::MenuTeach, [teachStep](UITeach* overlay) { overlay->SetStep(teachStep); });
}

void TeachManager::CloseTeachUI() {
    UIManagers* menus = UIManagers::Instance();
    if (UITeach* overlay = menus ? menus->GetMenu<UITeach>(MenuType::MenuTeach) : nullptr) overlay->UIResponse_Close();
}

void TeachManager::DestroyAll() {
    for (const auto& script : teachLogics)
        if (script) script->DestroyAll();
    // Done before Destroy, so ins() gives none from here on, whenever OnDestroy runs.
    if (Current().get() == this) Current() = nullptr;
    platform::Object::Destroy(gameObject());
}

} // namespace bagfire
