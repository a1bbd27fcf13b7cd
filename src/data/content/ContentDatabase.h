#pragma once
// The twelve top-level content assets, each loaded once on first use from
// Singletons/<TypeName>.json. All of them are read through one reader, so an
// asset that two of them refer to (a goods definition, a card) is one object.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/content/ContentReader.h"
#include "platform/core/Log.h"

namespace bagfire {

/// The outcome of a full content check.
struct ContentReport {
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
    /// One line per asset list with its size ("AllWeapon: 90").
    std::vector<std::string> counts;
    bool Ok() const { return errors.empty(); }
    /// The report as text lines, errors first.
    std::string ToText() const;
};

class ContentDatabase {
public:
    /// Where content is read from. Changing it drops every loaded asset.
    static void SetContentDir(const std::string& dir);
    static const std::string& ContentDir();
    /// The platform's content folder.
    static std::string DefaultContentDir();

    /// The loaded asset of type T (T::TypeName names its file); null with an
    /// error naming the file when it does not load, and the next call retries.
    template <class T>
    static std::shared_ptr<T> Get() {
        std::shared_ptr<T>& slot = Slot<T>();
        if (!slot) {
            slot = Reader().LoadSingleton<T>(T::TypeName);
            if (slot) {
                if constexpr (requires(T& t) { t.KeepAuthoredValues(); }) slot->KeepAuthoredValues();
            } else {
                platform::Log::ErrorF("[Content] Singletons/{} could not be loaded from {}", T::TypeName, ContentDir());
            }
        }
        return slot;
    }

    /// The asset of type T when it is already loaded; never loads.
    template <class T>
    static std::shared_ptr<T> Loaded() {
        return Slot<T>();
    }

    /// Drops every loaded asset (the next access loads again).
    static void Clear();
    /// Loads all twelve assets and runs every content check. The assets stay loaded.
    static ContentReport LoadAll();
    /// Loads and checks the content of a folder without touching the loaded assets.
    static ContentReport Check(const std::string& contentDir);
    /// The reader shared by the loaded assets (its errors are the load errors so far).
    static ContentReader& Reader();

private:
    template <class T>
    static std::shared_ptr<T>& Slot() {
        static std::shared_ptr<T> slot;
        static bool registered = RegisterSlot([] { slot.reset(); });
        (void)registered;
        return slot;
    }
    static bool RegisterSlot(std::function<void()> clear);
};

} // namespace bagfire
