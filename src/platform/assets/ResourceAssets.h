#pragma once
// Assets found by the resource paths the content tables name: pictures
// ("Image/UI/Weapon/Weapon_20069", an SVG below content/art/) and object
// templates ("units/Pursuer", "projectiles/Pistol", "structures/Turret": one the
// game registered in code, or content/templates/<path>.json). A picture comes back
// as the Sprite the renderers draw, a template as a TemplateAsset that builds
// instances of it. A path that names neither gives null and one warning per path
// (naming the entry that asked), never a failure; asking again costs a map look-up.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace bagfire::platform {

class GameObject;
class Transform;
struct Sprite;

/// A template found by its resource path; the handle outlives the scenes and
/// builds instances of whatever the name is registered as when it is used.
struct TemplateAsset {
    std::string name;
    /// A new instance under `parent` (or in the active scene); null (logged) when
    /// the template has been unregistered since.
    GameObject* Instantiate(Transform* parent = nullptr) const;
};

class ResourceAssets {
public:
    enum class Kind { None, Picture, Template };

    /// The folder below the content folder whose JSON files are templates by path.
    static constexpr const char* TEMPLATE_FOLDER = "templates";

    /// What `path` names, without loading it or logging anything. Pictures win over
    /// templates of the same name (no shipped path is both).
    static Kind KindOf(std::string_view path);
    /// The picture or template at `path`, typed as the caller does not know which:
    /// a std::shared_ptr<Sprite> or a std::shared_ptr<TemplateAsset>. Null when the
    /// path names nothing; `displayName` (the asking entry) goes into the warning.
    static std::shared_ptr<void> Load(std::string_view path, std::string_view displayName);
    /// The picture at `path`; null (warned once) when there is none.
    static std::shared_ptr<Sprite> LoadPicture(std::string_view path, std::string_view displayName = {});
    /// The template at `path`, registering content/templates/<path>.json on first
    /// use when code registered none; null (warned once) when there is neither.
    static std::shared_ptr<TemplateAsset> LoadTemplate(std::string_view path, std::string_view displayName = {});

    /// Paths asked for that named nothing, sorted (the content check reports them).
    static std::vector<std::string> Missing();
    /// Forgets every handle and warning (part of the global reset).
    static void Reset();
};

} // namespace bagfire::platform
