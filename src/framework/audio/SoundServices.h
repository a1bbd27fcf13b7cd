#pragma once
// Where the game's sound components stand: the sound-effect manager (with its clips and
// the template of its pooled sources) and the screens' click sounds, on the services
// object that survives scene loads, so the lobby, the battle and the start-up screens
// all hear them. The battle's music belongs to the battle scene itself.

namespace bagfire::platform {
class GameObject;
}

namespace bagfire {

class SoundServices {
public:
    /// Adds the sound makers to the start-up services (after AppFlow::RegisterScenes).
    static void AddToStartup();
    /// Builds the sound objects under `parent`: "AudioManager" and "UISFX", each with its
    /// clips from content/audio. A missing clip is logged and left empty.
    static void Build(platform::GameObject& parent);
};

} // namespace bagfire
