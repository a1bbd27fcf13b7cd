/*
 * Plays the battle's music as a queue of clips on one source, driven by match state changes that
 * Start subscribes to. PlayMusic takes the next clip, fades it in and sets a timer that calls
 * PlayMusic again once the clip is over. Pausing and shopping fade the source out before they halt
 * it, while finishing stops it at once. The fade and the track-end timer are each held in a single
 * handle, so the old one is dropped before a new one starts.
 */
#include "framework/audio/MusicManager.h"

#include "framework/helpers/ExtensionsStatic.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Reset.h"
#include "platform/serial/Fields.h"

namespace bagfire {

using namespace platform;

namespace {
ClipRef DefaultLoadClip(const std::string& path) { return platform::AudioClip::TryLoad(path); }

const bool g_registered = [] {
    RegisterReset("framework.MusicManager", [] {
        MusicManager::MusicPaths = MusicManager::NoMusicPaths;
        MusicManager::LoadClip = DefaultLoadClip;
    });
    return true;
}();
} // namespace

std::vector<std::string> MusicManager::NoMusicPaths() { return {}; }

std::function<std::vector<std::string>()> MusicManager::MusicPaths = MusicManager::NoMusicPaths;
std::function<ClipRef(const std::string&)> MusicManager::LoadClip = DefaultLoadClip;

void MusicManager::Start() {
    // The callbacks hold a Ref and test it, so one that arrives after this component is destroyed
    // does nothing.
    Ref<MusicManager> self(this);
    m_stateSub = EventHelper::onMatchStateChange.Subscribe(
        Callback<MatchState, bool>::Owned(*this, "MusicManager", [self](MatchState s, bool c) {
            if (self) self->OnMatchStateChange(s, c);
        }));
    std::vector<std::string> paths = MusicPaths ? MusicPaths() : std::vector<std::string>{};
    // With no paths the tracks already set on the object stay; otherwise the list is replaced, and
    // a clip that fails to load leaves a null in its slot.
    if (paths.empty()) return;
    MusicTracks.assign(paths.size(), nullptr);
    for (size_t i = paths.size(); i-- > 0;) {
        MusicTracks[i] = LoadClip ? LoadClip(paths[i]) : nullptr;
        if (!MusicTracks[i]) Log::WarningF("MusicManager: music track {} is missing", paths[i]);
    }
}

void MusicManager::CancelTrackEnd() {
    m_trackEnd.Cancel();
    m_trackEnd = {};
}

void MusicManager::FadeTo(float to, float seconds, bool realTime, std::function<void()> done) {
    // Two fades would both write the volume, so the running one ends first, even when there is no
    // source and `done` is never called.
    m_fade.Kill();
    SoundSource* source = audioSource.get();
    if (!source) return;
    Ref<SoundSource> ref = audioSource;
    m_fade = Tweens::Float(
                 source, [ref] { return ref ? ref->volume() : 0.0f; }, [ref](float v) { if (ref) ref->SetVolume(v); }, to,
                 seconds)
                 .SetEase(Ease::Linear)
                 .SetRealTime(realTime);
    if (done) m_fade.OnComplete(std::move(done));
}

void MusicManager::FadeIn() {
    if (SoundSource* source = audioSource.get()) source->SetVolume(0.35f);
    FadeTo(0.7f, 1.0f, false, {});
}

void MusicManager::PlayMusic() {
    SoundSource* source = audioSource.get();
    if (!source) return;
    if (m_ShuffledTracks.empty()) {
        const int n = static_cast<int>(MusicTracks.size());
        if (n == 0) {
            Log::Warning("MusicManager: no music tracks; nothing plays");
            return;
        }
        const int r = Random::Range(0, 100);
        // One pass is the track list rotated, not shuffled: with 3 tracks and r = 7 the order is
        // 1, 2, 0.
        for (int i = 0; i < n; ++i) m_ShuffledTracks.push_back(MusicTracks[static_cast<size_t>((r + i) % n)]);
    }
    ClipRef clip = m_ShuffledTracks.front();
    m_ShuffledTracks.pop_front();
    // A timer left from the previous track would otherwise cut this one short.
    CancelTrackEnd();
    if (!clip) {
        Log::Warning("MusicManager: a music track is missing; skipped to the next");
        // A pass made only of missing tracks must not spin: try again once the pass is used up.
        if (!m_ShuffledTracks.empty()) PlayMusic();
        return;
    }
    source->SetClip(clip);
    source->Play();
    FadeIn();
    Ref<MusicManager> self(this);
    m_trackEnd = Timers::Register(
        clip->length() + 0.5f, [self] { if (self) self->OnTrackFinished(); }, {}, false, false, this);
}

void MusicManager::OnMatchStateChange(MatchState state, bool runContinues) {
    SoundSource* source = audioSource.get();
    switch (state) {
        case MatchState::Playing:
            if (!runContinues) {
                PlayMusic();
            } else if (source) {
                source->UnPause();
                FadeIn();
            }
            break;
        case MatchState::Pause: {
            Ref<SoundSource> ref = audioSource;
            // The fade runs on real time so that it can finish while game time stands still; the
            // source pauses only once it is silent.
            FadeTo(0.0f, 0.5f, true, [ref] { if (ref) ref->Pause(); });
            break;
        }
        case MatchState::Shoping: {
            // Without this the pending timer would start the next track during the shop.
            CancelTrackEnd();
            Ref<SoundSource> ref = audioSource;
            FadeTo(0.0f, 0.5f, false, [ref] { if (ref) ref->Stop(); });
            break;
        }
        case MatchState::Finish:
            CancelTrackEnd();
            m_fade.Kill();
            if (source) source->Stop();
            break;
        default: break;
    }
}

} // namespace bagfire
