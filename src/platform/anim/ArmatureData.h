#pragma once
// The data of one skeletal figure as we author it in content/anim/<Name>.json:
// its animations (duration, default play count, frame events at times) and its
// slots (each with a list of displays, one shown at a time). There are no bones:
// the figure is drawn as its picture (content/art, see Pictures) whose pose
// follows the playing animation (FigurePose); a "Body" display that names a
// picture shows that picture instead. Data without a picture draws as a simple
// body of its colour.

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace bagfire::platform {

struct ArmatureFrameEventData {
    float time = 0;    // seconds from the animation's start
    std::string name;  // e.g. "Shoot", "DeathAniamtionFinished"
};

struct ArmatureAnimationData {
    std::string name;
    float duration = 1;  // seconds of one play
    int playTimes = 0;   // the data's own play count: 0 loops for ever
    std::vector<ArmatureFrameEventData> events;  // sorted by time
};

struct ArmatureSlotData {
    std::string name;
    std::vector<std::string> displays;
    int displayIndex = 0;  // the display shown at first
};

struct ArmatureData {
    std::string name;
    Vector2 size{40, 80};           // figure width and height in data units
    Color color{0.8f, 0.8f, 0.8f, 1};
    std::string picture;            // picture name ("figures/Slime"); empty: drawn as shapes
    bool shadow = true;             // a soft shadow on the ground under the picture
    bool recoil = false;            // attacks kick back (shooters) instead of lunging
    std::vector<ArmatureAnimationData> animations;
    std::vector<ArmatureSlotData> slots;

    const ArmatureAnimationData* FindAnimation(std::string_view name) const;
    int FindSlot(std::string_view name) const;

    /// Parses our JSON format. False with `error` set when the text is not a
    /// figure; missing optional fields keep their defaults, bad events are dropped.
    static bool FromJson(std::string_view text, ArmatureData& out, std::string* error);
};

} // namespace bagfire::platform
