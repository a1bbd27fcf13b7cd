/*
 * Plays one main clip and a list of overlapping one-shots through the audio backend, while
 * position and end are worked out from the clock. Play stamps m_startedAt, time and isPlaying
 * derive the position from it, and UnPause and SetPitch move the stamp to keep that position.
 * Voice 0 means no backend voice; the clock runs on regardless.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/engine/TemplateFiles.h"
#include "platform/engine/Time.h"

namespace bagfire::platform {

// Copies the settings and shares the clip but leaves the play state at its defaults, so a clone
// starts silent and holds none of the original's voices.
AudioSource::AudioSource(const AudioSource& o)
    : Component(o), loop(o.loop), playOnAwake(o.playOnAwake), mute(o.mute), spatialBlend(o.spatialBlend),
      m_clip(o.m_clip), m_clipPath(o.m_clipPath), m_volume(o.m_volume), m_pitch(o.m_pitch) {}

double AudioSource::Now() const { return Time::unscaledTimeAsDouble(); }

// The product is clamped before the listener volume applies: volume 0.5 with scale 3 gives 1, then
// times the listener volume.
float AudioSource::EffectiveVolume(float scale) const {
    return mute ? 0.0f : std::clamp(m_volume * scale, 0.0f, 1.0f) * AudioListener::volume();
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == m_clip) return;
    if (m_playing) {
        Audio::Backend().Stop(m_voice);
        m_playing = false;
        m_voice = 0;
    }
    m_clip = std::move(clip);
}

void AudioSource::SetVolume(float v) {
    m_volume = std::clamp(v, 0.0f, 1.0f);
    if (m_voice) Audio::Backend().SetVolume(m_voice, EffectiveVolume(1));
    for (const auto& s : m_shots) Audio::Backend().SetVolume(s.voice, EffectiveVolume(s.volumeScale));
}

void AudioSource::SetPitch(float p) {
    // Keep the play position when the speed changes mid-play.
    float pos = time();
    m_pitch = std::max(0.01f, p);
    // Position is elapsed time × pitch, so the start moves to fit the new pitch: 4 s in at pitch
    // 1, a change to 2 puts the start 2 s ago, and 2 × 2 is still 4.
    if (m_playing) m_startedAt = (m_paused ? m_pausedAt : Now()) - pos / m_pitch;
}

void AudioSource::Play() {
    if (m_voice) Audio::Backend().Stop(m_voice);
    m_voice = 0;
    m_paused = false;
    if (!m_clip) {
        m_playing = false;
        return;
    }
    m_playing = true;
    m_startedAt = Now();
    m_voice = Audio::Backend().Play(m_clip, EffectiveVolume(1), loop);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    if (!clip) return;
    DropFinishedShots();
    int voice = Audio::Backend().Play(clip, EffectiveVolume(volumeScale), false);
    m_shots.push_back({voice, Now() + clip->length() / m_pitch, volumeScale});
}

void AudioSource::Stop() {
    if (m_voice) Audio::Backend().Stop(m_voice);
    for (const auto& s : m_shots) Audio::Backend().Stop(s.voice);
    m_shots.clear();
    m_voice = 0;
    m_playing = false;
    m_paused = false;
}

void AudioSource::Pause() {
    if (!m_playing || m_paused) return;
    m_paused = true;
    m_pausedAt = Now();
    if (m_voice) Audio::Backend().Pause(m_voice);
}

void AudioSource::UnPause() {
    if (!m_paused) return;
    m_paused = false;
    // Shifts the start by the length of the pause: started at 10, paused at 13 and resumed at 20
    // gives 17, so the position is still 3 s.
    m_startedAt += Now() - m_pausedAt;
    if (m_voice) Audio::Backend().Resume(m_voice);
}

void AudioSource::DropFinishedShots() const {
    double now = Now();
    std::erase_if(m_shots, [now](const OneShot& s) { return s.endsAt <= now; });
}

bool AudioSource::isPlaying() const {
    DropFinishedShots();
    // A live one-shot counts even while the main clip is paused, since Pause leaves m_shots alone.
    if (!m_shots.empty()) return true;
    if (!m_playing || m_paused || !m_clip) return false;
    if (loop) return true;
    return (Now() - m_startedAt) * m_pitch < m_clip->length();
}

float AudioSource::time() const {
    if (!m_playing || !m_clip || m_clip->length() <= 0) return 0;
    double t = ((m_paused ? m_pausedAt : Now()) - m_startedAt) * m_pitch;
    if (loop) return static_cast<float>(std::fmod(t, static_cast<double>(m_clip->length())));
    return static_cast<float>(std::min(t, static_cast<double>(m_clip->length())));
}

void AudioSource::Awake() {
    // Fields hands out these members directly, past the clamping in the setters, so the ranges are
    // enforced here; pitch is later used as a divisor.
    m_volume = std::clamp(m_volume, 0.0f, 1.0f);
    m_pitch = std::max(0.01f, m_pitch);
    if (!m_clip && !m_clipPath.empty()) m_clip = AudioClip::Load(m_clipPath);
}

void AudioSource::RegisterComponentTypes() {
    ComponentTypes::Register<AudioSource>("AudioSource");
    ComponentTypes::Register<AudioListener>("AudioListener");
}

void AudioSource::Start() {
    if (playOnAwake && m_clip && !m_playing) Play();
}

void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

} // namespace bagfire::platform
