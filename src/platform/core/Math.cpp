/*
 * Turns a colour text into a Color: a leading # selects hex digits, anything else is looked up in
 * a table of names. On failure out is left unchanged.
 */
#include "platform/core/Math.h"

#include <cctype>
#include <cstring>
#include <string>

namespace bagfire::platform {

bool TryParseHtmlColor(const char* text, Color& out) {
    if (!text) return false;
    std::string s(text);
    if (!s.empty() && s[0] == '#') {
        std::string hex = s.substr(1);
        if (hex.size() != 6 && hex.size() != 8 && hex.size() != 3 && hex.size() != 4) return false;
        for (char c : hex)
            if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
        if (hex.size() <= 4) {
            std::string wide;
            // Doubles each digit of a short form: #F80 becomes FF8800, read as 1, 0.533, 0 with
            // alpha 1.
            for (char c : hex) { wide += c; wide += c; }
            hex = wide;
        }
        // stoi cannot throw here, as the digits were checked above.
        auto byte = [&](size_t i) { return std::stoi(hex.substr(i, 2), nullptr, 16) / 255.0f; };
        out = {byte(0), byte(2), byte(4), hex.size() == 8 ? byte(6) : 1.0f};
        return true;
    }
    struct Named { const char* name; Color c; };
    static const Named names[] = {
        {"red", Color::red()},     {"green", Color::green()}, {"blue", Color::blue()},
        {"white", Color::white()}, {"black", Color::black()}, {"yellow", Color::yellow()},
        {"grey", Color::gray()},   {"gray", Color::gray()},   {"clear", Color::clear()},
        {"orange", {1, 0.647f, 0, 1}}, {"purple", {0.5f, 0, 0.5f, 1}}, {"cyan", {0, 1, 1, 1}},
        {"magenta", {1, 0, 1, 1}},
    };
    for (const auto& n : names) {
        // The match is exact, so "Red" is not found.
        if (s == n.name) { out = n.c; return true; }
    }
    return false;
}

} // namespace bagfire::platform
