#include "framework/app/AppFlow.h"

#include <vector>

#include "framework/app/DontDestroy.h"
#include "framework/app/FirstScene.h"
#include "framework/app/Loading.h"
#include "framework/app/PrivacyScene.h"
#include "framework/app/SceneMgr.h"
#include "framework/clock/NetworkTime.h"
#include "framework/config/GameSettings.h"
#include "framework/core/UpdateManager.h"
#include "platform/core/Log.h"
#include "platform/core/Reset.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"

namespace bagfire {

using platform::GameObject;
using platform::Log;
using platform::SceneManager;

namespace {

struct Service {
    std::string name;
    std::function<void(GameObject&)> add;
};

std::vector<Service>& Services() {
    static std::vector<Service> services;
    static const bool registered = [] {
        platform::RegisterReset("AppFlow", [] { AppFlow::Reset(); });
        return true;
    }();
    (void)registered;
    return services;
}

void BuildPrivacy(platform::Scene) {
    GameObject::Create("PrivacyScene")->AddComponent<PrivacyScene>();
}

void BuildStart(platform::Scene) {
    // A second visit finds the services alive already; DontDestroy drops the copy.
    if (!DontDestroy::Instance()) {
        GameObject* services = GameObject::Create(AppFlow::SERVICES_OBJECT);
        services->AddComponent<DontDestroy>();
        services->AddComponent<UpdateManager>();
        services->AddComponent<SceneMgr>();
        services->AddComponent<Loading>();
        auto* clock = services->AddComponent<NetworkTime>();
        clock->UseMyServer = GameSettings::Current().UseMyServer;
        clock->ForceServer = GameSettings::Current().ForceServer;
        for (const auto& s : Services()) {
            Log::MessageF("Start: adding {}", s.name);
            s.add(*services);
        }
    }
    GameObject::Create("FirstScene")->AddComponent<FirstScene>();
}

void BuildBare(const char* name) {
    GameObject::Create(std::string(name) + "Root");
    Log::MessageF("Scene {} is up", name);
}

} // namespace

void AppFlow::RegisterScenes() {
    Services();  // registers the reset hook
    SceneManager::RegisterScene(PRIVACY_SCENE, 0, BuildPrivacy);
    SceneManager::RegisterScene(START_SCENE, 1, BuildStart);
    if (!SceneManager::IsRegistered(MENU_SCENE))
        SceneManager::RegisterScene(MENU_SCENE, 2, [](platform::Scene) { BuildBare(MENU_SCENE); });
    if (!SceneManager::IsRegistered(GAME_SCENE))
        SceneManager::RegisterScene(GAME_SCENE, 3, [](platform::Scene) { BuildBare(GAME_SCENE); });
}

void AppFlow::AddStartupService(std::string name, std::function<void(GameObject&)> add) {
    Services().push_back({std::move(name), std::move(add)});
}

void AppFlow::Start() {
    Log::Message("App: opening the consent scene");
    SceneManager::LoadScene(0);
}

bool AppFlow::PressAgreeIfAsked() {
    auto* privacy = platform::Object::FindObjectOfType<PrivacyScene>();
    if (!privacy || !privacy->IsAsking()) return false;
    Log::Message("Driver: pressing agree on the consent page");
    privacy->AgreePrivacy();
    return true;
}

void AppFlow::Reset() { Services().clear(); }

} // namespace bagfire
