/*
 * Holds a list of points and draws it as separate straight segments, each with a single width and
 * colour. SetPosition only overwrites existing points, so the count must be large enough first.
 */
#include "platform/fx/LineRenderer.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/engine/Transform.h"

namespace bagfire::platform {

void LineRenderer::SetPositionCount(int count) { m_positions.resize(static_cast<size_t>(std::max(0, count))); }

Vector3 LineRenderer::GetPosition(int index) const {
    // Unlike SetPosition, a bad index is not logged here.
    if (index < 0 || index >= positionCount()) return {};
    return m_positions[static_cast<size_t>(index)];
}

void LineRenderer::SetPosition(int index, Vector3 p) {
    if (index < 0 || index >= positionCount()) {
        Log::WarningF("LineRenderer {}: no point {} (has {})", name(), index, positionCount());
        return;
    }
    m_positions[static_cast<size_t>(index)] = p;
}

float LineRenderer::WidthAt(float fraction) const {
    const float k = std::clamp(fraction, 0.0f, 1.0f);
    // Widths 1 and 3 with multiplier 0.5 give 1 at the halfway point.
    return (startWidth + (endWidth - startWidth) * k) * widthMultiplier;
}

void LineRenderer::Draw(IRenderer& out, const CameraView& view) {
    const int n = positionCount();
    // Also keeps the division by n - 1 below from dividing by zero.
    if (n < 2) return;
    const Transform* t = transform();
    auto world = [&](int i) {
        Vector3 p = useWorldSpace ? m_positions[static_cast<size_t>(i)] : t->TransformPoint(m_positions[static_cast<size_t>(i)]);
        return view.ToPixel({p.x, p.y});
    };
    for (int i = 0; i + 1 < n; ++i) {
        // Taken at the segment's start: five points give 0, 0.25, 0.5 and 0.75.
        float k = static_cast<float>(i) / static_cast<float>(n - 1);
        float w = WidthAt(k) * view.pixelsPerUnit;
        out.DrawLine(world(i), world(i + 1), Color::Lerp(startColor, endColor, k), std::max(1.0f, w));
    }
}

} // namespace bagfire::platform
