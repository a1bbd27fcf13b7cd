#include "combat/player/BattleState.h"

#include "framework/events/EventHelper.h"
#include "platform/core/Reset.h"

namespace bagfire {

namespace {

struct State {
    MatchState state = MatchState::Wait;
    bool listening = false;
};

State& Get() {
    static State* s = [] {
        auto* state = new State();
        // The hub forgets its listeners in the same reset, so listening starts again later.
        platform::RegisterReset("BattleState", [state] { *state = State{}; });
        return state;
    }();
    return *s;
}

} // namespace

void BattleState::Watch() {
    State& s = Get();
    if (s.listening) return;
    s.listening = true;
    EventHelper::onMatchStateChange.Add(
        Callback<MatchState, bool>::Unowned([](MatchState state, bool) { Get().state = state; }));
}

MatchState BattleState::Current() {
    Watch();
    return Get().state;
}

} // namespace bagfire
