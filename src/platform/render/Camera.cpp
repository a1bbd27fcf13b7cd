/*
 * Converts points between world, viewport and screen space, with viewport space as the middle step
 * between the other two. Pixel sizes are read from Screen at each call, so a change of resolution
 * alters pixelRect, aspect and the conversions at once. Enabled cameras sit in one registry,
 * joined in OnEnable and left in OnDisable; main and allCameras rank them by depth, then by when
 * they were enabled.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Reset.h"
#include "platform/physics/ShapeMath.h"
#include "platform/render/Screen.h"

namespace bagfire::platform {
namespace {
struct Registry {
    std::vector<Camera*> cameras;
    uint64_t next = 1;
};
Registry& Reg() {
    static Registry* r = [] {
        // A reset drops the pointers but leaves `next` running, so cameras enabled later still get
        // higher numbers.
        RegisterReset("Camera", [] { Reg().cameras.clear(); });
        return new Registry();
    }();
    return *r;
}
} // namespace

// The copy keeps m_order at 0 and joins the registry only through its own OnEnable. The target
// image is shared, so both cameras would paint into the same pixels.
Camera::Camera(const Camera& o)
    : Component(o), m_orthographicSize(o.m_orthographicSize), m_rect(o.m_rect), m_depth(o.m_depth),
      m_background(o.m_background), m_cullingMask(o.m_cullingMask), m_target(o.m_target) {}

void Camera::SetOrthographicSize(float size) {
    // Written as a negation so that NaN is refused along with zero and negatives; the old size
    // then stays.
    if (!(size > 0)) {
        Log::WarningF("Camera: orthographic size {} refused", size);
        return;
    }
    m_orthographicSize = size;
}

Rect Camera::pixelRect() const {
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    return {m_rect.x * w, m_rect.y * h, m_rect.width * w, m_rect.height * h};
}
// At least 1, so that aspect never divides by zero for a very thin rect.
int Camera::pixelWidth() const { return std::max(1, static_cast<int>(std::lround(pixelRect().width))); }
int Camera::pixelHeight() const { return std::max(1, static_cast<int>(std::lround(pixelRect().height))); }
float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Vector3 cam = transform()->position();
    // Undoes the camera's turn first. Unturned, with size 360 on a full 1280 x 720 screen, the
    // view is 1280 units wide, so a point 320 to the right lands at 320 / 1280 + 0.5 = 0.75.
    Vector2 local = shapemath::Rotate(Vector2{world.x - cam.x, world.y - cam.y}, -transform()->rotation());
    float h = 2 * m_orthographicSize, w = h * aspect();
    return {local.x / w + 0.5f, local.y / h + 0.5f, world.z - cam.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 vp) const {
    Vector3 cam = transform()->position();
    float h = 2 * m_orthographicSize, w = h * aspect();
    Vector2 world = shapemath::Rotate(Vector2{(vp.x - 0.5f) * w, (vp.y - 0.5f) * h}, transform()->rotation());
    return {cam.x + world.x, cam.y + world.y, cam.z + vp.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 vp) const {
    Rect pr = pixelRect();
    return {pr.x + vp.x * pr.width, pr.y + vp.y * pr.height, vp.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 sp) const {
    Rect pr = pixelRect();
    return {(sp.x - pr.x) / pr.width, (sp.y - pr.y) / pr.height, sp.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }
Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Rect Camera::worldView() const {
    float lx = 1e30f, ly = 1e30f, ux = -1e30f, uy = -1e30f;
    // A turned view has its extremes at its corners: at 90 degrees a 1280 x 720 view gives a 720 x
    // 1280 box.
    for (Vector3 c : {Vector3{0, 0}, Vector3{1, 0}, Vector3{1, 1}, Vector3{0, 1}}) {
        Vector3 w = ViewportToWorldPoint(c);
        lx = std::min(lx, w.x);
        ly = std::min(ly, w.y);
        ux = std::max(ux, w.x);
        uy = std::max(uy, w.y);
    }
    return Rect::MinMax(lx, ly, ux, uy);
}

void Camera::OnEnable() {
    // Enabling again takes a new number, which moves the camera behind others of its depth.
    m_order = Reg().next++;
    Reg().cameras.push_back(this);
}
void Camera::OnDisable() {
    auto& v = Reg().cameras;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

Camera* Camera::main() {
    // The first tagged camera in draw order (else the first of all), found without the
    // sorted copy: monsters ask for it every frame.
    auto before = [](const Camera* a, const Camera* b) {
        // Must rank as the sort in allCameras does; a null `b` loses to any camera.
        return !b || (a->m_depth != b->m_depth ? a->m_depth < b->m_depth : a->m_order < b->m_order);
    };
    Camera* first = nullptr;
    Camera* tagged = nullptr;
    for (Camera* c : Reg().cameras) {
        if (before(c, first)) first = c;
        if (c->CompareTag("MainCamera") && before(c, tagged)) tagged = c;
    }
    return tagged ? tagged : first;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out = Reg().cameras;
    std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) {
        return a->m_depth != b->m_depth ? a->m_depth < b->m_depth : a->m_order < b->m_order;
    });
    return out;
}

} // namespace bagfire::platform
