/*
 * Keeps the set of loaded scenes and carries out loading, unloading and switching between them.
 * Scene is only a handle that is looked up in the world on use, so it turns invalid by itself once
 * its scene is gone. A synchronous load runs at once or, inside a frame or a scene build, is
 * deferred; asynchronous requests join a separate queue. ProcessSceneOps serves both, deferred
 * loads first, and ends in the same LoadNow and UnloadNow steps, which raise the scene events
 * before an operation's own completion callbacks run.
 */
#include "platform/engine/SceneManager.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/engine/World.h"

namespace bagfire::platform {

using detail::SceneData;
using detail::W;

// ---- Scene handle

bool Scene::IsValid() const { return m_handle != 0 && W().FindScene(m_handle) != nullptr; }
bool Scene::isLoaded() const { return IsValid(); }

// Returns a reference, so an unknown handle needs a string that outlives the call. For a loaded
// scene the reference is good only until that scene is unloaded.
const std::string& Scene::name() const {
    static const std::string empty;
    auto* s = W().FindScene(m_handle);
    return s ? s->name : empty;
}

int Scene::buildIndex() const {
    auto* s = W().FindScene(m_handle);
    return s ? s->buildIndex : -1;
}

int Scene::rootCount() const {
    auto* s = W().FindScene(m_handle);
    return s ? static_cast<int>(s->roots.size()) : 0;
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    auto* s = W().FindScene(m_handle);
    return s ? s->roots : std::vector<GameObject*>{};
}

// A callback added after completion runs immediately, so a caller need not check whether the
// operation has already finished, as with one from FailedOp.
void AsyncOperation::OnCompleted(std::function<void(AsyncOperation&)> fn) {
    if (!fn) return;
    if (m_done) fn(*this);
    else m_completed.push_back(std::move(fn));
}

void AsyncOperation::Complete() {
    // Set before the callbacks run, so one that registers another callback has it called directly
    // instead of stored in a list nobody will run again.
    m_done = true;
    m_progress = 1.0f;
    // The list is moved out so that nothing a callback does to the operation can disturb the loop.
    auto callbacks = std::move(m_completed);
    m_completed.clear();
    for (auto& fn : callbacks) fn(*this);
}

namespace detail {

SceneData* World::FindScene(int handle) {
    if (handle == 0) return nullptr;
    for (auto& s : scenes)
        if (s->handle == handle) return s.get();
    if (dontDestroyScene && dontDestroyScene->handle == handle) return dontDestroyScene.get();
    return nullptr;
}

// Also repairs a stale active handle: when it names no loaded scene, the first scene in the list
// becomes active, without raising activeSceneChanged. The scene that survives loads is not
// accepted as active.
SceneData* World::ActiveSceneData(bool createIfNone) {
    if (auto* s = FindScene(activeScene); s && s != dontDestroyScene.get()) return s;
    if (!scenes.empty()) {
        activeScene = scenes.front()->handle;
        return scenes.front().get();
    }
    if (!createIfNone) return nullptr;
    // Objects made before any scene was loaded go into an untitled scene.
    auto s = std::make_unique<SceneData>();
    s->handle = nextSceneHandle++;
    s->name = "Untitled";
    activeScene = s->handle;
    scenes.push_back(std::move(s));
    // The scene is held by pointer, so this address stays good when the vector later grows.
    return scenes.back().get();
}

SceneData* World::SceneOf(GameObject* go) { return FindScene(go->m_sceneHandle); }

// Every object carries its own scene handle, so a move has to rewrite the whole subtree, not just
// the root.
void World::SetSceneRecursive(GameObject* go, int handle) {
    go->m_sceneHandle = handle;
    for (Transform* t : go->transform()->children()) SetSceneRecursive(t->gameObject(), handle);
}

namespace {

const RegisteredScene* FindRegistered(std::string_view name) {
    for (auto& r : W().registered)
        if (r.name == name) return &r;
    return nullptr;
}

const RegisteredScene* FindRegistered(int buildIndex) {
    if (buildIndex < 0) return nullptr;
    for (auto& r : W().registered)
        if (r.buildIndex == buildIndex) return &r;
    return nullptr;
}

void SetActiveHandle(int handle) {
    auto& w = W();
    if (w.activeScene == handle) return;
    Scene previous(w.activeScene);
    // Stored before the event, so listeners that ask for the active scene already get the new one.
    // Setting the same handle again raises nothing.
    w.activeScene = handle;
    w.activeSceneChanged.Invoke(previous, Scene(handle));
}

} // namespace

void World::DestroySceneNow(SceneData* s) {
    auto& w = W();
    // Copied because `s` is freed below, while the handle is still needed for the comparison and
    // the events.
    int handle = s->handle;
    // OnDestroy callbacks may create objects in the dying scene; keep going until it is empty.
    for (int round = 0; round < 8; ++round) {
        // Looked up afresh each round, as callbacks from the previous one may have changed the
        // scenes. The roots are held as Refs because destroying one may destroy another in the
        // list.
        auto* cur = w.FindScene(handle);
        if (!cur || cur->roots.empty()) break;
        std::vector<Ref<GameObject>> roots(cur->roots.begin(), cur->roots.end());
        for (auto& r : roots)
            if (r) w.DestroyObjectNow(r.get());
    }
    // The scene leaves the list before any event is raised, so a listener finds its handle already
    // invalid. When it was active, the change of active scene is announced before the unload.
    std::erase_if(w.scenes, [handle](const std::unique_ptr<SceneData>& p) { return p->handle == handle; });
    if (w.activeScene == handle) {
        Scene previous(handle);
        // Falls back to the first remaining scene, or to 0, the handle that names no scene.
        w.activeScene = w.scenes.empty() ? 0 : w.scenes.front()->handle;
        w.activeSceneChanged.Invoke(previous, Scene(w.activeScene));
    }
    w.sceneUnloaded.Invoke(Scene(handle));
}

// Single mode first destroys the loaded scenes, then both modes add an empty scene, run the
// builder in it, settle which scene is active and raise sceneLoaded. The scene that survives loads
// is not in the list and is left alone.
Scene World::LoadNow(const RegisteredScene& entry, LoadSceneMode mode) {
    auto& w = W();
    // Copy: the builder may register scenes and move the table.
    std::string name = entry.name;
    int buildIndex = entry.buildIndex;
    SceneManager::Builder builder = entry.builder;
    if (mode == LoadSceneMode::Single) {
        // Handles are gathered first because each destruction erases from the vector, and a
        // callback may already have removed a later scene.
        std::vector<int> handles;
        for (auto& s : w.scenes) handles.push_back(s->handle);
        for (int h : handles)
            if (auto* s = w.FindScene(h)) DestroySceneNow(s);
    }
    auto data = std::make_unique<SceneData>();
    data->handle = w.nextSceneHandle++;
    data->name = name;
    data->buildIndex = buildIndex;
    int handle = data->handle;
    w.scenes.push_back(std::move(data));
    Scene scene(handle);
    int previousActive = w.activeScene;
    w.activeScene = handle;  // so that the builder's objects land in the new scene
    if (builder) {
        // While this count is above zero, LoadScene defers its request, so a builder cannot start
        // a single load that would destroy the scene it is filling. The catch block keeps the
        // count balanced when the builder throws.
        ++w.sceneBuildDepth;
        try {
            BuildScope scope;
            builder(scene);
        } catch (...) {
            --w.sceneBuildDepth;
            throw;
        }
        --w.sceneBuildDepth;
    }
    if (mode == LoadSceneMode::Single) {
        // Puts the old handle back so that SetActiveHandle sees a change and reports the right
        // previous scene. If scene 3 was the only one and 4 replaces it, listeners hear 3 to 0
        // during the destruction, then 0 to 4 here.
        w.activeScene = previousActive;
        SetActiveHandle(handle);
    } else if (w.activeScene == handle) {
        w.activeScene = w.FindScene(previousActive) ? previousActive : handle;
    }
    Log::MessageF("Scene '{}' loaded ({})", name, mode == LoadSceneMode::Single ? "single" : "additive");
    w.sceneLoaded.Invoke(scene, mode);
    if (mode == LoadSceneMode::Single) Engine::UnloadUnusedAssets();
    return scene;
}

bool World::UnloadNow(int handle) {
    auto& w = W();
    auto* s = w.FindScene(handle);
    if (!s || s == w.dontDestroyScene.get()) return false;
    // The last scene is kept, so a replacement has to be loaded before this one can go.
    if (w.scenes.size() <= 1) {
        Log::WarningF("Scene '{}' not unloaded: it is the last loaded scene", s->name);
        return false;
    }
    // Copied for the log line, since `s` is gone after DestroySceneNow.
    std::string name = s->name;
    DestroySceneNow(s);
    Log::MessageF("Scene '{}' unloaded", name);
    Engine::UnloadUnusedAssets();
    return true;
}

AsyncOperationPtr World::FailedOp() {
    auto op = std::make_shared<AsyncOperation>();
    op->m_failed = true;
    op->Complete();
    return op;
}

// Nothing is checked here; UnloadNow judges the scene when the operation's turn comes, and its
// refusal becomes m_failed.
AsyncOperationPtr World::QueueUnload(Scene scene, const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    op->m_kind = AsyncOperation::Kind::Unload;
    op->m_scene = scene;
    op->m_sceneName = name;
    sceneOps.push_back(op);
    return op;
}

// Runs the deferred loads, then advances only the operation at the front of the queue. Operations
// therefore finish in the order they were asked for, and a load held back by allowSceneActivation
// also holds up those behind it.
void World::ProcessSceneOps() {
    for (int round = 0; round < 16 && !deferredLoads.empty(); ++round) {
        // Taken off the queue before it runs, because a load can defer further loads. Those are
        // served by this same loop, up to sixteen in one call; the rest wait for the next.
        auto fn = std::move(deferredLoads.front());
        deferredLoads.pop_front();
        fn();
    }
    if (sceneOps.empty()) return;
    AsyncOperationPtr op = sceneOps.front();
    if (op->m_kind == AsyncOperation::Kind::Unload) {
        sceneOps.pop_front();
        // Set before Complete so that the callbacks can read the outcome.
        op->m_failed = !UnloadNow(op->m_scene.handle());
        op->Complete();
        return;
    }
    if (op->m_progress < 0.9f) {
        ++op->m_framesLoading;
        // Progress is counted in calls, not in work done: with asyncLoadFrames at 2 it goes 0.45,
        // then 0.9. The scene is built only after that, in the same call if activation is allowed,
        // and Complete sets the final 1.
        op->m_progress = std::min(0.9f, 0.9f * static_cast<float>(op->m_framesLoading) /
                                            static_cast<float>(std::max(1, asyncLoadFrames)));
    }
    if (op->m_progress >= 0.9f && op->allowSceneActivation) {
        sceneOps.pop_front();
        // Looked up by name only now, as the table may have moved or the entry been replaced since
        // the request was queued.
        const RegisteredScene* entry = FindRegistered(op->m_sceneName);
        if (!entry) {
            Log::ErrorF("Scene '{}' was unregistered while it loaded", op->m_sceneName);
            op->m_failed = true;
        } else {
            op->m_scene = LoadNow(*entry, op->m_mode);
        }
        op->Complete();
    }
}

} // namespace detail

// ---- SceneManager

void SceneManager::RegisterScene(std::string name, int buildIndex, Builder builder) {
    auto& w = W();
    for (auto& r : w.registered)
        if (r.name == name) {
            r.buildIndex = buildIndex;
            r.builder = std::move(builder);
            return;
        }
    if (buildIndex >= 0)
        for (auto& r : w.registered)
            if (r.buildIndex == buildIndex)
                Log::WarningF("Scenes '{}' and '{}' share build index {}", r.name, name, buildIndex);
    w.registered.push_back({std::move(name), buildIndex, std::move(builder)});
}

bool SceneManager::IsRegistered(std::string_view name) { return detail::FindRegistered(name) != nullptr; }

int SceneManager::sceneCountInBuildSettings() {
    int n = 0;
    for (auto& r : W().registered)
        if (r.buildIndex >= 0) ++n;
    return n;
}

namespace {
void LoadRegistered(const detail::RegisteredScene* entry, LoadSceneMode mode) {
    auto& w = W();
    // A load asked for while another scene is being built waits, like one asked for in a frame.
    if (!w.inFrame && w.sceneBuildDepth == 0) {
        w.LoadNow(*entry, mode);
        return;
    }
    // The name is kept instead of the entry's address, which a later registration can invalidate.
    // If the name is no longer registered when the load runs, nothing is loaded.
    std::string name = entry->name;
    w.deferredLoads.push_back([name, mode] {
        if (auto* e = detail::FindRegistered(name)) W().LoadNow(*e, mode);
    });
}
} // namespace

AsyncOperationPtr detail::World::QueueLoad(const detail::RegisteredScene* entry, LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    op->m_kind = AsyncOperation::Kind::Load;
    op->m_sceneName = entry->name;
    op->m_mode = mode;
    sceneOps.push_back(op);
    return op;
}

void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    auto* entry = detail::FindRegistered(name);
    if (!entry) {
        Log::ErrorF("Scene '{}' couldn't be loaded because it has not been registered", name);
        return;
    }
    LoadRegistered(entry, mode);
}

