#pragma once
// Singleton base of a content data asset, loaded on first use from the resource path
// "Singletons/{0}" formatted with the type's name, through the resource loader and the
// record's JSON field list. A missing or unreadable asset leaves the instance empty, so
// the next access tries again. The content database may install its own loader (one
// shared reader for all assets); the default reads the one file.
//
//     struct ShopData : SignletonsDataBase<ShopData> { static constexpr const char* TypeName = "ShopData"; ... };
//     ShopData* shop = ShopData::Instance();

#include <functional>
#include <memory>
#include <string>

#include <fmt/format.h>

#include "framework/core/SingletonTypeName.h"
#include "platform/assets/AssetHandle.h"
#include "platform/assets/AssetLoader.h"
#include "platform/assets/ResourceRecord.h"
#include "platform/core/Log.h"
#include "platform/core/Reset.h"
#include "platform/engine/Task.h"
#include "platform/serial/Json.h"

namespace bagfire {

template <class T>
class SignletonsDataBase {
public:
    using Loader = std::function<std::shared_ptr<T>()>;

    /// "Singletons/" followed by the type's name.
    static std::string Path() { return fmt::format("Singletons/{0}", SingletonTypeName<T>()); }

    /// The asset, loaded synchronously on first use; null when it cannot be had (the next
    /// access tries again). While an asynchronous load runs, whatever is held (maybe null).
    static T* Instance() {
        State& s = S();
        if (!s.m_instance && !s.isCaching) s.m_instance = Load();
        return s.m_instance.get();
    }
    static void SetInstance(std::shared_ptr<T> instance) { S().m_instance = std::move(instance); }
    static bool isCaching() { return S().isCaching; }

    /// Replaces the loader (null restores reading the one file by path).
    static void SetLoader(Loader loader) { S().loader = std::move(loader); }

    /// Loads the asset over the coming frames (a task for a component to start). Ends at
    /// once when the asset is already held.
    static platform::Task AsyncLoadData() {
        if (S().m_instance) co_return;
        S().isCaching = true;
        platform::AssetHandle handle = platform::AssetLoader::LoadAssetAsync<platform::TextAsset>(Path());
        while (handle.IsValid() && !handle.IsDone()) co_await platform::NextFrame();
        std::shared_ptr<T> asset;
        if (const auto* text = handle.Result<platform::TextAsset>()) asset = FromText(text->text, text->file);
        if (handle.IsValid()) platform::AssetLoader::Release(handle);
        S().m_instance = std::move(asset);
        S().isCaching = false;
    }

private:
    struct State {
        std::shared_ptr<T> m_instance;
        bool isCaching = false;
        Loader loader;
    };
    static State& S() {
        static State state;
        static const bool registered = [] {
            platform::RegisterReset(("SignletonsDataBase<" + DemangledTypeName(typeid(T)) + ">").c_str(), [] {
                State& s = S();
                s.m_instance.reset();
                s.isCaching = false;
                s.loader = nullptr;
            });
            return true;
        }();
        (void)registered;
        return state;
    }

    static std::shared_ptr<T> Load() {
        if (S().loader) return S().loader();
        if constexpr (platform::SerialRecord<T>) {
            auto asset = std::make_shared<T>();
            platform::ReadStatus status = platform::LoadResourceRecord(Path(), *asset);
            if (status.Ok()) return asset;
            return nullptr;
        } else {
            platform::Log::ErrorF("{}: no loader for this asset type", Path());
            return nullptr;
        }
    }

    static std::shared_ptr<T> FromText(const std::string& text, const std::string& file) {
        if constexpr (platform::SerialRecord<T>) {
            auto asset = std::make_shared<T>();
            if (platform::FromJson(std::string_view(text), *asset, file).Ok()) return asset;
        }
        platform::Log::ErrorF("{}: unreadable asset in {}", Path(), file);
        return nullptr;
    }
};

} // namespace bagfire
