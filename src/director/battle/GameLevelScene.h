#pragma once
// The battle scene "GameLevel", built from content: the battle camera, the map container
// (the difficulty's map is loaded into it by the battle controller), the spawner, the run
// service with its camera shake, the wave clock with its display (view "UIMatchInfor"),
// the floating texts, the battle's music, then whatever the screens above the director add (the backpack,
// the revive panel: ScreenParts), and last the battle controller, whose wake-up sets the
// run up.

#include <functional>

namespace bagfire::platform {
class Scene;
class Transform;
} // namespace bagfire::platform

namespace bagfire {

class GameManager;

class GameLevelScene {
public:
    static constexpr int BUILD_INDEX = 3;
    /// Half the height the battle camera shows: on an upright phone screen its width
    /// takes in the arena's (800 units) with a little of the walls.
    static constexpr float CAMERA_SIZE = 800.0f;

    /// Registers "GameLevel" with this builder (before AppFlow::RegisterScenes).
    static void Register();
    static void Build(const platform::Scene& scene);

    /// The screens' part of the scene, run while it is built (after the director's objects,
    /// before the controller wakes): `canvas` is the battle's screen canvas.
    using ScreenBuilder = std::function<void(GameManager& controller, platform::Transform& canvas)>;
    static ScreenBuilder& ScreenParts();
};

} // namespace bagfire
