#pragma once
// A value between a minimum and a maximum, shown by a fill rectangle and a
// handle, and set by pressing or dragging along the slider. A fill whose image
// is of the Filled type spans the track and shows the value by its fill amount.

#include <string>

#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace bagfire::platform::ui {

class Slider : public Selectable, public IDragHandler, public IBeginDragHandler {
public:
    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

    Direction direction = Direction::LeftToRight;
    UIEvent<float> onValueChanged;

    float minValue() const { return m_min; }
    float maxValue() const { return m_max; }
    void SetMinValue(float v);
    void SetMaxValue(float v);
    bool wholeNumbers() const { return m_wholeNumbers; }
    void SetWholeNumbers(bool v);

    float value() const { return m_value; }
    /// Clamped to the range (and rounded with wholeNumbers); onValueChanged runs when it changed.
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float normalizedValue() const;
    void SetNormalizedValue(float v);

    RectTransform* fillRect() const;
    RectTransform* handleRect() const;
    /// For sliders built in code (views name them by path).
    void SetFillRect(RectTransform* rt);
    void SetHandleRect(RectTransform* rt);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;

    template <class V>
    void Fields(V& v) {
        SelectableFields(v);
        v("direction", direction);
        v("minValue", m_min);
        v("maxValue", m_max);
        v("wholeNumbers", m_wholeNumbers);
        v("value", m_value);
        v("fillRect", m_fillPath);
        v("handleRect", m_handlePath);
    }
    std::unique_ptr<Component> Clone() const override { return std::unique_ptr<Component>(new Slider(*this)); }
    Slider() = default;

protected:
    Slider(const Slider& o)
        : Selectable(o), direction(o.direction), m_min(o.m_min), m_max(o.m_max), m_wholeNumbers(o.m_wholeNumbers),
          m_value(o.m_value), m_fillPath(o.m_fillPath), m_handlePath(o.m_handlePath) {}
    void OnEnable() override;

private:
    void Set(float v, bool notify);
    float ClampValue(float v) const;
    void UpdateVisuals();
    void UpdateDrag(Vector2 screenPoint);
    int axis() const { return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1; }
    bool reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }

    float m_min = 0, m_max = 1;
    bool m_wholeNumbers = false;
    float m_value = 0;
    std::string m_fillPath, m_handlePath;
    mutable Ref<RectTransform> m_fill, m_handle;
    mutable bool m_resolved = false;
};

constexpr auto SerialEnumNames(Slider::Direction) {
    using D = Slider::Direction;
    return std::array{EnumName<D>{D::LeftToRight, "LeftToRight"}, EnumName<D>{D::RightToLeft, "RightToLeft"},
                      EnumName<D>{D::BottomToTop, "BottomToTop"}, EnumName<D>{D::TopToBottom, "TopToBottom"}};
}

} // namespace bagfire::platform::ui
