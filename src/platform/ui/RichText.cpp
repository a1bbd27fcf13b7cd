/*
 * Turns tagged text into styled runs in two passes. PairedTags first collects the readable tags
 * and keeps those that have a partner; Parse then walks the kept tags in text order and emits the
 * text between them under the current Style. Each piece of text is split once more around inline
 * icons when a table is installed. That table is process-wide, so the same text can parse
 * differently after SetInlineIcons or a reset.
 */
#include "platform/ui/RichText.h"

#include <cstdlib>
#include <optional>

#include "platform/core/Reset.h"

namespace bagfire::platform::ui {

namespace {

enum class TagKind { Color, Bold, Italic, Size };

struct Tag {
    TagKind kind;
    bool closing = false;
    Color color;
    int size = 0;
    size_t length = 0;  // characters of the tag itself
};

bool NameIs(std::string_view body, std::string_view name) { return body == name; }

/// Reads the tag starting at text[pos] == '<'.
std::optional<Tag> ReadTag(std::string_view text, size_t pos) {
    // The body runs to the first '>', even across another '<'. In "a < b <b>x</b>" the first '<'
    // takes " b <b" as its body, which is no known tag, so it stays text; the caller moves on by
    // one character and still finds the real <b>.
    size_t end = text.find('>', pos);
    if (end == std::string_view::npos) return std::nullopt;
    std::string_view body = text.substr(pos + 1, end - pos - 1);
    Tag tag{};
    // Both brackets count: "<b>" at position 0 has its '>' at 2 and a length of 3.
    tag.length = end - pos + 1;
    if (!body.empty() && body[0] == '/') {
        tag.closing = true;
        body.remove_prefix(1);
        if (NameIs(body, "color")) tag.kind = TagKind::Color;
        else if (NameIs(body, "b")) tag.kind = TagKind::Bold;
        else if (NameIs(body, "i")) tag.kind = TagKind::Italic;
        else if (NameIs(body, "size")) tag.kind = TagKind::Size;
        else return std::nullopt;
        return tag;
    }
    if (NameIs(body, "b")) {
        tag.kind = TagKind::Bold;
        return tag;
    }
    if (NameIs(body, "i")) {
        tag.kind = TagKind::Italic;
        return tag;
    }
    auto valueOf = [&](std::string_view name) -> std::optional<std::string> {
        // The size test also turns down a name with nothing after its '=', so "color=" is not a
        // tag.
        if (body.size() <= name.size() + 1 || body.substr(0, name.size()) != name || body[name.size()] != '=')
            return std::nullopt;
        std::string v(body.substr(name.size() + 1));
        // Only a matching pair of quotes is removed, and a quoted empty value comes out as an
        // empty string, which the callers still have to turn down.
        if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
        return v;
    };
    if (auto v = valueOf("color")) {
        tag.kind = TagKind::Color;
        if (!TryParseHtmlColor(v->c_str(), tag.color)) return std::nullopt;
        return tag;
    }
    if (auto v = valueOf("size")) {
        char* stop = nullptr;
        long n = std::strtol(v->c_str(), &stop, 10);
        // The number must use up the whole value, so "12px" is refused. The range 1 to 1000 also
        // catches input too big for a long, which strtol caps at the largest long, and makes the
        // cast to int lossless.
        if (v->empty() || *stop != '\0' || n <= 0 || n > 1000) return std::nullopt;
        tag.kind = TagKind::Size;
        tag.size = static_cast<int>(n);
        return tag;
    }
    return std::nullopt;
}

// The table is created on first use together with its reset hook. The hook calls Icons() again,
// which works only after the static is initialised, so it must run later than the registration.
std::vector<std::string>& Icons() {
    static auto* icons = [] {
        auto* v = new std::vector<std::string>();
        RegisterReset("ui.inlineIcons", [] { Icons().clear(); });
        return v;
    }();
    return *icons;
}

/// The inline icon "[N]" at text[pos] == '[': its number and length, or nullopt.
std::optional<std::pair<int, size_t>> ReadIcon(std::string_view text, size_t pos) {
    // At most three digits are read, which keeps n below 1000. "[12]" gives 12 and a length of 4;
    // "[1234]" stops at the '4' instead of a ']' and stays text.
    size_t end = pos + 1;
    int n = 0;
    while (end < text.size() && end - pos <= 3 && text[end] >= '0' && text[end] <= '9') n = n * 10 + (text[end++] - '0');
    if (end == pos + 1 || end >= text.size() || text[end] != ']') return std::nullopt;
    if (!RichText::InlineIcon(n)) return std::nullopt;
    return std::pair{n, end - pos + 1};
}

// The styling in force at one point of the text. Colours and sizes are stacks, because closing an
// inner tag must bring back the outer value; bold and italic need only a nesting depth.
struct Style {
    std::vector<Color> colors;
    int bold = 0, italic = 0;
    std::vector<int> sizes;
};

/// Positions of tags that pair up; the rest is literal text.
std::vector<std::pair<size_t, Tag>> PairedTags(std::string_view text) {
    std::vector<std::pair<size_t, Tag>> all;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '<') continue;
        if (auto t = ReadTag(text, i)) {
            all.emplace_back(i, *t);
            // Leaves i on the tag's '>', and the loop's own step moves past it.
            i += t->length - 1;
        }
    }
    std::vector<bool> keep(all.size(), false);
    // Indices into `all` of the opening tags still waiting for a partner, innermost last.
    std::vector<size_t> open;
    for (size_t k = 0; k < all.size(); ++k) {
        const Tag& t = all[k].second;
        if (!t.closing) {
            open.push_back(k);
            continue;
        }
        // A closing tag closes the innermost open tag of its kind.
        for (size_t j = open.size(); j-- > 0;) {
            if (all[open[j]].second.kind == t.kind) {
                keep[open[j]] = keep[k] = true;
                // Only the matched entry goes; tags opened after it keep waiting. Overlapping tags
                // therefore work: in "<b><i>x</b>y</i>" all four are kept, x is bold and italic, y
                // only italic.
                open.erase(open.begin() + static_cast<long>(j));
                break;
            }
        }
    }
    std::vector<std::pair<size_t, Tag>> out;
    for (size_t k = 0; k < all.size(); ++k)
        if (keep[k]) out.push_back(all[k]);
    return out;
}

} // namespace

