#pragma once
// The gate of forced ads (the ones the player did not ask for, such as the ad at the end
// of a wave): it lets them through until the player has watched the configured number of
// rewarded ads in a day. The day's count lives in "WatchRewardProgress" (counted by the
// rewarded-ad notice, set back to 0 by the lobby menu on a new date), and the switch NOAD
// follows it; a stored "ForverNOAD" of 1 shuts the gate for good.

#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Task.h"

namespace bagfire {

class Advertisement : public platform::Component {
public:
    static constexpr const char* FOREVER_KEY = "ForverNOAD";

    /// Forced ads are off (false at every app start).
    static bool NOAD;
    /// The stored "ForverNOAD" is 1.
    static bool ForeverNOAD();

    /// The gate as a task to start on a component: it ends without calling back when forced
    /// ads are off (read once, when it starts); otherwise it calls `callback` once, at the
    /// first end of a frame after the one it started in.
    static platform::Task PlayAD(std::function<void()> callback);

    static void ResetStatics();
};

} // namespace bagfire
