#pragma once
// Base of everything the UI draws (images, texts): a colour, whether it takes
// pointer hits, and a material whose parameters effects tweak by name.

#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "platform/engine/GameObject.h"

namespace bagfire::platform {

class Canvas;
class RectTransform;

/// A named set of shader parameters. Every graphic starts with its own; giving
/// two graphics the same one (SetMaterial) makes them share changes.
struct UIMaterial {
    std::string name = "Default";
    std::map<std::string, float> floats;
    std::map<std::string, Color> colors;

    bool HasProperty(const std::string& key) const { return floats.count(key) || colors.count(key); }
    void SetFloat(const std::string& key, float v) { floats[key] = v; }
    /// 0 when the parameter was never set.
    float GetFloat(const std::string& key) const {
        auto it = floats.find(key);
        return it == floats.end() ? 0.0f : it->second;
    }
    void SetColor(const std::string& key, Color c) { colors[key] = c; }
    /// White when the parameter was never set.
    Color GetColor(const std::string& key) const {
        auto it = colors.find(key);
        return it == colors.end() ? Color::white() : it->second;
    }
};

class Graphic : public Component {
public:
    Color color = Color::white();
    /// False lets pointer hits pass through to what lies below.
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    /// The canvas this graphic draws on (the nearest one above); null when none.
    Canvas* canvas() const;

    const std::shared_ptr<UIMaterial>& material() const { return m_material; }
    /// Null is refused (the graphic keeps its material).
    void SetMaterial(std::shared_ptr<UIMaterial> m) {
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
        v("material", m_material->name);
        v("materialFloats", m_material->floats);
    }

protected:
    Graphic() = default;
    Graphic(const Graphic& o)
        : Component(o), color(o.color), raycastTarget(o.raycastTarget),
          m_material(std::make_shared<UIMaterial>(*o.m_material)) {}
    void Awake() override;

private:
    std::shared_ptr<UIMaterial> m_material = std::make_shared<UIMaterial>();
};

} // namespace bagfire::platform
