/*
 * Keeps the master volume and the pause flag in one state shared by all listeners, which the
 * global reset returns to full volume and not paused.
 */
#include "platform/audio/AudioListener.h"

#include <algorithm>

#include "platform/audio/AudioBackend.h"
#include "platform/core/Reset.h"

namespace bagfire::platform {
namespace {

struct State {
    float volume = 1;
    bool pause = false;
};

State& S() {
    static State* s = [] {
        auto* st = new State();
        RegisterReset("AudioListener", [st] { *st = State{}; });
        return st;
    }();
    return *s;
}

} // namespace

float AudioListener::volume() { return S().volume; }
void AudioListener::SetVolume(float v) { S().volume = std::clamp(v, 0.0f, 1.0f); }
bool AudioListener::pause() { return S().pause; }
void AudioListener::SetPause(bool p) {
    S().pause = p;
    // The backend interface has no call to read its pause state back, so the flag is stored here
    // too.
    Audio::Backend().SetPausedAll(p);
}

} // namespace bagfire::platform
