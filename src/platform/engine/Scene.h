#pragma once
// A loaded scene, as a small value handle (like the engine's Scene struct).

#include <string>
#include <vector>

namespace bagfire::platform {

class GameObject;

enum class LoadSceneMode { Single, Additive };

class Scene {
public:
    Scene() = default;
    explicit Scene(int handle) : m_handle(handle) {}

    /// False for a default handle, an unknown name, or a scene that has been unloaded.
    bool IsValid() const;
    bool isLoaded() const;
    const std::string& name() const;
    /// -1 for scenes made at run time.
    int buildIndex() const;
    int rootCount() const;
    std::vector<GameObject*> GetRootGameObjects() const;
    int handle() const { return m_handle; }

    bool operator==(const Scene&) const = default;

private:
    int m_handle = 0;
};

} // namespace bagfire::platform
