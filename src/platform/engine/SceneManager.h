#pragma once
// Scenes registered by name and build index with a builder that fills them.
// A single load replaces every loaded scene but the one that survives loads;
// additive loads add to them.

#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/AsyncOperation.h"
#include "platform/engine/Event.h"
#include "platform/engine/Scene.h"

namespace bagfire::platform {

class GameObject;

class SceneManager {
public:
    /// Builds the contents of a freshly loaded scene; it is the active scene while
    /// the builder runs, so new objects land in it.
    using Builder = std::function<void(Scene)>;

    /// Registers (or replaces) a loadable scene. buildIndex -1 means none.
    static void RegisterScene(std::string name, int buildIndex, Builder builder);
    static bool IsRegistered(std::string_view name);
    static int sceneCountInBuildSettings();

    /// Loads now when called between frames; inside a frame the load happens at
    /// the end of the frame. Unknown scenes are logged and ignored.
    static void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    static void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    /// Loads over the coming frames (progress rises to 0.9, then the scene activates
    /// at the end of a frame once allowSceneActivation is true). Operations run one
    /// after another. Never null: an unknown scene gives a failed, done operation.
    static AsyncOperationPtr LoadSceneAsync(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    static AsyncOperationPtr LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    /// Unloads a scene with its objects at the end of a frame. The last loaded scene
    /// cannot be unloaded (the operation fails).
    static AsyncOperationPtr UnloadSceneAsync(Scene scene);
    static AsyncOperationPtr UnloadSceneAsync(std::string_view name);

    /// A new empty loaded scene (not registered, build index -1).
    static Scene CreateScene(std::string name);
    /// Moves a root game object into another loaded scene.
    static void MoveGameObjectToScene(GameObject* go, Scene scene);

    static Scene GetActiveScene();
    static bool SetActiveScene(Scene scene);
    static Scene GetSceneByName(std::string_view name);
    static Scene GetSceneByBuildIndex(int buildIndex);
    static Scene GetSceneAt(int index);
    /// Loaded scenes, not counting the one that survives loads.
    static int sceneCount();

    /// Frames an asynchronous load takes to reach 0.9 (default 1).
    static void SetAsyncLoadFrames(int frames);

    static Event<Scene, LoadSceneMode>& sceneLoaded();
    static Event<Scene>& sceneUnloaded();
    static Event<Scene, Scene>& activeSceneChanged();
};

} // namespace bagfire::platform
