#pragma once
// What the desktop offers a windowed game beyond its window: opening a page in the
// player's browser.

#include <string_view>

namespace bagfire::platform {

class Desktop {
public:
    /// Opens an http(s) address in the system browser. Anything else (a file, a program)
    /// is refused, logged: the address may come from a settings file.
    static bool OpenUrl(std::string_view url);
    /// Whether `url` is an address OpenUrl opens.
    static bool IsWebAddress(std::string_view url);
};

} // namespace bagfire::platform
