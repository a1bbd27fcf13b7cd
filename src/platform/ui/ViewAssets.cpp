/*
 * Turns JSON view descriptions into trees of game objects and keeps the parsed views by name. Text
 * from a file or a caller goes through Parse into an immutable ViewAsset, which Load and Register
 * store in one shared cache. Instantiate registers a template whose builder walks the JSON with
 * BuildNode, then asks Templates for an instance. Component type names have to be registered
 * before that walk, so Instantiate does it first. The asset loader's provider uses the same
 * parser, and a global reset empties the cache.
 */
#include "platform/ui/ViewAssets.h"

#include <fstream>
#include <map>
#include <sstream>

#include "platform/assets/AssetLoader.h"
#include "platform/assets/Resources.h"
#include "platform/core/Log.h"
#include "platform/core/Reset.h"
#include "platform/engine/TemplateFiles.h"
#include "platform/engine/Templates.h"
#include "platform/serial/Json.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UIView.h"

namespace bagfire::platform::ui {

namespace {

// The root is depth 0, so objects at depths 0 to 64 are filled in. One at depth 65 has already
// been created and named by its parent when BuildNode returns, but it gets no rect, components or
// children.
constexpr int MAX_DEPTH = 64;

// The std::less<> comparator lets find and count take a string_view without building a std::string
// for each lookup.
std::map<std::string, std::shared_ptr<const ViewAsset>, std::less<>>& Cache() {
    // The initializer runs once, on first use, so the reset handler is registered once too. The
    // map is never deleted, so no static destructor can take it away from code that runs during
    // exit.
    static auto* cache = [] {
        auto* c = new std::map<std::string, std::shared_ptr<const ViewAsset>, std::less<>>();
        RegisterReset("ui.views", [] { ViewAssets::Reset(); });
        return c;
    }();
    return *cache;
}

// Fills one object in a fixed order: rect, transform, layer and tag, components, children, active
// flag. Bad parts are logged and skipped, so one wrong entry doesn't stop its siblings from being
// built.
void BuildNode(GameObject& go, const JsonNode& node, JsonReader& reader, const std::string& source, int depth) {
    if (depth > MAX_DEPTH) {
        Log::ErrorF("View {}: objects nest deeper than {}; the rest is left out", source, MAX_DEPTH);
        return;
    }
    auto* rt = go.GetComponent<RectTransform>();
    if (!rt) rt = go.AddComponent<RectTransform>();
    // A missing or null rect is accepted silently and leaves the RectTransform as it is; only a
    // value of another kind is logged.
    if (JsonNode rect = node["rect"]; rect && !rect.IsNull()) {
        if (rect.IsObject()) reader.ReadRecord(rect, *rt);
        else Log::ErrorF("View {}: '{}' has a rect that is not an object", source, go.name());
    }
    Transform* t = go.transform();
    // The current value is passed as the fallback, so a node without "scale" or "rotation" keeps
    // what the transform already has.
    t->SetLocalScale(node["scale"].AsVector3(t->localScale()));
    t->SetLocalRotation(node["rotation"].AsFloat(t->localRotation()));
    if (node.Has("layer")) go.SetLayer(node["layer"].AsInt(go.layer()));
    if (node.Has("tag")) go.SetTag(node["tag"].AsString(go.tag()));
    for (const JsonNode& c : node["components"].Elements()) {
        std::string type = c["type"].AsString();
        // The object already has its RectTransform, so an entry of this type is read onto that one
        // instead of adding a second. It is read after "rect", so a field given in both places
        // ends with the value from here.
        if (type == "RectTransform") {
            if (c["fields"].IsObject()) reader.ReadRecord(c["fields"], *rt);
            continue;
        }
        if (!ComponentTypes::Has(type)) {
            Log::ErrorF("View {}: unknown component type '{}' on '{}' left out", source, type, go.name());
            continue;
        }
        ComponentTypes::Add(go, type, c["fields"], reader);
    }
    for (const JsonNode& child : node["children"].Elements()) {
        if (!child.IsObject()) {
            Log::ErrorF("View {}: a child of '{}' is not an object; left out", source, go.name());
            continue;
        }
        GameObject* kid = GameObject::Create(child["name"].AsString("GameObject"), &go);
        BuildNode(*kid, child, reader, source, depth + 1);
    }
    // Applied last, when the components and the whole subtree exist, so the object isn't switched
    // off halfway through being built.
    if (node.Has("active")) go.SetActive(node["active"].AsBool(true));
}

// Accepts only text whose root is a JSON object. The log line carries the parser's message when
// the text can't be parsed, and a fixed one when it parses to something else, such as an array.
std::shared_ptr<const ViewAsset> Parse(std::string name, std::string_view text, std::string source) {
    std::string error;
    JsonNode root = JsonNode::Parse(text, &error);
    if (!root || !root.IsObject()) {
        Log::ErrorF("View {} could not be read from {}: {}", name, source, root ? "the root is not an object" : error);
        return nullptr;
    }
    return std::make_shared<const ViewAsset>(std::move(name), std::move(root), std::move(source));
}

// The prefix keeps views apart from other templates that share a name: "MenuShop" becomes
// "view:MenuShop".
std::string TemplateKey(const std::string& name) { return "view:" + name; }

} // namespace

GameObject* ViewAsset::Instantiate(Transform* parent) const {
    ViewAssets::RegisterComponentTypes();
    // The builder captures these copies rather than this, so it doesn't depend on the asset
    // outliving the registered template.
    JsonNode root = m_root;
    std::string source = m_source;
    std::string name = m_name;
    // Built as a template so that every component's fields are read before any Awake runs.
    Templates::Register(TemplateKey(name), [root, source, name](GameObject& go) {
        JsonReader reader(root, source);
        go.SetName(name + "(Clone)");
        go.AddComponent<UIView>()->viewName = name;
        BuildNode(go, root, reader, source, 0);
    });
    GameObject* go = Templates::Instantiate(TemplateKey(name), parent);
    // Named again on the finished instance, so the result is "MenuShop(Clone)" whatever name the
    // template step gave it.
    if (go) go->SetName(name + "(Clone)");
    return go;
}

// Only successes are cached. A missing or unreadable view is looked for and logged again on each
// call, so a file that appears later is picked up.
std::shared_ptr<const ViewAsset> ViewAssets::Load(std::string_view name) {
    auto& cache = Cache();
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    std::string path = "ui/" + std::string(name);
    TextResource res = Resources::TryLoadText(path);
    if (!res) {
        Log::ErrorF("View {} not found: {}", name, res.error.empty() ? path : res.error);
        return nullptr;
    }
    auto view = Parse(std::string(name), res.text, res.file.string());
    if (view) cache[std::string(name)] = view;
    return view;
}

// Only presence is checked, so a file with broken JSON also gives true, and Load can still return
// null for it.
bool ViewAssets::Exists(std::string_view name) {
    if (Cache().count(name)) return true;
    return Resources::Exists("ui/" + std::string(name));
}

// A later registration under the same name replaces the cached view, while holders of the old
// pointer keep the old one. If the text can't be parsed, the earlier view stays.
std::shared_ptr<const ViewAsset> ViewAssets::Register(std::string name, std::string_view json) {
    auto view = Parse(name, json, "ui/" + name);
    if (view) Cache()[name] = view;
    return view;
}

GameObject* ViewAssets::Instantiate(std::string_view name, Transform* parent) {
    auto view = Load(name);
    return view ? view->Instantiate(parent) : nullptr;
}

void ViewAssets::RegisterAssetProvider() {
    AssetLoader::RegisterProvider<ViewAsset>(
        [](const std::string& key, const std::string& file, std::string& error) -> std::shared_ptr<const ViewAsset> {
            if (file.empty()) {
                // A view registered from text (tests, generated views) loads like a file.
                const std::string name = key.substr(key.rfind('/') == std::string::npos ? 0 : key.rfind('/') + 1);
                // An empty file path means that the loader has no file for the key, so only the
                // cache can answer: "ui/MenuShop" looks for "MenuShop".
                if (auto it = Cache().find(name); it != Cache().end()) return it->second;
                error = "no view file for key " + key;
                return nullptr;
            }
            std::ifstream in(file, std::ios::binary);
            std::stringstream ss;
            ss << in.rdbuf();
            // A failed open sets the fail bit without the end-of-file bit, which is what this test
            // catches.
            if (!in && !in.eof()) {
                error = "could not read " + file;
                return nullptr;
            }
            // The key may be a path or carry an extension ("ui/MenuShop.json"); the
            // view is named by its last part without the extension.
            std::string name = key.substr(key.rfind('/') == std::string::npos ? 0 : key.rfind('/') + 1);
            // Only the last extension is cut, so "Menu.v2.json" becomes "Menu.v2". A dot in first
            // place is kept, as cutting there would leave an empty name. The parsed view goes to
            // the caller and isn't put in the cache.
            if (size_t dot = name.rfind('.'); dot != std::string::npos && dot > 0) name.resize(dot);
            auto view = Parse(name, ss.str(), file);
            if (!view) error = "view " + key + " is not a JSON object";
            return view;
        });
}

// UIView is registered last, so finding it means that an earlier call got through the list. A new
// type must go above it, under the exact name that the JSON "type" uses, or BuildNode will leave
// it out as unknown.
void ViewAssets::RegisterComponentTypes() {
    if (ComponentTypes::Has("Image") && ComponentTypes::Has("UIView")) return;
    ComponentTypes::Register<Canvas>("Canvas");
    ComponentTypes::Register<CanvasScaler>("CanvasScaler");
    ComponentTypes::Register<CanvasGroup>("CanvasGroup");
    ComponentTypes::Register<Image>("Image");
    ComponentTypes::Register<RawImage>("RawImage");
    ComponentTypes::Register<Text>("Text");
    ComponentTypes::Register<RectMask2D>("RectMask2D");
    ComponentTypes::Register<Button>("Button");
    ComponentTypes::Register<Toggle>("Toggle");
    ComponentTypes::Register<ToggleGroup>("ToggleGroup");
    ComponentTypes::Register<Slider>("Slider");
    ComponentTypes::Register<Scrollbar>("Scrollbar");
    ComponentTypes::Register<Dropdown>("Dropdown");
    ComponentTypes::Register<InputField>("InputField");
    ComponentTypes::Register<ScrollRect>("ScrollRect");
    ComponentTypes::Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    ComponentTypes::Register<VerticalLayoutGroup>("VerticalLayoutGroup");
    ComponentTypes::Register<GridLayoutGroup>("GridLayoutGroup");
    ComponentTypes::Register<LayoutElement>("LayoutElement");
    ComponentTypes::Register<ContentSizeFitter>("ContentSizeFitter");
    ComponentTypes::Register<UIView>("UIView");
}

// Drops the cache's own references only; a view that someone still holds through its shared_ptr
// stays valid.
void ViewAssets::Reset() { Cache().clear(); }

} // namespace bagfire::platform::ui
