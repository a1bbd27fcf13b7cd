#include "platform/serial/Md5.h"

#include <openssl/evp.h>

#include "platform/core/Log.h"

namespace bagfire::platform {

std::string Md5Hex(std::string_view text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr) != 1) {
        // Only a crypto library without MD5 (a FIPS-only build) gets here; an empty
        // checksum never matches a stored one, so callers treat the data as unverified.
        Log::Error("MD5 is not available from the crypto library");
        return {};
    }
    static const char HEX[] = "0123456789abcdef";
    std::string out;
    out.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        out += HEX[digest[i] >> 4];
        out += HEX[digest[i] & 0x0f];
    }
    return out;
}

} // namespace bagfire::platform
