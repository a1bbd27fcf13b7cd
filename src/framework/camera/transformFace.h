#pragma once
// Scrolls the texture of a UI image: each frame its texture rectangle moves by
// (ValueX, ValueY) × the frame's game time; width and height stay.

#include <memory>

#include "platform/core/Math.h"
#include "platform/engine/Component.h"

namespace bagfire {

class transformFace : public platform::Component {
public:
    float ValueX = 0;
    float ValueY = 0;
    /// The image's texture rectangle in texture units (1 is one full width or height).
    platform::Rect uvRect{0, 0, 1, 1};

    template <class V>
    void Fields(V& v) {
        v("ValueX", ValueX);
        v("ValueY", ValueY);
    }
    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<transformFace>(*this); }

protected:
    void Update() override;
};

} // namespace bagfire
