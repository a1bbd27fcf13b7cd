/*
 * Reads and writes the clock and frame settings held in the shared World; nothing here advances
 * the time. While inFixed is set, the delta times and time() answer with fixed-step values, so the
 * same game code can run in either kind of step. Setters check their input before storing it.
 */
#include "platform/engine/Time.h"

#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/World.h"

namespace bagfire::platform {

using detail::W;

float Time::deltaTime() {
    auto& w = W();
    return w.inFixed ? w.fixedDeltaTime : static_cast<float>(w.deltaTime);
}
float Time::unscaledDeltaTime() {
    auto& w = W();
    return w.inFixed ? w.fixedDeltaTime : static_cast<float>(w.unscaledDeltaTime);
}
// Narrowed from double: near 100000 seconds a float moves in steps of about 0.008, so long
// sessions need timeAsDouble for fine differences.
float Time::time() { return static_cast<float>(timeAsDouble()); }
double Time::timeAsDouble() {
    auto& w = W();
    return w.inFixed ? w.fixedTime : w.time;
}
float Time::unscaledTime() { return static_cast<float>(W().unscaledTime); }
double Time::unscaledTimeAsDouble() { return W().unscaledTime; }
float Time::fixedTime() { return static_cast<float>(W().fixedTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(W().realtime); }
double Time::realtimeSinceStartupAsDouble() { return W().realtime; }
int Time::frameCount() { return W().frameCount; }
float Time::timeScale() { return W().timeScale; }

void Time::SetTimeScale(float scale) {
    // The negated test also catches NaN, which fails every ordered comparison.
    if (!(scale >= 0.0f)) {
        Log::WarningF("timeScale {} is not allowed; using 0", scale);
        scale = 0.0f;
    }
    W().timeScale = scale;
}

float Time::fixedDeltaTime() { return W().fixedDeltaTime; }

void Time::SetFixedDeltaTime(float seconds) {
    if (!(seconds > 0.0f)) {
        Log::WarningF("fixedDeltaTime {} refused: it must be above zero", seconds);
        // The previous step stays in force.
        return;
    }
    W().fixedDeltaTime = seconds;
}

float Time::maximumDeltaTime() { return W().maximumDeltaTime; }

void Time::SetMaximumDeltaTime(float seconds) {
    if (!(seconds > 0.0f)) return;
    W().maximumDeltaTime = seconds;
}

bool Time::inFixedTimeStep() { return W().inFixed; }

int Application::targetFrameRate() { return W().targetFrameRate; }
// Zero and negative rates share one stored value: both 0 and -30 become -1.
void Application::SetTargetFrameRate(int fps) { W().targetFrameRate = fps <= 0 ? -1 : fps; }
void Application::Quit() { W().quitRequested = true; }
bool Application::isQuitRequested() { return W().quitRequested; }
bool Application::isHeadless() { return W().options.headless; }

} // namespace bagfire::platform
