#pragma once
// The headless driver's walk through a battle, from the "GameLevel" scene's start to the
// lobby again: the backpack before each wave (BackpackDriver), the wave itself (the
// player steered by a simple seeded policy through the movement joystick of the head-up
// display, or, while the battle carries no joystick, through the movement hook the
// joystick fills in), the level-up and crate picks, the revive offer (declined), the
// result page (its rewards taken with Get) and the way back to the lobby. Each step has
// a time limit; a state the driver cannot leave fails the run with a message naming it.

#include <chrono>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "wiring/BackpackDriver.h"
#include "wiring/DriverSteps.h"

namespace bagfire {

class UIMenuBase;

/// What one run came to, as the result page showed it.
struct RunRecord {
    int difficulty = -1;
    std::string difficultyName;
    int wavesReached = 0;
    int waves = 0;
    bool won = false;
    int kills = 0;
    int level = 0;
    int silver = 0;
    /// The result page's goods, "name x amount" each, in cell order.
    std::vector<std::string> rewards;
    /// Scaled seconds of play (the waves), virtual real seconds from the battle's start
    /// to the lobby, frames, and the wall-clock seconds they took.
    double playSeconds = 0;
    double virtualSeconds = 0;
    long long frames = 0;
    double wallSeconds = 0;
    /// The processor time the process spent meanwhile (the wall time less the waits of a
    /// loaded machine).
    double cpuSeconds = 0;
    /// Whether the account gained what the result page showed (said in words).
    std::string account;
    int picks = 0;
    int placed = 0, merged = 0, opened = 0, rerolled = 0;

    /// Virtual time over wall time.
    double SpeedRatio() const { return wallSeconds > 0 ? virtualSeconds / wallSeconds : 0; }
};

class BattleDriver {
public:
    enum class Outcome { Running, Done, Failed };

    /// Longest a wave may last in virtual real seconds before the driver gives up.
    static constexpr double WAVE_LIMIT_SECONDS = 300;
    /// Longest any other step may last.
    static constexpr double STEP_LIMIT_SECONDS = 60;

    /// `tutorial`: the first launch's fight, which ends when its scene gives way (to the
    /// cutscene) rather than through the result page; its pictures are named "tutorial_...".
    BattleDriver(driver::ScreenShots& shots, driver::Choices& choices, int runNumber, bool tutorial = false);
    ~BattleDriver();

    /// One step, at the end of a frame.
    Outcome Step();
    const std::string& failure() const { return m_failure; }
    const RunRecord& record() const { return m_record; }

private:
    enum class State { WaitBattle, Backpack, Wave, Between, Result, WaitLobby, Finished };
    static const char* StateName(State s);

    void Enter(State next);
    void Shot(const std::string& name);
    Outcome Fail(const std::string& why);
    Outcome StepBattle();
    /// Answers an overlay over the battle (pick screen, dialogs); false when none is up.
    bool AnswerOverlay(UIMenuBase& overlay, Outcome& outcome);
    bool AnswerPick(UIMenuBase& pick);
    bool AnswerRevive();
    Outcome AnswerResult(UIMenuBase& page);
    void Steer();
    void ReleaseStick();
    void RestoreHook();
    platform::Vector2 PolicyDirection();
    void TakeRecord(UIMenuBase& page);
    /// Compares the account with what the result page showed, once back in the lobby.
    void CheckAccount();

    driver::ScreenShots& m_shots;
    driver::Choices& m_choices;
    BackpackDriver m_backpack;
    State m_state = State::WaitBattle;
    driver::StepClock m_clock;
    std::string m_failure;
    RunRecord m_record;
    int m_runNumber;
    bool m_tutorial = false;
    /// "run N", or "the tutorial fight", in the driver's lines.
    std::string m_label;
    int m_lastWave = -1;
    int m_overlayFrames = 0;
    int m_reviveFrames = 0;
    bool m_reviveStuck = false;
    const UIMenuBase* m_lastOverlay = nullptr;
    bool m_resultTapped = false;
    /// With pictures wanted, the first wave is paused once for the pause menu's picture.
    bool m_pausePressed = false;
    int m_startPresses = 0;

    /// The account's holding of each goods the result page showed, before Get.
    struct Holding {
        int goodsId = 0;
        int kind = 0;
        std::string name;
        long long before = 0;
        long long shown = 0;
    };
    std::vector<Holding> m_holdings;

    // Steering.
    platform::Vector2 m_wander{1, 0};
    double m_nextWander = 0;
    bool m_stickDown = false;
    platform::Vector2 m_stickCentre;
    /// Where the finger on the stick is now.
    platform::Vector2 m_stickAt;
    bool m_hookInstalled = false;
    bool m_hookChecked = false;
    bool m_hookTaken = false;
    /// Frames until the next decision of the way.
    int m_decideIn = 0;
    std::function<std::optional<platform::Vector2>()> m_keptHook;

    // The run's clocks.
    double m_startVirtual = 0;
    int m_startFrame = 0;
    std::chrono::steady_clock::time_point m_startWall;
    std::clock_t m_startCpu = 0;
};

} // namespace bagfire
