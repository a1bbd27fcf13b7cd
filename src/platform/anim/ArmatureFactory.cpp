/*
 * Keeps the loaded armature data in a table by data name and builds figures from it. Data must be
 * loaded before BuildArmatureComponent can use it, since building looks in the table and does not
 * read files. Skeleton and atlas loads fill different fields of the same entry and may come in
 * either order. The data is handed out through shared pointers, so a holder's copy outlives its
 * removal from the table.
 */
#include "platform/anim/ArmatureFactory.h"

#include <map>

#include "platform/anim/ArmatureComponent.h"
#include "platform/assets/Resources.h"
#include "platform/core/Log.h"
#include "platform/core/Reset.h"
#include "platform/engine/GameObject.h"

namespace bagfire::platform {
namespace {

// The data is null while just the atlas has been registered under a name, so finding an entry does
// not prove that a figure can be built from it.
struct Entry {
    std::shared_ptr<const ArmatureData> data;
    float scale = 1;
    bool atlas = false;
    bool uiAtlas = false;
};

struct State {
    // The transparent comparison lets a string_view be looked up without building a string.
    std::map<std::string, Entry, std::less<>> entries;
};

State& S() {
    // Created on first use and never deleted, so it stays usable while other statics are being
    // destroyed. The reset empties the table but keeps the object, so the captured pointer remains
    // valid.
    static State* s = [] {
        auto* st = new State();
        RegisterReset("ArmatureFactory", [st] { st->entries.clear(); });
        return st;
    }();
    return *s;
}

std::shared_ptr<const ArmatureData> ReadFile(std::string_view path) {
    std::string contentPath = ArmatureFactory::ContentPathFor(path);
    TextResource text = Resources::TryLoadText(contentPath);
    if (!text) {
        Log::ErrorF("Armature data not found: {} (looked for {})", path, contentPath);
        return nullptr;
    }
    auto data = std::make_shared<ArmatureData>();
    std::string error;
    if (!ArmatureData::FromJson(text.text, *data, &error)) {
        Log::ErrorF("Armature data {} unreadable: {}", text.file.string(), error);
        return nullptr;
    }
    return data;
}

} // namespace

// Reduces a path to its bare name under "anim/", so a skeleton path and an atlas path lead to the
// same content: "a/Slime_ske.json" and "b/Slime_tex.json" both give "anim/Slime".
std::string ArmatureFactory::ContentPathFor(std::string_view p) {
    std::string_view name = p;
    if (auto slash = name.find_last_of('/'); slash != std::string_view::npos) name = name.substr(slash + 1);
    if (auto dot = name.rfind(".json"); dot != std::string_view::npos && dot + 5 == name.size())
        name = name.substr(0, dot);
    // Each suffix is tried once, in this order: "Slime_tex_ske" loses both, while "Slime_ske_tex"
    // loses just the last. A name that is nothing but a suffix is kept, so the result is not
    // empty.
    for (std::string_view suffix : {"_ske", "_tex"})
        if (name.size() > suffix.size() && name.substr(name.size() - suffix.size()) == suffix)
            name = name.substr(0, name.size() - suffix.size());
    return "anim/" + std::string(name);
}

std::shared_ptr<const ArmatureData> ArmatureFactory::LoadSkeletonData(std::string_view path, std::string_view dataName,
                                                                      float scale) {
    auto& s = S();
    // A name that already has data is answered without reading the file, and the path and scale of
    // the repeated call have no effect. An entry with just an atlas does not count as loaded.
    if (!dataName.empty())
        if (auto it = s.entries.find(dataName); it != s.entries.end() && it->second.data) return it->second.data;
    auto data = ReadFile(path);
    if (!data) return nullptr;
    // Without a given name the figure's own name is the key, and that is known only once the file
    // has been read. Hence the second lookup: if the key already has data, the new copy is dropped
    // and callers go on sharing the first.
    std::string key = dataName.empty() ? data->name : std::string(dataName);
    if (auto it = s.entries.find(key); it != s.entries.end() && it->second.data) return it->second.data;
    // May pick up an entry made by LoadTextureAtlasData, whose atlas flags are left as they are.
    Entry& e = s.entries[key];
    e.data = data;
    e.scale = scale;
    return data;
}

bool ArmatureFactory::LoadTextureAtlasData(std::string_view path, std::string_view dataName, float, bool forUI) {
    // Checks that the content exists without parsing it, so success here says nothing about
    // whether the data is readable.
    if (!Resources::Exists(ContentPathFor(path))) {
        Log::ErrorF("Armature atlas not found: {}", path);
        return false;
    }
    Entry& e = S().entries[std::string(dataName)];
    e.atlas = true;
    e.uiAtlas = forUI;
    return true;
}

std::shared_ptr<const ArmatureData> ArmatureFactory::GetData(std::string_view dataName) {
    auto& s = S();
    auto it = s.entries.find(dataName);
    // Null covers both an unknown name and an entry that has just an atlas.
    return it == s.entries.end() ? nullptr : it->second.data;
}

float ArmatureFactory::GetDataScale(std::string_view dataName) {
    auto& s = S();
    auto it = s.entries.find(dataName);
    return it == s.entries.end() ? 1.0f : it->second.scale;
}

bool ArmatureFactory::HasAtlas(std::string_view dataName) {
    auto& s = S();
    auto it = s.entries.find(dataName);
    return it != s.entries.end() && it->second.atlas;
}

ArmatureComponent* ArmatureFactory::BuildArmatureComponent(std::string_view armatureName, std::string_view dataName,
                                                           GameObject* parent, bool forUI) {
    auto data = GetData(dataName);
    if (!data) {
        Log::ErrorF("No armature data loaded under \"{}\"", dataName);
        return nullptr;
    }
    // A different armature name is not an error: the figure is built from what the data holds, and
    // the log tells of the mismatch.
    if (!armatureName.empty() && armatureName != data->name)
        Log::WarningF("Armature data \"{}\" holds \"{}\", not \"{}\"; building it", dataName, data->name, armatureName);
    GameObject* go = parent ? GameObject::Create(data->name, parent) : GameObject::Create(data->name);
    auto* armature = go->AddComponent<ArmatureComponent>();
    if (!armature) return nullptr;
    armature->SetData(data, std::string(dataName), GetDataScale(dataName), forUI);
    return armature;
}

void ArmatureFactory::RemoveData(std::string_view dataName) {
    auto& s = S();
    // Removes the whole entry, so the atlas flags and scale go along with the data.
    if (auto it = s.entries.find(dataName); it != s.entries.end()) s.entries.erase(it);
}

void ArmatureFactory::Clear() { S().entries.clear(); }

std::vector<std::string> ArmatureFactory::LoadedDataNames() {
    std::vector<std::string> out;
    // Names with just an atlas are left out. The map's order makes the list sorted.
    for (const auto& [k, e] : S().entries)
        if (e.data) out.push_back(k);
    return out;
}

} // namespace bagfire::platform
