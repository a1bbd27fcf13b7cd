#pragma once
// A sprite (by name) drawn in the rectangle, tinted by its colour, optionally
// filled only partly (progress bars, cooldown wipes).

#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/UIEnums.h"

namespace bagfire::platform::ui {

class Image : public Graphic {
public:
    enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

    /// Sprite name; empty draws a plain coloured rectangle.
    std::string sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    /// Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: the start edge.
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    float fillAmount() const { return m_fillAmount; }
    /// Clamped to 0..1.
    void SetFillAmount(float v) { m_fillAmount = Mathf::Clamp01(v); }

    /// The filled part of the rectangle for the linear fills (in local space);
    /// the whole rectangle for the other types.
    Rect FilledLocalRect() const;

    /// Sizes the rectangle to the sprite's pixel size (anchors drawn together
    /// at anchorMin, as the engine does). False, changing nothing, when the
    /// sprite cannot be resolved (no sprite resolver, or an unknown name).
    bool SetNativeSize();

    template <class V>
    void Fields(V& v) {
        GraphicFields(v);
        v("sprite", sprite);
        v("type", type);
        v("fillMethod", fillMethod);
        v("fillOrigin", fillOrigin);
        v("fillClockwise", fillClockwise);
        v("fillAmount", m_fillAmount);
        v("preserveAspect", preserveAspect);
        m_fillAmount = Mathf::Clamp01(m_fillAmount);
    }
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Image>(*this); }
    Image() = default;
    Image(const Image& o) = default;

private:
    float m_fillAmount = 1;
};

constexpr auto SerialEnumNames(Image::Type) {
    using T = Image::Type;
    return std::array{EnumName<T>{T::Simple, "Simple"}, EnumName<T>{T::Sliced, "Sliced"},
                      EnumName<T>{T::Tiled, "Tiled"}, EnumName<T>{T::Filled, "Filled"}};
}
constexpr auto SerialEnumNames(Image::FillMethod) {
    using F = Image::FillMethod;
    return std::array{EnumName<F>{F::Horizontal, "Horizontal"}, EnumName<F>{F::Vertical, "Vertical"},
                      EnumName<F>{F::Radial90, "Radial90"}, EnumName<F>{F::Radial180, "Radial180"},
                      EnumName<F>{F::Radial360, "Radial360"}};
}

} // namespace bagfire::platform::ui
