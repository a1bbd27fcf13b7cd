#pragma once
// The rectangle of a UI object, laid out against its parent's rectangle. It sits
// next to the object's Transform and drives its local position: anchors (as
// fractions of the parent's rectangle), a pivot (as a fraction of its own), the
// size beyond the anchors (sizeDelta) and the pivot's position relative to the
// anchors (anchoredPosition).
//
// UI world space is screen space: a point's world x and y are screen pixels from
// the lower left corner. Code that moves the Transform directly (dragging a piece
// to the finger) is honoured: the anchored position is worked out again from it.

#include <string_view>
#include <tuple>

#include "platform/engine/GameObject.h"

namespace bagfire::platform::ui {

class Canvas;

namespace ui_detail {
/// Everything rectangles are worked out from besides each object's own fields: a
/// rectangle's shape, a canvas or its scale, the hierarchy, the screen. A rectangle
/// kept from when the key was the same is still right.
struct RectKey {
    uint64_t rects = 0;
    uint64_t hierarchy = 0;
    int width = 0;
    int height = 0;
    bool operator==(const RectKey&) const = default;
};
inline uint64_t g_rectRevision = 1;
/// Called on every change of a rectangle's shape, of a canvas (added, switched, its
/// scale) or of a scaler's settings.
inline void RectsChanged() { ++g_rectRevision; }
RectKey CurrentRectKey();

/// Bumped when the set of things the UI draws may have changed (objects or graphics
/// switched on or off, canvases added); with the hierarchy's revision it keys the
/// draw order kept between frames.
inline uint64_t g_drawRevision = 1;
inline void DrawOrderChanged() { ++g_drawRevision; }
} // namespace ui_detail

class RectTransform final : public Component {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    /// The RectTransform of `go` (or of a component's object); null when it has none.
    static RectTransform* Of(const GameObject* go);
    static RectTransform* Of(const Component* c);

    Vector2 anchorMin() const { return m_anchorMin; }
    Vector2 anchorMax() const { return m_anchorMax; }
    Vector2 pivot() const { return m_pivot; }
    Vector2 sizeDelta() const { return m_sizeDelta; }
    Vector2 anchoredPosition() const;
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    /// Changing the pivot keeps the anchored position (the rectangle moves), as the engine's does.
    void SetPivot(Vector2 v);
    void SetSizeDelta(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    /// Lower left and upper right corners relative to the anchors.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    /// Sets min and max anchors together (the common "point" anchor).
    void SetAnchors(Vector2 min, Vector2 max);
    /// Anchors 0..1 with zero offsets: the rectangle fills its parent.
    void Stretch();

    /// The rectangle in local space, relative to the pivot.
    Rect rect() const;
    /// Corners in world (screen) space: lower left, upper left, upper right, lower right.
    void GetWorldCorners(Vector3 corners[4]) const;
    /// The bounding box of the world corners.
    Rect worldRect() const;
    /// World position of the pivot (where the Transform sits).
    Vector3 position() const;
    void SetPosition(Vector3 worldPosition);

    void SetSizeWithCurrentAnchors(Axis axis, float size);
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    /// True when the screen point falls inside the rectangle (rotation and scale respected).
    bool ContainsScreenPoint(Vector2 screenPoint) const;
    /// A screen point in this rectangle's local space (relative to the pivot).
    Vector2 ScreenPointToLocal(Vector2 screenPoint) const;

    /// Brings this object's and its ancestors' Transforms up to date with their
    /// rectangles (normally done on demand by every query).
    void Refresh() const;

    template <class V>
    void Fields(V& v) {
        auto amin = std::tie(m_anchorMin.x, m_anchorMin.y);
        auto amax = std::tie(m_anchorMax.x, m_anchorMax.y);
        auto piv = std::tie(m_pivot.x, m_pivot.y);
        auto size = std::tie(m_sizeDelta.x, m_sizeDelta.y);
        auto pos = std::tie(m_anchoredPosition.x, m_anchoredPosition.y);
        v("anchorMin", amin);
        v("anchorMax", amax);
        v("pivot", piv);
        v("sizeDelta", size);
        v("anchoredPosition", pos);
    }

    std::unique_ptr<Component> Clone() const override { return std::unique_ptr<Component>(new RectTransform(*this)); }
    RectTransform() = default;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    RectTransform(const RectTransform& o);
    RectTransform* ParentRect() const;
    /// The root canvas on this object, when the object is one.
    const Canvas* DrivingCanvas() const;
    /// The parent's rectangle in its local space; the screen's for a root.
    Rect ParentSpace() const;
    /// rect() for a parent rectangle `parent` (ParentSpace()).
    Rect RectWithin(const Rect& parent) const;
    /// Where the pivot sits, in the parent's local space, with anchoredPosition zero.
    Vector2 AnchorReference(const Rect& parent) const;
    /// Takes over a position written to the Transform by other code (`parent` when known).
    void Adopt(const Rect* parent = nullptr) const;
    /// Writes the local position (and for a root canvas, the scale) to the Transform.
    void Apply(const Rect& parent) const;
    void Apply() const { Apply(ParentSpace()); }
    /// Refresh, from the root down, each rectangle worked out once; returns ParentSpace().
    /// Kept until a rectangle, the hierarchy or the screen changes.
    Rect Refreshed() const;
    /// Sets the fields, refreshing first; a write of the values already there is free.
    void Reshape(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 sizeDelta, Vector2 anchoredPosition);

    Vector2 m_anchorMin{0.5f, 0.5f};
    Vector2 m_anchorMax{0.5f, 0.5f};
    Vector2 m_pivot{0.5f, 0.5f};
    Vector2 m_sizeDelta{100, 100};
    mutable Vector2 m_anchoredPosition{};
    // What Apply last wrote, to tell other writers' moves from our own.
    mutable bool m_applied = false;
    mutable Vector3 m_appliedLocal{};
    mutable Vector2 m_appliedReference{};
    mutable const Transform* m_appliedParent = nullptr;
    // The lookups every query makes, kept while the objects' components stay as they were.
    mutable const Transform* m_parentKey = nullptr;
    mutable uint64_t m_parentRevision = 0;
    mutable RectTransform* m_parentRect = nullptr;
    mutable uint64_t m_canvasRevision = 0;
    mutable const Canvas* m_canvas = nullptr;
    // The parent's rectangle as of the last refresh, and the rectangle state it was worked out in.
    mutable ui_detail::RectKey m_freshKey{};
    mutable Rect m_parentSpace{};
};

namespace ui_detail {
inline float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
inline float At(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
inline Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
} // namespace ui_detail

} // namespace bagfire::platform::ui
