#include "platform/fx/UIEffects.h"

#include <cmath>

namespace bagfire::platform {

bool UIDissolve::Shows(Vector2 uv) const {
    if (m_factor <= 0) return true;
    if (m_factor >= 1) return false;
    // A fixed value noise over the image: the same pixels go first every time.
    float n = std::sin(uv.x * 127.1f + uv.y * 311.7f) * 43758.5453f;
    n -= std::floor(n);
    return n >= m_factor;
}

} // namespace bagfire::platform
