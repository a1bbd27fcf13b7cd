/*
 * Builds tweens that write UI properties through raw component pointers; a null target gives back
 * an empty Tween. Properties that are a single float hand their getter and setter straight to
 * Tweens::Float. Positions, sizes, colours and typed text go through Progress instead, which
 * animates a plain 0 to 1 and lets the setter blend from a start value recorded when the tween
 * begins. Typed text is recut from the full string on every step, with TypedLength counting and
 * TypedPrefix cutting by the same tag and character rules.
 */
#include "platform/ui/UITweens.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace bagfire::platform::ui {
namespace {

// k is not clamped: from 0 to 100, a k of 1.2 gives 120, which is how an overshooting ease passes
// its target.
Vector2 Lerp2(Vector2 a, Vector2 b, float k) { return {a.x + (b.x - a.x) * k, a.y + (b.y - a.y) * k}; }

/// A tween of progress 0 -> 1 (unclamped, so overshooting eases and incremental
/// loops carry through); `begin` reads the start value when the tween starts.
template <class Begin, class Apply>
Tween Progress(Object* target, float duration, Begin begin, Apply apply) {
    // The getter doubles as the start hook: it runs `begin` for its side effect and always reports
    // 0, so the animated float is the progress itself.
    return Tweens::Float(
        target, [begin] { begin(); return 0.0f; }, [apply](float k) { apply(k); }, 1.0f, duration);
}

// Shared body of the rectangle tweens; `get` and `set` pick the property, `useX` and `useY` the
// axes that are written.
Tween RectTween(RectTransform* rt, float duration, Vector2 (*get)(const RectTransform*), void (*set)(RectTransform*, Vector2),
                Vector2 to, bool useX, bool useY) {
    if (!rt) return {};
    // The two lambdas are separate objects, so the start value lives on the heap where both reach
    // it; captured by value, the apply step would never see what the start step stored.
    auto from = std::make_shared<Vector2>();
    return Progress(
        rt->transform(), duration, [rt, from, get] { *from = get(rt); },
        [rt, from, to, get, set, useX, useY](float k) {
            // Rereading the current value on each step leaves the unused axis as it is now, not as
            // it was at the start, so an X tween and a Y tween can run on the same rectangle
            // together.
            Vector2 v = get(rt);
            Vector2 l = Lerp2(*from, to, k);
            if (useX) v.x = l.x;
            if (useY) v.y = l.y;
            set(rt, v);
        });
}

Vector2 GetAnchored(const RectTransform* rt) { return rt->anchoredPosition(); }
void SetAnchored(RectTransform* rt, Vector2 v) { rt->SetAnchoredPosition(v); }
Vector2 GetSize(const RectTransform* rt) { return rt->sizeDelta(); }
void SetSize(RectTransform* rt, Vector2 v) { rt->SetSizeDelta(v); }

// Bytes in a UTF-8 character, judged by its lead byte alone: 0xC3 >> 5 is 0x6, so 2; 0xE2 >> 4 is
// 0xE, so 3. The result can exceed what is left of a truncated text, so callers must not index by
// it unchecked.
size_t CodePointLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1;  // a stray continuation byte counts as one character rather than stalling
}

/// The tag name when text[pos..] starts a tag the rich text understands, with
/// `closing` telling </x> from <x>; empty when it is literal text.
std::string_view TagAt(std::string_view text, size_t pos, size_t& end, bool& closing) {
    // `pos` must lie inside the text. `end` is written only when a tag is recognised, and the
    // returned name is a view into `text`, valid only as long as that is.
    if (text[pos] != '<') return {};
    size_t close = text.find('>', pos + 1);
    if (close == std::string_view::npos) return {};
    std::string_view body = text.substr(pos + 1, close - pos - 1);
    closing = !body.empty() && body.front() == '/';
    if (closing) body.remove_prefix(1);
    // Without '=' the name is the whole body. In "color=red" the name has 5 characters and the
    // body 9, and that difference marks a value.
    std::string_view name = body.substr(0, body.find('='));
    bool hasValue = name.size() != body.size();
    bool known = name == "b" || name == "i" || name == "color" || name == "size";
    if (!known || (closing && hasValue) || (!closing && (name == "color" || name == "size") && !hasValue)) return {};
    if (!closing && (name == "b" || name == "i") && hasValue) return {};
    end = close + 1;
    return name;
}

} // namespace

Tween UITweens::AnchorPos(RectTransform* rt, Vector2 to, float duration) {
    return RectTween(rt, duration, GetAnchored, SetAnchored, to, true, true);
}
Tween UITweens::AnchorPosX(RectTransform* rt, float to, float duration) {
    // The 0 is a filler for the axis that is switched off and is never written.
    return RectTween(rt, duration, GetAnchored, SetAnchored, {to, 0}, true, false);
}
Tween UITweens::AnchorPosY(RectTransform* rt, float to, float duration) {
    return RectTween(rt, duration, GetAnchored, SetAnchored, {0, to}, false, true);
}
Tween UITweens::SizeDelta(RectTransform* rt, Vector2 to, float duration) {
    return RectTween(rt, duration, GetSize, SetSize, to, true, true);
}

