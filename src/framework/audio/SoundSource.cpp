/*
 * Keeps the play state of a sound source and reports each accepted request to one backend shared
 * by all sources. State changes come before the report, so the backend sees the source as it now
 * is. With no backend set, only the state changes.
 */
#include "framework/audio/SoundSource.h"

#include "platform/core/Reset.h"

namespace bagfire {

namespace {
SoundSource::Backend& BackendSlot() {
    static SoundSource::Backend backend;
    static const bool registered = [] {
        platform::RegisterReset("framework.SoundSource", [] { BackendSlot() = {}; });
        return true;
    }();
    (void)registered;
    return backend;
}
} // namespace

void SoundSource::SetBackend(Backend backend) { BackendSlot() = std::move(backend); }

void SoundSource::Tell(const char* what, const SoundClip* c) {
    if (auto& backend = BackendSlot()) backend(*this, what, c);
}

void SoundSource::Play() {
    // Without a clip the source isn't playing, yet the call is still counted and reported with a
    // null clip.
    m_playing = clip != nullptr;
    m_paused = false;
    ++m_playCount;
    Tell("play", clip.get());
}

void SoundSource::PlayOneShot(const ClipRef& shot, float) {
    if (!shot) return;
    m_oneShots.push_back(shot->name);
    Tell("oneshot", shot.get());
}

void SoundSource::Pause() {
    if (!m_playing) return;
    m_paused = true;
    Tell("pause", clip.get());
}

void SoundSource::UnPause() {
    if (!m_paused) return;
    m_paused = false;
    Tell("unpause", clip.get());
}

void SoundSource::Stop() {
    m_playing = false;
    m_paused = false;
    Tell("stop", clip.get());
}

// Copies settings only: the new source starts idle, with its own play count and one-shot list.
std::unique_ptr<platform::Component> SoundSource::Clone() const {
    auto copy = std::make_unique<SoundSource>();
    copy->clip = clip;
    copy->volume = volume;
    copy->pitch = pitch;
    copy->spatialBlend = spatialBlend;
    copy->playOnAwake = playOnAwake;
    copy->loop = loop;
    return copy;
}

} // namespace bagfire
