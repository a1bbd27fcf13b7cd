/*
 * Runs keyed loads from request to release. Load queues an operation and hands out a handle to it;
 * Update, or WaitForCompletion for a single handle, passes it to Complete, which takes the asset
 * from the cache or has a provider make it, and then the callbacks run. Release undoes this by
 * dropping the cache reference and taking the operation off the lists. The static State behind
 * TheState is shared throughout and has no locking, so calls belong on one thread.
 */
#include "platform/assets/AssetLoader.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "platform/assets/Resources.h"
#include "platform/core/Log.h"
#include "platform/core/Reset.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"

namespace bagfire::platform {

namespace detail {
// The state shared by the copies of one handle. A status of None covers both loading and released,
// so done and released are what tell those apart.
struct AssetOperation {
    uint64_t id = 0;
    std::string key;
    std::type_index type = std::type_index(typeid(void));
    long long startFrame = 0;
    AssetStatus status = AssetStatus::None;
    bool done = false;
    bool released = false;
    std::string error;
    // The type is erased here; ResultOf compares it with the requested type before the pointer is
    // handed out for casting.
    std::shared_ptr<const void> result;
    std::vector<std::function<void(const AssetHandle&)>> callbacks;
};
} // namespace detail

using detail::AssetOperation;

namespace {

// refs counts successful loads that are not yet released, not copies of their handles.
struct CacheEntry {
    std::shared_ptr<const void> asset;
    int refs = 0;
};

// An operation in pending is also in live. It leaves pending when it completes but stays in live
// until released, even if it failed.
struct State {
    uint64_t nextId = 1;
    std::function<long long()> frameSource;
    std::vector<std::shared_ptr<AssetOperation>> pending;
    std::vector<std::shared_ptr<AssetOperation>> live;
    // The type is part of the key, so loading one key as text and as JSON makes two separate
    // entries.
    std::map<std::pair<std::string, std::type_index>, CacheEntry> cache;
    std::unordered_map<std::string, std::string> keys;
    std::unordered_map<std::type_index, AssetLoader::Provider> providers;