void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    auto* entry = detail::FindRegistered(buildIndex);
    if (!entry) {
        Log::ErrorF("Scene with build index {} couldn't be loaded because it has not been registered", buildIndex);
        return;
    }
    LoadRegistered(entry, mode);
}

AsyncOperationPtr SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    auto* entry = detail::FindRegistered(name);
    if (!entry) {
        Log::ErrorF("Scene '{}' couldn't be loaded because it has not been registered", name);
        return detail::World::FailedOp();
    }
    return W().QueueLoad(entry, mode);
}

AsyncOperationPtr SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    auto* entry = detail::FindRegistered(buildIndex);
    if (!entry) {
        Log::ErrorF("Scene with build index {} couldn't be loaded because it has not been registered", buildIndex);
        return detail::World::FailedOp();
    }
    return W().QueueLoad(entry, mode);
}

AsyncOperationPtr SceneManager::UnloadSceneAsync(Scene scene) {
    auto& w = W();
    auto* s = w.FindScene(scene.handle());
    if (!s || s == w.dontDestroyScene.get()) {
        Log::Warning("UnloadSceneAsync: the scene is not loaded");
        return detail::World::FailedOp();
    }
    return w.QueueUnload(scene, s->name);
}

AsyncOperationPtr SceneManager::UnloadSceneAsync(std::string_view name) { return UnloadSceneAsync(GetSceneByName(name)); }

