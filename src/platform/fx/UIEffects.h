#pragma once
// Parameters of the UI image effects. They sit on the same object as a UI image;
// the UI toolkit reads them when it draws the image (a dissolve cuts away a
// noisy share of the pixels, a shadow draws a shifted copy, softened by its blur
// into a glow, the transition wipe covers the image from one side by its factor,
// the grey effect takes the colour out of the image and, by choice, of what lies
// below it).

#include <memory>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/core/Math.h"

namespace bagfire::platform {

class UIDissolve final : public Component {
public:
    UIDissolve() = default;
    UIDissolve(const UIDissolve& o) = default;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<UIDissolve>(*this); }

    /// 0 shows the whole image, 1 nothing.
    float effectFactor() const { return m_factor; }
    void SetEffectFactor(float v) { m_factor = Mathf::Clamp01(v); }
    float width = 0.5f;  // width of the burning edge, 0..1
    Color color{1, 0.6f, 0.1f, 1};
    /// The share of the noise range the edge spans at width 1.
    static constexpr float MAX_EDGE_SHARE = 0.2f;
    /// Whether the pixel at `uv` (0..1 over the image, from its lower left) is still shown.
    bool Shows(Vector2 uv) const;
    /// Whether a shown pixel is on the burning edge (drawn in `color`): the next
    /// to go as the factor grows. Never while the factor is 0.
    bool Burns(Vector2 uv) const;

    template <class V>
    void Fields(V& v) {
        v("effectFactor", m_factor);
        v("width", width);
        auto c = std::tie(color.r, color.g, color.b, color.a);
        v("color", c);
        m_factor = Mathf::Clamp01(m_factor);
    }

private:
    static float Noise(Vector2 uv);
    float m_factor = 0;
};

class UIShadow final : public Component {
public:
    UIShadow() = default;
    UIShadow(const UIShadow& o) = default;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<UIShadow>(*this); }

    /// How far the softened edge reaches at blur 1, in the graphic's own units.
    static constexpr float MAX_BLUR_RADIUS = 4.0f;

    Vector2 effectDistance{1, -1};  // the graphic's units (canvas pixels); x right, y up
    Color effectColor{0, 0, 0, 0.5f};
    /// 0 a hard copy .. 1 the softest edge; values are clamped.
    float blur() const { return m_blur; }
    void SetBlur(float v) { m_blur = Mathf::Clamp01(v); }

    /// One copy of the graphic's shape the shadow is drawn as.
    struct Copy {
        Vector2 offset;  // from the graphic, in its units
        float alpha;     // multiplies effectColor's alpha
    };
    /// Without blur, one copy at effectDistance. With blur, rings of copies around
    /// that point, out to blur x MAX_BLUR_RADIUS, each faint enough that where
    /// they all overlap they add up to effectColor's alpha: the middle keeps the
    /// shadow's strength and the edge fades out over the radius.
    std::vector<Copy> Copies() const;

    template <class V>
    void Fields(V& v) {
        std::pair<float, float> d{effectDistance.x, effectDistance.y};
        v("effectDistance", d);
        effectDistance = {d.first, d.second};
        std::vector<float> c{effectColor.r, effectColor.g, effectColor.b, effectColor.a};
        v("effectColor", c);
        if (c.size() >= 3) effectColor = {c[0], c[1], c[2], c.size() > 3 ? c[3] : 1.0f};
        v("blur", m_blur);
        m_blur = Mathf::Clamp01(m_blur);
    }

private:
    float m_blur = 0;
};

/// Draws the graphic on its object in shades of grey (a disabled-looking button);
/// with includeChildren, every graphic below it too (the button's label). Switch
/// it with the component's enabled flag or fade it with the factor.
class UIGrayscale final : public Component {
public:
    UIGrayscale() = default;
    UIGrayscale(const UIGrayscale& o) = default;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<UIGrayscale>(*this); }

    /// 0 leaves the colours, 1 is fully grey; values are clamped.
    float effectFactor() const { return m_factor; }
    void SetEffectFactor(float v) { m_factor = Mathf::Clamp01(v); }
    bool includeChildren = true;

    /// `c` with its colour moved towards its own brightness by `factor` (alpha kept).
    static Color Apply(Color c, float factor);
    /// How grey the graphics on `go` are drawn: the strongest enabled effect on
    /// the object itself, or on an object above it that includes its children.
    static float FactorFor(const GameObject* go);

    template <class V>
    void Fields(V& v) {
        v("effectFactor", m_factor);
        v("includeChildren", includeChildren);
        m_factor = Mathf::Clamp01(m_factor);
    }

private:
    float m_factor = 1;
};

class UITransitionEffect final : public Component {
public:
    UITransitionEffect() = default;
    UITransitionEffect(const UITransitionEffect& o) = default;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<UITransitionEffect>(*this); }

    /// 0 open (nothing covered) .. 1 fully covered; values are clamped.
    float effectFactor() const { return m_factor; }
    void SetEffectFactor(float v) { m_factor = Mathf::Clamp01(v); }
    /// While fully open the image lets touches through even as a touch target.
    bool passRayOnHidden = true;
    /// Whether a touch on the image is blocked now.
    bool BlocksRaycast(bool raycastTarget) const { return raycastTarget && !(passRayOnHidden && m_factor <= 0); }
    /// The covered part of `r` (in the image's rect): a band growing from the left.
    Rect CoveredRect(const Rect& r) const { return {r.x, r.y, r.width * m_factor, r.height}; }

    template <class V>
    void Fields(V& v) {
        v("effectFactor", m_factor);
        v("passRayOnHidden", passRayOnHidden);
        m_factor = Mathf::Clamp01(m_factor);
    }

private:
    float m_factor = 0;
};

} // namespace bagfire::platform
