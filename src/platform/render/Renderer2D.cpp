#include "platform/render/Renderer2D.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Reset.h"
#include "platform/physics/ShapeMath.h"

namespace bagfire::platform {
namespace {
struct Registry {
    std::vector<Renderer2D*> live;
    uint64_t next = 1;
};
Registry& Reg() {
    static Registry* r = [] {
        RegisterReset("Renderer2D", [] { Reg().live.clear(); });
        return new Registry();
    }();
    return *r;
}

constexpr const char* LAYERS[] = {"Background", "Default", "Ground", "Material", "Player", "Effect", "Foreground"};
} // namespace

Vector2 CameraView::ToPixel(Vector2 world) const {
    Vector2 local = shapemath::Rotate(world - position, -rotation) * pixelsPerUnit;
    Vector2 c = pixelRect.center();
    return {c.x + local.x, c.y - local.y};
}

int SortingLayer::GetLayerValueFromName(const std::string& name) {
    for (int i = 0; i < static_cast<int>(std::size(LAYERS)); ++i)
        if (name == LAYERS[i]) return i;
    return -1;
}

// A copy shares the material asset; it gets its own instance when it asks for one.
Renderer2D::Renderer2D(const Renderer2D& o)
    : Component(o), m_sortingLayerName(o.m_sortingLayerName), m_sortingLayerValue(o.m_sortingLayerValue),
      m_sortingOrder(o.m_sortingOrder), m_material(o.m_material) {}

const std::shared_ptr<Material>& Renderer2D::material() {
    if (!m_ownMaterial) {
        m_material = m_material ? m_material->Clone() : std::make_shared<Material>();
        m_ownMaterial = true;
    }
    return m_material;
}

Renderer2D::~Renderer2D() {
    auto& v = Reg().live;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

void Renderer2D::SetSortingLayerName(std::string name) {
    int value = SortingLayer::GetLayerValueFromName(name);
    if (value < 0) {
        Log::WarningF("Renderer2D: unknown sorting layer \"{}\", drawing on Default", name);
        value = SortingLayer::GetLayerValueFromName("Default");
    }
    m_sortingLayerName = std::move(name);
    m_sortingLayerValue = value;
}

void Renderer2D::OnEnable() {
    // A template may have written the name alone.
    if (SortingLayer::GetLayerValueFromName(m_sortingLayerName) != m_sortingLayerValue) SetSortingLayerName(m_sortingLayerName);
    m_liveOrder = Reg().next++;
    Reg().live.push_back(this);
}

void Renderer2D::OnDisable() {
    auto& v = Reg().live;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

ImageStyle Renderer2D::StyleFromMaterial(ImageStyle s) const {
    if (!m_material) return s;
    s.flash = m_material->GetFloat("_hint_range", 0.0f);
    s.outlineWidth = m_material->GetFloat("_lineWidth", 0.0f);
    s.outlineColor = m_material->GetColor("_lineColor", Color::white());
    return s;
}

std::vector<Renderer2D*> LiveRenderers2D() {
    std::vector<Renderer2D*> out = Reg().live;
    std::stable_sort(out.begin(), out.end(), [](Renderer2D* a, Renderer2D* b) {
        if (a->sortingLayerValue() != b->sortingLayerValue()) return a->sortingLayerValue() < b->sortingLayerValue();
        if (a->sortingOrder() != b->sortingOrder()) return a->sortingOrder() < b->sortingOrder();
        return a->liveOrder() < b->liveOrder();
    });
    return out;
}

} // namespace bagfire::platform
