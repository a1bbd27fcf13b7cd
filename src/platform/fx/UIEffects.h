#pragma once
// Parameters of the UI image effects. They sit on the same object as a UI image;
// the UI toolkit reads them when it draws the image (a dissolve cuts away a
// noisy share of the pixels, a shadow draws a shifted copy, the transition wipe
// covers the image from one side by its factor).

#include <memory>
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
    /// Whether the pixel at `uv` (0..1 over the image) is still shown.
    bool Shows(Vector2 uv) const;

    template <class V>
    void Fields(V& v) {
        v("effectFactor", m_factor);
        v("width", width);
        m_factor = Mathf::Clamp01(m_factor);
    }

private:
    float m_factor = 0;
};

class UIShadow final : public Component {
public:
    UIShadow() = default;
    UIShadow(const UIShadow& o) = default;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<UIShadow>(*this); }

    Vector2 effectDistance{1, -1};  // pixels; x right, y up
    Color effectColor{0, 0, 0, 0.5f};

    template <class V>
    void Fields(V& v) {
        std::pair<float, float> d{effectDistance.x, effectDistance.y};
        v("effectDistance", d);
        effectDistance = {d.first, d.second};
        std::vector<float> c{effectColor.r, effectColor.g, effectColor.b, effectColor.a};
        v("effectColor", c);
        if (c.size() >= 3) effectColor = {c[0], c[1], c[2], c.size() > 3 ? c[3] : 1.0f};
    }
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
