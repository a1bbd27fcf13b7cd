#pragma once
// The rich-text tags texts understand: <color=#RRGGBB[AA]> or <color=name>,
// <b>, <i> and <size=N>, each closed by its </tag>. A tag that is malformed,
// unknown or never closed is shown as written, as the engine's texts do.
// "[N]" (N a number) is inline icon N of the table the game installs: it takes
// the room of one full-width space in the laid-out text and is drawn as the
// icon's picture. Without such an icon the brackets are plain text.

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
    int icon = -1;  // >= 0: inline icon of that number (its text is ICON_SPACE)
    bool operator==(const TextSpan&) const = default;
};

class RichText {
public:
    /// What an inline icon takes the room of: one full-width (ideographic) space.
    static constexpr std::string_view ICON_SPACE = "\u3000";
    /// The pictures of the inline icons "[0]", "[1]", ... (empty: no inline icons).
    static void SetInlineIcons(std::vector<std::string> pictures);
    /// The picture of inline icon `index`; null when there is none.
    static const std::string* InlineIcon(int index);
    /// Runs of text with their styling, in order; neighbouring runs with the same
    /// style are merged.
    static std::vector<TextSpan> Parse(std::string_view text);
    /// The text with the tags taken out.
    static std::string StripTags(std::string_view text);
};

} // namespace bagfire::platform::ui
