#pragma once
// A handle to one keyed asynchronous load (see AssetLoader). Copies refer to the
// same load; releasing it through any copy releases it for all, after which
// every copy reads as invalid.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>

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

private:
    friend class AssetLoader;
    explicit AssetHandle(std::shared_ptr<detail::AssetOperation> op) : m_op(std::move(op)) {}
    const void* ResultOf(std::type_index type) const;
    std::shared_ptr<detail::AssetOperation> m_op;
};

} // namespace bagfire::platform
