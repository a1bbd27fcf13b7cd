#pragma once
// Engine internals shared by the engine's own .cpp files: the object store, the
// dispatch lists, scenes, time, tasks and the templates. Not for game code.

#include <chrono>
#include <coroutine>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/AsyncOperation.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Task.h"
#include "platform/engine/Templates.h"

namespace bagfire::platform::detail {

/// Components receiving one callback, in the order they went live. Removal only
/// clears a slot so that a pass in progress is never disturbed; the gaps are closed
/// once they make up a good part of the list (closing them touches every component
/// after the first gap, which costs more than stepping over a few empty slots).
class DispatchList {
public:
    struct Entry {
        Component* component;
        bool ready;  // Start has run: kept here so that a pass skips the others without touching them
    };

    explicit DispatchList(int kind) : m_kind(kind) {}
    void Add(Component* c);
    void Remove(Component* c);
    /// Start has run for `c`.
    void MarkStarted(Component* c);
    void Compact();
    void CompactIfSparse() {
        if (m_holes * 4 > m_items.size()) Compact();
    }
    size_t size() const { return m_items.size(); }
    Component* at(size_t i) const { return m_items[i].component; }
    const Entry* data() const { return m_items.data(); }
    void Clear() { m_items.clear(); m_holes = 0; }

private:
    std::vector<Entry> m_items;
    int m_kind;
    size_t m_holes = 0;
};

enum ListKind { LIST_START = 0, LIST_FIXED = 1, LIST_UPDATE = 2, LIST_LATE = 3 };

struct SceneData {
    int handle = 0;
    std::string name;
    int buildIndex = -1;
    std::vector<GameObject*> roots;
};

struct RegisteredScene {
    std::string name;
    int buildIndex = -1;
    SceneManager::Builder builder;
};

struct PendingDestroy {
    Object* obj = nullptr;
    std::shared_ptr<LifeToken> token;
    double atTime = 0;
};

struct TaskRecord {
    ~TaskRecord();
    Component* owner = nullptr;
    Task::Handle root;
    std::coroutine_handle<> resumePoint;
    WaitKind kind = WaitKind::None;
    int frame = 0;
    double until = 0;
    std::function<bool()> condition;
    bool running = false;
    bool rootDone = false;
    bool failed = false;
    bool stopRequested = false;
    bool dead = false;
    std::shared_ptr<TaskHandle::State> handle = std::make_shared<TaskHandle::State>();

    static TaskHandle MakeHandle(TaskRecord* r) { return TaskHandle(r->handle); }
    static Task::Handle Take(Task& t) { return t.Release(); }
};

struct QueuedMessage {
    std::string objectName, method, text;
};

/// Where a component sits in the order the searches by type walk: its scene (loaded
/// scenes in load order, then the one that survives loads), then the path of objects
/// from its root.
struct SearchPlace {
    static constexpr int MAX_DEPTH = 48;
    Component* component = nullptr;
    int rank = -1;
    const SceneData* scene = nullptr;
    int depth = 0;
    GameObject* path[MAX_DEPTH];  // [0] is the root
};
enum class Located { Yes, No, TooDeep };

/// Tells whether an object was freed while its callbacks ran, without taking a Ref (two
/// atomic counts each): the watches of the calls in progress form a chain, innermost
/// first, that the object's destructor marks. Only for watches on the stack.
class FreedWatch {
public:
    explicit FreedWatch(const Object* target) : m_target(target), m_outer(s_innermost) { s_innermost = this; }
    ~FreedWatch() { s_innermost = m_outer; }
    FreedWatch(const FreedWatch&) = delete;
    FreedWatch& operator=(const FreedWatch&) = delete;
    bool alive() const { return !m_freed; }
    explicit operator bool() const { return !m_freed; }

    /// Run by ~Object.
    static void NoteFreed(const Object* o) {
        ++s_freedCount;
        for (FreedWatch* w = s_innermost; w; w = w->m_outer)
            if (w->m_target == o) w->m_freed = true;
    }
    /// Objects freed so far: while it stays the same, every object seen meanwhile still exists.
    static uint64_t FreedCount() { return s_freedCount; }

private:
    const Object* m_target;
    FreedWatch* m_outer;
    bool m_freed = false;
    static inline FreedWatch* s_innermost = nullptr;
    static inline uint64_t s_freedCount = 0;
};

/// A game object as seen at some moment, to be asked later whether it still exists.
struct SeenObject {
    GameObject* object;
    int instanceId;
    int worldIndex;
};

struct World {
    World();
    ~World();

