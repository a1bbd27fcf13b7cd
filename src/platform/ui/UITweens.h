#pragma once
// Tweens of UI properties: anchored positions and sizes, colours and alphas,
// fills, slider values, scroll positions, and text typed out character by
// character. Each reads its start value when it starts (after its delay), like
// the transform tweens, and is tied to an object so it dies with it: the
// Transform for rectangle tweens (so Tweens::Kill(transform) stops them with
// the moves and scales), the component itself for the others.
//
//   UITweens::AnchorPosY(rt, 600, 0.5f);
//   UITweens::Fade(canvasGroup, 1.0f, 0.15f).SetRealTime();
//   UITweens::TypeText(text, "<color=red>12</color> more", 1.0f);

#include <string>

#include "platform/tween/Tween.h"

namespace bagfire::platform::ui {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class ScrollRect;
class Slider;
class Text;

class UITweens {
public:
    static Tween AnchorPos(RectTransform* rt, Vector2 to, float duration);
    static Tween AnchorPosX(RectTransform* rt, float to, float duration);
    static Tween AnchorPosY(RectTransform* rt, float to, float duration);
    static Tween SizeDelta(RectTransform* rt, Vector2 to, float duration);

    static Tween Color(Graphic* g, bagfire::platform::Color to, float duration);
    /// The graphic's colour alpha only.
    static Tween Fade(Graphic* g, float toAlpha, float duration);
    static Tween Fade(CanvasGroup* group, float toAlpha, float duration);
    /// Fill amounts stay within 0..1 (overshooting eases are clamped).
    static Tween FillAmount(Image* image, float to, float duration);
    /// Through SetValue, so onValueChanged runs on each change.
    static Tween Value(Slider* slider, float to, float duration);
    static Tween NormalizedPosition(ScrollRect* scroll, Vector2 to, float duration);

    /// Empties the text when it starts, then shows `to` a character (a UTF-8 code
    /// point) at a time until it is whole at the end. With `richText` tags count
    /// as no characters and are never cut: what is shown so far has its open tags
    /// closed, so it always reads as the same styled text, only shorter.
    static Tween TypeText(Text* text, std::string to, float duration, bool richText = true);
    /// The first `visible` characters of `text` as TypeText shows them.
    static std::string TypedPrefix(const std::string& text, int visible, bool richText);
    /// The characters TypeText counts in `text` (tags left out with `richText`).
    static int TypedLength(const std::string& text, bool richText);
};

} // namespace bagfire::platform::ui
