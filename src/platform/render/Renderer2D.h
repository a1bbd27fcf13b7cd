#pragma once
// Base of everything drawn in the world (sprites, shapes, world texts, and the
// animation and effect stand-ins). Live renderers are drawn by every camera whose
// culling mask has their object's layer, back to front by sorting layer, then
// sorting order, then the order they went live.

#include <memory>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/render/IRenderer.h"
#include "platform/render/Material.h"
#include "platform/serial/Fields.h"

namespace bagfire::platform {

class Camera;
class SpriteBatch;

/// A colour field written as [r, g, b, a] (0..1; alpha may be left out).
template <class V>
void ColorField(V& v, const char* name, Color& c) {
    std::vector<float> rgba{c.r, c.g, c.b, c.a};
    v(name, rgba);
    if (rgba.size() >= 3) c = {rgba[0], rgba[1], rgba[2], rgba.size() > 3 ? rgba[3] : 1.0f};
}

/// A camera's mapping from world to output pixels for one frame.
struct CameraView {
    const Camera* camera = nullptr;
    Vector2 position;        // camera world position
    float rotation = 0;      // camera rotation, degrees
    float pixelsPerUnit = 1; // output pixels per world unit
    Rect pixelRect;          // output pixels, top-left origin
    Rect worldView;          // world box it sees

    /// World point to output pixel (origin top-left, y down).
    Vector2 ToPixel(Vector2 world) const;
};

/// The drawing layers, back to front: "Background", "Default", "Ground",
/// "Material", "Player", "Effect", "Foreground". Unknown names draw as "Default".
class SortingLayer {
public:
    static int GetLayerValueFromName(const std::string& name);
};

class Renderer2D : public Component {
public:
    ~Renderer2D() override;

    const std::string& sortingLayerName() const { return m_sortingLayerName; }
    void SetSortingLayerName(std::string name);
    int sortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order);
    int sortingLayerValue() const { return m_sortingLayerValue; }

    /// The material as assigned, possibly shared with other renderers; may be null.
    const std::shared_ptr<Material>& sharedMaterial() const { return m_material; }
    void SetSharedMaterial(std::shared_ptr<Material> m) {
        m_material = std::move(m);
        m_ownMaterial = false;
    }
    /// This renderer's own material: a shared one is copied on first use, so that
    /// one unit's hit flash does not light up every unit drawn with the same asset.
    const std::shared_ptr<Material>& material();
    /// Makes `m` this renderer's own material (no copy).
    void SetMaterial(std::shared_ptr<Material> m) {
        m_material = std::move(m);
        m_ownMaterial = true;
    }

    /// World bounds used for culling; an empty rect means "always draw".
    virtual Rect bounds() const { return {}; }
    virtual void Draw(IRenderer& out, const CameraView& view) = 0;
    /// Queues what Draw would draw into the camera's batch instead, when it can be
    /// drawn as textured quads; false (nothing queued) makes the camera call Draw.
    virtual bool AddToBatch(SpriteBatch& batch, IRenderer& out, const CameraView& view) {
        (void)batch;
        (void)out;
        (void)view;
        return false;
    }

    uint64_t liveOrder() const { return m_liveOrder; }

protected:
    /// "sortingLayerName" and "sortingOrder", for the template files.
    template <class V>
    void BaseFields(V& v) {
        v("sortingLayerName", m_sortingLayerName);
        v("sortingOrder", m_sortingOrder);
    }
    Renderer2D() = default;
    Renderer2D(const Renderer2D& o);
    void OnEnable() override;
    void OnDisable() override;
    /// The flash and outline a material asks for, on top of `base`.
    ImageStyle StyleFromMaterial(ImageStyle base) const;

private:
    std::string m_sortingLayerName = "Default";
    int m_sortingLayerValue = 1;
    int m_sortingOrder = 0;
    std::shared_ptr<Material> m_material;
    bool m_ownMaterial = false;
    uint64_t m_liveOrder = 0;
    size_t m_liveIndex = static_cast<size_t>(-1);  // place in the live list; -1 while not live
    friend struct LiveRendererList;
};

/// Live renderers in draw order (for the frame drawer).
std::vector<Renderer2D*> LiveRenderers2D();
/// The same list, kept sorted between frames and sorted again only after a renderer
/// went live or away or changed its layer or order. Valid until the next such change.
const std::vector<Renderer2D*>& SortedLiveRenderers2D();

} // namespace bagfire::platform
