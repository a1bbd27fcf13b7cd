#pragma once
// How wide a run of text is. Headless runs use a fixed, deterministic estimate
// (half the font size per narrow character, the whole size per wide CJK one);
// a drawing backend with real fonts installs its own measure.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace bagfire::platform::ui {

class TextMeasure {
public:
    using WidthFn = std::function<float(std::string_view text, const std::string& font, int size)>;
    using LineHeightFn = std::function<float(const std::string& font, int size)>;

    static float Width(std::string_view text, const std::string& font, int size);
    static float LineHeight(const std::string& font, int size);
    /// Installs a backend's measure; empty functions restore the estimate.
    static void SetBackend(WidthFn width, LineHeightFn lineHeight);
    /// Changes with every SetBackend: sizes measured before are to be measured again.
    static uint64_t Revision();

    /// The deterministic estimate.
    static float EstimateWidth(std::string_view text, int size);
    static float EstimateLineHeight(int size) { return static_cast<float>(size) * 1.2f; }

    /// Splits UTF-8 text into code points' byte ranges (malformed bytes count as one each).
    static std::vector<std::string_view> Glyphs(std::string_view text);
};

} // namespace bagfire::platform::ui
