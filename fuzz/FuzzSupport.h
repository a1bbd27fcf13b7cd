#pragma once
// What every fuzz target shares: a quiet log (a reader that logs each bad field would
// spend the run writing lines) and the input as text.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/core/Log.h"

namespace bagfire::fuzz {

inline std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

/// Once per process.
inline void Quiet() {
    static const bool done = [] {
        platform::Log::SetConsoleEnabled(false);
        return true;
    }();
    (void)done;
}

} // namespace bagfire::fuzz
