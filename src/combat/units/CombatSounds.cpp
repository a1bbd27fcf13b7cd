#include "combat/units/CombatSounds.h"

#include "framework/audio/AudioManager.h"
#include "platform/core/Random.h"
#include "platform/engine/Time.h"

namespace bagfire {

AudioManager* CombatSounds::Manager() {
    constexpr int RETRY_FRAMES = 120;
    static int missedAt = -RETRY_FRAMES - 1;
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
