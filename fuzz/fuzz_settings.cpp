// The server settings file in the content folder.
#include "FuzzSupport.h"
#include "framework/config/GameSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    bagfire::fuzz::Quiet();
    bagfire::GameSettings settings;
    bagfire::GameSettings::Read(bagfire::fuzz::Text(data, size), "settings.json", settings);
    (void)bagfire::GameSettings::JoinUrl(settings.ApiServer, "/time");
    return 0;
}
