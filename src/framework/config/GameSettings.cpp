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

const GameSettings& GameSettings::Current() { return Settings(); }
void GameSettings::Set(GameSettings settings) { Settings() = std::move(settings); }
void GameSettings::Reset() { Settings() = GameSettings{}; }

} // namespace bagfire