    long long FrameNow() const { return frameSource ? frameSource() : Time::frameCount(); }
};

// The first call also registers the reset and the frame hook, so the loader gets no updates until
// something has used it. The flag makes that happen once, after state has been constructed.
State& TheState() {
    static State state;
    static const bool registered = [] {
        RegisterReset("platform.assets.loader", [] { AssetLoader::Reset(); });
        // Completions are delivered at the start of a frame, before Update and the
        // tasks, so a task awaiting a handle resumes in the frame it completes.
        Engine::AddHook(EnginePhase::FrameStart, [] { AssetLoader::Update(); }).Release();
        return true;
    }();
    (void)registered;
    return state;
}

// Binary mode keeps line endings as they are in the file. An empty file counts as read, with empty
// text.
bool ReadFile(const std::string& file, std::string& text, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open " + file;
        return false;
    }
    std::ostringstream out;
    out << in.rdbuf();
    text = out.str();
    return true;
}

std::shared_ptr<const void> MakeText(const std::string& key, const std::string& file, std::string& error) {
    if (file.empty()) {
        error = "no content file for key " + key;
        return nullptr;
    }
    auto asset = std::make_shared<TextAsset>();
    asset->file = file;
    if (!ReadFile(file, asset->text, error)) return nullptr;
    return asset;
}

std::shared_ptr<const void> MakeJson(const std::string& key, const std::string& file, std::string& error) {
    if (file.empty()) {
        error = "no content file for key " + key;
        return nullptr;
    }
    std::string text;
    if (!ReadFile(file, text, error)) return nullptr;
    // A parse error becomes an error string, so malformed content fails this one load instead of
    // throwing out of Update.
    try {
        return std::make_shared<const nlohmann::json>(nlohmann::json::parse(text));
    } catch (const nlohmann::json::exception& e) {
        error = file + " is not valid JSON: " + e.what();
        return nullptr;
    }
}

// A registered provider wins over the built-in one for the same type. The result points into the
// map or at a static, so use it before the providers can change.
const AssetLoader::Provider* FindProvider(State& state, std::type_index type) {
    auto it = state.providers.find(type);
    if (it != state.providers.end()) return &it->second;
    static const AssetLoader::Provider text = &MakeText;
    static const AssetLoader::Provider json = &MakeJson;
    if (type == std::type_index(typeid(TextAsset))) return &text;
    if (type == std::type_index(typeid(nlohmann::json))) return &json;
    return nullptr;
}

// Settles one operation; callers must take it off pending and run the callbacks themselves. It
// must run once per operation, as a second run would add a reference that no release gives back.
void Complete(State& state, AssetOperation& op) {
    op.done = true;
    auto cacheKey = std::make_pair(op.key, op.type);
    auto cached = state.cache.find(cacheKey);
    // A hit skips the provider. With two loads of one key and type in a batch, the first makes the
    // asset with refs 1 and the second raises it to 2.
    if (cached != state.cache.end()) {
        ++cached->second.refs;
        op.result = cached->second.asset;
        op.status = AssetStatus::Succeeded;
        return;
    }
    const AssetLoader::Provider* provider = FindProvider(state, op.type);
    std::string error;
    std::shared_ptr<const void> asset;
    if (!provider) {
        error = fmt::format("no provider for asset type {}", op.type.name());
    } else {
        // The key is resolved here rather than in Load, so a path registered while the load is
        // waiting still applies.
        auto path = state.keys.find(op.key);
        auto file = Resources::Find(path != state.keys.end() ? path->second : op.key);
        asset = (*provider)(op.key, file ? file->string() : std::string(), error);
    }
    // Failures are not cached, so a later load of the same key tries again.
    if (!asset) {
        op.status = AssetStatus::Failed;
        op.error = fmt::format("Asset {} could not be loaded: {}", op.key, error.empty() ? "unknown error" : error);
        Log::Error(op.error);
        return;
    }
    state.cache[cacheKey] = CacheEntry{asset, 1};
    op.result = std::move(asset);
    op.status = AssetStatus::Succeeded;
}

// Relies on the status still being Succeeded, so it has to run before the caller clears it. Failed
// loads took no reference and return at once.
void DropReference(State& state, AssetOperation& op) {
    if (op.status != AssetStatus::Succeeded) return;
    auto cached = state.cache.find(std::make_pair(op.key, op.type));
    if (cached == state.cache.end()) return;
    if (--cached->second.refs <= 0) state.cache.erase(cached);
}

} // namespace

bool AssetHandle::IsValid() const { return m_op && !m_op->released; }
bool AssetHandle::IsDone() const { return m_op && !m_op->released && m_op->done; }
AssetStatus AssetHandle::Status() const { return IsValid() ? m_op->status : AssetStatus::None; }

const std::string& AssetHandle::Key() const {
    static const std::string empty;
    return m_op ? m_op->key : empty;
}

const std::string& AssetHandle::Error() const {
    static const std::string empty;
    return m_op ? m_op->error : empty;
}

uint64_t AssetHandle::Id() const { return m_op ? m_op->id : 0; }

void AssetHandle::Completed(std::function<void(const AssetHandle&)> callback) const {
    if (!IsValid() || !callback) return;
    if (m_op->done) {
        callback(*this);
        return;
    }
    m_op->callbacks.push_back(std::move(callback));
}

const void* AssetHandle::ResultOf(std::type_index type) const {
    // The match is exact: asking for a base class of the loaded type gives null, since the stored
    // pointer could not be cast to it correctly.
    if (!IsValid() || m_op->type != type) return nullptr;
    return m_op->result.get();
}

// Even an asset already in the cache goes through pending, so callers see the same delay whether
// or not it is loaded.
AssetHandle AssetLoader::Load(std::string key, std::type_index type) {
    State& state = TheState();
    auto op = std::make_shared<AssetOperation>();
    op->id = state.nextId++;
    op->key = std::move(key);
    op->type = type;
    op->startFrame = state.FrameNow();
    state.pending.push_back(op);
    state.live.push_back(op);
    return AssetHandle(op);
}

