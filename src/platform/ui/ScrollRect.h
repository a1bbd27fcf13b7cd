#pragma once
// A scroll view: dragging moves the content rectangle inside the viewport,
// horizontally and/or vertically. Clamped movement keeps the content covering
// the viewport (Elastic is treated as Clamped: there is no spring-back
// animation, the content simply stops at its edges).

#include <string>

#include "platform/ui/EventData.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIEnums.h"
#include "platform/ui/UIEvent.h"

namespace bagfire::platform::ui {

class Scrollbar;

class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    UIEvent<Vector2> onValueChanged;

    RectTransform* content() const;
    void SetContent(RectTransform* rt) { m_content = rt; }
    /// The viewport named in the view, else this object's rectangle.
    RectTransform* viewport() const;
    void SetViewport(RectTransform* rt) { m_viewport = rt; }

    /// 0 shows the left (bottom) end of the content, 1 the right (top) end.
    Vector2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    void SetNormalizedPosition(Vector2 v);
    float horizontalNormalizedPosition() const { return NormalizedPosition(0); }
    float verticalNormalizedPosition() const { return NormalizedPosition(1); }
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }
    bool isDragging() const { return m_dragging; }

    /// Scrollbars that follow the content: setting one's value scrolls, and
    /// scrolling (by drag or by code) moves them, at the latest by LateUpdate.
    Scrollbar* horizontalScrollbar() const;
    Scrollbar* verticalScrollbar() const;
    void SetHorizontalScrollbar(Scrollbar* bar) { Link(0, bar); }
    void SetVerticalScrollbar(Scrollbar* bar) { Link(1, bar); }
    /// Nothing keeps moving after a drag here; kept for screens that ask.
    void StopMovement() {}

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

    template <class V>
    void Fields(V& v) {
        v("content", m_contentPath);
        v("viewport", m_viewportPath);
        v("horizontal", horizontal);
        v("vertical", vertical);
        v("movementType", movementType);
        v("horizontalScrollbar", m_barPaths[0]);
        v("verticalScrollbar", m_barPaths[1]);
    }
    std::unique_ptr<Component> Clone() const override { return std::unique_ptr<Component>(new ScrollRect(*this)); }
    ScrollRect() = default;

protected:
    ScrollRect(const ScrollRect& o)
        : Component(o), horizontal(o.horizontal), vertical(o.vertical), movementType(o.movementType),
          m_contentPath(o.m_contentPath), m_viewportPath(o.m_viewportPath), m_barPaths{o.m_barPaths[0], o.m_barPaths[1]} {}
    void LateUpdate() override;
    void OnDestroy() override;

private:
    struct Bounds {
        Vector2 min, max;
        Vector2 size() const { return max - min; }
    };
    /// Content and viewport in the viewport's local space; content grown to the
    /// viewport's size where it is smaller.
    bool GetBounds(Bounds& view, Bounds& content) const;
    float NormalizedPosition(int axis) const;
    void SetNormalizedPosition(float value, int axis);
    /// How far the content must move to be back inside.
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    void Link(int axis, Scrollbar* bar) const;
    void UpdateScrollbars();

    std::string m_contentPath, m_viewportPath;
    mutable Ref<RectTransform> m_content, m_viewport;
    mutable bool m_resolved = false;
    bool m_dragging = false;
    Vector2 m_pointerStartLocal;
    Vector2 m_contentStart;
    Vector2 m_lastNormalized{-1, -1};
    std::string m_barPaths[2];
    mutable Ref<Scrollbar> m_bars[2];
    mutable int m_barListeners[2] = {0, 0};
};

constexpr auto SerialEnumNames(ScrollRect::MovementType) {
    using M = ScrollRect::MovementType;
    return std::array{EnumName<M>{M::Unrestricted, "Unrestricted"}, EnumName<M>{M::Elastic, "Elastic"},
                      EnumName<M>{M::Clamped, "Clamped"}};
}

} // namespace bagfire::platform::ui
