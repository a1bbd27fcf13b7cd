#pragma once
// The scene "Cutscene": a camera with its rig, the character on a moving stand at the
// left, the boss and three of its monsters at the right, the eight weapons that appear
// round the character, the speech bubbles of both sides, the long image the fall scrolls,
// one particle burst per swing, and the full-screen images of the fades, with the
// cutscene manager last.

namespace bagfire::platform {
class Scene;
}

namespace bagfire {

class CutsceneScene {
public:
    static constexpr const char* SCENE = "Cutscene";
    static constexpr int BUILD_INDEX = 4;
    static constexpr float CAMERA_SIZE = 640.0f;

    static void Register();
    static void Build(const platform::Scene& scene);
};

} // namespace bagfire
