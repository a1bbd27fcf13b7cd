#pragma once
// Clips the subtree below to this object's rectangle, for drawing and for
// pointer hits (the viewport of a scroll view).

#include "platform/engine/GameObject.h"

namespace bagfire::platform::ui {

class RectMask2D final : public Component {
public:
    template <class V>
    void Fields(V&) {}
    std::unique_ptr<Component> Clone() const override { return std::make_unique<RectMask2D>(); }
};

} // namespace bagfire::platform::ui
