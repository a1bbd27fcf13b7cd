#pragma once
// Fits a sprite (a background) to the main camera's view, once when created and, with
// UpdateOnViewportChanged, again whenever the camera's aspect changes.

#include <memory>

#include "platform/core/Math.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace bagfire {

namespace platform {
class Camera;
class Renderer2D;
} // namespace platform

enum class EUpdateType { UpdateOnAwake = 0, UpdateOnViewportChanged = 1 };
enum class EFillModel { ShowAll = 0, Full = 1, WithHeight = 2, WithWidth = 3, FixedX = 4, FixedY = 5 };

class SpriteCameraSize : public platform::Component {
public:
    EUpdateType TickType = EUpdateType::UpdateOnAwake;
    EFillModel Model = EFillModel::ShowAll;
    platform::Ref<platform::Camera> Viewport;
    float ScreenRatio = 0;
    platform::Renderer2D* Renderer = nullptr;
    float fixedX = 1;
    float fixedY = 1;

    /// What one fit makes of the local scale: view height H and width W, the sprite's world
    /// size (bw, bh), its texture's pixel size (tw, th), its current scale and the fixed values.
    static platform::Vector3 FitScale(EFillModel model, float viewH, float viewW, platform::Vector2 bounds,
                                      platform::Vector2 texture, platform::Vector3 scale, float fixedX, float fixedY);

    void UpdateAll();
    void AdaptSpriteRender();

    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<SpriteCameraSize>(*this); }

protected:
    void Awake() override;
    void LateUpdate() override;
};

} // namespace bagfire
