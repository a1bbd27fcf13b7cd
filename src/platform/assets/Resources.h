#pragma once
// Synchronous loads by path from the content folder, like an engine's
// Resources.Load: "Singletons/GameData" reads content/Singletons/GameData.json.
// A path without an extension tries the known extensions in order
// (.json, .txt, .xml, .bytes); a path with one is taken as written.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace bagfire::platform {

/// The outcome of a text load: the text, or an error that names the file.
struct TextResource {
    bool ok = false;
    std::string text;
    std::filesystem::path file;  // the file read (or the first one looked for)
    std::string error;
    explicit operator bool() const { return ok; }
};

class Resources {
public:
    /// The file `path` resolves to, or nothing when no candidate exists (or the
    /// path tries to leave the content folder).
    static std::optional<std::filesystem::path> Find(std::string_view path);
    static bool Exists(std::string_view path) { return Find(path).has_value(); }

    /// Reads the text of `path`. Failures are logged as errors naming the file.
    static TextResource LoadText(std::string_view path);
    /// As LoadText, without the log line (for callers that report it themselves).
    static TextResource TryLoadText(std::string_view path);

    /// Reads and parses `path` as JSON into `out`. False (with a logged error
    /// naming the file and, for bad JSON, the parser's message) when it fails;
    /// `out` is then left as it was.
    static bool LoadJson(std::string_view path, nlohmann::json& out, std::string* error = nullptr);

    /// Drops the texts kept from earlier loads (run by Engine::UnloadUnusedAssets
    /// after single scene loads and unloads).
    static void UnloadUnusedAssets();
    /// Also part of the global reset.
    static void Reset();
};

} // namespace bagfire::platform
