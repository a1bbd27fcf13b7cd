/*
 * Evaluates a ramp held as two independent key lists, one for colour and one for alpha. SetKeys
 * sorts both, and Evaluate relies on that order when it has Locate pick the segment around a time
 * in each list.
 */
#include "platform/fx/Gradient.h"

#include <algorithm>

namespace bagfire::platform {
namespace {

// Index of the last key at or before `t` among keys sorted by time, and the blend
// towards the next one.
template <class Key>
std::pair<size_t, float> Locate(const std::vector<Key>& keys, float t) {
    // Needs at least one key; Evaluate checks for that before each call.
    if (t <= keys.front().time) return {0, 0.0f};
    for (size_t i = 0; i + 1 < keys.size(); ++i) {
        const float a = keys[i].time, b = keys[i + 1].time;
        // Keys at 0.2 and 0.6 with t = 0.3 give index 0 and blend 0.25.
        if (t < b) return {i, b > a ? (t - a) / (b - a) : 0.0f};
    }
    return {keys.size() - 1, 0.0f};
}

} // namespace

Gradient::Gradient(Color from, Color to) {
    SetKeys({{from, 0}, {to, 1}}, {{from.a, 0}, {to.a, 1}});
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    auto byTime = [](const auto& x, const auto& y) { return x.time < y.time; };
    // Stable, so keys that share a time keep the order they were given in.
    std::stable_sort(colorKeys.begin(), colorKeys.end(), byTime);
    std::stable_sort(alphaKeys.begin(), alphaKeys.end(), byTime);
    m_colorKeys = std::move(colorKeys);
    m_alphaKeys = std::move(alphaKeys);
}

Color Gradient::Evaluate(float time) const {
    const float t = Mathf::Clamp01(time);
    Color out = Color::white();
    if (!m_colorKeys.empty()) {
        auto [i, k] = Locate(m_colorKeys, t);
        const Color a = m_colorKeys[i].color;
        // Locate can return the last index, so the neighbour is capped to stay inside the list.
        const Color b = m_colorKeys[std::min(i + 1, m_colorKeys.size() - 1)].color;
        out = Color::Lerp(a, b, k);
    }
    // Discards the alpha blended from the colour keys; with no alpha keys the result stays opaque.
    out.a = 1;
    if (!m_alphaKeys.empty()) {
        auto [i, k] = Locate(m_alphaKeys, t);
        out.a = Mathf::Lerp(m_alphaKeys[i].alpha, m_alphaKeys[std::min(i + 1, m_alphaKeys.size() - 1)].alpha, k);
    }
    return out;
}

bool Gradient::operator==(const Gradient& o) const {
    auto sameColors = [](const GradientColorKey& x, const GradientColorKey& y) { return x.color == y.color && x.time == y.time; };
    auto sameAlphas = [](const GradientAlphaKey& x, const GradientAlphaKey& y) { return x.alpha == y.alpha && x.time == y.time; };
    // Passing both end iterators makes lists of different lengths compare unequal.
    return std::equal(m_colorKeys.begin(), m_colorKeys.end(), o.m_colorKeys.begin(), o.m_colorKeys.end(), sameColors) &&
           std::equal(m_alphaKeys.begin(), m_alphaKeys.end(), o.m_alphaKeys.begin(), o.m_alphaKeys.end(), sameAlphas);
}

} // namespace bagfire::platform
