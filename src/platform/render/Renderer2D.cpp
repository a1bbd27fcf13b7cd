/*
 * Keeps the list of live renderers and hands it out in draw order. Enabling a renderer puts it in
 * the list; disabling or destroying it takes it out. These changes, and changes of layer or order,
 * only set a dirty flag, and the next request for the sorted list pays for one sort. The registry
 * holds plain pointers and owns nothing, so a renderer has to leave the list before its memory
 * goes.
 */
#include "platform/render/Renderer2D.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Reset.h"
#include "platform/physics/ShapeMath.h"

namespace bagfire::platform {

// Keeps each live renderer's place in the live list (a friend of Renderer2D).
struct LiveRendererList {
    static void Add(Renderer2D& r);
    static void Remove(Renderer2D& r);
    static void Changed(const Renderer2D& r);
    static void Forget(Renderer2D& r);
};

namespace {
struct Registry {
    std::vector<Renderer2D*> live;    // in no order: removal swaps the last one in
    std::vector<Renderer2D*> sorted;  // draw order, rebuilt when `dirty`
    bool dirty = false;
    uint64_t next = 1;
};
Registry& Reg() {
    static Registry* r = [] {
        RegisterReset("Renderer2D", [] {
            // Renderers may outlive the reset. Clearing their index makes a later Remove return
            // early instead of indexing the emptied list.
            for (Renderer2D* x : Reg().live) LiveRendererList::Forget(*x);
            Reg().live.clear();
            Reg().sorted.clear();
            Reg().dirty = false;
        });
        return new Registry();
    }();
    return *r;
}

bool DrawsBefore(const Renderer2D* a, const Renderer2D* b) {
    if (a->sortingLayerValue() != b->sortingLayerValue()) return a->sortingLayerValue() < b->sortingLayerValue();
    if (a->sortingOrder() != b->sortingOrder()) return a->sortingOrder() < b->sortingOrder();
    return a->liveOrder() < b->liveOrder();
}

// The position here is the layer's value, so reordering changes what covers what. "Default" has to
// stay at 1, the value new renderers start with.
constexpr const char* LAYERS[] = {"Background", "Default", "Ground", "Material", "Player", "Effect", "Foreground"};
} // namespace

// With no rotation, the camera at (0, 0), 100 pixels per unit and a view centred on (400, 300),
// world (1, 2) lands on (500, 100).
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

// Clones at most once per assigned material; with none assigned it makes a fresh one, so the
// result is never null.
const std::shared_ptr<Material>& Renderer2D::material() {
    if (!m_ownMaterial) {
        m_material = m_material ? m_material->Clone() : std::make_shared<Material>();
        m_ownMaterial = true;
    }
    return m_material;
}

void LiveRendererList::Add(Renderer2D& r) {
    if (r.m_liveIndex != static_cast<size_t>(-1)) return;
    Registry& reg = Reg();
    r.m_liveIndex = reg.live.size();
    reg.live.push_back(&r);
    reg.dirty = true;
}

void LiveRendererList::Remove(Renderer2D& r) {
    if (r.m_liveIndex == static_cast<size_t>(-1)) return;
    Registry& reg = Reg();
    // The last renderer fills the gap: removing A from [A, B, C] leaves [C, B]. When r is itself
    // the last one, the swap writes its old index back, so the index may be cleared only
    // afterwards.
    Renderer2D* last = reg.live.back();
    reg.live[r.m_liveIndex] = last;
    last->m_liveIndex = r.m_liveIndex;
    reg.live.pop_back();
    r.m_liveIndex = static_cast<size_t>(-1);
    reg.dirty = true;
}

void LiveRendererList::Changed(const Renderer2D& r) {
    if (r.m_liveIndex != static_cast<size_t>(-1)) Reg().dirty = true;
}

void LiveRendererList::Forget(Renderer2D& r) { r.m_liveIndex = static_cast<size_t>(-1); }

Renderer2D::~Renderer2D() { LiveRendererList::Remove(*this); }

void Renderer2D::SetSortingOrder(int order) {
    if (order == m_sortingOrder) return;
    m_sortingOrder = order;
    LiveRendererList::Changed(*this);
}

void Renderer2D::SetSortingLayerName(std::string name) {
    int value = SortingLayer::GetLayerValueFromName(name);
    if (value < 0) {
        Log::WarningF("Renderer2D: unknown sorting layer \"{}\", drawing on Default", name);
        value = SortingLayer::GetLayerValueFromName("Default");
    }
    m_sortingLayerName = std::move(name);
    // Marking the list dirty before the value is stored is fine, because sorting waits until the
    // list is next asked for.
    if (value != m_sortingLayerValue) LiveRendererList::Changed(*this);
    m_sortingLayerValue = value;
}

void Renderer2D::OnEnable() {
    // A template may have written the name alone.
    if (SortingLayer::GetLayerValueFromName(m_sortingLayerName) != m_sortingLayerValue) SetSortingLayerName(m_sortingLayerName);
    // Each enabling takes a new number, so a renderer switched off and on again draws after its
    // equals in layer and order.
    m_liveOrder = Reg().next++;
    LiveRendererList::Add(*this);
}

void Renderer2D::OnDisable() { LiveRendererList::Remove(*this); }

// Without a material the style passes through unchanged; with one, flash and both outline values
// are replaced, whatever the caller had set.
ImageStyle Renderer2D::StyleFromMaterial(ImageStyle s) const {
    if (!m_material) return s;
    s.flash = m_material->GetFloat("_hint_range", 0.0f);
    s.outlineWidth = m_material->GetFloat("_lineWidth", 0.0f);
    s.outlineColor = m_material->GetColor("_lineColor", Color::white());
    return s;
}

const std::vector<Renderer2D*>& SortedLiveRenderers2D() {
    Registry& reg = Reg();
    if (reg.dirty) {
        // Live orders are unique, so the order is total and a plain sort is stable enough.
        reg.sorted.assign(reg.live.begin(), reg.live.end());
        std::sort(reg.sorted.begin(), reg.sorted.end(), DrawsBefore);
        reg.dirty = false;
    }
    return reg.sorted;
}

// Returns a copy, which keeps its order and length when renderers come or go during a walk; the
// pointers in it can still go stale.
std::vector<Renderer2D*> LiveRenderers2D() { return SortedLiveRenderers2D(); }

} // namespace bagfire::platform
