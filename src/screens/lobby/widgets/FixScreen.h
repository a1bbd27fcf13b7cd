#pragma once
// Keeps a panel clear of the phone's notch: when it starts, the panel's upper anchor is
// lowered by the safe area's offset from the screen's lower edge.
//
// To use it, put a "FixScreen" component on the panel's object in the view; it needs no
// fields and acts once, when the panel starts. FixScreenWithLayoutGroup pushes a
// horizontal row's first child right of a notch on the left edge.

#include <memory>

#include "platform/core/Math.h"
#include "platform/engine/Component.h"

namespace bagfire {

namespace platform::ui {
class HorizontalLayoutGroup;
}

class FixScreen : public platform::Component {
public:
    /// The reference screen size the views are authored for.
    static constexpr platform::Vector2 Resolution{640, 1136};

    /// Raises the row's left padding to the safe area's left inset, measured in reference
    /// pixels, when that is larger. A null group or an empty screen is logged and changes nothing.
    static void FixScreenWithLayoutGroup(platform::ui::HorizontalLayoutGroup* group);

    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<FixScreen>(*this); }

protected:
    void Start() override;
};

} // namespace bagfire
