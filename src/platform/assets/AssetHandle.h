#pragma once
// A handle to one keyed asynchronous load (see AssetLoader). Copies refer to the
// same load; releasing it through any copy releases it for all, after which
// every copy reads as invalid. An engine task may await a handle: it resumes in
// the frame the load completes (or at once when the handle is not valid), and
// the co_await yields the handle:
//   AssetHandle view = co_await AssetLoader::LoadAssetAsync<TextAsset>("ui/MenuGame");

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>

#include "platform/engine/Task.h"

namespace bagfire::platform {

namespace detail {
struct AssetOperation;
}

enum class AssetStatus {
    None,       // still loading, or released
    Succeeded,
    Failed,
};

/// The default asset type: a text file from the content folder.
struct TextAsset {
    std::string text;
    std::string file;
};

class AssetHandle {
public:
    AssetHandle() = default;

    /// False for a default handle and after release.
    bool IsValid() const;
    bool IsDone() const;
    AssetStatus Status() const;
    /// 0 while loading, 1 when done.
    float PercentComplete() const { return IsDone() ? 1.0f : 0.0f; }
    const std::string& Key() const;
    /// Why the load failed; empty otherwise.
    const std::string& Error() const;
    /// A number unique to this load within the process (0 for a default handle).
    uint64_t Id() const;

    /// Runs `callback` once when the load completes, successfully or not, on the
    /// frame of completion. Already done: it runs at once. A load released before
    /// it completes never calls back.
    void Completed(std::function<void(const AssetHandle&)> callback) const;

    /// The loaded asset, or null while loading, after failure or release, or when
    /// T is not the type the load was started for.
    template <class T>
    const T* Result() const {
        return static_cast<const T*>(ResultOf(std::type_index(typeid(T))));
    }

    bool operator==(const AssetHandle& other) const { return m_op == other.m_op; }

    // Awaitable from an engine task (see above).
    bool await_ready() const { return !IsValid() || IsDone(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> handle) const {
        detail::SetWait(handle, handle.promise().record, detail::WaitKind::Condition, 0.0,
                        [self = *this] { return !self.IsValid() || self.IsDone(); });
    }
    AssetHandle await_resume() const { return *this; }

private:
    friend class AssetLoader;
    explicit AssetHandle(std::shared_ptr<detail::AssetOperation> op) : m_op(std::move(op)) {}
    const void* ResultOf(std::type_index type) const;
    std::shared_ptr<detail::AssetOperation> m_op;
};

} // namespace bagfire::platform
