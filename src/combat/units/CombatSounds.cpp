#include "combat/units/CombatSounds.h"

#include "framework/audio/AudioManager.h"
#include "platform/core/Random.h"
#include "platform/core/Reset.h"
#include "platform/engine/Time.h"

namespace bagfire {

namespace {
constexpr int RETRY_FRAMES = 120;
/// The frame on which the sound service was last looked for in vain. Put back by the
/// reset: frame numbers start again with the engine, so a miss left by an earlier run
/// (one without the service) would silence the first frames of the next, and with them
/// the random draws of its sound picks.
int& MissedAt() {
    static int* missedAt = [] {
        auto* at = new int(-RETRY_FRAMES - 1);
        platform::RegisterReset("CombatSounds", [at] { *at = -RETRY_FRAMES - 1; });
        return at;
    }();
    return *missedAt;
}
} // namespace

AudioManager* CombatSounds::Manager() {
    int& missedAt = MissedAt();
    const int frame = platform::Time::frameCount();
    if (frame >= missedAt && frame - missedAt < RETRY_FRAMES) return nullptr;
    AudioManager* audio = AudioManager::Instance();
    if (!audio) missedAt = frame;
    return audio;
}

void CombatSounds::LoadClips(const std::vector<std::string>& paths, std::vector<ClipRef>& clips) {
    clips.clear();
    for (const std::string& path : paths)
        if (ClipRef clip = platform::AudioClip::Load(path)) clips.push_back(std::move(clip));
}

ClipRef CombatSounds::Pick(const std::vector<ClipRef>& clips) {
    if (clips.empty()) return nullptr;
    return clips[static_cast<size_t>(platform::Random::Range(0, static_cast<int>(clips.size())))];
}

} // namespace bagfire
