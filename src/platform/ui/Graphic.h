#pragma once
// Base of everything the UI draws (images, texts): a colour, whether it takes
// pointer hits, and its own material whose parameters effects tweak by name
// (give two graphics one material with SetMaterial to have them share changes).

#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "platform/engine/GameObject.h"
#include "platform/render/Material.h"
#include "platform/ui/RectTransform.h"

namespace bagfire::platform::ui {

class Canvas;
class RectTransform;

class Graphic : public Component {
public:
    Color color = Color::white();
    /// False lets pointer hits pass through to what lies below.
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    /// The canvas this graphic draws on (the nearest one above); null when none.
    Canvas* canvas() const;

    const std::shared_ptr<Material>& material() const { return m_material; }
    /// Null is refused (the graphic keeps its material).
    void SetMaterial(std::shared_ptr<Material> m) {
        if (m) m_material = std::move(m);
    }

    /// True when a pointer at `screenPoint` hits this graphic (its rectangle; an
    /// image with a fill only where it is filled is still hit as a whole).
    virtual bool Raycast(Vector2 screenPoint) const;

    /// Multiplied into the drawn colour by widget states (pressed, disabled), apart
    /// from `color` so that code setting colours and state tints do not fight.
    Color stateTint = Color::white();

    /// Colour times the state tint and the alpha of the canvas groups above.
    Color drawColor() const;

    /// The fields every graphic shares; derived types list them first.
    template <class V>
    void GraphicFields(V& v) {
        auto c = std::tie(color.r, color.g, color.b, color.a);
        v("color", c);
        v("raycastTarget", raycastTarget);
        // Views set a material by name and some of its float parameters.
        std::string materialName = m_material->name();
        std::map<std::string, float> floats;
        v("material", materialName);
        v("materialFloats", floats);
        if (materialName != m_material->name()) m_material = std::make_shared<Material>(materialName);
        for (const auto& [key, value] : floats) m_material->SetFloat(key, value);
    }

protected:
    Graphic() = default;
    Graphic(const Graphic& o)
        : Component(o), color(o.color), raycastTarget(o.raycastTarget),
          m_material(o.m_material->Clone()) {}
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<Material> m_material = std::make_shared<Material>();
    /// False when the point is surely outside the rectangle on screen: its screen box
    /// is kept while neither the rectangles nor a Transform up the chain change, so a
    /// raycast passes most graphics at the cost of a few comparisons.
    bool MayContain(const RectTransform& rt, Vector2 screenPoint) const;

    // The object's rectangle, looked up again only when its components change.
    mutable uint64_t m_rectRevision = 0;
    mutable RectTransform* m_rect = nullptr;
    mutable ui_detail::RectKey m_boundsKey{};
    mutable uint64_t m_boundsClock = 0;
    mutable Rect m_bounds{};
};

} // namespace bagfire::platform::ui
