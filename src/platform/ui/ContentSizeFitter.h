#pragma once
// Sizes its own rectangle to what its content asks for (a text's preferred
// size, a layout group's total), per axis.

#include "platform/ui/LayoutElement.h"
#include "platform/ui/UIEnums.h"

namespace bagfire::platform::ui {

class ContentSizeFitter final : public Component, public ILayoutController {
public:
    enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }
    /// Its modes, its rectangle, and what the sizes of the elements on its object are worked out from.
    void AddPlacementInputs(LayoutInputs& in) const override;

    template <class V>
    void Fields(V& v) {
        v("horizontalFit", horizontalFit);
        v("verticalFit", verticalFit);
    }
    std::unique_ptr<Component> Clone() const override { return std::make_unique<ContentSizeFitter>(*this); }
    ContentSizeFitter() = default;
    ContentSizeFitter(const ContentSizeFitter& o) = default;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Fit(int axis);
};

constexpr auto SerialEnumNames(ContentSizeFitter::FitMode) {
    using F = ContentSizeFitter::FitMode;
    return std::array{EnumName<F>{F::Unconstrained, "Unconstrained"}, EnumName<F>{F::MinSize, "MinSize"},
                      EnumName<F>{F::PreferredSize, "PreferredSize"}};
}

} // namespace bagfire::platform::ui
