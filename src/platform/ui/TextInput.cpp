/*
 * Keeps typed text and editing keys in one static queue until a field takes them. InjectText and
 * InjectKey both go through Push, which stamps the queue with the frame number, and Take hands the
 * list over and leaves it empty. Push and Take each drop stale edits first. The utf8 helpers
 * remove malformed input and convert between code points and bytes.
 */
#include "platform/ui/TextInput.h"

#include <utility>

#include "platform/core/Reset.h"
#include "platform/engine/Time.h"

namespace bagfire::platform::ui {

namespace {

struct State {
    std::vector<TextInput::Edit> pending;
    int frame = 0;  // when the pending edits came
};

State& S() {
    static State state;
    static const bool registered = [] {
        RegisterReset("ui.TextInput", [] { TextInput::Reset(); });
        return true;
    }();
    (void)registered;
    return state;
}

/// Edits typed between two frames belong to the next; older ones nobody took are gone.
void DropStale() {
    State& s = S();
    // Edits stamped in frame 7 can still be taken in frame 8 and are dropped in frame 9.
    if (Time::frameCount() - s.frame > 1) s.pending.clear();
}

void Push(TextInput::Edit edit) {
    DropStale();
    State& s = S();
    // The stamp belongs to the oldest pending edit. Later ones do not move it, so the queue goes
    // stale as a whole.
    if (s.pending.empty()) s.frame = Time::frameCount();
    if (s.pending.size() >= TextInput::MAX_PENDING) return;
    s.pending.push_back(std::move(edit));
}

/// Bytes of the sequence starting at `text[i]`; 0 when it is malformed.
size_t SequenceLength(std::string_view text, size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The high bits of the lead byte give the length; a stray continuation byte matches no case
    // and gives 0.
    size_t n = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || i + n > text.size()) return 0;
    // Keeps the payload bits of the lead byte: for three bytes the mask is 0x0F, so E2 82 AC
    // decodes to 0x20AC.
    uint32_t cp = n == 1 ? lead : lead & (0x7F >> n);
    for (size_t k = 1; k < n; ++k) {
        const auto c = static_cast<unsigned char>(text[i + k]);
        if ((c & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (c & 0x3F);
    }
    // Overlong forms, surrogates and values past Unicode are no characters.
    static constexpr uint32_t MIN[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < MIN[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

} // namespace

void TextInput::InjectText(std::string_view text) {
    std::string clean = utf8::Clean(text);
    // Text that cleans to nothing must not be pushed, since an edit with empty text reads as a
    // key, here Return.
    if (!clean.empty()) Push({std::move(clean), EditKey::Return});
}

void TextInput::InjectKey(EditKey key) { Push({{}, key}); }

std::vector<TextInput::Edit> TextInput::Take() {
    DropStale();
    return std::exchange(S().pending, {});
}

void TextInput::Reset() { S().pending.clear(); }

namespace utf8 {

std::string Clean(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const size_t n = SequenceLength(text, i);
        if (n == 0) {
            // Skips a single byte, so a good character right after a broken one is still found.
            ++i;
            continue;
        }
        const auto c = static_cast<unsigned char>(text[i]);
        if (!(n == 1 && (c < 0x20 || c == 0x7F))) out.append(text.substr(i, n));
        i += n;
    }
    return out;
}

size_t Length(std::string_view text) {
    size_t count = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++count;
    return count;
}

size_t Offset(std::string_view text, size_t index) {
    size_t seen = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // Continuation bytes are not counted: after a one-byte and a two-byte character, index 2
        // gives offset 3.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        if (seen++ == index) return i;
    }
    return text.size();
}

} // namespace utf8

} // namespace bagfire::platform::ui
