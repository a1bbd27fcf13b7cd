/*
 * Scales a sprite so that its drawn size matches the main camera's view. Awake finds the camera
 * and renderer and keeps the starting scale for the fixed modes; UpdateAll then fits the sprite
 * and stores the aspect it used. LateUpdate compares that aspect with the camera's to decide on a
 * new fit.
 */
#include "framework/camera/SpriteCameraSize.h"

#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer2D.h"
#include "platform/render/SpriteRenderer.h"

namespace bagfire {

using namespace platform;

Vector3 SpriteCameraSize::FitScale(EFillModel model, float H, float W, Vector2 bounds, Vector2 texture, Vector3 s,
                                   float fx, float fy) {
    const float bw = bounds.x, bh = bounds.y;
    if (bw <= 0 || bh <= 0) return s;  // nothing drawn yet: nothing to fit
    switch (model) {
        // Bounds already include the current scale, so repeating a fit changes nothing: scale 2,
        // width 200 and view 400 give 4, and then 4 * 400 / 400 is 4 again.
        case EFillModel::Full: return {s.x * W / bw, s.y * H / bh, 1};
        case EFillModel::WithHeight: return {s.x * H / bh, s.y * H / bh, s.z * H / bh};
        case EFillModel::WithWidth: return {s.x * W / bw, s.y * W / bw, s.z * W / bw};
        case EFillModel::FixedX: return {fx, s.y * H / bh, s.z * H / bh};
        case EFillModel::FixedY: return {s.x * W / bw, fy, s.z * W / bw};
        case EFillModel::ShowAll:
        default: {
            // Shows the whole texture: a 1600 by 900 view is wider than a square one, so height
            // decides and the sprite becomes 900 by 900.
            const bool wider = texture.y > 0 ? W / H >= texture.x / texture.y : true;
            return FitScale(wider ? EFillModel::WithHeight : EFillModel::WithWidth, H, W, bounds, texture, s, fx, fy);
        }
    }
}

void SpriteCameraSize::Awake() {
    Viewport = Camera::main();
    Renderer = gameObject()->GetComponent<Renderer2D>();
    Vector3 s = transform()->localScale();
    fixedX = s.x;
    fixedY = s.y;
    UpdateAll();
}

void SpriteCameraSize::LateUpdate() {
    if (TickType != EUpdateType::UpdateOnViewportChanged) return;
    Camera* cam = Viewport.get();
    if (cam && cam->aspect() != ScreenRatio) UpdateAll();
}

void SpriteCameraSize::UpdateAll() {
    AdaptSpriteRender();
    if (Camera* cam = Viewport.get()) ScreenRatio = cam->aspect();
}

void SpriteCameraSize::AdaptSpriteRender() {
    Camera* cam = Viewport.get();
    if (!cam || !Renderer) return;
    // The orthographic size is half the view height: size 5 and aspect 1.6 give a view 10 high and
    // 16 wide.
    const float H = 2 * cam->orthographicSize();
    const float W = H * cam->aspect();
    Rect b = Renderer->bounds();
    Vector2 texture{b.width, b.height};
    if (auto* sprite = dynamic_cast<SpriteRenderer*>(Renderer); sprite && sprite->sprite())
        texture = {sprite->sprite()->rect.width, sprite->sprite()->rect.height};
    transform()->SetLocalScale(FitScale(Model, H, W, {b.width, b.height}, texture, transform()->localScale(), fixedX, fixedY));
}

} // namespace bagfire
