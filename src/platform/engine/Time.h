#pragma once
// Frame time as the game reads it. Scaled values follow timeScale; unscaled and
// real-time values do not. Inside FixedUpdate, deltaTime is the fixed step and
// time the fixed-step clock.

#include <cstdint>

namespace bagfire::platform {

class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static double timeAsDouble();
    static float unscaledTime();
    static double unscaledTimeAsDouble();
    static float fixedTime();
    /// Seconds of real time (the virtual clock when headless) since the engine started.
    static float realtimeSinceStartup();
    static double realtimeSinceStartupAsDouble();
    /// Frames begun so far (the first frame is 1).
    static int frameCount();

    static float timeScale();
    /// 0 pauses scaled time (and fixed steps); negative values are taken as 0.
    static void SetTimeScale(float scale);
    static float fixedDeltaTime();
    /// Seconds per fixed step; values not above zero are refused.
    static void SetFixedDeltaTime(float seconds);
    /// Longest scaled frame time; longer frames are clamped (default 1/3 s).
    static float maximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);
    /// True while FixedUpdate callbacks run.
    static bool inFixedTimeStep();
};

} // namespace bagfire::platform
