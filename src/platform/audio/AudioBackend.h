#pragma once
// Where sounds go. The SDL2_mixer backend plays them on the sound device; the
// null backend (headless runs, tests, or when no device opens) only counts them.
// Sources keep their own clock, so both backends behave the same to the game.

#include <memory>
#include <string>
#include <vector>

namespace bagfire::platform {

class AudioClip;

class IAudioBackend {
public:
    virtual ~IAudioBackend() = default;
    virtual const char* name() const = 0;
    /// Starts `clip`; returns a voice id (> 0) or 0 when it could not start.
    virtual int Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) = 0;
    virtual void Stop(int voice) = 0;
    virtual void Pause(int voice) = 0;
    virtual void Resume(int voice) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    /// Holds (or releases) every voice at once: the listener's pause.
    virtual void SetPausedAll(bool paused) = 0;
};

/// Records what would have been played, for tests and headless runs.
class NullAudioBackend final : public IAudioBackend {
public:
    struct Voice {
        int id = 0;
        std::string clip;
        float volume = 1;
        bool loop = false;
        bool stopped = false, paused = false;
    };
    const char* name() const override { return "null"; }
    int Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) override;
    void Stop(int voice) override;
    void Pause(int voice) override;
    void Resume(int voice) override;
    void SetVolume(int voice, float volume) override;
    void SetPausedAll(bool paused) override { m_allPaused = paused; }
    bool allPaused() const { return m_allPaused; }

    const std::vector<Voice>& voices() const { return m_voices; }
    int playCount() const { return static_cast<int>(m_voices.size()); }
    const Voice* Find(int voice) const;

private:
    std::vector<Voice> m_voices;
    bool m_allPaused = false;
};

class Audio {
public:
    /// Opens the sound device through SDL2_mixer; on failure (no device, or
    /// `SDL_AUDIODRIVER=dummy`) logs it and keeps the null backend. True when a device opened.
    static bool OpenDevice();
    /// Closes the device (if open) and goes back to the null backend.
    static void Close();
    static IAudioBackend& Backend();
    /// The null backend when it is the one in use, else null.
    static NullAudioBackend* Null();
};

/// Built in the mixer's own file so SDL stays out of everything else.
std::unique_ptr<IAudioBackend> CreateSdlMixerBackend();

} // namespace bagfire::platform
