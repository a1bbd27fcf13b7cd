#pragma once
// Named object templates (prefabs) built by code, and a pool that reuses
// instances instead of destroying them.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/engine/Ref.h"

namespace bagfire::platform {

class GameObject;
class Transform;

class Templates {
public:
    /// Fills a fresh game object (already named and placed) with its components and children.
    using Builder = std::function<void(GameObject& root)>;

    /// Registers or replaces a template.
    static void Register(std::string name, Builder builder);
    static bool Has(std::string_view name);
    static void Unregister(std::string_view name);
    static std::vector<std::string> Names();

    /// Builds an instance named "<name>(Clone)" under `parent` (or in the active
    /// scene). Awake/OnEnable of its components run after it is fully built.
    /// Unknown names are logged and give null.
    static GameObject* Instantiate(std::string_view name, Transform* parent = nullptr);

private:
    friend class Object;
    static GameObject* Build(std::string_view name, Transform* parent, const GameObject* copyFrom);
};

/// Reuses deactivated instances of one template (or of a factory's objects).
class GameObjectPool {
public:
    explicit GameObjectPool(std::string templateName);
    explicit GameObjectPool(std::function<GameObject*()> factory);
    GameObjectPool(const GameObjectPool&) = delete;
    GameObjectPool& operator=(const GameObjectPool&) = delete;
    GameObjectPool(GameObjectPool&&) = default;
    GameObjectPool& operator=(GameObjectPool&&) = default;

    /// An active instance: a kept one when there is one, else a new one. Null only
    /// when the template is unknown.
    GameObject* Get(Transform* parent = nullptr);
    GameObject* Get(Vector3 position, float rotationZ, Transform* parent = nullptr);
    /// Deactivates and keeps `go`. Releasing an object twice keeps it once.
    void Release(GameObject* go);
    void Prewarm(int count);
    /// Destroys the kept instances.
    void Clear();
    int countInactive();

    std::function<void(GameObject*)> onGet;
    std::function<void(GameObject*)> onRelease;

private:
    GameObject* Make();
    std::string m_templateName;
    std::function<GameObject*()> m_factory;
    std::vector<Ref<GameObject>> m_free;
};

} // namespace bagfire::platform
