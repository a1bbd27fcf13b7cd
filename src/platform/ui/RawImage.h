#pragma once
// A picture given as pixels rather than by sprite name (a render target, a
// downloaded picture), drawn stretched over the rectangle. uvRect picks the
// part of the picture shown, 0..1 from its lower left. Without a texture it
// draws a rectangle in its colour, like an image without a sprite.

#include <memory>
#include <tuple>

#include "platform/ui/Graphic.h"

namespace bagfire::platform {
class Image;
}

namespace bagfire::platform::ui {

class RawImage : public Graphic {
public:
    std::shared_ptr<platform::Image> texture;
    Rect uvRect{0, 0, 1, 1};

    template <class V>
    void Fields(V& v) {
        GraphicFields(v);
        auto uv = std::tie(uvRect.x, uvRect.y, uvRect.width, uvRect.height);
        v("uvRect", uv);
    }
    std::unique_ptr<Component> Clone() const override { return std::make_unique<RawImage>(*this); }
    RawImage() = default;
    RawImage(const RawImage& o) = default;
};

} // namespace bagfire::platform::ui
