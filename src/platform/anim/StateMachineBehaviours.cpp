/*
 * Maps behaviour kind names to the functions that build them. RegisterFactory fills one
 * process-wide table, and Create looks a kind up, parses its settings and hands both the node and
 * a reader over it to the factory. A kind has to be registered before Create asks for it.
 */
#include "platform/anim/StateMachineBehaviours.h"

#include <map>

#include "platform/core/Log.h"
#include "platform/core/Reset.h"

namespace bagfire::platform {
namespace {

// The first call builds the map and registers its reset, which empties the map but keeps it
// allocated, so references to it stay valid.
std::map<std::string, StateMachineBehaviours::Factory, std::less<>>& Factories() {
    static auto* factories = [] {
        auto* f = new std::map<std::string, StateMachineBehaviours::Factory, std::less<>>();
        RegisterReset("state machine behaviours", [] { Factories().clear(); });
        return f;
    }();
    return *factories;
}

} // namespace

void StateMachineBehaviours::RegisterFactory(std::string kind, Factory factory) {
    // Registering a kind again replaces its earlier factory.
    Factories()[std::move(kind)] = std::move(factory);
}

bool StateMachineBehaviours::Has(std::string_view kind) { return Factories().find(kind) != Factories().end(); }

std::shared_ptr<StateMachineBehaviour> StateMachineBehaviours::Create(std::string_view kind, std::string_view settingsJson,
                                                                      std::string_view source) {
    auto it = Factories().find(kind);
    if (it == Factories().end()) {
        Log::ErrorF("Animator controller {}: unknown state behaviour \"{}\" left out", source, kind);
        return nullptr;
    }
    // Empty settings are parsed as an empty object, so the factory still receives a node.
    JsonNode settings = JsonNode::Parse(settingsJson.empty() ? std::string_view("{}") : settingsJson);
    JsonReader reader(settings, std::string(source));
    return it->second(settings, reader);
}

} // namespace bagfire::platform
