/*
 * Runs scene changes as tasks behind the loading wipe and releases the old scene's resources on
 * the way. LoadLevel and GotoNextScene share one flag that refuses a second change; each starts a
 * task that closes the wipe, loads, calls ClearAllRes, and then clears the flag and opens the
 * wipe. LoadLevel holds the new scene back until the release is done, while the keyed path first
 * asks the asset loader for the scene's name. The additive load and the unload bypass the flag and
 * the wipe.
 */
#include "framework/app/SceneMgr.h"

#include "platform/anim/ArmatureFactory.h"

#include <memory>

#include "framework/app/Loading.h"
#include "framework/helpers/ExtensionsStatic.h"
#include "platform/assets/AssetLoader.h"
#include "platform/core/Log.h"
#include "platform/core/Reset.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneManager.h"

namespace bagfire {
namespace {

struct State {
    platform::Ref<SceneMgr> instance;
    SceneMgr::ReleaseSteps steps;
};

State& S() {
    static State state;
    static const bool registered = [] {
        platform::RegisterReset("SceneMgr", [] { SceneMgr::ResetStatics(); });
        return true;
    }();
    (void)registered;
    return state;
}

} // namespace

SceneMgr* SceneMgr::ins() { return S().instance.get(); }
void SceneMgr::SetReleaseSteps(ReleaseSteps steps) { S().steps = std::move(steps); }
const SceneMgr::ReleaseSteps& SceneMgr::GetReleaseSteps() { return S().steps; }

// Drops the plugged-in steps too, so they must be set again after a reset.
void SceneMgr::ResetStatics() {
    S().instance.Reset();
    S().steps = {};
}

void SceneMgr::Awake() { S().instance = this; }

void SceneMgr::OnDestroy() {
    // Only the current instance clears the slot, so a late destroy cannot remove its successor.
    if (S().instance.get() == this) S().instance.Reset();
}

bool SceneMgr::LoadLevel(std::string_view sceneName) {
    if (m_switching) {
        platform::Log::WarningF("SceneMgr: a change is already running; \"{}\" is refused", sceneName);
        return false;
    }
    if (!platform::SceneManager::IsRegistered(sceneName)) {
        platform::Log::ErrorF("SceneMgr: no scene named \"{}\"", sceneName);
        return false;
    }
    m_switching = true;
    platform::Log::MessageF("SceneMgr: loading \"{}\"", sceneName);
    // If the task cannot start, nobody would clear the flag and every later change would be
    // refused, so it is taken back here. The name is copied into a string because the task
    // outlives the caller's view.
    if (!StartTask(Switch(std::string(sceneName)))) {
        m_switching = false;
        return false;
    }
    return true;
}

platform::Task SceneMgr::CloseWipe() {
    Loading* loading = Loading::Instance();
    if (!loading) {
        platform::Log::Warning("SceneMgr: no loading overlay yet; switching without the wipe");
        co_return;
    }
    // Shared: the overlay may outlive this task.
    auto closed = std::make_shared<bool>(false);
    loading->ShowLoadingPage([closed] { *closed = true; });
    // A plain loop: a capturing lambda inside a co_await expression trips GCC 12.
    while (!*closed) co_await platform::NextFrame();
}

platform::Task SceneMgr::Switch(std::string sceneName) {
    co_await CloseWipe();

    platform::AsyncOperationPtr op = platform::SceneManager::LoadSceneAsync(sceneName);
    // Activation is held back, which stops progress at 0.9; the loop therefore waits for that
    // value and not for isDone alone.
    op->allowSceneActivation = false;
    while (!op->isDone() && op->progress() < 0.9f) co_await platform::NextFrame();

    // Must come before activation, so that it clears the old scene's menus and assets and not
    // those the new scene creates as it starts.
    ClearAllRes();

    op->allowSceneActivation = true;
    co_await op;

    m_switching = false;
    // The overlay is looked up afresh, since it may have appeared or gone during the load.
    if (Loading* l = Loading::Instance()) l->HideLoadingPage();
}

namespace {
/// What the keyed loader hands out for a scene: its name, once the build is known to hold it.
struct SceneAsset {
    std::string name;
};
} // namespace

// Unlike LoadLevel, an unknown name is not refused here: the call returns true, and the task logs
// the error later and reopens the wipe.
bool SceneMgr::GotoNextScene(std::string_view sceneName, platform::LoadSceneMode mode) {
    if (m_switching) {
        platform::Log::WarningF("SceneMgr: a change is already running; \"{}\" is refused", sceneName);
        return false;
    }
    m_switching = true;
    if (!StartTask(SwitchByKey(std::string(sceneName), mode))) {
        m_switching = false;
        return false;
    }
    return true;
}

platform::Task SceneMgr::SwitchByKey(std::string sceneName, platform::LoadSceneMode mode) {
    co_await CloseWipe();
    platform::AssetLoader::RegisterProvider<SceneAsset>(
        [](const std::string& key, const std::string&, std::string& error) -> std::shared_ptr<const SceneAsset> {
            // "scenes/Menu" gives "Menu". A key without a slash stays whole, because npos + 1
            // wraps to 0.
            const std::string name = key.substr(key.find('/') + 1);
            if (platform::SceneManager::IsRegistered(name)) return std::make_shared<SceneAsset>(SceneAsset{name});
            error = "no scene named \"" + name + "\" in the build";
            return nullptr;
        });
    platform::AssetHandle handle = ExtensionsStatic::AsyncLoadAssetByKey<SceneAsset>("scenes/" + sceneName);
    while (!handle.IsDone()) co_await platform::NextFrame();
    if (handle.Status() == platform::AssetStatus::Succeeded) {
        platform::Log::MessageF("LoadSceneAsync {} Succeeded!", sceneName);
        platform::AsyncOperationPtr op = platform::SceneManager::LoadSceneAsync(sceneName, mode);
        ClearAllRes();  // releases the scene's handle with every other one
        while (!op->isDone()) co_await platform::NextFrame();
        while (!platform::SceneManager::GetSceneByName(sceneName).isLoaded()) co_await platform::NextFrame();
    } else {
        platform::Log::ErrorF("SceneMgr: \"{}\" cannot be loaded: {}", sceneName, handle.Error());
        // ClearAllRes does not run on this path, so the failed handle is released by itself and
        // the old scene keeps its menus and assets.
        ExtensionsStatic::RealeaseAsset(handle);
    }
    m_switching = false;
    if (Loading* l = Loading::Instance()) l->HideLoadingPage();
}

void SceneMgr::ClearAllRes() {
    // Works on a copy, so a step that replaces or resets the steps cannot destroy the function
    // that is running.
    auto steps = S().steps;
    if (steps.clearArmatureFactory) steps.clearArmatureFactory();
    else platform::ArmatureFactory::Clear();
    if (steps.menuManagerExists && steps.menuManagerExists()) {
        if (steps.removeAllOverlayMenu) steps.removeAllOverlayMenu();
        if (steps.popAllMenus) steps.popAllMenus();
        if (steps.destroyAllUI) steps.destroyAllUI();
    }
    // Comes last, after the menus that may still use these assets are gone.
    ExtensionsStatic::ReleaseAllAsset();
}

void SceneMgr::LoadLevelAdditive(std::string_view sceneName) {
    platform::SceneManager::LoadScene(sceneName, platform::LoadSceneMode::Additive);
}

platform::AsyncOperationPtr SceneMgr::UnloadLevel(std::string_view sceneName) {
    return platform::SceneManager::UnloadSceneAsync(sceneName);
}

} // namespace bagfire
