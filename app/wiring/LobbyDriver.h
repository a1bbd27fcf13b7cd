#pragma once
// The headless driver's walk through the lobby: once the lobby is up it answers the
// resume offer, makes sure the weapon loadout is full (through the loadout page, as a
// player would), presses start on the battle page and waits for the battle scene. Every
// press is a tap at the button's place on screen. Each step has a time limit; a step
// that cannot be left fails the run with a message.

#include <string>

#include "wiring/DriverSteps.h"

namespace bagfire {

class UIChoicePage;

class LobbyDriver {
public:
    enum class Outcome { Running, Done, Failed };

    /// `shots`: the pictures of the screens passed; `runNumber` names the run in the log;
    /// `difficulty` (0 the first) is selected before start is pressed (-1: the lobby's own).
    LobbyDriver(driver::ScreenShots& shots, int runNumber, int difficulty = -1);
    /// One step, at the end of a frame.
    Outcome Step();
    const std::string& failure() const { return m_failure; }
    int StaminaBefore() const { return m_staminaBefore; }
    int StaminaAfter() const { return m_staminaAfter; }
    int Carried() const { return m_carried; }

private:
    enum class State { WaitLobby, AnswerChain, CheckLoadout, FillLoadout, BackToBattle, PressStart, WaitBattle, Finished };

    void Enter(State next);
    bool TimedOut(double seconds);
    Outcome Fail(const std::string& why);
    void Shot(const std::string& name);

    driver::ScreenShots& m_shots;
    int m_runNumber;
    int m_difficulty = -1;
    /// Selects the asked difficulty on the battle page; false (with m_failure) when it cannot.
    bool SelectDifficulty(UIChoicePage& page);
    State m_state = State::WaitLobby;
    double m_stateStart = 0;
    int m_stateFrames = 0;
    int m_staminaBefore = 0;
    int m_staminaAfter = 0;
    int m_carried = 0;
    std::string m_failure;
};

} // namespace bagfire
