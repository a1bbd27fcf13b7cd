#pragma once
// Named shader parameters of a drawn thing. The sprite shader of the units reads
// "_hint_range" (hit flash, 0..1 toward white), "_lineWidth" and "_lineColor"
// (outline, in pixels) and "_MainTex" (the image); other names are kept for
// whoever reads them.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Math.h"

namespace bagfire::platform {

class Image;

class Material {
public:
    explicit Material(std::string name = "Default") : m_name(std::move(name)) {}
    /// A copy with the same parameters (renderers that need their own instance).
    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

    const std::string& name() const { return m_name; }
    void SetFloat(std::string_view key, float v) { m_floats[std::string(key)] = v; }
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    bool HasFloat(std::string_view key) const { return m_floats.count(std::string(key)) != 0; }
    void SetColor(std::string_view key, Color c) { m_colors[std::string(key)] = c; }
    Color GetColor(std::string_view key, Color fallback = Color::white()) const;
    void SetTexture(std::string_view key, std::shared_ptr<Image> image) { m_textures[std::string(key)] = std::move(image); }
    std::shared_ptr<Image> GetTexture(std::string_view key) const;

private:
    std::string m_name;
    std::map<std::string, float> m_floats;
    std::map<std::string, Color> m_colors;
    std::map<std::string, std::shared_ptr<Image>> m_textures;
};

} // namespace bagfire::platform
