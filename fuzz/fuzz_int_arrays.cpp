// The checksummed integer arrays of the preference store ("SaveGlobalTeachData" and
// the like). The first byte says whether the companion digest matches the text (a
// player who recomputed it) or is whatever follows a separator in the input.
#include <string>

#include "FuzzSupport.h"
#include "data/save/ArrayPrefs.h"
#include "platform/store/PlayerPrefs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    bagfire::fuzz::Quiet();
    if (size == 0) return 0;
    std::string text(bagfire::fuzz::Text(data + 1, size - 1));
    std::string digest;
    if (data[0] & 1) {
        digest = bagfire::ArrayPrefs::Digest(text);
    } else if (auto bar = text.rfind('#'); bar != std::string::npos) {
        digest = text.substr(bar + 1);
        text.resize(bar);
    }
    using bagfire::platform::PlayerPrefs;
    PlayerPrefs::SetString("SaveGlobalTeachData", text);
    PlayerPrefs::SetString("SaveGlobalTeachDataMD5", digest);
    const auto values = bagfire::ArrayPrefs::GetIntArray("SaveGlobalTeachData");
    if (!values.empty()) bagfire::ArrayPrefs::SetIntArray("SaveGlobalTeachData", values);
    PlayerPrefs::DeleteAll();
    return 0;
}
