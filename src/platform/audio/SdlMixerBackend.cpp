/*
 * Plays decoded clips on SDL_mixer channels and hands out voice numbers that grow with each sound
 * started. Play decodes a clip on first use, starts it on a free channel and records the voice
 * there; Stop, Pause, Resume and SetVolume turn the voice back into a channel. A voice whose sound
 * has ended or been replaced resolves to -1, so those calls do nothing. The factory opens the
 * device that the destructor closes.
 */
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <map>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"

namespace bagfire::platform {
namespace {

constexpr int CHANNELS = 48;

class SdlMixerBackend final : public IAudioBackend {
public:
    // Order matters: channels are halted before their chunks are freed, and chunks are freed
    // before the device is closed.
    ~SdlMixerBackend() override {
        Mix_HaltChannel(-1);
        for (auto& [clip, chunk] : m_chunks) Mix_FreeChunk(chunk);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    const char* name() const override { return "sdl_mixer"; }

    int Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) override {
        Mix_Chunk* chunk = ChunkFor(clip);
        if (!chunk) return 0;
        int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (channel < 0) return 0;  // every channel busy: the sound is skipped
        // A channel keeps the volume of its last sound, so it is set again for each new one.
        Mix_Volume(channel, ToMix(volume));
        m_owner[channel] = ++m_nextVoice;
        return m_nextVoice;
    }
    void Stop(int voice) override {
        if (int ch = Channel(voice); ch >= 0) Mix_HaltChannel(ch);
    }
    void Pause(int voice) override {
        if (int ch = Channel(voice); ch >= 0) Mix_Pause(ch);
    }
    void Resume(int voice) override {
        if (int ch = Channel(voice); ch >= 0) Mix_Resume(ch);
    }
    void SetVolume(int voice, float volume) override {
        if (int ch = Channel(voice); ch >= 0) Mix_Volume(ch, ToMix(volume));
    }
    void SetPausedAll(bool paused) override {
        if (paused) Mix_Pause(-1);
        else Mix_Resume(-1);
    }

private:
    // Adding 0.5 rounds to nearest: with a maximum of 128, 0.7 gives 89.6 and becomes 90.
    static int ToMix(float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }

    // The channel still playing `voice`: a channel reused by a later sound no longer answers to it.
    int Channel(int voice) const {
        // Mix_Playing also counts paused channels, so a paused voice can still be resumed or
        // stopped.
        for (const auto& [ch, v] : m_owner)
            if (v == voice) return Mix_Playing(ch) ? ch : -1;
        return -1;
    }

    Mix_Chunk* ChunkFor(const std::shared_ptr<AudioClip>& clip) {
        if (!clip || clip->wavBytes().empty()) return nullptr;
        if (auto it = m_chunks.find(clip.get()); it != m_chunks.end()) return it->second;
        SDL_RWops* rw = SDL_RWFromConstMem(clip->wavBytes().data(), static_cast<int>(clip->wavBytes().size()));
        // The 1 makes the loader close rw, also when decoding fails.
        Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
        if (!chunk) {
            Log::WarningF("Audio: cannot decode {}: {}", clip->name(), Mix_GetError());
            return nullptr;
        }
        m_clips.push_back(clip);  // keeps the key alive as long as the chunk
        m_chunks[clip.get()] = chunk;
        return chunk;
    }

    std::map<const AudioClip*, Mix_Chunk*> m_chunks;
    std::vector<std::shared_ptr<AudioClip>> m_clips;
    std::map<int, int> m_owner;  // channel -> voice
    int m_nextVoice = 0;
};

} // namespace

std::unique_ptr<IAudioBackend> CreateSdlMixerBackend() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::WarningF("Audio: SDL audio unavailable: {}", SDL_GetError());
        return nullptr;
    }
    if (Mix_OpenAudio(22050, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::WarningF("Audio: cannot open the sound device: {}", Mix_GetError());
        // Undoes the first step here, as no backend object exists yet whose destructor would do
        // it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(CHANNELS);
    return std::make_unique<SdlMixerBackend>();
}

} // namespace bagfire::platform
