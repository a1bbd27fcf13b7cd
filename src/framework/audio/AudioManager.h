#pragma once
// Short sound effects for the whole game from a pool of 15 sources. Callers queue a
// sound; at most one queued sound starts per frame, on the source free longest, and the
// source comes back when its clip has played (on game time, so a paused game keeps it).
// The queue and the lists of free and busy sources keep their room: a battle that plays
// a hit every frame allocates nothing for its sounds.

#include <memory>
#include <vector>

#include "framework/audio/SoundSource.h"
#include "framework/core/UpdateHookBase.h"
#include "platform/core/Math.h"
#include "platform/engine/Ref.h"

namespace bagfire {

enum class UnitHitSoundType { CRIT = 0, HURT = 1, BURN = 2, DODGE = 3, CUSTOM = 4 };

struct SoundsToPlay {
    ClipRef Clip;
    float VolumeMod = 0;
    float PitchRand = 0;
    platform::Vector2 Pos;
    bool Is2DSound = true;
};

class AudioManager : public UpdateHook<AudioManager> {
public:
    static constexpr int MAX_SOUNDS = 32;
    static constexpr int POOL_SIZE = 15;

    std::vector<ClipRef> crit_sounds;
    std::vector<ClipRef> hurt_sounds;
    std::vector<ClipRef> player_hurt_sounds;
    std::vector<ClipRef> burn_sounds;
    std::vector<ClipRef> dodge_sounds;
    ClipRef BuySound;
    /// The settings every pooled source copies (a source on another object of the scene).
    platform::Ref<SoundSource> Template;
    SoundSource* audioSource = nullptr;

    /// The cached manager, else the first active one in the loaded scenes.
    static AudioManager* Instance();

    void Play2D(const ClipRef& clip, float volumeMod = 0, float pitchRand = 0, bool alwaysPlay = false);
    void Play(const ClipRef& clip, platform::Vector2 pos, float volumeMod = 0, float pitchRand = 0,
              bool alwaysPlay = false);
    void PlayUnitHitSound(UnitHitSoundType type, platform::Vector2 pos, float volumeMod = 0, float pitchRand = 0,
                          bool alwaysPlay = false, const ClipRef& clip = nullptr, bool isLocalPlayer = false);
    void PlayClipOnShot(const ClipRef& clip, float volume = 1);
    void PlayBuyOnShot(float volume = 1);

    void OnUpdate() override;

    int waitingCount() const { return static_cast<int>(m_SoundsToPlay.size()); }
    int freeSourceCount() const { return static_cast<int>(m_PlayersAudioSource.size()); }
    /// The pooled sources, in the order they were made.
    const std::vector<platform::Ref<SoundSource>>& pool() const { return m_pool; }

    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<AudioManager>(*this); }
    AudioManager() = default;
    AudioManager(const AudioManager& o);

protected:
    void Start() override;

private:
    void Enqueue(SoundsToPlay sound, bool alwaysPlay);
    ClipRef PickRandom(const std::vector<ClipRef>& clips, const char* what) const;

    /// A source playing its clip until `until` (game time, seconds).
    struct BusySource {
        platform::Ref<SoundSource> source;
        double until = 0;
    };
    /// Sources whose clip has played go back to the free ones (the longest free first).
    void ReleaseFinished();

    std::vector<platform::Ref<SoundSource>> m_PlayersAudioSource;  ///< free, oldest first
    std::vector<SoundsToPlay> m_SoundsToPlay;                       ///< waiting, oldest first
    std::vector<BusySource> m_Busy;
    std::vector<platform::Ref<SoundSource>> m_pool;
    bool m_ready = false;
};

} // namespace bagfire