    // Objects.
    std::vector<std::unique_ptr<GameObject>> objects;
    DispatchList lists[4] = {DispatchList(0), DispatchList(1), DispatchList(2), DispatchList(3)};
    int nextInstanceId = 1;
    std::vector<PendingDestroy> pendingDestroy;
    std::vector<PendingDestroy> destroyDue, destroyLater;  // kept for the destruction pass
    int buildDepth = 0;
    std::vector<Ref<Component>> buildQueue;
    // Snapshots of children taken while (de)activating, one list per depth of the
    // walk and kept between calls, so that pooled objects going in and out of use
    // allocate nothing once warm. Held by pointer: a deeper walk may add a depth.
    std::vector<std::unique_ptr<std::vector<SeenObject>>> activationScratch;
    /// Whether `seen` still exists (only worth asking once FreedWatch::FreedCount moved).
    bool StillExists(const SeenObject& seen) const;
    size_t activationDepth = 0;

    // Scenes.
    std::vector<std::unique_ptr<SceneData>> scenes;  // loaded, in load order
    std::unique_ptr<SceneData> dontDestroyScene;
    int activeScene = 0;
    int nextSceneHandle = 1;
    std::vector<RegisteredScene> registered;
    std::deque<AsyncOperationPtr> sceneOps;
    std::deque<std::function<void()>> deferredLoads;
    int asyncLoadFrames = 1;
    int sceneBuildDepth = 0;
    Event<Scene, LoadSceneMode> sceneLoaded;
    Event<Scene> sceneUnloaded;
    Event<Scene, Scene> activeSceneChanged;

    // Time.
    double time = 0, unscaledTime = 0, realtime = 0, fixedTime = 0;
    double deltaTime = 0, unscaledDeltaTime = 0;
    float timeScale = 1.0f, fixedDeltaTime = 0.02f, maximumDeltaTime = 1.0f / 3.0f;
    int frameCount = 0;
    bool inFixed = false;
    int targetFrameRate = -1;
    bool quitRequested = false;
    EngineOptions options;
    bool inFrame = false;
    bool haveLastRealTick = false;
    std::chrono::steady_clock::time_point lastRealTick;

    // Tasks.
    std::vector<std::unique_ptr<TaskRecord>> tasks;
    bool tasksIterating = false;

    // Messages and templates.
    std::vector<QueuedMessage> messages;
    std::map<std::string, Templates::Builder, std::less<>> templates;

    // Lifecycle (Lifecycle.cpp).
    void MakeLive(Component* c);
    void MakeDead(Component* c);
    void UpdateActiveInHierarchy(GameObject* go, bool parentActive);
    void DestroyObjectNow(GameObject* go);
    void DestroyComponentNow(Component* c);
    void RunDestructionPass();
    void DestroyEverything();
    void BeginBuild() { ++buildDepth; }
    void EndBuild();
    void RunStartPass();
    void RunList(int kind);

    // Searches by type (Object.cpp): whether the walk would reach `c`, and where; and
    // whether it reaches `a` before `b`.
    static Located Locate(Component* c, bool includeInactive, SearchPlace& out);
    static bool Precedes(const SearchPlace& a, const SearchPlace& b);

    // Scenes (SceneManager.cpp).
    SceneData* FindScene(int handle);
    SceneData* ActiveSceneData(bool createIfNone);
    SceneData* SceneOf(GameObject* go);
    void ProcessSceneOps();
    void SetSceneRecursive(GameObject* go, int handle);
    void DestroySceneNow(SceneData* s);
    Scene LoadNow(const RegisteredScene& entry, LoadSceneMode mode);
    bool UnloadNow(int handle);
    static AsyncOperationPtr FailedOp();
    AsyncOperationPtr QueueLoad(const RegisteredScene* entry, LoadSceneMode mode);
    AsyncOperationPtr QueueUnload(Scene scene, const std::string& name);

    // Tasks (Task.cpp).
    TaskRecord* StartTask(Component* owner, Task task);
    void ResumeTask(TaskRecord* r);
    void StopTask(TaskRecord* r);
    void FinishTask(TaskRecord* r);
    void StopTasksOf(Component* c);
    /// The frame's task pass, or (endOfFramePass) the one for WaitForEndOfFrame.
    void RunTasks(bool endOfFramePass = false);
};

World& W();

/// Scope in which new components wait with Awake/OnEnable until the scope ends.
struct BuildScope {
    BuildScope() { W().BeginBuild(); }
    ~BuildScope() { W().EndBuild(); }
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
};

} // namespace bagfire::platform::detail
