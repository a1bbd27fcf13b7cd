/*
 * Builds the app's scenes through callbacks: RegisterScenes gives the scene manager one builder
 * per scene, and each builder creates that scene's root objects. The service makers and the scene
 * chooser live in function-local statics until the start-up scene needs them, so both have to be
 * set before that scene reaches the point of use. RegisterScenes must run before Start, which
 * loads by build index. PressAgreeIfAsked stands apart from this path and acts on a consent page
 * that is already up.
 */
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
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace bagfire {

using platform::GameObject;
using platform::Log;
using platform::SceneManager;
namespace ui = platform::ui;

namespace {

// The name is used for the log alone; nothing checks for duplicates, so a service added twice has
// its maker run twice.
struct Service {
    std::string name;
    std::function<void(GameObject&)> add;
};

// The first call also registers the reset hook, so any entry point that stores state here has to
// pass through this function once.
std::vector<Service>& Services() {
    static std::vector<Service> services;
    static const bool registered = [] {
        platform::RegisterReset("AppFlow", [] { AppFlow::Reset(); });
        return true;
    }();
    (void)registered;
    return services;
}

// Registers no reset hook of its own and relies on Services() having been called for that.
std::function<std::string()>& AfterStartUp() {
    static std::function<std::string()> choose;
    return choose;
}

void BuildPrivacy(platform::Scene) {
    GameObject::Create("PrivacyScene")->AddComponent<PrivacyScene>();
}

void BuildStart(platform::Scene) {
    // A second visit finds the services alive already; DontDestroy drops the copy.
    if (!DontDestroy::Instance()) {
        // One object carries all the services, so keeping it across loads keeps them all. The
        // added makers run last and can count on the built-in components being on the object. A
        // maker added after this point is stored but not run for the object that already exists.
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
    // Made on every visit and on its own object, after the services, because its start-up run
    // looks up the clock and the scene switcher.
    GameObject::Create("FirstScene")->AddComponent<FirstScene>();
}

// "Menu" gives an object called "MenuRoot". The std::string is needed because two C strings cannot
// be joined with +.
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

void AppFlow::SetSceneAfterStartUp(std::function<std::string()> choose) {
    Services();  // registers the reset hook
    AfterStartUp() = std::move(choose);
}

// With no chooser, or one that returns an empty string, the answer is "Menu" without a complaint.
// A name that is not registered also gives "Menu" but logs an error, so start-up never tries to
// load a scene that does not exist. The chooser is asked again on each call.
std::string AppFlow::SceneAfterStartUp() {
    if (!AfterStartUp()) return MENU_SCENE;
    std::string scene = AfterStartUp()();
    if (scene.empty() || !SceneManager::IsRegistered(scene)) {
        if (!scene.empty()) Log::ErrorF("App: the scene \"{}\" is not in the build; start-up goes on to Menu", scene);
        return MENU_SCENE;
    }
    return scene;
}

void AppFlow::Start() {
    Log::Message("App: opening the consent scene");
    // Index 0 is the one RegisterScenes gives the consent scene.
    SceneManager::LoadScene(0);
}

bool AppFlow::PressAgreeIfAsked() {
    // Held through a Ref because the tap below can take the page down; the later tests of this Ref
    // depend on noticing that.
    platform::Ref<PrivacyScene> privacy(PrivacyScene::Asking());
    if (!privacy) return false;
    Log::Message("Driver: pressing agree on the consent page");
    ui::Button* agree = privacy->PageButton(PrivacyScene::AGREE_BUTTON);
    if (!agree) {
        Log::Warning("Driver: the consent page has no agree button; agreeing directly");
        privacy->AgreePrivacy();
        return true;
    }
    // A click where a player would make it, so that whatever lies over the button
    // (or a button that stopped listening) shows up here as it would for them.
    const platform::Vector2 point = ui::RectTransform::Of(agree)->worldRect().center();
    // The listener writes to this local by reference, so it has to come off the button before the
    // function returns. The button has its own Ref, since the click may destroy it and its
    // listeners with it.
    bool clicked = false;
    platform::Ref<ui::Button> button(agree);
    const int listener = agree->onClick.AddListener([&clicked] { clicked = true; });
    ui::EventSystem::Tap(point);
    if (button) button->onClick.RemoveListener(listener);
    // A page that is gone or no longer asking counts as agreed, and so does a stored value of 1
    // while the page is still up. It follows that agreed can be false only while the page is
    // alive, which is what makes the direct call further down valid.
    const bool agreed =
        !privacy || !privacy->IsAsking() || platform::PlayerPrefs::GetInt(PrivacyScene::PRIVACY_KEY, 0) == 1;
    if (clicked && agreed) return true;
    // Logged as errors so that tests of the run notice; the run itself goes on.
    if (!clicked) {
        platform::GameObject* hit = ui::EventSystem::Raycast(point);
        Log::ErrorF("Driver: the click at ({:.0f}, {:.0f}) missed the agree button ({} took it)", point.x, point.y,
                    hit ? hit->name() : std::string("nothing"));
    } else {
        Log::Error("Driver: the agree button took the click but nothing was agreed");
    }
    // A missed click on a page that was agreed to anyway logs the error above but does not agree a
    // second time.
    if (!agreed) {
        Log::Warning("Driver: agreeing directly");
        privacy->AgreePrivacy();
    }
    return true;
}

// Forgets the makers and the chooser only; scene registrations and a services object already built
// are left alone here.
void AppFlow::Reset() {
    Services().clear();
    AfterStartUp() = nullptr;
}

} // namespace bagfire
