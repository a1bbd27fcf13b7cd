#pragma once
// Progress of an asynchronous scene load or unload. A task can co_await it (or a
// shared_ptr to it); it is done once the scene change has happened.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Scene.h"

namespace bagfire::platform {

namespace detail {
struct World;
}

class AsyncOperation {
public:
    /// 0 .. 1; a load stops at 0.9 while allowSceneActivation is false.
    float progress() const { return m_progress; }
    bool isDone() const { return m_done; }
    bool IsDone() const { return m_done; }
    /// True when the operation could not run (unknown scene, last scene unloaded);
    /// such an operation is done at once and changes nothing.
    bool failed() const { return m_failed; }
    /// The scene loaded or unloaded (valid after a load completes).
    Scene scene() const { return m_scene; }

    /// Set to false to hold a load at 0.9; set back to true to let it finish.
    bool allowSceneActivation = true;

    /// Runs when the operation completes (at once when it already has).
    void OnCompleted(std::function<void(AsyncOperation&)> fn);

private:
    friend class SceneManager;
    friend struct detail::World;
    friend struct AsyncOperationAccess;
    enum class Kind { Load, Unload };
    void Complete();

    Kind m_kind = Kind::Load;
    std::string m_sceneName;
    int m_registeredIndex = -1;
    LoadSceneMode m_mode = LoadSceneMode::Single;
    Scene m_scene;
    int m_framesLoading = 0;
    float m_progress = 0.0f;
    bool m_done = false;
    bool m_failed = false;
    std::vector<std::function<void(AsyncOperation&)>> m_completed;
};

using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;

} // namespace bagfire::platform
