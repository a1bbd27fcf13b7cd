#pragma once
// The battle's match state as the players and their weapons see it. The battle
// controller announces every change on the event hub (EventHelper::onMatchStateChange);
// this keeps the last one. Before any announcement, and after a reset, the state is
// Wait: weapons hold their fire outside a battle.

#include "framework/events/MatchState.h"

namespace bagfire {

class BattleState {
public:
    /// The last announced state (Wait before the first).
    static MatchState Current();
    static bool IsPlaying() { return Current() == MatchState::Playing; }
    /// Starts listening when not listening yet. Every player and weapon calls it when it
    /// is made, so a change announced after that is never missed.
    static void Watch();
};

} // namespace bagfire
