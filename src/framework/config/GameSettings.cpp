/*
 * Holds the process-wide server settings and fills them from the settings text. Load fetches the
 * text, Read parses it into a local record, and Set makes that record current. Set and Reset
 * assign into the same static object, so a reference from Current stays valid but its contents
 * change.
 */
#include "framework/config/GameSettings.h"

#include "platform/assets/Resources.h"
#include "platform/core/Log.h"
#include "platform/core/Reset.h"
#include "platform/serial/Json.h"

namespace bagfire {
namespace {

GameSettings& Settings() {
    static GameSettings settings;
    static const bool registered = [] {
        platform::RegisterReset("GameSettings", [] { GameSettings::Reset(); });
        return true;
    }();
    (void)registered;
    return settings;
}

} // namespace

bool GameSettings::Load() {
    platform::TextResource file = platform::Resources::TryLoadText("settings");
    if (!file) {
        platform::Log::WarningF("No settings file ({}); the built-in settings are used (no servers: offline, device clock)",
                                file.error);
        return false;
    }
    GameSettings settings;
    const bool clean = Read(file.text, file.file.string(), settings);
    // Runs even when Read returned false, so the fields that did read take effect; the return
    // value only tells the caller that something was wrong.
    Set(std::move(settings));
    return clean;
}

bool GameSettings::Read(std::string_view text, const std::string& source, GameSettings& out) {
    out = GameSettings{};
    std::string error;
    platform::JsonNode root = platform::JsonNode::Parse(text, &error);
    if (!root || !root.IsObject()) {
        // A text that fails to parse already has its message from the parser; only a valid root of
        // another kind needs one here.
        if (root) error = std::string("expected an object at the root, found ") + root.TypeName();
        platform::Log::ErrorF("The settings file {} cannot be read ({}); the built-in settings are used "
                              "(no servers: offline, device clock)",
                              source, error);
        return false;
    }
    // A field of the wrong type is named by the reader and keeps its built-in value; the
    // fields that read are used.
    platform::ReadStatus status = platform::FromJson(root, out, source);
    return status.Ok() && status.fieldErrors == 0;
}

// Strips every slash at the joint, so "base//" and "//x" give "base/x". An empty path still leaves
// a trailing slash: "base/".
std::string GameSettings::JoinUrl(std::string_view base, std::string_view path) {
    while (!base.empty() && base.back() == '/') base.remove_suffix(1);
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    return std::string(base) + "/" + std::string(path);
}

std::string GameSettings::SdkKey(std::string_view name) const {
    // The map's default comparator takes only std::string keys, hence the temporary copy of the
    // name.
    auto it = SdkKeys.find(std::string(name));
    return it == SdkKeys.end() ? std::string() : it->second;
}

const GameSettings& GameSettings::Current() { return Settings(); }
void GameSettings::Set(GameSettings settings) { Settings() = std::move(settings); }
void GameSettings::Reset() { Settings() = GameSettings{}; }

} // namespace bagfire
