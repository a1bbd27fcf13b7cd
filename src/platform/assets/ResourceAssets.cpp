/*
 * Finds the picture or object template a content path names and hands back a shared handle to it.
 * A path is tested for `..` pieces and normalised, then looked up among the pictures, or among
 * registered templates and template files. Template handles and the names already warned about
 * live in one shared state until Reset, so a repeated template request is answered from there. A
 * template handle holds only a name, which is looked up again at each Instantiate.
 */
#include "platform/assets/ResourceAssets.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "platform/assets/Resources.h"
#include "platform/core/Log.h"
#include "platform/core/Reset.h"
#include "platform/engine/TemplateFiles.h"
#include "platform/engine/Templates.h"
#include "platform/render/Image.h"
#include "platform/render/Pictures.h"

namespace bagfire::platform {

namespace {

struct State {
    std::unordered_map<std::string, std::shared_ptr<TemplateAsset>> templates;
    std::unordered_set<std::string> missing;  // warned about once each
};

// Built on first use together with its reset hook and not deleted, so it stays usable while other
// static objects are destroyed at exit.
State& S() {
    static State* s = [] {
        RegisterReset("assets.resource_assets", [] { ResourceAssets::Reset(); });
        return new State();
    }();
    return *s;
}

/// Content paths are written by hand: no leading or trailing slashes, no extension.
std::string TemplateName(std::string_view path) {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    while (!path.empty() && path.back() == '/') path.remove_suffix(1);
    // The size test leaves a bare `.json` alone, so stripping the extension cannot produce an
    // empty name.
    if (path.size() > 5 && path.substr(path.size() - 5) == ".json") path.remove_suffix(5);
    return std::string(path);
}

std::string TemplateFile(const std::string& name) {
    return std::string(ResourceAssets::TEMPLATE_FOLDER) + "/" + name + ".json";
}

/// Paths come from content files: one that climbs out of its folder names nothing.
bool Climbs(std::string_view path) {
    size_t start = 0;
    // The bound is `<=` so that the piece after a final separator is still looked at; `start` then
    // passes the end and the loop stops. `a/../b` is refused at its second piece, while `a..b` is
    // a single piece and passes.
    while (start <= path.size()) {
        size_t end = path.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = path.size();
        if (path.substr(start, end - start) == "..") return true;
        start = end + 1;
    }
    return false;
}

bool PictureExists(std::string_view path) {
    if (Climbs(path)) return false;
    const std::string name = Pictures::NormalName(path);
    return !name.empty() && Pictures::Exists(name);
}

bool TemplateExists(const std::string& name) {
    if (name.empty() || Climbs(name)) return false;
    return Templates::Has(name) || Resources::Exists(TemplateFile(name));
}

void WarnMissing(std::string_view path, std::string_view displayName, const char* what) {
    const std::string key(path);
    // The insert doubles as the test: its second value is false when the key was there already, so
    // a path is logged once until Reset.
    if (!S().missing.insert(key).second) return;
    if (displayName.empty() || displayName == path)
        Log::WarningF("Assets: no {} \"{}\"", what, key);
    else
        Log::WarningF("Assets: no {} \"{}\" (asked for by {})", what, key, displayName);
}

} // namespace

GameObject* TemplateAsset::Instantiate(Transform* parent) const {
    if (!Templates::Has(name)) {
        Log::ErrorF("Assets: template \"{}\" is no longer registered", name);
        return nullptr;
    }
    return Templates::Instantiate(name, parent);
}

ResourceAssets::Kind ResourceAssets::KindOf(std::string_view path) {
    if (PictureExists(path)) return Kind::Picture;
    if (TemplateExists(TemplateName(path))) return Kind::Template;
    return Kind::None;
}

std::shared_ptr<void> ResourceAssets::Load(std::string_view path, std::string_view displayName) {
    switch (KindOf(path)) {
        case Kind::Picture: return LoadPicture(path, displayName);
        case Kind::Template: return LoadTemplate(path, displayName);
        case Kind::None: break;
    }
    WarnMissing(path, displayName, "picture or template");
    return nullptr;
}

std::shared_ptr<Sprite> ResourceAssets::LoadPicture(std::string_view path, std::string_view displayName) {
    // Pictures keeps one sprite per name, so every caller of a path shares it.
    std::shared_ptr<Sprite> sprite = PictureExists(path) ? Pictures::Find(Pictures::NormalName(path)) : nullptr;
    if (!sprite) WarnMissing(path, displayName, "picture");
    return sprite;
}

std::shared_ptr<TemplateAsset> ResourceAssets::LoadTemplate(std::string_view path, std::string_view displayName) {
    // The handle map and the warnings use the cleaned name, so `/units/Pursuer` and
    // `units/Pursuer.json` share one handle and one warning.
    const std::string name = TemplateName(path);
    State& s = S();
    if (auto it = s.templates.find(name); it != s.templates.end()) return it->second;
    if (s.missing.count(name)) return nullptr;  // reported already; a broken file is not read again
    if (!TemplateExists(name)) {
        WarnMissing(name, displayName, "template");
        return nullptr;
    }
    if (!Templates::Has(name)) {
        // Code registers its templates first; a file only fills in one nobody built.
        const std::string file = TemplateFile(name);
        TextResource text = Resources::LoadText(file);
        // A file that cannot be read and one whose JSON is rejected end the same way: the name
        // joins `missing`, and the check above turns later requests away until Reset.
        if (!text || !TemplateFiles::RegisterJson(name, text.text, text.file.string())) {
            WarnMissing(name, displayName, "readable template");
            return nullptr;
        }
    }
    auto asset = std::make_shared<TemplateAsset>();
    asset->name = name;
    s.templates.emplace(name, asset);
    return asset;
}

std::vector<std::string> ResourceAssets::Missing() {
    // The set has no dependable order, so the copy is sorted to keep reports comparable.
    std::vector<std::string> out(S().missing.begin(), S().missing.end());
    std::sort(out.begin(), out.end());
    return out;
}

void ResourceAssets::Reset() {
    State& s = S();
    s.templates.clear();
    s.missing.clear();
}

} // namespace bagfire::platform
