#pragma once
// The sound service as the battle's bodies and shots reach it. Without one (tests,
// tools) finding it means a search of the whole scene, so after a miss it is looked for
// again only every two seconds: a hot loop that plays sounds stays cheap without it.

#include <string>
#include <vector>

#include "framework/audio/SoundSource.h"

namespace bagfire {

class AudioManager;

class CombatSounds {
public:
    /// The sound service, or none.
    static AudioManager* Manager();
    /// Loads each path once (missing ones are left out) into `clips`.
    static void LoadClips(const std::vector<std::string>& paths, std::vector<ClipRef>& clips);
    /// A uniformly random clip of the list; none when it is empty.
    static ClipRef Pick(const std::vector<ClipRef>& clips);
};

} // namespace bagfire