void AssetLoader::Update() {
    State& state = TheState();
    // Read once, so the two passes below select the same operations. A load started in frame 10 is
    // left alone in frame 10 and completes in frame 11.
    long long now = state.FrameNow();
    std::vector<std::shared_ptr<AssetOperation>> due;
    for (const auto& op : state.pending)
        if (op->startFrame < now) due.push_back(op);
    std::erase_if(state.pending, [now](const auto& op) { return op->startFrame < now; });
    for (const auto& op : due) Complete(state, *op);
    // Callbacks run after the whole batch completed: one may release or start
    // loads without disturbing the others of this frame.
    for (const auto& op : due) {
        if (op->released) continue;
        // Moved out first, because a callback may release the handle, which clears the operation's
        // own list during this loop.
        auto callbacks = std::move(op->callbacks);
        op->callbacks.clear();
        AssetHandle handle(op);
        for (auto& callback : callbacks) {
            // A callback that releases the load silences those queued after it.
            if (op->released) break;
            callback(handle);
        }
    }
}

void AssetLoader::WaitForCompletion(const AssetHandle& handle) {
    State& state = TheState();
    if (!handle.IsValid() || handle.m_op->done) return;
    // This copy keeps the operation alive even if a callback drops the caller's handle.
    auto op = handle.m_op;
    // Off the queue before completing, or the next Update would complete it again and count a
    // second reference.
    std::erase(state.pending, op);
    Complete(state, *op);
    auto callbacks = std::move(op->callbacks);
    op->callbacks.clear();
    for (auto& callback : callbacks) {
        if (op->released) break;
        callback(handle);
    }
}

bool AssetLoader::Release(const AssetHandle& handle) {
    State& state = TheState();
    if (!handle.IsValid()) {
        Log::WarningF("Released an asset handle that is not valid (key \"{}\")", handle.Key());
        return false;
    }
    auto op = handle.m_op;
    // Set first, so copies of the handle read as invalid from here on. The reference is dropped
    // before the status is cleared, because DropReference checks it.
    op->released = true;
    op->callbacks.clear();
    if (op->done) DropReference(state, *op);
    op->result.reset();
    op->status = AssetStatus::None;
    // Taking it off pending is what cancels a load still waiting: Update no longer finds it.
    std::erase(state.pending, op);
    std::erase(state.live, op);
    return true;
}

int AssetLoader::ReleaseAll() {
    State& state = TheState();
    // Iterates over a copy, as Release erases from the live list.
    auto live = state.live;
    for (const auto& op : live) Release(AssetHandle(op));
    return int(live.size());
}

void AssetLoader::RegisterKey(std::string key, std::string resourcePath) {
    TheState().keys[std::move(key)] = std::move(resourcePath);
}

void AssetLoader::SetProvider(std::type_index type, Provider provider) {
    // Assets already cached stay as they were made; the new provider serves later cache misses.
    TheState().providers[type] = std::move(provider);
}

// Counts loads, not handle copies, and includes those still waiting or failed.
int AssetLoader::LiveHandleCount() { return int(TheState().live.size()); }

std::vector<AssetHandle> AssetLoader::LiveHandles() {
    std::vector<AssetHandle> handles;
    for (const auto& op : TheState().live) handles.push_back(AssetHandle(op));
    return handles;
}

// Sums over types: a key held by two text loads and one JSON load gives 3. Waiting and failed
// loads add nothing.
int AssetLoader::RefCount(std::string_view key) {
    int refs = 0;
    for (const auto& [cacheKey, entry] : TheState().cache)
        if (cacheKey.first == key) refs += entry.refs;
    return refs;
}

bool AssetLoader::IsLoaded(std::string_view key) { return RefCount(key) > 0; }

void AssetLoader::SetFrameSource(std::function<long long()> frameNow) {
    State& state = TheState();
    state.frameSource = std::move(frameNow);
    // Loads already waiting complete on the next Update whatever the new clock says.
    long long now = state.FrameNow();
    // A load dated 500 under the old clock, with the new one at 3, is redated to 2 and so passes
    // the test in Update. Without this it would wait for frame 501.
    for (auto& op : state.pending) op->startFrame = std::min(op->startFrame, now - 1);
}

// Outstanding handles turn invalid through released, with no per-load reference counting, since
// the cache is cleared whole. nextId is kept, so ids stay unique across resets.
void AssetLoader::Reset() {
    State& state = TheState();
    for (auto& op : state.live) {
        op->released = true;
        op->callbacks.clear();
        op->result.reset();
    }
    state.pending.clear();
    state.live.clear();
    state.cache.clear();
    state.keys.clear();
    state.providers.clear();
    state.frameSource = nullptr;
}

} // namespace bagfire::platform
