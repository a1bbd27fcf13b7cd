/*
 * Remembers for each key whether it is held and in which frame it last went down or up, so that
 * the queries only compare frame numbers and nothing has to be cleared per frame.
 */
#include "platform/render/KeyInput.h"

#include <map>

#include "platform/core/Reset.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"

namespace bagfire::platform {
namespace {

struct KeyState {
    bool held = false;
    int downFrame = -1, upFrame = -1;
};

std::map<KeyCode, KeyState>& Keys() {
    static auto* keys = [] {
        RegisterReset("KeyInput", [] { Keys().clear(); });
        return new std::map<KeyCode, KeyState>();
    }();
    return *keys;
}

// Between frames the event is stamped for the coming one: after frame 7 it gets 8, and GetKeyDown
// reports it while frameCount is 8.
int EventFrame() { return Engine::inFrame() ? Time::frameCount() : Time::frameCount() + 1; }

} // namespace

void KeyInput::Inject(KeyCode key, bool down) {
    KeyState& k = Keys()[key];
    if (k.held == down) return;  // key repeat sends downs while held
    k.held = down;
    (down ? k.downFrame : k.upFrame) = EventFrame();
}

bool KeyInput::GetKey(KeyCode key) {
    auto it = Keys().find(key);
    return it != Keys().end() && it->second.held;
}

bool KeyInput::GetKeyDown(KeyCode key) {
    auto it = Keys().find(key);
    return it != Keys().end() && it->second.downFrame == Time::frameCount();
}

bool KeyInput::GetKeyUp(KeyCode key) {
    auto it = Keys().find(key);
    return it != Keys().end() && it->second.upFrame == Time::frameCount();
}

void KeyInput::ReleaseAll() {
    // Inject finds the existing entry here and inserts none, so the loop stays valid.
    for (auto& [key, state] : Keys())
        if (state.held) Inject(key, false);
}

} // namespace bagfire::platform
