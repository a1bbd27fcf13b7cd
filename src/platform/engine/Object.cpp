#include "platform/engine/Object.h"

#include "platform/core/Log.h"
#include "platform/engine/World.h"

namespace bagfire::platform {

// The life token is made with the object: a pooled object taken into use for the
// first time then allocates nothing.
Object::Object() : m_instanceId(detail::W().nextInstanceId++), m_life(std::make_shared<detail::LifeToken>()) {}
Object::Object(std::string name)
    : m_name(std::move(name)), m_instanceId(detail::W().nextInstanceId++), m_life(std::make_shared<detail::LifeToken>()) {}

Object::~Object() {
    if (m_life) m_life->alive = false;
}

const std::shared_ptr<detail::LifeToken>& Object::lifeToken() const {
    if (!m_life) m_life = std::make_shared<detail::LifeToken>();
    return m_life;
}

void Object::Destroy(Object* obj, float delaySeconds) {
    if (!obj) return;
    auto& w = detail::W();
    if (auto* c = dynamic_cast<Component*>(obj); c && c->gameObject() && c == c->gameObject()->transform()) {
        Log::Error("Destroying a Transform is not allowed; destroy its game object instead");
        return;
    }
    if (delaySeconds <= 0.0f) {
        if (obj->m_destroyRequested) return;
        obj->m_destroyRequested = true;
    }
    w.pendingDestroy.push_back({obj, obj->lifeToken(), w.time + (delaySeconds > 0.0f ? delaySeconds : 0.0f)});
}

void Object::DestroyImmediate(Object* obj) {
    if (!obj) return;
    auto& w = detail::W();
    if (auto* go = dynamic_cast<GameObject*>(obj)) w.DestroyObjectNow(go);
    else if (auto* c = dynamic_cast<Component*>(obj)) w.DestroyComponentNow(c);
}

void Object::DontDestroyOnLoad(Object* obj) {
    if (!obj) return;
    GameObject* go = dynamic_cast<GameObject*>(obj);
    if (!go)
        if (auto* c = dynamic_cast<Component*>(obj)) go = c->gameObject();
    if (!go || go->m_dying) return;
    if (go->transform()->parent()) {
        Log::WarningF("DontDestroyOnLoad only works for root game objects ('{}' has a parent)", go->name());
        return;
    }
    auto& w = detail::W();
    if (!w.dontDestroyScene) {
        w.dontDestroyScene = std::make_unique<detail::SceneData>();
        w.dontDestroyScene->handle = w.nextSceneHandle++;
        w.dontDestroyScene->name = "DontDestroyOnLoad";
    }
    if (go->m_sceneHandle == w.dontDestroyScene->handle) return;
    if (auto* s = w.SceneOf(go)) std::erase(s->roots, go);
    w.dontDestroyScene->roots.push_back(go);
    w.SetSceneRecursive(go, w.dontDestroyScene->handle);
}

std::vector<Component*> Object::AllComponents(bool includeInactive) {
    std::vector<Component*> out;
    auto& w = detail::W();
    auto visit = [&](auto& self, GameObject* go) -> void {
        if (go->m_dying || (!includeInactive && !go->m_activeInHierarchy)) return;
        for (auto& c : go->m_components)
            if (!c->m_dying) out.push_back(c.get());
        for (Transform* t : go->transform()->children()) self(self, t->gameObject());
    };
    for (auto& s : w.scenes)
        for (GameObject* g : s->roots) visit(visit, g);
    if (w.dontDestroyScene)
        for (GameObject* g : w.dontDestroyScene->roots) visit(visit, g);
    return out;
}

Component* Object::FirstComponent(bool includeInactive, bool (*match)(Component*)) {
    auto& w = detail::W();
    auto visit = [&](auto& self, GameObject* go) -> Component* {
        if (go->m_dying || (!includeInactive && !go->m_activeInHierarchy)) return nullptr;
        for (auto& c : go->m_components)
            if (!c->m_dying && match(c.get())) return c.get();
        for (Transform* t : go->transform()->children())
            if (Component* found = self(self, t->gameObject())) return found;
        return nullptr;
    };
    for (auto& s : w.scenes)
        for (GameObject* g : s->roots)
            if (Component* found = visit(visit, g)) return found;
    if (w.dontDestroyScene)
        for (GameObject* g : w.dontDestroyScene->roots)
            if (Component* found = visit(visit, g)) return found;
    return nullptr;
}

} // namespace bagfire::platform
