#pragma once
// The battle's background music: the current map's tracks one after the other from a
// random starting track, fading in, fading out and stopping with the match state.

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/audio/SoundSource.h"
#include "framework/events/EventHelper.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Timer.h"
#include "platform/tween/Tween.h"

namespace bagfire {

class MusicManager : public platform::Component {
public:
    platform::Ref<SoundSource> audioSource;
    std::vector<ClipRef> MusicTracks;
    std::deque<ClipRef> m_ShuffledTracks;

    /// The music paths of the current difficulty's map (the run state plugs in).
    static std::function<std::vector<std::string>()> MusicPaths;
    /// The stand-in until then: no paths, so the tracks set on the object play.
    static std::vector<std::string> NoMusicPaths();
    /// Loads a clip by path; null when missing. The default reads content through
    /// ExtensionsStatic::GetAssestWithPath.
    static std::function<ClipRef(const std::string& path)> LoadClip;

    void PlayMusic();
    void OnTrackFinished() { PlayMusic(); }
    void OnMatchStateChange(MatchState state, bool runContinues);

    /// The pending track-end call.
    const platform::TimerHandle& trackEnd() const { return m_trackEnd; }

    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<MusicManager>(*this); }
    MusicManager() = default;
    MusicManager(const MusicManager& o) : platform::Component(o), audioSource(o.audioSource), MusicTracks(o.MusicTracks) {}

protected:
    void Start() override;

private:
    void FadeTo(float to, float seconds, bool realTime, std::function<void()> done);
    void FadeIn();
    void CancelTrackEnd();

    platform::Subscription m_stateSub;
    platform::TimerHandle m_trackEnd;
    platform::Tween m_fade;
};

} // namespace bagfire
