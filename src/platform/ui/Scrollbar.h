#pragma once
// A scroll position from 0 to 1 shown by a handle that covers `size` of the
// bar, set by code or by dragging the handle. A scroll view that names it as
// its horizontal or vertical scrollbar follows its value (setting the value
// scrolls the content) and keeps it in step with the content in return.

#include <string>

#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace bagfire::platform::ui {

class Scrollbar : public Selectable, public IBeginDragHandler, public IDragHandler {
public:
    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

    Direction direction = Direction::LeftToRight;
    UIEvent<float> onValueChanged;

    float value() const;
    /// Clamped to 0..1 (and to the steps when numberOfSteps > 1); onValueChanged runs when it changed.
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    /// Share of the bar the handle covers, 0..1.
    float size() const { return m_size; }
    void SetSize(float v);
    /// 0 or 1: continuous; 2 or more: the value snaps to that many evenly spaced stops.
    int numberOfSteps() const { return m_steps; }
    void SetNumberOfSteps(int n);

    RectTransform* handleRect() const;
    void SetHandleRect(RectTransform* rt);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;

    template <class V>
    void Fields(V& v) {
        SelectableFields(v);
        v("direction", direction);
        v("value", m_value);
        v("size", m_size);
        v("numberOfSteps", m_steps);
        v("handleRect", m_handlePath);
    }
    std::unique_ptr<Component> Clone() const override { return std::unique_ptr<Component>(new Scrollbar(*this)); }
    Scrollbar() = default;

protected:
    Scrollbar(const Scrollbar& o)
        : Selectable(o), direction(o.direction), m_value(o.m_value), m_size(o.m_size), m_steps(o.m_steps),
          m_handlePath(o.m_handlePath) {}
    void OnEnable() override;

private:
    void Set(float v, bool notify);
    void UpdateVisuals();
    /// The value under a screen point, keeping the grab offset within the handle.
    void DragTo(Vector2 screenPoint);
    int axis() const { return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1; }
    bool reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }

    float m_value = 0;
    float m_size = 0.2f;
    int m_steps = 0;
    std::string m_handlePath;
    mutable Ref<RectTransform> m_handle;
    mutable bool m_resolved = false;
    Vector2 m_grabOffset;
};

constexpr auto SerialEnumNames(Scrollbar::Direction) {
    using D = Scrollbar::Direction;
    return std::array{EnumName<D>{D::LeftToRight, "LeftToRight"}, EnumName<D>{D::RightToLeft, "RightToLeft"},
                      EnumName<D>{D::BottomToTop, "BottomToTop"}, EnumName<D>{D::TopToBottom, "TopToBottom"}};
}

} // namespace bagfire::platform::ui
