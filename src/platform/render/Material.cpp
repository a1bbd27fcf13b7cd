/*
 * Looks up a material's parameters, with floats, colours and textures in separate maps, so one key
 * may exist in each; a missing key yields the caller's fallback, or null for a texture.
 */
#include "platform/render/Material.h"

#include "platform/render/Image.h"

namespace bagfire::platform {

float Material::GetFloat(std::string_view key, float fallback) const {
    auto it = m_floats.find(std::string(key));
    return it == m_floats.end() ? fallback : it->second;
}

Color Material::GetColor(std::string_view key, Color fallback) const {
    auto it = m_colors.find(std::string(key));
    return it == m_colors.end() ? fallback : it->second;
}

std::shared_ptr<Image> Material::GetTexture(std::string_view key) const {
    auto it = m_textures.find(std::string(key));
    return it == m_textures.end() ? nullptr : it->second;
}

} // namespace bagfire::platform
