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
        platform::Log::WarningF("No settings file ({}); starting with the built-in settings", file.error);
        return false;
    }
    GameSettings settings;
    platform::ReadStatus status = platform::FromJson(file.text, settings, file.file.string());
    if (!status.Ok() || status.fieldErrors > 0) {
        platform::Log::Warning("The settings file is unreadable; starting with the built-in settings");
        return false;
    }
    Set(std::move(settings));
    return true;
}

std::string GameSettings::JoinUrl(std::string_view base, std::string_view path) {
    while (!base.empty() && base.back() == '/') base.remove_suffix(1);
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    return std::string(base) + "/" + std::string(path);
}

std::string GameSettings::SdkKey(std::string_view name) const {
    auto it = SdkKeys.find(std::string(name));
    return it == SdkKeys.end() ? std::string() : it->second;
}

const GameSettings& GameSettings::Current() { return Settings(); }
void GameSettings::Set(GameSettings settings) { Settings() = std::move(settings); }
void GameSettings::Reset() { Settings() = GameSettings{}; }

} // namespace bagfire
