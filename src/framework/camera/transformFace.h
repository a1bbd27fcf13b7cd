#pragma once
// Scrolls the texture of a UI image: each frame the texture rectangle of the raw image on
// the same object moves by (ValueX, ValueY) × the frame's game time; width and height stay.
// The picture repeats past its edges, so the scroll runs on without end.

#include <memory>

#include "platform/core/Math.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace bagfire::platform::ui {
class RawImage;
}

namespace bagfire {

class transformFace : public platform::Component {
public:
    float ValueX = 0;
    float ValueY = 0;

    template <class V>
    void Fields(V& v) {
        v("ValueX", ValueX);
        v("ValueY", ValueY);
    }
    /// The texture rectangle scrolled (the image's; texture units, 1 is one full width or height).
    platform::Rect uvRect() const;

    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<transformFace>(*this); }
    transformFace() = default;
    transformFace(const transformFace& o) : platform::Component(o), ValueX(o.ValueX), ValueY(o.ValueY) {}

protected:
    void Start() override;
    void Update() override;

private:
    platform::Ref<platform::ui::RawImage> m_image;
    /// Kept when the object has no raw image (logged once), so the scroll still counts.
    platform::Rect m_ownRect{0, 0, 1, 1};
};

} // namespace bagfire
