/*
 * Plays sound effects through a fixed set of pooled sources fed by a queue. Play, Play2D and
 * PlayUnitHitSound only add requests; OnUpdate starts at most one per frame, moving a source from
 * the free list to the busy list until its clip should have ended. One-shots skip the queue and
 * the pool and go straight to the manager's own source. Start must have run before anything is
 * heard.
 */
#include "framework/audio/AudioManager.h"

#include <algorithm>

#include "framework/helpers/ExtensionsStatic.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Reset.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace bagfire {

using namespace platform;

namespace {
// Pitches near 0 would make the source's release time explode (length / pitch).
constexpr float MIN_PITCH = 0.05f;

Ref<AudioManager>& InstanceSlot() {
    static Ref<AudioManager> instance;
    static const bool registered = [] {
        RegisterReset("framework.AudioManager", [] { InstanceSlot().Reset(); });
        return true;
    }();
    (void)registered;
    return instance;
}
} // namespace

// Copies the sound lists, BuySound and Template only. The sources and the queue belong to the
// original, so a copy builds its own in Start.
AudioManager::AudioManager(const AudioManager& o)
    : UpdateHook<AudioManager>(o), crit_sounds(o.crit_sounds), hurt_sounds(o.hurt_sounds),
      player_hurt_sounds(o.player_hurt_sounds), burn_sounds(o.burn_sounds), dodge_sounds(o.dodge_sounds),
      BuySound(o.BuySound), Template(o.Template) {}

AudioManager* AudioManager::Instance() {
    auto& slot = InstanceSlot();
    // Searches again when the remembered manager is gone; the result is null if the scene has
    // none.
    if (!slot || slot->IsDestroyed()) slot = Object::FindObjectOfType<AudioManager>();
    return slot.get();
}

void AudioManager::Start() {
    audioSource = gameObject()->GetComponent<SoundSource>();
    if (!audioSource) audioSource = gameObject()->AddComponent<SoundSource>();
    audioSource->playOnAwake = false;
    audioSource->loop = false;
    m_pool.reserve(POOL_SIZE);
    m_PlayersAudioSource.reserve(POOL_SIZE);
    m_Busy.reserve(POOL_SIZE);
    m_SoundsToPlay.reserve(MAX_SOUNDS);
    for (int i = 0; i < POOL_SIZE; ++i) {
        auto* go = GameObject::Create("AudioSource " + std::to_string(i));
        go->transform()->SetParent(transform(), false);
        auto* source = go->AddComponent<SoundSource>();
        // The template is optional; without it the sources keep their own defaults.
        if (SoundSource* t = Template.get()) {
            source->SetVolume(t->volume());
            source->SetPitch(t->pitch());
            source->spatialBlend = t->spatialBlend;
            source->loop = t->loop;
        }
        source->playOnAwake = false;
        // m_pool keeps a handle to every source made here, while m_PlayersAudioSource holds just
        // the free ones.
        m_pool.emplace_back(source);
        m_PlayersAudioSource.emplace_back(source);
    }
    m_ready = true;
}

void AudioManager::Enqueue(SoundsToPlay sound, bool alwaysPlay) {
    // alwaysPlay skips both checks: such a request enters a full queue, and one without a clip is
    // dropped only in OnUpdate.
    if (!alwaysPlay) {
        if (!sound.Clip) {
            Log::Warning("AudioManager: a sound without a clip was asked for; skipped");
            return;
        }
        if (static_cast<int>(m_SoundsToPlay.size()) >= MAX_SOUNDS) return;
    }
    m_SoundsToPlay.push_back(std::move(sound));
}

void AudioManager::Play2D(const ClipRef& clip, float volumeMod, float pitchRand, bool alwaysPlay) {
    // The empty position is never read, because OnUpdate places only sounds that are not 2D.
    Enqueue({clip, volumeMod, pitchRand, {}, true}, alwaysPlay);
}

void AudioManager::Play(const ClipRef& clip, Vector2 pos, float volumeMod, float pitchRand, bool alwaysPlay) {
    Enqueue({clip, volumeMod, pitchRand, pos, false}, alwaysPlay);
}

ClipRef AudioManager::PickRandom(const std::vector<ClipRef>& clips, const char* what) const {
    // The null returned here travels on through Play, where Enqueue or OnUpdate drops it.
    if (clips.empty()) {
        Log::WarningF("AudioManager: no {} sounds set; nothing played", what);
        return nullptr;
    }
    return ExtensionsStatic::GetRandomElementList(clips);
}

