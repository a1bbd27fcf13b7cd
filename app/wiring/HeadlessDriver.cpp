/*
 * Moves a game without a player forward one step per frame, choosing the step from the active
 * scene and a few latched flags. Until m_reachedLobby is set, FirstLaunch may claim the frame for
 * a first launch's scenes; after that PlayRuns alternates between a LobbyDriver and a
 * BattleDriver, at most one of which exists at a time. A failure in a stage ends in GiveUp, which
 * prints what was finished and quits. PrintSummary is reached from the last run, from GiveUp or
 * from Stopped, and m_summarised lets it print once.
 */
#include "wiring/HeadlessDriver.h"

#include <numeric>

#include "director/cutscene/CutsceneManager.h"
#include "director/cutscene/CutsceneScene.h"
#include "framework/app/AppFlow.h"
#include "framework/app/AppShell.h"
#include "framework/ui/UIStartup.h"
#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "wiring/LobbyDriver.h"

namespace bagfire {

using platform::Application;
using platform::Log;
using platform::SceneManager;

namespace {

/// Virtual seconds over the seconds they took; 0 when none were measured. On a shared,
/// loaded machine the processor time is the steadier measure: the wall time counts the
/// waits for a core too.
double Ratio(double virtualSeconds, double seconds) { return seconds > 0 ? virtualSeconds / seconds : 0; }

} // namespace

// m_shots and m_choices read m_options, since the parameter has been moved from by then; this
// relies on m_options being declared before them in the class.
HeadlessDriver::HeadlessDriver(Options options)
    : m_options(std::move(options)), m_shots(m_options.shotsDir), m_choices(m_options.seed) {
    if (m_options.runs < 1) m_options.runs = 1;
}

// Defined here because the header only forward-declares LobbyDriver, and destroying a unique_ptr
// to it needs the complete type.
HeadlessDriver::~HeadlessDriver() = default;

void HeadlessDriver::Drive() {
    // A call after the last run must do nothing: with both run drivers gone, PlayRuns would
    // otherwise start another run.
    if (m_stuck || m_summarised) return;
    if (const auto& dialog = AppShell::OpenQuitOnlyDialog()) {
        GiveUp("a dialog whose only answer is quitting is up: \"" + *dialog + "\"");
        return;
    }
    AppFlow::PressAgreeIfAsked();
    // This must come before the lobby check: on the frame the menu scene appears, FirstLaunch
    // still gives a tutorial driver its last step and logs the cutscene's end, then returns false
    // so that the lobby is noticed in the same frame.
    if (!m_reachedLobby && FirstLaunch()) return;
    if (!m_reachedLobby && SceneManager::GetActiveScene().name() == AppFlow::MENU_SCENE) {
        m_reachedLobby = true;
        Log::Message("Driver: the lobby is up");
        if (m_options.showToasts) UIStartup::ShowToastSamples();
        if (!m_options.play && m_options.quitAtLobby) Application::Quit();
        return;
    }
    if (m_reachedLobby && m_options.play) {
        PlayRuns();
        return;
    }
    // Only a start-up that has shown no first-launch scene is held to this limit; the cutscene and
    // the scenes after it are timed by FirstLaunch.
    if (!m_reachedLobby && !m_firstLaunchSeen && platform::Time::realtimeSinceStartupAsDouble() > START_UP_LIMIT_SECONDS) {
        GiveUp(fmt::format("start-up did not reach the lobby within {:.0f} s (the scene \"{}\" is still up)",
                           START_UP_LIMIT_SECONDS, SceneManager::GetActiveScene().name()));
    }
}

// Returns true when it has used the frame, also when it gave up. m_lastScene tells an arrival from
// a stay, and m_cutsceneClock restarts on arrival, so two cutscene visits with the fight between
// them are timed apart.
bool HeadlessDriver::FirstLaunch() {
    const std::string scene = SceneManager::GetActiveScene().name();
    const bool newScene = scene != m_lastScene;
    if (newScene && m_lastScene == CutsceneScene::SCENE)
        Log::MessageF("Driver: the cutscene took {:.1f} s ({} frames)", m_cutsceneClock.Seconds(), m_cutsceneClock.Frames());
    m_lastScene = scene;
    if (m_tutorial && scene != AppFlow::GAME_SCENE) {
        // The fight gave way: the driver sees it out (its end is logged) before going on.
        if (m_tutorial->Step() == BattleDriver::Outcome::Failed) {
            GiveUp(m_tutorial->failure());
            return true;
        }
        m_tutorial.reset();
    }
    if (scene == CutsceneScene::SCENE) {
        if (newScene) {
            m_firstLaunchSeen = true;
            m_cutsceneClock.Restart();
            // Which visit this is: the fight stores the flag the cutscene chooses by.
            m_cutsceneFirst = CutsceneManager::IsFirstEnterGame();
            Log::MessageF("Driver: the cutscene plays ({})", m_cutsceneFirst ? "the first visit" : "after the tutorial fight");
        }
        m_cutsceneClock.Tick();
        // A picture each as the scene is in full swing: weapons out / the fall begun.
        if (m_cutsceneClock.Frames() == (m_cutsceneFirst ? FIRST_CUTSCENE_SHOT_FRAME : LATER_CUTSCENE_SHOT_FRAME))
            m_shots.Shot(m_cutsceneFirst ? "cutscene_first_visit" : "cutscene_later_visit");
        if (m_cutsceneClock.Over(CUTSCENE_LIMIT_SECONDS))
            GiveUp(fmt::format("the cutscene did not end within {:.0f} s", CUTSCENE_LIMIT_SECONDS));
        return true;
    }
    if (scene == AppFlow::GAME_SCENE) {
        // Only the cutscene's fight reaches the battle before the lobby.
        m_firstLaunchSeen = true;
        // The tutorial is run number 0, as counted runs start at 1, and its record is not pushed
        // to m_runs, so the summary leaves it out.
        if (!m_tutorial) m_tutorial = std::make_unique<BattleDriver>(m_shots, m_choices, 0, true);
        switch (m_tutorial->Step()) {
        case BattleDriver::Outcome::Running: break;
        case BattleDriver::Outcome::Failed: GiveUp(m_tutorial->failure()); break;
        case BattleDriver::Outcome::Done: m_tutorial.reset(); break;
        }
        return true;
    }
    if (m_firstLaunchSeen && scene != AppFlow::MENU_SCENE) {
        // Any other scene on the first launch's way: it has the cutscene's limit too.
        if (newScene) m_cutsceneClock.Restart();
        m_cutsceneClock.Tick();
        if (m_cutsceneClock.Over(CUTSCENE_LIMIT_SECONDS))
            GiveUp(fmt::format("after the first launch's scenes, \"{}\" stayed up", scene));
        return true;
    }
    return false;
}

// The number changes only when a record is pushed. With two runs asked for, the end of run 1
// leaves one record, 1 is less than 2, and the next frame makes a LobbyDriver with number 2; the
// end of that run brings the count to 2 and quits.
void HeadlessDriver::PlayRuns() {
    const int number = static_cast<int>(m_runs.size()) + 1;
    if (!m_lobby && !m_battle) m_lobby = std::make_unique<LobbyDriver>(m_shots, number, m_options.difficulty);
    if (m_lobby) {
        switch (m_lobby->Step()) {
        case LobbyDriver::Outcome::Running: return;
        case LobbyDriver::Outcome::Failed: GiveUp(fmt::format("run {}: {}", number, m_lobby->failure())); return;
        case LobbyDriver::Outcome::Done: break;
        }
        // Read before the reset destroys the lobby driver. One entry goes in per battle entered
        // and one record per battle finished, so the same index in m_starts and m_runs means the
        // same run.
        m_starts.push_back({m_lobby->StaminaBefore(), m_lobby->StaminaAfter(), m_lobby->Carried()});
        m_lobby.reset();
        m_battle = std::make_unique<BattleDriver>(m_shots, m_choices, number);
        return;
    }
    switch (m_battle->Step()) {
    case BattleDriver::Outcome::Running: return;
    case BattleDriver::Outcome::Failed: GiveUp(m_battle->failure()); return;
    case BattleDriver::Outcome::Done: break;
    }
    m_runs.push_back(m_battle->record());
    m_battle.reset();
    if (static_cast<int>(m_runs.size()) >= m_options.runs) {
        PrintSummary();
        Application::Quit();
    }
}

void HeadlessDriver::Stopped() {
    if (m_summarised || !m_reachedLobby || !m_options.play) return;
    if (m_lobby || m_battle)
        Log::WarningF("Driver: the game stopped during run {} (its frame budget was spent or it gave up); "
                      "that run is not in the summary",
                      m_runs.size() + 1);
    PrintSummary();
}

void HeadlessDriver::PrintSummary() {
    if (m_summarised) return;
    m_summarised = true;
    int won = 0;
    long long frames = 0;
    double virtualSeconds = 0, wallSeconds = 0, cpuSeconds = 0;
    for (size_t i = 0; i < m_runs.size(); ++i) {
        const RunRecord& r = m_runs[i];
        const Start s = i < m_starts.size() ? m_starts[i] : Start{};
        won += r.won ? 1 : 0;
        frames += r.frames;
        virtualSeconds += r.virtualSeconds;
        wallSeconds += r.wallSeconds;
        std::string rewards;
        for (const std::string& item : r.rewards) rewards += (rewards.empty() ? "" : ", ") + item;
        Log::MessageF("Driver: summary: run {}: difficulty {} ({}), {} at wave {} of {}, {} kills, level {}, silver {}, "
                      "{} picks, backpack {} placed {} merged {} opened {} re-rolls, {} weapons carried, stamina {} -> {}, "
                      "time played {:.1f} s, {} frames; rewards: {}; {}",
                      i + 1, r.difficulty, r.difficultyName, r.won ? "won" : "lost", r.wavesReached, r.waves, r.kills,
                      r.level, r.silver, r.picks, r.placed, r.merged, r.opened, r.rerolled, s.carried, s.staminaBefore,
                      s.staminaAfter, r.playSeconds, r.frames, rewards.empty() ? "none" : rewards, r.account);
        Log::MessageF("Driver: speed: run {}: {:.1f} s of real time in {:.2f} s of wall time ({:.2f} s of processor "
                      "time): {:.0f}x real time (target {:.0f}x), {:.0f}x by processor time",
                      i + 1, r.virtualSeconds, r.wallSeconds, r.cpuSeconds, r.SpeedRatio(), TARGET_SPEED_RATIO,
                      Ratio(r.virtualSeconds, r.cpuSeconds));
        cpuSeconds += r.cpuSeconds;
    }
    Log::MessageF("Driver: summary: {} run(s), {} won, {} lost, {} frames", m_runs.size(), won,
                  static_cast<int>(m_runs.size()) - won, frames);
    // The overall ratio divides the sums instead of averaging the ratios. Two runs of 600 s that
    // took 1 s and 3 s give 1200 / 4 = 300x, not the 400x between 600x and 200x. With no run
    // finished the sum is 0 and the line is left out.
    if (wallSeconds > 0)
        Log::MessageF("Driver: speed: all runs: {:.1f} s of real time in {:.2f} s of wall time ({:.2f} s of processor "
                      "time): {:.0f}x real time (target {:.0f}x), {:.0f}x by processor time",
                      virtualSeconds, wallSeconds, cpuSeconds, virtualSeconds / wallSeconds, TARGET_SPEED_RATIO,
                      Ratio(virtualSeconds, cpuSeconds));
}

// With m_stuck set, later Drive calls return early. The summary still reports the runs finished so
// far, even when there are none. Callers have to return by themselves, as this only asks the
// application to quit.
void HeadlessDriver::GiveUp(const std::string& why) {
    m_stuck = true;
    Log::ErrorF("Driver: {}; nobody can answer it headless, so the game stops", why);
    PrintSummary();
    Application::Quit();
}

} // namespace bagfire
