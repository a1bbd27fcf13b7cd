#pragma once
// What the save and content layer plugs into the framework's hooks at start-up: the
// currency service's gold sound and stamina refusal, mission progress, the gold offer's
// purchase level and grant, the match settings the camera reads and the content's
// armature offset. The start-up wiring calls Install once, after the platform is up.

namespace bagfire::platform {
class SeamList;
}

namespace bagfire {

class DataHooks {
public:
    /// The clip of the gold sound, under content/audio.
    static constexpr const char* GOLD_CLIP = "audio/gold";
    /// Seconds the stamina refusal's toast stays up.
    static constexpr float STAMINA_TOAST_SECONDS = 3.0f;

    static void Install();
    /// The save and content layer's own hooks that later layers fill in.
    static void ListSeams(platform::SeamList& list);
};

} // namespace bagfire
