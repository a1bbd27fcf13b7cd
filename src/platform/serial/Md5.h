#pragma once

#include <string>
#include <string_view>

namespace bagfire::platform {

/// MD5 of the bytes of `text` (UTF-8 as stored) as 32 lower-case hex digits.
std::string Md5Hex(std::string_view text);

} // namespace bagfire::platform
