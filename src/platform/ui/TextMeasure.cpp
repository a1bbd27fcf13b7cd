/*
 * Measures text through the installed backend, falling back to a fixed estimate for whichever of
 * its two functions is empty. The estimate cuts the text into glyphs, decodes each code point and
 * adds up shares of the font size. Installing or resetting a backend raises a revision number, by
 * which holders of earlier measurements can tell that they are out of date.
 */
#include "platform/ui/TextMeasure.h"

#include <cstdint>
#include <vector>

#include "platform/core/Reset.h"

namespace bagfire::platform::ui {

namespace {
struct Backend {
    TextMeasure::WidthFn width;
    TextMeasure::LineHeightFn lineHeight;
};
uint64_t g_measureRevision = 1;

Backend& B() {
    // Allocated once and not freed, so it stays usable while other static objects are destroyed at
    // exit.
    static Backend* b = [] {
        auto* x = new Backend();
        RegisterReset("ui.textmeasure", [] {
            B() = Backend{};
            ++g_measureRevision;
        });
        return x;
    }();
    return *b;
}

uint32_t DecodeFirst(std::string_view g) {
    auto c = static_cast<unsigned char>(g[0]);
    // A lone byte of 0x80 or more is malformed and stands for itself, so the estimate gives it 0.6
    // of the size.
    if (c < 0x80 || g.size() == 1) return c;
    uint32_t cp = g.size() == 2 ? (c & 0x1F) : g.size() == 3 ? (c & 0x0F) : (c & 0x07);
    for (size_t i = 1; i < g.size(); ++i) cp = (cp << 6) | (static_cast<unsigned char>(g[i]) & 0x3F);
    return cp;
}
} // namespace

std::vector<std::string_view> TextMeasure::Glyphs(std::string_view text) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < text.size()) {
        auto c = static_cast<unsigned char>(text[i]);
        size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        // A sequence cut short by the end, or broken by a byte that does not continue it, falls
        // back to one byte, so no input is lost.
        if (i + len > text.size()) len = 1;
        for (size_t k = 1; k < len; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
                len = 1;
                break;
            }
        // The pieces point into the caller's text and must not outlive it.
        out.push_back(text.substr(i, len));
        i += len;
    }
    return out;
}

float TextMeasure::EstimateWidth(std::string_view text, int size) {
    float w = 0;
    for (auto g : Glyphs(text)) {
        uint32_t cp = DecodeFirst(g);
        if (cp < 0x80) w += 0.5f;
        else if (cp >= 0x1100) w += 1.0f;  // CJK and other wide scripts
        else w += 0.6f;
    }
    // At size 20, two Latin letters and one CJK character give (0.5 + 0.5 + 1) * 20 = 40.
    return w * static_cast<float>(size);
}

float TextMeasure::Width(std::string_view text, const std::string& font, int size) {
    if (B().width) return B().width(text, font, size);
    return EstimateWidth(text, size);
}

float TextMeasure::LineHeight(const std::string& font, int size) {
    if (B().lineHeight) return B().lineHeight(font, size);
    return EstimateLineHeight(size);
}

void TextMeasure::SetBackend(WidthFn width, LineHeightFn lineHeight) {
    B().width = std::move(width);
    B().lineHeight = std::move(lineHeight);
    ++g_measureRevision;
}

uint64_t TextMeasure::Revision() { return g_measureRevision; }

} // namespace bagfire::platform::ui
