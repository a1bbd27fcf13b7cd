// The client configuration document, downloaded at every start (or its built-in copy).
#include <string>

#include "FuzzSupport.h"
#include "framework/config/ClientStaticConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    bagfire::fuzz::Quiet();
    bagfire::ClientStaticConfig config;
    std::string error;
    if (bagfire::ClientStaticConfig::Parse(bagfire::fuzz::Text(data, size), config, error)) {
        // What start-up reads of an accepted document.
        (void)config.AutoADTime;
        for (const auto& gift : config.Gifts) (void)gift.Items.size();
    }
    return 0;
}
