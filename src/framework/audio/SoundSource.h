#pragma once
// The audio source the sound code plays through: a clip, volume, pitch, spatial blend,
// play, pause, stop and one-shots. It keeps what it was told to play, so that headless
// runs and tests can read it; a backend (the platform's mixer) may listen to it through
// SetBackend and make the sound heard.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace bagfire {

/// A short sound; `length` in seconds.
struct SoundClip {
    std::string name;
    float length = 0;
};
using ClipRef = std::shared_ptr<const SoundClip>;

class SoundSource : public platform::Component {
public:
    ClipRef clip;
    float volume = 1;
    float pitch = 1;
    /// 0 plays without position, 1 fully placed in the world.
    float spatialBlend = 0;
    bool playOnAwake = true;
    bool loop = false;

    void Play();
    void PlayOneShot(const ClipRef& shot, float volumeScale = 1);
    void Pause();
    void UnPause();
    void Stop();
    bool isPlaying() const { return m_playing && !m_paused; }
    bool isPaused() const { return m_paused; }
    /// How many times Play was called; the one-shots played, oldest first.
    int playCount() const { return m_playCount; }
    const std::vector<std::string>& oneShots() const { return m_oneShots; }

    /// What a backend hears: "play", "pause", "unpause", "stop", "oneshot".
    using Backend = std::function<void(SoundSource& source, const char* what, const SoundClip* clip)>;
    /// The backend for every source; null plays nothing (the null backend).
    static void SetBackend(Backend backend);

    std::unique_ptr<platform::Component> Clone() const override;

private:
    void Tell(const char* what, const SoundClip* c);
    bool m_playing = false;
    bool m_paused = false;
    int m_playCount = 0;
    std::vector<std::string> m_oneShots;
};

} // namespace bagfire
