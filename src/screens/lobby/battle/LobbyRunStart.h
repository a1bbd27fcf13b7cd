#pragma once
// The start of a run from the lobby, shared by the battle page and the page bar: the run
// state gets its starting items and elite schedule and the battle scene loads; outside
// the single-player mode the player is only readied.

#include <string>

namespace bagfire {

class LobbyRunStart {
public:
    static constexpr int ELITE_BASE_WAVE = 10;
    static constexpr float HORDE_CHANCE = 0.4f;
    static constexpr int LIVE_MAX_HP_FACTOR = 10;
    static constexpr int LIVE_PROP_CARD = 100123;

    /// Clears every character card's cached data, last card first.
    static void ClearCharacterCaches();
    /// Starting items, elite schedule, then "GameLevel" through the scene switcher and the
    /// "EnterGame" report. False (logged) when there is no run state or the switcher refused.
    static bool StartSingleRun();
    /// Loads the battle scene; false (logged) when the switcher is missing or refuses.
    static bool LoadBattleScene();
    /// The "EnterGame" label: mode, endless or normal, mixed or normal.
    static std::string EnterGameLabel();
    /// The Live mode's readying: ten times the maximum health and the Live prop card. It
    /// counts once per selection; a later call does nothing until ForgetReady.
    static void ReadyLivePlayer();
    /// A new selection (the run state was reset): the next readying counts again.
    static void ForgetReady();
};

} // namespace bagfire
