// The two stored documents as XML text.
#include "data/save/SaveManager.h"

namespace bagfire {

std::string SaveManager::Serialize(PlayerSave&) { return {}; }
std::string SaveManager::Serialize(GameSave&) { return {}; }

std::unique_ptr<PlayerSave> SaveManager::DeserializePlayerSave(std::string_view, std::string* error) {
    if (error) *error = "no reader";
    return nullptr;
}

std::unique_ptr<GameSave> SaveManager::DeserializeGameSave(std::string_view, std::string* error) {
    if (error) *error = "no reader";
    return nullptr;
}

} // namespace bagfire
