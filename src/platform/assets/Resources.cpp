/*
 * Reads text and JSON below the content folder and keeps each text in memory under the full name
 * of its file. The loading calls go through one Load, which resolves the path, finds the file,
 * tries the cache and then the disk, and fills a TextResource with the text or an error. The cache
 * is emptied by the global reset, by the engine's unloading of unused assets or by a direct call,
 * after which the next load reads the disk again.
 */
#include "platform/assets/Resources.h"

#include <fstream>
#include <sstream>
#include <system_error>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "platform/assets/Content.h"
#include "platform/core/Log.h"
#include "platform/core/Reset.h"
#include "platform/engine/Engine.h"

namespace bagfire::platform {

namespace fs = std::filesystem;

namespace {

constexpr const char* EXTENSIONS[] = {".json", ".txt", ".xml", ".bytes"};

std::unordered_map<std::string, std::string>& Cache() {
    static std::unordered_map<std::string, std::string> cache;
    static const bool registered = [] {
        RegisterReset("platform.assets.resources", [] { Resources::Reset(); });
        Engine::OnUnloadUnusedAssets([] { Resources::UnloadUnusedAssets(); }).Release();
        return true;
    }();
    (void)registered;
    return cache;
}

bool IsFile(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

TextResource Load(std::string_view path, bool logFailure) {
    TextResource result;
    // Resolved here as well as in Find, so that a path outside the folder gets a different error
    // from a file that does not exist.
    fs::path base = Content::Resolve(path);
    if (base.empty()) {
        result.error = fmt::format("Resource path {} is not inside the content folder", path);
    } else if (auto file = Resources::Find(path)) {
        result.file = *file;
        auto& cache = Cache();
        // Keyed by the file found, so `a` and `a.json` share an entry when they lead to the same
        // file. Find has already looked on disk, so a cached text is served only while its file
        // exists.
        auto cached = cache.find(file->string());
        if (cached != cache.end()) {
            result.ok = true;
            result.text = cached->second;
            return result;
        }
        std::ifstream in(*file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        // An empty file marks `text` as failed but not `in`, so it still loads as an empty text
        // with `ok` set.
        if (in.bad() || !in.is_open()) {
            result.error = fmt::format("Resource {} could not be read from {}", path, file->string());
        } else {
            result.ok = true;
            result.text = text.str();
            cache.emplace(file->string(), result.text);
        }
    } else {
        result.file = base.has_extension() ? base : fs::path(base.string() + EXTENSIONS[0]);
        result.error = base.has_extension()
                           ? fmt::format("Resource {} not found: no file {}", path, base.string())
                           : fmt::format("Resource {} not found: no file {}.json (nor .txt, .xml, .bytes)", path,
                                         base.string());
    }
    if (!result.ok && logFailure) Log::Error(result.error);
    return result;
}

} // namespace

std::optional<fs::path> Resources::Find(std::string_view path) {
    fs::path base = Content::Resolve(path);
    if (base.empty()) return std::nullopt;
    // A dotted name that is no file as written still goes through the list: `v1.2` can match
    // `v1.2.json`.
    if (base.has_extension() && IsFile(base)) return base;
    for (const char* extension : EXTENSIONS) {
        fs::path candidate = base.string() + extension;
        if (IsFile(candidate)) return candidate;
    }
    return std::nullopt;
}

TextResource Resources::LoadText(std::string_view path) { return Load(path, true); }
TextResource Resources::TryLoadText(std::string_view path) { return Load(path, false); }

bool Resources::LoadJson(std::string_view path, nlohmann::json& out, std::string* error) {
    TextResource text = Load(path, true);
    if (!text) {
        if (error) *error = text.error;
        return false;
    }
    try {
        // On bad JSON the parser throws before the assignment takes place, which is what leaves
        // `out` untouched.
        out = nlohmann::json::parse(text.text);
        return true;
    } catch (const nlohmann::json::exception& e) {
        std::string message = fmt::format("Resource {} ({}) is not valid JSON: {}", path, text.file.string(), e.what());
        Log::Error(message);
        if (error) *error = std::move(message);
        return false;
    }
}

void Resources::UnloadUnusedAssets() { Cache().clear(); }
void Resources::Reset() { Cache().clear(); }

} // namespace bagfire::platform
