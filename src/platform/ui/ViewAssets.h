#pragma once
// View assets: widget trees written as JSON in content/ui/<Name>.json.
//
//   { "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
//     "components": [ { "type": "Canvas", "fields": { "sortingOrder": 2 } },
//                     { "type": "CanvasScaler", "fields": { "referenceResolution": [640, 1136] } } ],
//     "children": [
//       { "name": "Title", "rect": { "anchoredPosition": [0, -40], "sizeDelta": [300, 60] },
//         "components": [ { "type": "Text", "fields": { "text": "Hello", "fontSize": 32 } } ] } ] }
//
// Every object gets a RectTransform (its "rect" member: anchorMin, anchorMax,
// pivot, sizeDelta, anchoredPosition); "active", "scale", "rotation", "layer"
// and "tag" are optional. Components are named through ComponentTypes, so
// game components (menus and their parts) sit in views next to the toolkit's;
// their "fields" are read by their Fields lists before any of them wakes up.
// References between components ("targetGraphic", "content"...) are paths:
// below the component's own object, or from the view's root when they start
// with "/". The root of every instance carries a UIView named after the asset.

#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/GameObject.h"
#include "platform/serial/JsonNode.h"

namespace bagfire::platform::ui {

class ViewAsset {
public:
    ViewAsset(std::string name, JsonNode root, std::string source)
        : m_name(std::move(name)), m_root(std::move(root)), m_source(std::move(source)) {}

    const std::string& name() const { return m_name; }
    const JsonNode& root() const { return m_root; }
    /// A new instance named "<name>(Clone)" under `parent` (or in the active scene).
    /// Unknown component types and bad fields are logged, naming the file; the rest is built.
    GameObject* Instantiate(Transform* parent = nullptr) const;

private:
    std::string m_name;
    JsonNode m_root;
    std::string m_source;
};

class ViewAssets {
public:
    /// The view `name` from content/ui/<name>.json, read once and then kept.
    /// Null, with an error naming the file, when it is missing or not a JSON object.
    static std::shared_ptr<const ViewAsset> Load(std::string_view name);
    /// Whether the view `name` can be had (kept already, or a file under content/ui/), without
    /// reading it or logging a miss: screens of later parts of the game are asked for this way.
    static bool Exists(std::string_view name);
    /// A view from JSON text, kept under `name` (tests, generated views). Null when unreadable.
    static std::shared_ptr<const ViewAsset> Register(std::string name, std::string_view json);
    /// Load, then Instantiate. Null when the view cannot be loaded.
    static GameObject* Instantiate(std::string_view name, Transform* parent = nullptr);

    /// Makes ViewAsset loadable through AssetLoader (LoadAssetAsync<ViewAsset>("ui/MenuShop")).
    /// The loader forgets providers on reset, so the app calls this at start.
    static void RegisterAssetProvider();
    /// Names the toolkit's component types for views and templates ("Image",
    /// "Text", "Button"...). Loads call it; it is cheap to repeat.
    static void RegisterComponentTypes();

    /// Forgets the kept views (part of the global reset).
    static void Reset();
};

} // namespace bagfire::platform::ui
