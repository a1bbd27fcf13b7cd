#pragma once
// A sound player on a game object. A source plays one clip at a time (Play)
// plus any number of fire-and-forget one-shots (PlayOneShot). Its clock is the
// engine's unscaled frame clock: a clip has ended once its length divided by the
// pitch has passed, whether or not a device plays it, so headless runs and tests
// see the same isPlaying as a player would hear.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace bagfire::platform {

class AudioClip;

class AudioSource final : public Component {
public:
    AudioSource() = default;
    AudioSource(const AudioSource& o);
    std::unique_ptr<Component> Clone() const override { return std::make_unique<AudioSource>(*this); }

    const std::shared_ptr<AudioClip>& clip() const { return m_clip; }
    /// Changing the clip stops the one playing.
    void SetClip(std::shared_ptr<AudioClip> clip);
    float volume() const { return m_volume; }
    /// 0..1; applies at once to what is playing.
    void SetVolume(float v);
    float pitch() const { return m_pitch; }
    /// Playback speed; stretches how long a clip plays. Values near 0 are kept above 0.01.
    void SetPitch(float p);
    bool loop = false;
    bool playOnAwake = true;
    bool mute = false;
    /// 0 plays without position, 1 fully placed in the world.
    float spatialBlend = 0;

    /// Plays the clip from its start (a clip already playing restarts).
    void Play();
    /// Plays `clip` once at volume × `volumeScale`, on top of the source's own clip.
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1);
    /// Stops the clip and every one-shot.
    void Stop();
    void Pause();
    void UnPause();

    /// Template fields: "clip" (a sound path, loaded on Awake), "volume", "pitch",
    /// "loop", "playOnAwake", "mute", "spatialBlend".
    template <class V>
    void Fields(V& v) {
        v("clip", m_clipPath);
        v("volume", m_volume);
        v("pitch", m_pitch);
        v("loop", loop);
        v("playOnAwake", playOnAwake);
        v("mute", mute);
        v("spatialBlend", spatialBlend);
    }
    /// Names "AudioSource" and "AudioListener" for template files.
    static void RegisterComponentTypes();

    /// True while the clip (or a one-shot) still has time to play.
    bool isPlaying() const;
    /// Seconds into the clip.
    float time() const;

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct OneShot {
        int voice = 0;
        double endsAt = 0;
        float volumeScale = 1;
    };
    float EffectiveVolume(float scale) const;
    double Now() const;
    void DropFinishedShots() const;

    std::shared_ptr<AudioClip> m_clip;
    std::string m_clipPath;
    float m_volume = 1, m_pitch = 1;
    bool m_playing = false, m_paused = false;
    double m_startedAt = 0;    // clock time the current play would have begun without pauses
    double m_pausedAt = 0;
    int m_voice = 0;
    mutable std::vector<OneShot> m_shots;
};

} // namespace bagfire::platform
