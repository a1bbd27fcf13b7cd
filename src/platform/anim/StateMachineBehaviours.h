#pragma once
// Behaviour kinds that controller files may attach to their states:
//
//   "states": [{ "name": "Death", "length": 0.6,
//                "behaviours": [{ "kind": "AnimationExitRelay", "ExitStateName": "Death" }] }]
//
// Every animator given such a controller gets its own instance of each listed
// behaviour (they may cache what they find on first use), with the entry's other
// members read through the behaviour's Fields when it has them. Kinds are
// registered at start-up like component types, and forgotten by ResetAll.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/anim/Animator.h"
#include "platform/serial/Json.h"

namespace bagfire::platform {

class StateMachineBehaviours {
public:
    using Factory = std::function<std::shared_ptr<StateMachineBehaviour>(const JsonNode& settings, JsonReader& reader)>;

    template <class T>
    static void Register(std::string kind) {
        static_assert(std::is_base_of_v<StateMachineBehaviour, T>, "StateMachineBehaviours registers behaviours");
        RegisterFactory(std::move(kind), [](const JsonNode& settings, JsonReader& reader) {
            auto made = std::make_shared<T>();
            if constexpr (SerialRecord<T>) {
                if (settings.IsObject()) reader.ReadRecord(settings, *made);
            }
            return std::shared_ptr<StateMachineBehaviour>(made);
        });
    }
    static void RegisterFactory(std::string kind, Factory factory);
    static bool Has(std::string_view kind);
    /// A new behaviour of `kind` set up from `settingsJson` (the controller's entry
    /// for it). Null, with an error line naming `source`, when the kind is unknown.
    static std::shared_ptr<StateMachineBehaviour> Create(std::string_view kind, std::string_view settingsJson,
                                                         std::string_view source);
};

} // namespace bagfire::platform
