/*
 * JSON text becomes a named template whose builder fills a game object and its children.
 * RegisterJson parses the text once and gives Templates a builder that keeps the parsed tree;
 * LoadFolder does this for the files of a folder. When the builder runs, BuildNode walks the tree
 * recursively and creates components through the factories registered by type name. Those names
 * are looked up only then, so a factory may be registered after the templates that use it.
 */
#include "platform/engine/TemplateFiles.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/core/Reset.h"
#include "platform/engine/Templates.h"

namespace bagfire::platform {

namespace {

// Created on first use and never deleted, so it stays usable during static destruction. The reset
// callback empties the map but keeps it. std::less<> allows lookup by string_view without building
// a string.
std::map<std::string, ComponentTypes::Factory, std::less<>>& Factories() {
    static auto* factories = [] {
        auto* f = new std::map<std::string, ComponentTypes::Factory, std::less<>>();
        RegisterReset("component types", [] { Factories().clear(); });
        return f;
    }();
    return *factories;
}

void BuildNode(GameObject& go, const JsonNode& node, JsonReader& reader, const std::string& source, int depth) {
    // The caller has already created this object, so at depth 65 it stays in the tree without the
    // node's settings, components or children.
    if (depth > 64) {
        Log::ErrorF("Template {}: children nest too deep; the rest is left out", source);
        return;
    }
    Transform* t = go.transform();
    // The current value is passed as the fallback, so a node laid over an instantiated template
    // need only give what differs.
    t->SetLocalPosition(node["position"].AsVector3(t->localPosition()));
    t->SetLocalRotation(node["rotation"].AsFloat(t->localRotation()));
    t->SetLocalScale(node["scale"].AsVector3(t->localScale()));
    if (node.Has("layer")) go.SetLayer(node["layer"].AsInt(go.layer()));
    if (node.Has("tag")) go.SetTag(node["tag"].AsString(go.tag()));
    for (const JsonNode& c : node["components"].Elements()) {
        std::string type = c["type"].AsString();
        auto& f = Factories();
        auto it = f.find(type);
        if (it == f.end()) {
            Log::ErrorF("Template {}: unknown component type '{}' left out", source, type);
            continue;
        }
        it->second(go, c["fields"], reader);
    }
    for (const JsonNode& child : node["children"].Elements()) {
        GameObject* kid = nullptr;
        if (child.Has("template")) {
            // A child made from another template; its own members override the template's.
            std::string name = child["template"].AsString();
            // Instantiate runs the other template's builder first; BuildNode below then applies
            // this child's own members on top. Components listed here are added to those the
            // template made.
            kid = Templates::Instantiate(name, go.transform());
            if (!kid) continue;  // logged by Instantiate
            if (child.Has("name")) kid->SetName(child["name"].AsString(kid->name()));
        } else {
            kid = GameObject::Create(child["name"].AsString("GameObject"), &go);
        }
        BuildNode(*kid, child, reader, source, depth + 1);
    }
    // Applied last, when the components and children are already in place.
    if (node.Has("active")) go.SetActive(node["active"].AsBool(true));
}

} // namespace

void ComponentTypes::RegisterFactory(std::string typeName, Factory factory) {
    Factories()[std::move(typeName)] = std::move(factory);
}

bool ComponentTypes::Has(std::string_view typeName) { return Factories().find(typeName) != Factories().end(); }

// Unlike BuildNode, gives null for an unknown type without logging it.
Component* ComponentTypes::Add(GameObject& go, std::string_view typeName, const JsonNode& fields, JsonReader& reader) {
    auto& f = Factories();
    auto it = f.find(typeName);
    return it == f.end() ? nullptr : it->second(go, fields, reader);
}

// On a parse error or a root that is not an object, nothing is registered and an earlier template
// of that name is left alone.
bool TemplateFiles::RegisterJson(std::string name, std::string_view text, std::string_view source) {
    std::string error;
    JsonNode root = JsonNode::Parse(text, &error);
    std::string where = source.empty() ? name : std::string(source);
    if (!root || !root.IsObject()) {
        Log::ErrorF("Template {} could not be read: {}", where, root ? "the root is not an object" : error);
        return false;
    }
    Templates::Register(name, [root, where](GameObject& go) {
        // Templates may contain instances of templates; a cycle stops here.
        static int nesting = 0;
        // The counter is shared by the builders of all JSON templates. A template containing
        // itself gets 16 nested builds, and the 17th call returns at once. The depth limit in
        // BuildNode cannot catch this, because each builder starts again at depth 0.
        if (nesting >= 16) {
            Log::ErrorF("Template {}: templates nest too deep; the rest is left out", where);
            return;
        }
        ++nesting;
        // Lowers the counter on every way out, including an exception from a factory.
        struct Unnest {
            ~Unnest() { --nesting; }
        } unnest;
        JsonReader reader(root, where);
        BuildNode(go, root, reader, where, 0);
    });
    return true;
}

// Looks only at the folder itself, not at subfolders, and returns how many templates were
// registered. A file that fails is logged and the rest still load.
int TemplateFiles::LoadFolder(const std::string& dir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        Log::WarningF("Template folder {} not found", dir);
        return 0;
    }
    std::vector<fs::path> files;
    for (auto& e : fs::directory_iterator(dir, ec))
        if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
    // Directory iteration has no specified order; sorting makes the registration order repeatable.
    std::sort(files.begin(), files.end());
    int n = 0;
    for (auto& p : files) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        // A file that could not be opened has its fail bit set without end of file, so it ends up
        // here.
        if (!in && !in.eof()) {
            Log::ErrorF("Template {} could not be read from disk", p.string());
            continue;
        }
        // The template is named after the file without its extension, so orc.json registers as
        // orc; the full path serves only for messages.
        if (RegisterJson(p.stem().string(), ss.str(), p.string())) ++n;
    }
    return n;
}

} // namespace bagfire::platform
