#pragma once
// A colour ramp over 0..1, as particle colour-over-lifetime uses it: keys of
// colour and alpha at times, blended linearly, held flat before the first key
// and after the last.
//
// As a field of a view asset or template it is an object of two key lists:
//
//   "textGradient": { "colorKeys": [ { "color": [1, 0, 0], "time": 0 }, { "color": [0, 1, 0], "time": 1 } ],
//                     "alphaKeys": [ { "alpha": 1, "time": 0 } ] }
//
// A missing list keeps the keys the field had; keys may come in any order.

#include <utility>
#include <vector>

#include "platform/core/Math.h"

namespace bagfire::platform {

struct GradientColorKey {
    static constexpr const char* TypeName = "GradientColorKey";
    Color color = Color::white();  // alpha ignored: alpha comes from the alpha keys
    float time = 0;

    template <class V>
    void Fields(V& v) {
        std::vector<float> c{color.r, color.g, color.b};
        v("color", c);
        if (c.size() >= 3) color = {c[0], c[1], c[2], 1};
        v("time", time);
    }
};

struct GradientAlphaKey {
    static constexpr const char* TypeName = "GradientAlphaKey";
    float alpha = 1;
    float time = 0;

    template <class V>
    void Fields(V& v) {
        v("alpha", alpha);
        v("time", time);
    }
};

class Gradient {
public:
    Gradient() = default;
    /// A two-key ramp from `from` at 0 to `to` at 1, alpha included.
    Gradient(Color from, Color to);

    /// Keys are sorted by time; an empty list reads as white (or opaque).
    void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    const std::vector<GradientColorKey>& colorKeys() const { return m_colorKeys; }
    const std::vector<GradientAlphaKey>& alphaKeys() const { return m_alphaKeys; }

    /// The colour at `time` (clamped to 0..1).
    Color Evaluate(float time) const;

    bool operator==(const Gradient&) const;

    static constexpr const char* TypeName = "Gradient";
    /// Read keys are put in time order, as SetKeys does.
    template <class V>
    void Fields(V& v) {
        std::vector<GradientColorKey> colors = m_colorKeys;
        std::vector<GradientAlphaKey> alphas = m_alphaKeys;
        v("colorKeys", colors);
        v("alphaKeys", alphas);
        SetKeys(std::move(colors), std::move(alphas));
    }

private:
    std::vector<GradientColorKey> m_colorKeys;
    std::vector<GradientAlphaKey> m_alphaKeys;
};

} // namespace bagfire::platform