// A name already in use is logged and yields the handle of the loaded scene, so the caller still
// gets a valid one.
Scene SceneManager::CreateScene(std::string name) {
    auto& w = W();
    for (auto& s : w.scenes)
        if (s->name == name) {
            Log::ErrorF("CreateScene: a scene named '{}' is already loaded", name);
            return Scene(s->handle);
        }
    auto data = std::make_unique<SceneData>();
    data->handle = w.nextSceneHandle++;
    data->name = std::move(name);
    int handle = data->handle;
    w.scenes.push_back(std::move(data));
    // A new scene becomes active only when none was; otherwise the caller has to call
    // SetActiveScene.
    if (w.activeScene == 0) w.activeScene = handle;
    return Scene(handle);
}

void SceneManager::MoveGameObjectToScene(GameObject* go, Scene scene) {
    auto& w = W();
    if (!go || go->IsDestroyed()) return;
    auto* target = w.FindScene(scene.handle());
    if (!target) {
        Log::ErrorF("MoveGameObjectToScene: the target scene of '{}' is not loaded", go->name());
        return;
    }
    if (go->transform()->parent()) {
        Log::ErrorF("MoveGameObjectToScene: '{}' is not a root object", go->name());
        return;
    }
    // SceneOf reads the handle that SetSceneRecursive replaces, so the object must leave its old
    // root list first.
    if (auto* s = w.SceneOf(go)) std::erase(s->roots, go);
    target->roots.push_back(go);
    w.SetSceneRecursive(go, target->handle);
}

