/*
 * Turns registered names into object trees, copies living objects and recycles instances.
 * Instantiation ends either in Build, which runs the registered builder, or in CloneTree, which
 * copies component by component. Both work inside a detail::BuildScope, so Awake waits until the
 * tree is complete; because Awake may destroy the new object, a Ref carries it out of the scope
 * and the caller can get null. Templates live in the shared World, while each pool holds its own
 * list of inactive instances.
 */
#include "platform/engine/Templates.h"

#include "platform/core/Log.h"
#include "platform/engine/World.h"

namespace bagfire::platform {

using detail::W;

void Templates::Register(std::string name, Builder builder) { W().templates[std::move(name)] = std::move(builder); }

bool Templates::Has(std::string_view name) {
    auto& t = W().templates;
    return t.find(name) != t.end();
}

void Templates::Unregister(std::string_view name) {
    auto& t = W().templates;
    if (auto it = t.find(name); it != t.end()) t.erase(it);
}

std::vector<std::string> Templates::Names() {
    std::vector<std::string> out;
    for (auto& [name, _] : W().templates) out.push_back(name);
    return out;
}

GameObject* Templates::Build(std::string_view name, Transform* parent, const GameObject* copyFrom) {
    auto& t = W().templates;
    auto it = t.find(name);
    if (it == t.end()) {
        Log::ErrorF("Unknown object template '{}'", name);
        return nullptr;
    }
    // Called through a copy because replacing or unregistering this same name from inside the
    // builder would destroy the stored function while it runs.
    Templates::Builder builder = it->second;  // the builder may register templates
    Ref<GameObject> result;
    {
        detail::BuildScope scope;
        GameObject* go = GameObject::Create(std::string(name) + "(Clone)", parent);
        result = go;
        go->m_templateName = std::string(name);
        if (builder) builder(*go);
        // Applied after the builder so the original's values win over the template's. Only the
        // root is adjusted; children and component fields come out as the builder made them.
        // Copying "Gun(Clone)" gives "Gun(Clone)(Clone)".
        if (copyFrom) {
            Transform* src = copyFrom->transform();
            go->SetName(copyFrom->name() + "(Clone)");
            go->transform()->SetLocalPosition(src->localPosition());
            go->transform()->SetLocalRotation(src->localRotation());
            go->transform()->SetLocalScale(src->localScale());
            go->SetLayer(copyFrom->layer());
            go->SetTag(copyFrom->tag());
            go->SetActive(copyFrom->activeSelf());
        }
    }
    // Awake ran when the scope closed; it may have destroyed the new object.
    return result.get();
}

namespace {
GameObject* CloneTree(const GameObject* src, Transform* parent) {
    GameObject* go = GameObject::Create(src->name(), parent);
    Transform* s = src->transform();
    go->transform()->SetLocalPosition(s->localPosition());
    go->transform()->SetLocalRotation(s->localRotation());
    go->transform()->SetLocalScale(s->localScale());
    go->SetLayer(src->layer());
    go->SetTag(src->tag());
    go->SetActive(src->activeSelf());
    // Starts at 1 because slot 0 is taken to be the transform, which the new object already has
    // and whose values were copied above.
    for (int i = 1; i < src->componentCount(); ++i) {
        Component* c = src->GetComponentAt(i);
        auto copy = c->Clone();
        if (!copy) {
            Log::WarningF("Instantiate: a component of '{}' cannot be cloned and was left out", src->name());
            continue;
        }
        go->AddComponent(std::move(copy));
    }
    // Children keep their plain names; the caller adds "(Clone)" to the root alone.
    for (Transform* child : s->children()) CloneTree(child->gameObject(), go->transform());
    return go;
}
} // namespace

GameObject* Templates::Instantiate(std::string_view name, Transform* parent) {
    return Templates::Build(name, parent, nullptr);
}

GameObject* Object::Instantiate(std::string_view templateName, Transform* parent) {
    return Templates::Instantiate(templateName, parent);
}

// The pose is in world space even under a parent, and replaces whatever the builder set.
GameObject* Object::Instantiate(std::string_view templateName, Vector3 position, float rotationZ, Transform* parent) {
    Ref<GameObject> result;
    {
        detail::BuildScope scope;  // place it before its components wake up
        result = Templates::Instantiate(templateName, parent);
        if (result) {
            result->transform()->SetPosition(position);
            result->transform()->SetRotation(rotationZ);
        }
    }
    return result.get();
}

GameObject* Object::Instantiate(const GameObject* original, Transform* parent) {
    if (!original || original->m_dying) {
        Log::Error("Instantiate: the original object is null or destroyed");
        return nullptr;
    }
    // A still registered template is rebuilt rather than cloned, so changes made to the original's
    // components since it was built are not carried over. Once the template is unregistered, the
    // same call copies the living components instead.
    if (!original->templateName().empty() && Templates::Has(original->templateName()))
        return Templates::Build(original->templateName(), parent, original);
    Ref<GameObject> result;
    {
        detail::BuildScope scope;
        GameObject* go = CloneTree(original, parent);
        go->SetName(original->name() + "(Clone)");
        result = go;
    }
    return result.get();
}

GameObject* Object::Instantiate(const GameObject* original, Vector3 position, float rotationZ, Transform* parent) {
    Ref<GameObject> result;
    {
        detail::BuildScope scope;
        result = Instantiate(original, parent);
        if (result) {
            result->transform()->SetPosition(position);
            result->transform()->SetRotation(rotationZ);
        }
    }
    return result.get();
}

// ---- GameObjectPool

GameObjectPool::GameObjectPool(std::string templateName) : m_templateName(std::move(templateName)) {}
GameObjectPool::GameObjectPool(std::function<GameObject*()> factory) : m_factory(std::move(factory)) {}

GameObject* GameObjectPool::Make() {
    // A factory takes precedence; the template name stays empty in a pool made from one.
    if (m_factory) return m_factory();
    return Templates::Instantiate(m_templateName);
}

GameObject* GameObjectPool::Get(Transform* parent) {
    GameObject* go = nullptr;
    // Takes the most recently released instance first and drops those destroyed while kept: with
    // [A, destroyed B], B is discarded and A returned.
    while (!m_free.empty() && !go) {
        Ref<GameObject> r = m_free.back();
        m_free.pop_back();
        if (r && !r->IsDestroyed()) go = r.get();
    }
    if (go) {
        // False keeps the local pose, so a reused instance sits under its new parent with the
        // offset it had under the old one. A null parent makes it a root again.
        if (go->transform()->parent() != parent) go->transform()->SetParent(parent, false);
        go->SetActive(true);
    } else {
        go = Make();
        if (!go) return nullptr;
        if (parent) go->transform()->SetParent(parent, false);
    }
    if (onGet) onGet(go);
    return go;
}

// Placement follows the plain Get, so onGet still sees the instance's earlier pose.
GameObject* GameObjectPool::Get(Vector3 position, float rotationZ, Transform* parent) {
    GameObject* go = Get(parent);
    if (go) {
        go->transform()->SetPosition(position);
        go->transform()->SetRotation(rotationZ);
    }
    return go;
}

void GameObjectPool::Release(GameObject* go) {
    if (!go || go->IsDestroyed()) return;
    // A linear search keeps an object from entering the list twice, which would hand it to two
    // callers.
    for (auto& r : m_free)
        if (r.get() == go) return;
    // The callback runs while the object is still active.
    if (onRelease) onRelease(go);
    go->SetActive(false);
    m_free.emplace_back(go);
}

// Adds `count` instances to those already kept: 3 kept and Prewarm(5) gives 8. onRelease is not
// called for them, and the first failed Make ends the loop.
void GameObjectPool::Prewarm(int count) {
    for (int i = 0; i < count; ++i) {
        GameObject* go = Make();
        if (!go) return;
        go->SetActive(false);
        m_free.emplace_back(go);
    }
}

// Instances handed out by Get are not in the list and stay alive.
void GameObjectPool::Clear() {
    for (auto& r : m_free)
        if (r) Object::Destroy(r.get());
    m_free.clear();
}

int GameObjectPool::countInactive() {
    // Entries destroyed elsewhere are pruned first, so the count covers usable instances only.
    std::erase_if(m_free, [](const Ref<GameObject>& r) { return !r || r->IsDestroyed(); });
    return static_cast<int>(m_free.size());
}

} // namespace bagfire::platform