void AudioManager::PlayUnitHitSound(UnitHitSoundType type, Vector2 pos, float volumeMod, float pitchRand,
                                    bool alwaysPlay, const ClipRef& clip, bool isLocalPlayer) {
    ClipRef chosen;
    switch (type) {
        case UnitHitSoundType::CRIT: chosen = PickRandom(crit_sounds, "critical-hit"); break;
        case UnitHitSoundType::BURN: chosen = PickRandom(burn_sounds, "burn"); break;
        case UnitHitSoundType::DODGE: chosen = PickRandom(dodge_sounds, "dodge"); break;
        case UnitHitSoundType::HURT:
            chosen = isLocalPlayer ? PickRandom(player_hurt_sounds, "player hurt") : PickRandom(hurt_sounds, "hurt");
            break;
        // The caller's clip counts only for types without a list of their own; the cases above
        // ignore it.
        default: chosen = clip; break;
    }
    Play(chosen, pos, volumeMod, pitchRand, alwaysPlay);
}

void AudioManager::PlayClipOnShot(const ClipRef& clip, float volume) {
    // Before Start there is no source yet, and the call does nothing.
    if (!audioSource) return;
    if (!clip) {
        Log::Warning("AudioManager: one-shot without a clip skipped");
        return;
    }
    audioSource->PlayOneShot(clip, volume);
}

void AudioManager::PlayBuyOnShot(float volume) { PlayClipOnShot(BuySound, volume); }

void AudioManager::ReleaseFinished() {
    const double now = Time::timeAsDouble();
    for (size_t i = 0; i < m_Busy.size();) {
        // A source is freed once its end time is reached, equality included.
        if (m_Busy[i].until > now) {
            ++i;
            continue;
        }
        // Freed sources go to the back while OnUpdate takes from the front, so they are used in
        // turn. A destroyed one is simply forgotten.
        if (m_Busy[i].source) m_PlayersAudioSource.push_back(std::move(m_Busy[i].source));
        // The index stays put after the erase, as the next entry has moved into this place.
        m_Busy.erase(m_Busy.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void AudioManager::OnUpdate() {
    if (!m_ready) return;
    // Runs before the free list is checked, so a source that has just finished can be used again
    // in this frame.
    ReleaseFinished();
    if (m_SoundsToPlay.empty()) return;
    // Sources destroyed with their objects leave the pool for good.
    std::erase_if(m_PlayersAudioSource, [](const Ref<SoundSource>& r) { return !r; });
    // With no free source the request stays at the front of the queue and is tried again next
    // frame.
    if (m_PlayersAudioSource.empty()) return;

    SoundsToPlay sound = std::move(m_SoundsToPlay.front());
    m_SoundsToPlay.erase(m_SoundsToPlay.begin());
    // Checked before a source is taken, so a skipped request uses up this frame's turn but no
    // source.
    if (!sound.Clip) {
        // Only an always-play request gets here without a clip.
        Log::Warning("AudioManager: a queued sound has no clip; skipped");
        return;
    }
    Ref<SoundSource> ref = std::move(m_PlayersAudioSource.front());
    m_PlayersAudioSource.erase(m_PlayersAudioSource.begin());
    SoundSource* source = ref.get();
    if (sound.Is2DSound) {
        source->spatialBlend = 0;
    } else {
        source->spatialBlend = 1;
        source->transform()->SetPosition({sound.Pos.x, sound.Pos.y, 0});
    }
    source->SetClip(sound.Clip);
    // VolumeMod is an offset from full volume: 0 gives 1, and -0.3 gives 0.7.
    source->SetVolume(1 + sound.VolumeMod);
    // A PitchRand of 0.1 gives a pitch from 0.9 to 1.1; a PitchRand of 1 could reach 0 and is held
    // at 0.05. The pitch also sets the busy time below: a 2 s clip at pitch 0.8 keeps its source
    // for 2.5 s, and at 0.05 for 40 s.
    const float pitch = std::max(MIN_PITCH, 1 + Random::Range(-sound.PitchRand, sound.PitchRand));
    source->SetPitch(pitch);
    source->Play();
    // Back among the free ones once its clip has played, counted on game time.
    m_Busy.push_back({std::move(ref), Time::timeAsDouble() + sound.Clip->length() / pitch});
}

} // namespace bagfire
