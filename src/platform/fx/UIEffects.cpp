#include "platform/fx/UIEffects.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace bagfire::platform {

// A fixed value noise over the image: the same pixels go first every time.
float UIDissolve::Noise(Vector2 uv) {
    float n = std::sin(uv.x * 127.1f + uv.y * 311.7f) * 43758.5453f;
    return n - std::floor(n);
}

bool UIDissolve::Shows(Vector2 uv) const {
    if (m_factor <= 0) return true;
    if (m_factor >= 1) return false;
    return Noise(uv) >= m_factor;
}

bool UIDissolve::Burns(Vector2 uv) const {
    if (m_factor <= 0 || m_factor >= 1) return false;
    const float n = Noise(uv);
    return n >= m_factor && n < m_factor + Mathf::Clamp01(width) * MAX_EDGE_SHARE;
}

std::vector<UIShadow::Copy> UIShadow::Copies() const {
    if (m_blur <= 0) return {{effectDistance, 1.0f}};
    // A centre and two rings of eight: enough for a smooth edge at the sizes a
    // glow is drawn at, few enough to stay cheap.
    constexpr int PER_RING = 8;
    constexpr int COUNT = 1 + 2 * PER_RING;
    const float radius = m_blur * MAX_BLUR_RADIUS;
    // Layers blend as 1 - product(1 - a): the share of each so that all of them
    // together give the full strength.
    const float each = 1.0f - std::pow(1.0f - std::min(effectColor.a, 0.999f), 1.0f / COUNT);
    const float scale = effectColor.a > 0 ? each / effectColor.a : 0.0f;
    std::vector<Copy> out;
    out.reserve(COUNT);
    out.push_back({effectDistance, scale});
    for (float ring : {0.5f, 1.0f})
        for (int i = 0; i < PER_RING; ++i) {
            const float a = 2 * Mathf::PI * (static_cast<float>(i) + ring) / PER_RING;  // the rings interleave
            out.push_back({effectDistance + Vector2{std::cos(a), std::sin(a)} * (radius * ring), scale});
        }
    return out;
}

Color UIGrayscale::Apply(Color c, float factor) {
    if (factor <= 0) return c;
    const float luma = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    const float k = Mathf::Clamp01(factor);
    return {Mathf::Lerp(c.r, luma, k), Mathf::Lerp(c.g, luma, k), Mathf::Lerp(c.b, luma, k), c.a};
}

float UIGrayscale::FactorFor(const GameObject* go) {
    float factor = 0;
    bool own = true;
    for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent(), own = false) {
        auto* g = t->gameObject()->GetComponent<UIGrayscale>();
        if (g && g->enabled() && !g->IsDestroyed() && (own || g->includeChildren)) factor = std::max(factor, g->effectFactor());
    }
    return factor;
}

} // namespace bagfire::platform
