#pragma once
// A colour ramp over 0..1, as particle colour-over-lifetime uses it: keys of
// colour and alpha at times, blended linearly, held flat before the first key
// and after the last.

#include <vector>

#include "platform/core/Math.h"

namespace bagfire::platform {

struct GradientColorKey {
    Color color = Color::white();  // alpha ignored: alpha comes from the alpha keys
    float time = 0;
};

struct GradientAlphaKey {
    float alpha = 1;
    float time = 0;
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

private:
    std::vector<GradientColorKey> m_colorKeys;
    std::vector<GradientAlphaKey> m_alphaKeys;
};

} // namespace bagfire::platform
