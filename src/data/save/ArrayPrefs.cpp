#include "data/save/ArrayPrefs.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "data/save/Prefs.h"
#include "platform/core/Log.h"
#include "platform/serial/Md5.h"

namespace bagfire {

using platform::Log;

namespace {
/// The text as ASCII bytes: each character outside ASCII counts as one "?" (and one
/// outside the basic plane as two, as the digest was always taken over UTF-16 units).
std::string AsciiBytes(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        if (c < 0x80) out.push_back(static_cast<char>(c));
        else if (c >= 0xF0) out += "??";
        else if (c >= 0xC0) out.push_back('?');
        // continuation bytes belong to the character already counted
    }
    return out;
}
} // namespace

std::string ArrayPrefs::Digest(const std::string& text) {
    std::string hex = platform::Md5Hex(AsciiBytes(text));
    std::transform(hex.begin(), hex.end(), hex.begin(), [](unsigned char c) { return std::toupper(c); });
    return hex;
}

bool ArrayPrefs::SetIntArray(const std::string& key, const std::vector<int>& values) {
    if (values.empty()) return false;
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) text.push_back('|');
        text += std::to_string(values[i]);
    }
    // The text and its digest reach the disk together or not at all.
    prefs::Batch batch;
    prefs::SetString(key, text);
    prefs::SetString(key + "MD5", Digest(text));
    if (!batch.Commit()) {
        Log::ErrorF("Could not store the array \"{}\"", key);
        return false;
    }
    return true;
}

std::vector<int> ArrayPrefs::GetIntArray(const std::string& key) {
    auto stored = prefs::GetString(key);
    if (!stored) return {};
    auto digest = prefs::GetString(key + "MD5");
    const bool intact = digest && *digest == Digest(*stored);
    const std::string text = intact ? *stored : std::string(1, '0');

    std::vector<int> values;
    std::size_t start = 0;
    while (true) {
        const std::size_t bar = text.find('|', start);
        const std::string part = text.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
        int value = 0;
        auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
        if (ec != std::errc() || ptr != part.data() + part.size()) {
            // Only a matching digest gets here, so this is our own text written wrong: keep a 0 in its place.
            Log::WarningF("Array \"{}\" holds an entry that is not a number; reading 0", key);
            value = 0;
        }
        values.push_back(value);
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    return values;
}

} // namespace bagfire
