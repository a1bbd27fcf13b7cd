#pragma once
// The scene switcher: every change between the start-up scene, "Menu" and "GameLevel"
// goes through LoadLevel, which hides the change behind the wipe, loads the next scene
// in the background held at 90 %, releases the old scene's menus and shared assets at
// the last moment and opens the wipe again. Lives on an object that survives loads.

#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/AsyncOperation.h"
#include "platform/engine/Component.h"
#include "platform/engine/Task.h"

namespace bagfire {

class SceneMgr : public platform::Component {
public:
    static SceneMgr* ins();

    /// The release steps run between 90 % and activation. The skeletal-animation factory
    /// and the menu manager plug in their steps here; asset handles are released by the
    /// switcher itself.
    struct ReleaseSteps {
        /// Disposes the factory's armature data and atlases and clears its clock.
        std::function<void()> clearArmatureFactory;
        /// Run only when the menu manager exists: close every overlay (last opened first),
        /// pop every page without resuming, unload and destroy every menu.
        std::function<bool()> menuManagerExists;
        std::function<void()> removeAllOverlayMenu;
        std::function<void()> popAllMenus;
        std::function<void()> destroyAllUI;
    };
    static void SetReleaseSteps(ReleaseSteps steps);
    static const ReleaseSteps& GetReleaseSteps();

    /// Starts a change to `sceneName`; returns at once. A second change asked for while one
    /// runs is refused with a warning, and an unknown scene is logged and changes nothing:
    /// false in both cases.
    bool LoadLevel(std::string_view sceneName);
    /// True from LoadLevel until the wipe has begun to open again.
    bool IsSwitching() const { return m_switching; }

    /// The release step: factory, menus, tracked asset handles, in that order.
    static void ClearAllRes();

    /// The same change as LoadLevel with the scene asked for through the keyed asset loader;
    /// `mode` as the engine's scene loads take it. Nothing in the game uses it. False (logged)
    /// when a change already runs.
    bool GotoNextScene(std::string_view sceneName, platform::LoadSceneMode mode);

    /// Loads a scene additively at once.
    void LoadLevelAdditive(std::string_view sceneName);
    /// Starts an asynchronous unload and returns the operation.
    platform::AsyncOperationPtr UnloadLevel(std::string_view sceneName);

    static void ResetStatics();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    platform::Task Switch(std::string sceneName);
    platform::Task SwitchByKey(std::string sceneName, platform::LoadSceneMode mode);
    /// The wipe closes; the task awaits it (no overlay: at once, with a warning).
    static platform::Task CloseWipe();
    bool m_switching = false;
};

} // namespace bagfire