std::vector<TextSpan> RichText::Parse(std::string_view text) {
    std::vector<TextSpan> spans;
    Style style;
    auto emitStyled = [&](std::string_view piece, int icon) {
        if (piece.empty()) return;
        TextSpan s;
        s.text = std::string(piece);
        s.icon = icon;
        s.hasColor = !style.colors.empty();
        if (s.hasColor) s.color = style.colors.back();
        s.bold = style.bold > 0;
        s.italic = style.italic > 0;
        s.size = style.sizes.empty() ? 0 : style.sizes.back();
        // Runs merge when a tag pair changed nothing visible: "a<b></b>b" gives the single span
        // "ab". Icons stay out of this, so each one keeps a span of its own even beside another
        // icon.
        if (!spans.empty() && icon < 0 && spans.back().icon < 0) {
            TextSpan& last = spans.back();
            if (last.hasColor == s.hasColor && last.color == s.color && last.bold == s.bold && last.italic == s.italic &&
                last.size == s.size) {
                last.text += s.text;
                return;
            }
        }
        spans.push_back(std::move(s));
    };
    // Literal text, with its inline icons (when the game has any) split out.
    auto emit = [&](std::string_view piece) {
        if (Icons().empty()) return emitStyled(piece, -1);
        size_t from = 0;
        for (size_t i = piece.find('['); i != std::string_view::npos; i = piece.find('[', i + 1)) {
            auto icon = ReadIcon(piece, i);
            if (!icon) continue;
            emitStyled(piece.substr(from, i - from), -1);
            emitStyled(ICON_SPACE, icon->first);
            from = i + icon->second;
            // The search goes on at i + 1, the first character after the icon. Brackets that are
            // no icon leave `from` alone and so stay in the pending text.
            i = from - 1;
        }
        emitStyled(piece.substr(from), -1);
    };
    size_t at = 0;
    for (auto& [pos, tag] : PairedTags(text)) {
        emit(text.substr(at, pos - at));
        // Skips the tag's own characters. Tags without a partner are not in the list and pass
        // through as part of the text.
        at = pos + tag.length;
        switch (tag.kind) {
            case TagKind::Color:
                if (tag.closing) { if (!style.colors.empty()) style.colors.pop_back(); }
                else style.colors.push_back(tag.color);
                break;
            // The depth cannot drop below zero, since a kept closing tag always follows the
            // opening tag it was paired with.
            case TagKind::Bold: style.bold += tag.closing ? -1 : 1; break;
            case TagKind::Italic: style.italic += tag.closing ? -1 : 1; break;
            case TagKind::Size:
                if (tag.closing) { if (!style.sizes.empty()) style.sizes.pop_back(); }
                else style.sizes.push_back(tag.size);
                break;
        }
    }
    emit(text.substr(at));
    return spans;
}

// Replaces the whole table, so pointers obtained earlier from InlineIcon must not be used
// afterwards.
void RichText::SetInlineIcons(std::vector<std::string> pictures) { Icons() = std::move(pictures); }

const std::string* RichText::InlineIcon(int index) {
    const auto& icons = Icons();
    // The sign is tested before the cast, which would turn a negative index into a huge one. An
    // empty entry counts as no icon, so a table can leave gaps and "[N]" stays text there.
    if (index < 0 || static_cast<size_t>(index) >= icons.size() || icons[static_cast<size_t>(index)].empty()) return nullptr;
    return &icons[static_cast<size_t>(index)];
}

// Icons come out as their placeholder: with icon 0 installed, "[0]" becomes one full-width space.
std::string RichText::StripTags(std::string_view text) {
    std::string out;
    for (auto& s : Parse(text)) out += s.text;
    return out;
}

} // namespace bagfire::platform::ui
