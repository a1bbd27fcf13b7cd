#pragma once
// The battle's match state. Set by the battle controller; the event hub carries it to
// the music and the in-run screens.

namespace bagfire {

enum class MatchState : int {
    Wait = 0,
    Playing = 1,
    Pause = 2,
    Shoping = 3,
    Finish = 4,
};

} // namespace bagfire
