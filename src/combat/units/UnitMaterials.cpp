#include "combat/units/UnitMaterials.h"

#include <map>
#include <string>

#include "data/content/ContentDatabase.h"
#include "data/content/GameData.h"
#include "platform/core/Reset.h"
#include "platform/render/Material.h"

namespace bagfire {

namespace {

constexpr const char* DEFAULT_FLASH = "materials/Flash";
constexpr const char* DEFAULT_OUTLINE = "materials/Outline";

std::map<std::string, std::shared_ptr<platform::Material>, std::less<>>& Store() {
    static auto* store = [] {
        auto* s = new std::map<std::string, std::shared_ptr<platform::Material>, std::less<>>();
        platform::RegisterReset("UnitMaterials", [s] { s->clear(); });
        return s;
    }();
    return *store;
}

// Never loads content: units made before the content is up (tests, tools) take the
// default names the content uses.
std::string ContentName(std::string GameData::*field, const char* fallback) {
    auto content = ContentDatabase::Loaded<GameData>();
    if (content && !((*content).*field).empty()) return (*content).*field;
    return fallback;
}

} // namespace

std::shared_ptr<platform::Material> UnitMaterials::Get(std::string_view name) {
    auto& store = Store();
    if (auto it = store.find(name); it != store.end()) return it->second;
    auto m = std::make_shared<platform::Material>(std::string(name));
    m->SetFloat("_hint_range", 0);
    m->SetFloat("_lineWidth", 0);
    // Every value a unit's figure sets on its copy, at its plain value, so that resetting
    // a copy from this material each life keeps the copy's entries (nothing allocated).
    m->SetColor("_lineColor", platform::Color::white());
    m->SetTexture("_MainTex", nullptr);
    store.emplace(std::string(name), m);
    return m;
}

std::shared_ptr<platform::Material> UnitMaterials::Flash() {
    return Get(ContentName(&GameData::FlashMaterial, DEFAULT_FLASH));
}

std::shared_ptr<platform::Material> UnitMaterials::OutLine() {
    return Get(ContentName(&GameData::OutLineMaterial, DEFAULT_OUTLINE));
}

} // namespace bagfire
