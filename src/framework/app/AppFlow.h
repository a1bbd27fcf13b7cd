#pragma once
// The scenes of the app and the order it goes through them: the consent scene
// "Privacy" (build index 0), the start-up scene "Start" (1), the lobby "Menu" (2) and
// the battle "GameLevel" (3). The start-up scene makes the services that survive scene
// loads on one object: the scene switcher with its wipe, the trusted clock and the
// frame-hook dispatcher, plus whatever later subsystems add through AddStartupService.

#include <functional>
#include <string>

namespace bagfire::platform {
class GameObject;
}

namespace bagfire {

class AppFlow {
public:
    static constexpr const char* PRIVACY_SCENE = "Privacy";
    static constexpr const char* START_SCENE = "Start";
    static constexpr const char* MENU_SCENE = "Menu";
    static constexpr const char* GAME_SCENE = "GameLevel";
    static constexpr const char* SERVICES_OBJECT = "Services";

    /// Registers the four scenes. "Menu" and "GameLevel" get a bare builder only when no
    /// subsystem has registered its own yet (theirs replace it whenever they register).
    static void RegisterScenes();
    /// Adds a component maker for the surviving services object (save, menus, ads...).
    /// Makers run in the order they were added. Part of the global reset.
    static void AddStartupService(std::string name, std::function<void(platform::GameObject& services)> add);
    /// Decides the scene start-up moves on to once it is done ("Menu" when none is set):
    /// a later subsystem routes a first launch elsewhere. Part of the global reset.
    static void SetSceneAfterStartUp(std::function<std::string()> choose);
    /// The scene start-up moves on to now.
    static std::string SceneAfterStartUp();
    /// Loads the consent scene.
    static void Start();
    /// The headless driver's hand: on a consent page that is asking, clicks the agree
    /// button through the UI events (agreeing directly when there is no page, or the
    /// click did not take). False when nothing asks.
    static bool PressAgreeIfAsked();

    static void Reset();
};

} // namespace bagfire
