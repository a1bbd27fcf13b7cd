#pragma once
// Object templates written as JSON (content/templates/<Name>.json):
//
//   { "layer": 0, "tag": "Untagged", "active": true,
//     "position": [0, 0, 0], "rotation": 0, "scale": [1, 1, 1],
//     "components": [ { "type": "Health", "fields": { "MaxHp": 10 } } ],
//     "children": [ { "name": "Gun", "position": [1, 0, 0], "components": [] },
//                   { "template": "HealthBar", "position": [0, 1, 0] } ] }
//
// A child naming a "template" is an instance of that template (built in code or
// from JSON); its other members override the template's placement and add to it.
// Every member is optional. Component types are named through ComponentTypes; a
// type with a Fields list reads its "fields" object with the JSON field reader
// before it wakes up. Unknown types are logged and left out.

#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/GameObject.h"
#include "platform/serial/Json.h"

namespace bagfire::platform {

class ComponentTypes {
public:
    /// Adds a component of the type to `go` and reads its fields; null when it cannot.
    using Factory = std::function<Component*(GameObject& go, const JsonNode& fields, JsonReader& reader)>;

    template <class T>
    static void Register(std::string typeName) {
        static_assert(std::is_base_of_v<Component, T>, "ComponentTypes registers components");
        RegisterFactory(std::move(typeName), [](GameObject& go, const JsonNode& fields, JsonReader& reader) -> Component* {
            T* c = go.AddComponent<T>();
            if constexpr (SerialRecord<T>) {
                if (c && fields.IsValid() && !fields.IsNull()) reader.ReadRecord(fields, *c);
            }
            return c;
        });
    }
    static void RegisterFactory(std::string typeName, Factory factory);
    static bool Has(std::string_view typeName);
    /// Adds a component of a registered type to `go` and reads its fields (view
    /// assets build their objects through this). Null when the type is unknown
    /// (the caller logs it, naming its file) or the component could not be added.
    static Component* Add(GameObject& go, std::string_view typeName, const JsonNode& fields, JsonReader& reader);
};

class TemplateFiles {
public:
    /// Registers template `name` from JSON text; false (logged) when the text is not a JSON object.
    static bool RegisterJson(std::string name, std::string_view text, std::string_view source = {});
    /// Registers every <dir>/*.json as a template named after the file's stem.
    /// Returns how many were registered; unreadable files are logged and skipped.
    static int LoadFolder(const std::string& dir);
};

} // namespace bagfire::platform
