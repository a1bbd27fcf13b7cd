#pragma once
// What the keyboard types, as the text fields read it: text (UTF-8, already composed by
// the system's input method) and the editing keys, in the order they came. The window
// puts them here; tests inject them. Only the focused field takes them; what no field
// takes in the frame they belong to is dropped.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace bagfire::platform::ui {

enum class EditKey { Backspace, Delete, Left, Right, Home, End, Return };

class TextInput {
public:
    /// One thing typed: text, or (when `text` is empty) an editing key.
    struct Edit {
        std::string text;
        EditKey key = EditKey::Return;
        bool IsKey() const { return text.empty(); }
    };
    /// The most edits kept between two frames; a flood beyond it is dropped.
    static constexpr size_t MAX_PENDING = 256;

    static void InjectText(std::string_view utf8);
    static void InjectKey(EditKey key);
    /// The edits of this frame, oldest first; they are gone afterwards.
    static std::vector<Edit> Take();
    static void Reset();
};

/// UTF-8 helpers of the text fields (code points, not bytes).
namespace utf8 {
/// The text with every malformed byte sequence and every control character removed.
std::string Clean(std::string_view text);
size_t Length(std::string_view text);
/// The byte offset of code point `index` (the end for an index past it).
size_t Offset(std::string_view text, size_t index);
} // namespace utf8

} // namespace bagfire::platform::ui
