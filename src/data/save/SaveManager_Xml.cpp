// The two stored documents as XML text.
#include "data/save/SaveManager.h"
#include "platform/serial/Xml.h"

namespace bagfire {

namespace {
// Fills a fresh record and hands over ownership, or returns null with the reason in error when the
// caller gave one. On success error is left as it was, so test the pointer and not the text.
template <class T>
std::unique_ptr<T> Read(std::string_view text, const char* source, std::string* error) {
    auto record = std::make_unique<T>();
    platform::ReadStatus status = platform::FromXml(text, *record, source);
    if (!status.Ok()) {
        if (error) *error = status.error;
        return nullptr;
    }
    // A nil root parses without error but carries no data; failing here keeps a default record
    // from passing as a loaded one.
    if (status.nil) {
        if (error) *error = "the document holds no record (nil root)";
        return nullptr;
    }
    return record;
}
} // namespace

std::string SaveManager::Serialize(PlayerSave& record) { return platform::ToXml(record); }
std::string SaveManager::Serialize(GameSave& record) { return platform::ToXml(record); }

std::unique_ptr<PlayerSave> SaveManager::DeserializePlayerSave(std::string_view text, std::string* error) {
    return Read<PlayerSave>(text, SAVE_KEY, error);
}

std::unique_ptr<GameSave> SaveManager::DeserializeGameSave(std::string_view text, std::string* error) {
    return Read<GameSave>(text, GAME_SAVE_KEY, error);
}

} // namespace bagfire
