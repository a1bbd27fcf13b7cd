/*
 * Holds the one audio backend in use and swaps it between a silent recorder and a real device. It
 * starts as the recorder, OpenDevice replaces it only once a device backend exists, and Close or
 * the global reset puts a fresh recorder back. Each swap destroys the old backend, so references
 * from Backend and voice ids must not be carried across it.
 */
#include "platform/audio/AudioBackend.h"

#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"
#include "platform/core/Reset.h"

namespace bagfire::platform {
namespace {

struct State {
    std::unique_ptr<IAudioBackend> backend = std::make_unique<NullAudioBackend>();
};

State& S() {
    static State* s = [] {
        auto* st = new State();
        RegisterReset("Audio", [st] { st->backend = std::make_unique<NullAudioBackend>(); });
        return st;
    }();
    return *s;
}

} // namespace

int NullAudioBackend::Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) {
    if (!clip) return 0;
    // Stopped voices stay in the list, so an id is its index plus one: the first clip gets 1,
    // Find(1) reads entry 0, and 0 stays free to mean no voice.
    int id = static_cast<int>(m_voices.size()) + 1;
    m_voices.push_back({id, clip->name(), volume, loop});
    return id;
}

const NullAudioBackend::Voice* NullAudioBackend::Find(int voice) const {
    if (voice < 1 || voice > static_cast<int>(m_voices.size())) return nullptr;
    // The pointer holds until the next Play, which may move the vector's storage.
    return &m_voices[static_cast<size_t>(voice - 1)];
}

void NullAudioBackend::Stop(int voice) {
    if (auto* v = const_cast<Voice*>(Find(voice))) v->stopped = true;
}
void NullAudioBackend::Pause(int voice) {
    if (auto* v = const_cast<Voice*>(Find(voice))) v->paused = true;
}
void NullAudioBackend::Resume(int voice) {
    if (auto* v = const_cast<Voice*>(Find(voice))) v->paused = false;
}
void NullAudioBackend::SetVolume(int voice, float volume) {
    if (auto* v = const_cast<Voice*>(Find(voice))) v->volume = volume;
}

bool Audio::OpenDevice() {
    if (!Null()) return true;  // already open
    auto backend = CreateSdlMixerBackend();
    if (!backend) {
        Log::Warning("Audio: no sound device; sounds are silent");
        return false;
    }
    S().backend = std::move(backend);
    return true;
}

void Audio::Close() { S().backend = std::make_unique<NullAudioBackend>(); }

IAudioBackend& Audio::Backend() { return *S().backend; }

NullAudioBackend* Audio::Null() { return dynamic_cast<NullAudioBackend*>(S().backend.get()); }

} // namespace bagfire::platform
