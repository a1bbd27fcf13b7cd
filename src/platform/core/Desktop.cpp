/*
 * Hands a web address to the system browser after checking its form. OpenUrl refuses and logs
 * whatever IsWebAddress turns down, and returns true only once SDL has accepted the request.
 */
#include "platform/core/Desktop.h"

#include <cctype>
#include <string>

#include <SDL.h>

#include "platform/core/Log.h"

namespace bagfire::platform {

bool Desktop::IsWebAddress(std::string_view url) {
    auto starts = [url](std::string_view prefix) {
        if (url.size() <= prefix.size()) return false;
        for (size_t i = 0; i < prefix.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        return true;
    };
    if (!starts("http://") && !starts("https://")) return false;
    // One plain line: no control characters or blanks for the opener to misread.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7F) return false;
    return true;
}

bool Desktop::OpenUrl(std::string_view url) {
    if (!IsWebAddress(url)) {
        Log::WarningF("Not opening \"{}\": only web addresses are opened", url);
        return false;
    }
    // SDL needs a terminated string, which a string_view does not promise.
    const std::string address(url);
    if (SDL_OpenURL(address.c_str()) != 0) {
        Log::WarningF("The browser could not be opened for {}: {}", address, SDL_GetError());
        return false;
    }
    Log::MessageF("Opened {} in the browser", address);
    return true;
}

} // namespace bagfire::platform
