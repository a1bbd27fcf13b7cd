// The account save document ("save") as the preference store hands it back: a file
// on the player's disk, so anything can be in it.
#include <string>

#include "FuzzSupport.h"
#include "data/save/PlayerSave.h"
#include "data/save/SaveManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    bagfire::fuzz::Quiet();
    std::string error;
    auto save = bagfire::SaveManager::DeserializePlayerSave(bagfire::fuzz::Text(data, size), &error);
    // A record that reads is written again whole, as every save does.
    if (save) (void)bagfire::SaveManager::Serialize(*save);
    return 0;
}