Tween UITweens::Color(Graphic* g, bagfire::platform::Color to, float duration) {
    if (!g) return {};
    auto from = std::make_shared<bagfire::platform::Color>();
    return Progress(
        g, duration, [g, from] { *from = g->color; },
        [g, from, to](float k) {
            // All four channels are written, alpha included, so a Fade running on the same graphic
            // would compete with this for the alpha.
            g->color = {from->r + (to.r - from->r) * k, from->g + (to.g - from->g) * k,
                        from->b + (to.b - from->b) * k, from->a + (to.a - from->a) * k};
        });
}

Tween UITweens::Fade(Graphic* g, float toAlpha, float duration) {
    if (!g) return {};
    return Tweens::Float(g, [g] { return g->color.a; }, [g](float a) { g->color.a = a; }, toAlpha, duration);
}

Tween UITweens::Fade(CanvasGroup* group, float toAlpha, float duration) {
    if (!group) return {};
    return Tweens::Float(
        group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, toAlpha, duration);
}

Tween UITweens::FillAmount(Image* image, float to, float duration) {
    if (!image) return {};
    return Tweens::Float(
        image, [image] { return image->fillAmount(); }, [image](float v) { image->SetFillAmount(v); }, to, duration);
}

Tween UITweens::Value(Slider* slider, float to, float duration) {
    if (!slider) return {};
    return Tweens::Float(
        slider, [slider] { return slider->value(); }, [slider](float v) { slider->SetValue(v); }, to, duration);
}

Tween UITweens::NormalizedPosition(ScrollRect* scroll, Vector2 to, float duration) {
    if (!scroll) return {};
    auto from = std::make_shared<Vector2>();
    return Progress(
        scroll, duration, [scroll, from] { *from = scroll->normalizedPosition(); },
        [scroll, from, to](float k) { scroll->SetNormalizedPosition(Lerp2(*from, to, k)); });
}

// Must step through the text exactly as TypedPrefix does, or the typing would end early or late.
// "<b>Hi</b>!" counts 3 with rich text and 10 without.
int UITweens::TypedLength(const std::string& text, bool richText) {
    int n = 0;
    for (size_t i = 0; i < text.size();) {
        size_t end = 0;
        bool closing = false;
        if (richText && !TagAt(text, i, end, closing).empty()) {
            i = end;
            continue;
        }
        i += CodePointLength(static_cast<unsigned char>(text[i]));
        ++n;
    }
    return n;
}

// For "<color=red>12</color> more", one visible character gives "<color=red>1</color>", where the
// closing tag is added at the end; two give "<color=red>12</color>", where it is copied from the
// text.
std::string UITweens::TypedPrefix(const std::string& text, int visible, bool richText) {
    std::string out;
    // Stack of the tags still open, innermost last.
    std::vector<std::string_view> open;
    int shown = 0;
    for (size_t i = 0; i < text.size();) {
        size_t end = 0;
        bool closing = false;
        std::string_view tag = richText ? TagAt(text, i, end, closing) : std::string_view{};
        if (!tag.empty()) {
            // Tags right after the last shown character still belong to it (a
            // closing tag ends its colour); an opening one waits for its text.
            if (closing) {
                if (!open.empty() && open.back() == tag) open.pop_back();
                out.append(text, i, end - i);
            } else {
                if (shown >= visible) break;
                open.push_back(tag);
                out.append(text, i, end - i);
            }
            i = end;
            continue;
        }
        if (shown >= visible) break;
        // Limits a character cut off at the end of the text to the bytes that exist, so `i` never
        // passes the end.
        size_t len = std::min(CodePointLength(static_cast<unsigned char>(text[i])), text.size() - i);
        out.append(text, i, len);
        i += len;
        ++shown;
    }
    // Closes innermost first, so tags opened as color then b end as "</b></color>".
    for (auto it = open.rbegin(); it != open.rend(); ++it) {
        out += "</";
        out += *it;
        out += '>';
    }
    return out;
}

Tween UITweens::TypeText(Text* text, std::string to, float duration, bool richText) {
    if (!text) return {};
    // Counted once, before `to` is moved into the lambda below.
    int length = TypedLength(to, richText);
    return Progress(
        text, duration, [text] { text->SetText({}); },
        [text, to = std::move(to), length, richText](float k) {
            // The end sets the original string rather than a prefix, so trailing tags that a
            // prefix leaves out are kept. An ease that overshoots past 1 also shows the whole
            // text.
            if (k >= 1.0f) {
                text->SetText(to);
                return;
            }
            // Rounds to the nearest count: 12 characters at k 0.3 is 3.6, so 4 show. An ease that
            // dips below 0 shows none.
            int visible = std::clamp(static_cast<int>(std::lround(length * std::max(0.0f, k))), 0, length);
            text->SetText(TypedPrefix(to, visible, richText));
        });
}

} // namespace bagfire::platform::ui
