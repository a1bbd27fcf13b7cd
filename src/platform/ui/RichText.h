#pragma once
// The rich-text tags texts understand: <color=#RRGGBB[AA]> or <color=name>,
// <b>, <i> and <size=N>, each closed by its </tag>. A tag that is malformed,
// unknown or never closed is shown as written, as the engine's texts do.

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace bagfire::platform::ui {

struct TextSpan {
    std::string text;
    bool hasColor = false;  // false: the text's own colour
    Color color = Color::white();
    bool bold = false;
    bool italic = false;
    int size = 0;  // 0: the text's own size
    bool operator==(const TextSpan&) const = default;
};

class RichText {
public:
    /// Runs of text with their styling, in order; neighbouring runs with the same
    /// style are merged.
    static std::vector<TextSpan> Parse(std::string_view text);
    /// The text with the tags taken out.
    static std::string StripTags(std::string_view text);
};

} // namespace bagfire::platform::ui
