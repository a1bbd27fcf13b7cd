#pragma once
// The keyed asynchronous asset loader. A load by key returns a handle at once;
// the asset is read and the handle completed (status, result, completed
// callbacks) on a later frame, in Update, which the engine runs at the start of
// every frame (EnginePhase::FrameStart).
// Every handle holds a reference on its asset and must be released: the loader
// keeps the list of handles not yet released so that a scene switch can release
// them all (ReleaseAll). An asset is dropped when its last handle is released.
//
// Keys resolve to content files: a key registered with RegisterKey maps to its
// path, any other key is itself a resource path ("ui/MenuGame" ->
// content/ui/MenuGame.json). Asset types other than TextAsset are made by
// providers registered per type; a provider for nlohmann::json is built in.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/assets/AssetHandle.h"

namespace bagfire::platform {

class AssetLoader {
public:
    /// Makes an asset of some type from a key; `file` is the resolved content file
    /// (empty when the key names none). Returns null and sets `error` on failure.
    using Provider = std::function<std::shared_ptr<const void>(const std::string& key, const std::string& file,
                                                               std::string& error)>;

    /// Starts loading `key` as T. Completes on a later frame.
    template <class T>
    static AssetHandle LoadAssetAsync(std::string key) {
        return Load(std::move(key), std::type_index(typeid(T)));
    }

    /// Releases the handle's reference (and its place in the tracked list). A load
    /// still running is cancelled. Releasing an invalid or already released handle
    /// logs a warning and returns false.
    static bool Release(const AssetHandle& handle);
    /// Releases every handle not yet released, oldest first. Returns how many.
    static int ReleaseAll();

    /// Completes the loads started in earlier frames and runs their callbacks. The
    /// engine calls it; a second call in the same frame finds nothing new.
    static void Update();
    /// Completes `handle` now if it is still loading (for code that cannot wait a frame).
    static void WaitForCompletion(const AssetHandle& handle);

    /// Maps `key` to a resource path below the content folder.
    static void RegisterKey(std::string key, std::string resourcePath);
    /// Installs the maker of assets of type T. Replaces any earlier one.
    template <class T>
    static void RegisterProvider(std::function<std::shared_ptr<const T>(const std::string& key, const std::string& file,
                                                                        std::string& error)>
                                     make) {
        SetProvider(std::type_index(typeid(T)),
                    [make = std::move(make)](const std::string& key, const std::string& file, std::string& error) {
                        return std::static_pointer_cast<const void>(make(key, file, error));
                    });
    }

    /// Handles not yet released.
    static int LiveHandleCount();
    static std::vector<AssetHandle> LiveHandles();
    /// Handles holding the asset of `key` (of any type).
    static int RefCount(std::string_view key);
    /// True while some handle holds a loaded asset of `key`.
    static bool IsLoaded(std::string_view key);

    /// The frame number loads are dated by; the default is Time::frameCount. Null
    /// restores the default.
    static void SetFrameSource(std::function<long long()> frameNow);

    /// Releases everything and forgets keys and providers (part of the global reset).
    static void Reset();

private:
    static AssetHandle Load(std::string key, std::type_index type);
    static void SetProvider(std::type_index type, Provider provider);
};

} // namespace bagfire::platform
