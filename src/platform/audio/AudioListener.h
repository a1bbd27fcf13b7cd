#pragma once
// The ears of the scene, and the game's master volume (the saved sound setting).

#include <memory>

#include "platform/engine/Component.h"

namespace bagfire::platform {

class AudioListener final : public Component {
public:
    AudioListener() = default;
    AudioListener(const AudioListener& o) = default;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<AudioListener>(*this); }

    /// Master volume 0..1 over every source (clamped).
    static float volume();
    static void SetVolume(float v);
    /// Pauses every source's output (their clocks run on).
    static bool pause();
    static void SetPause(bool p);
};

} // namespace bagfire::platform