Scene SceneManager::GetActiveScene() {
    // Passing false keeps a mere question from creating the untitled scene; with nothing loaded
    // the result is the default, invalid handle.
    auto* s = W().ActiveSceneData(false);
    return s ? Scene(s->handle) : Scene();
}

bool SceneManager::SetActiveScene(Scene scene) {
    auto& w = W();
    auto* s = w.FindScene(scene.handle());
    if (!s || s == w.dontDestroyScene.get()) {
        Log::Warning("SetActiveScene: the scene is not loaded");
        return false;
    }
    detail::SetActiveHandle(s->handle);
    return true;
}

Scene SceneManager::GetSceneByName(std::string_view name) {
    for (auto& s : W().scenes)
        if (s->name == name) return Scene(s->handle);
    return Scene();
}

Scene SceneManager::GetSceneByBuildIndex(int buildIndex) {
    for (auto& s : W().scenes)
        if (buildIndex >= 0 && s->buildIndex == buildIndex) return Scene(s->handle);
    return Scene();
}

// Indices follow the order in which scenes were added, and unloading one shifts those after it, so
// a loop that unloads should collect the handles first.
Scene SceneManager::GetSceneAt(int index) {
    auto& v = W().scenes;
    if (index < 0 || index >= static_cast<int>(v.size())) return Scene();
    return Scene(v[static_cast<size_t>(index)]->handle);
}

int SceneManager::sceneCount() { return static_cast<int>(W().scenes.size()); }

// Values below 1 become 1. The setting is read at each step, so it also affects a load already in
// progress.
void SceneManager::SetAsyncLoadFrames(int frames) { W().asyncLoadFrames = std::max(1, frames); }

Event<Scene, LoadSceneMode>& SceneManager::sceneLoaded() { return W().sceneLoaded; }
Event<Scene>& SceneManager::sceneUnloaded() { return W().sceneUnloaded; }
Event<Scene, Scene>& SceneManager::activeSceneChanged() { return W().activeSceneChanged; }

} // namespace bagfire::platform
