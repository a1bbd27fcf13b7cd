#include "framework/config/GameSettings.h"

#include "platform/core/Reset.h"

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

std::string GameSettings::JoinUrl(std::string_view base, std::string_view path) {
    while (!base.empty() && base.back() == '/') base.remove_suffix(1);
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    return std::string(base) + "/" + std::string(path);
}

const GameSettings& GameSettings::Current() { return Settings(); }
void GameSettings::Set(GameSettings settings) { Settings() = std::move(settings); }
void GameSettings::Reset() { Settings() = GameSettings{}; }

} // namespace bagfire
