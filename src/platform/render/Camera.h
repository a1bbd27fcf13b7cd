#pragma once
// An orthographic camera looking down the z axis at the arena. It sees a box
// 2 × orthographicSize high and aspect times as wide around its position, turned
// by its rotation. Viewport points run 0..1 from the bottom-left of its view;
// screen points are pixels from the bottom-left of the screen.

#include <memory>
#include <vector>

#include "platform/engine/GameObject.h"

namespace bagfire::platform {

class Image;

class Camera final : public Component {
public:
    Camera() = default;
    Camera(const Camera& o);
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Camera>(*this); }

    /// Half the view height in world units.
    float orthographicSize() const { return m_orthographicSize; }
    void SetOrthographicSize(float size);
    /// Part of the screen it draws into, 0..1 from the bottom-left.
    Rect rect() const { return m_rect; }
    void SetRect(const Rect& r) { m_rect = r; }
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;
    /// Cameras draw from the lowest depth up.
    float depth() const { return m_depth; }
    void SetDepth(float d) { m_depth = d; }
    Color backgroundColor() const { return m_background; }
    void SetBackgroundColor(Color c) { m_background = c; }
    /// Layers it draws (object layers of renderers).
    int32_t cullingMask() const { return m_cullingMask; }
    void SetCullingMask(int32_t mask) { m_cullingMask = mask; }

    /// Where it draws instead of the screen: each drawn frame (and each capture)
    /// paints its view into these pixels, which a UI RawImage can show. Null: the screen.
    const std::shared_ptr<Image>& targetTexture() const { return m_target; }
    void SetTargetTexture(std::shared_ptr<Image> image) { m_target = std::move(image); }

    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    /// World rectangle it sees (its bounding box when turned).
    Rect worldView() const;

    /// The camera tagged "MainCamera" (the first enabled one), else the first enabled camera.
    static Camera* main();
    /// Enabled cameras by depth, then by when they were enabled.
    static std::vector<Camera*> allCameras();

    template <class V>
    void Fields(V& v) {
        v("orthographicSize", m_orthographicSize);
        v("depth", m_depth);
        v("cullingMask", m_cullingMask);
        std::vector<float> bg{m_background.r, m_background.g, m_background.b, m_background.a};
        v("backgroundColor", bg);
        if (bg.size() >= 3) m_background = {bg[0], bg[1], bg[2], bg.size() > 3 ? bg[3] : 1.0f};
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float m_orthographicSize = 360;
    Rect m_rect{0, 0, 1, 1};
    float m_depth = -1;
    Color m_background{0.1f, 0.1f, 0.12f, 1};
    int32_t m_cullingMask = -1;
    uint64_t m_order = 0;
    std::shared_ptr<Image> m_target;
};

} // namespace bagfire::platform
