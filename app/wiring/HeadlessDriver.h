#pragma once
// The end-to-end driver of a headless game, called once per frame: it answers the
// consent page as a player would, on a first launch watches the cutscene and plays its
// tutorial fight, then plays runs from the lobby as a player would
// (LobbyDriver to the battle, BattleDriver through it and back to the lobby), as many as
// asked, and prints a summary of each (its difficulty, waves, outcome, kills, rewards,
// the time played, and how much faster than real time it went). Nobody can press a
// dialog headless, so a state that only a player could leave ends the game with a clear
// message instead of running forever.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "wiring/BattleDriver.h"
#include "wiring/DriverSteps.h"

namespace bagfire {

class LobbyDriver;

class HeadlessDriver {
public:
    /// Virtual real seconds start-up may take to reach the lobby: the configuration and
    /// the clock each wait at most 20 s for the network, so twice that and a margin.
    static constexpr double START_UP_LIMIT_SECONDS = 120.0;
    /// Virtual real seconds one visit of the first launch's cutscene may take.
    static constexpr double CUTSCENE_LIMIT_SECONDS = 90.0;
    /// The frames of the two cutscene visits their pictures are taken at: the weapons
    /// out before the fight, the fall after it.
    static constexpr int FIRST_CUTSCENE_SHOT_FRAME = 560;
    static constexpr int LATER_CUTSCENE_SHOT_FRAME = 800;
    /// The speed the whole runs aim at: this many times faster than real time.
    static constexpr double TARGET_SPEED_RATIO = 500.0;

    struct Options {
        /// Play runs from the lobby; false: stop at the lobby (`quitAtLobby`) or idle there.
        bool play = true;
        bool quitAtLobby = true;
        bool showToasts = false;
        int runs = 1;
        /// The difficulty each run plays; -1: the one the lobby selects.
        int difficulty = -1;
        uint64_t seed = 1;
        /// Where a PNG of each screen the driver passes goes (empty: none).
        std::string shotsDir;
    };

    explicit HeadlessDriver(Options options);
    ~HeadlessDriver();

    /// One frame's work; call after the frame.
    void Drive();
    /// The game stops (its frame budget spent, or the driver done): the summary of the
    /// runs played is printed once, with the run cut short if one was going on.
    void Stopped();
    /// True once the driver ended the game because it could not go on.
    bool Stuck() const { return m_stuck; }
    bool ReachedLobby() const { return m_reachedLobby; }
    const std::vector<RunRecord>& Runs() const { return m_runs; }

private:
    void GiveUp(const std::string& why);
    /// A first launch: the cutscene, its tutorial fight and the cutscene's later visit,
    /// on the way to the lobby. True while one of them is up.
    bool FirstLaunch();
    void PlayRuns();
    void PrintSummary();

    Options m_options;
    bool m_reachedLobby = false;
    bool m_stuck = false;
    bool m_summarised = false;
    driver::ScreenShots m_shots;
    driver::Choices m_choices;
    std::unique_ptr<LobbyDriver> m_lobby;
    std::unique_ptr<BattleDriver> m_battle;
    std::unique_ptr<BattleDriver> m_tutorial;
    bool m_firstLaunchSeen = false;
    bool m_cutsceneFirst = false;
    std::string m_lastScene;
    driver::StepClock m_cutsceneClock;
    std::vector<RunRecord> m_runs;
    struct Start {
        int staminaBefore = 0, staminaAfter = 0, carried = 0;
    };
    std::vector<Start> m_starts;
};

} // namespace bagfire
