#pragma once
// A polyline through points in world space (or the object's space), drawn with
// a width and a colour; the laser beam draws with one.

#include <memory>
#include <tuple>
#include <vector>

#include "platform/render/Renderer2D.h"

namespace bagfire::platform {

class LineRenderer final : public Renderer2D {
public:
    LineRenderer() = default;
    LineRenderer(const LineRenderer& o) = default;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<LineRenderer>(*this); }

    int positionCount() const { return static_cast<int>(m_positions.size()); }
    /// Grows with points at the origin or drops the last points.
    void SetPositionCount(int count);
    Vector3 GetPosition(int index) const;
    /// Indices out of range are logged and ignored.
    void SetPosition(int index, Vector3 p);
    void SetPositions(const std::vector<Vector3>& points) { m_positions = points; }

    float startWidth = 1, endWidth = 1;
    /// Scales both widths (the beam sets its width through it).
    float widthMultiplier = 1;
    Color startColor = Color::white(), endColor = Color::white();
    bool useWorldSpace = true;
    /// Offset of the texture along the line (the beam scrolls it); kept for looks.
    float textureOffset = 0;

    template <class V>
    void Fields(V& v) {
        BaseFields(v);
        v("startWidth", startWidth);
        v("endWidth", endWidth);
        v("widthMultiplier", widthMultiplier);
        ColorField(v, "startColor", startColor);
        ColorField(v, "endColor", endColor);
        v("useWorldSpace", useWorldSpace);
        std::vector<std::tuple<float, float, float>> pts;
        for (Vector3 p : m_positions) pts.push_back({p.x, p.y, p.z});
        v("positions", pts);
        m_positions.clear();
        for (const auto& [x, y, z] : pts) m_positions.push_back({x, y, z});
    }

    Rect bounds() const override { return {}; }
    void Draw(IRenderer& out, const CameraView& view) override;
    /// Width at `fraction` (0..1) along the line, in world units, multiplier applied.
    float WidthAt(float fraction) const;

private:
    std::vector<Vector3> m_positions;
};

} // namespace bagfire::platform
