// The mid-run snapshot document ("GameSave") a resumed run is rebuilt from.
#include <string>

#include "FuzzSupport.h"
#include "data/save/GameSave.h"
#include "data/save/SaveManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    bagfire::fuzz::Quiet();
    std::string error;
    auto snapshot = bagfire::SaveManager::DeserializeGameSave(bagfire::fuzz::Text(data, size), &error);
    if (snapshot) (void)bagfire::SaveManager::Serialize(*snapshot);
    return 0;
}
