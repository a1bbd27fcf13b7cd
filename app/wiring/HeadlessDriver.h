#pragma once
// The end-to-end driver of a headless run, called once per frame: it answers the consent
// page as a player would and ends the run when its goal is reached (the lobby, until a
// run can be played there). Nobody can press a dialog headless, so a state that only a
// player could leave ends the run with a clear message instead of running forever.

#include <memory>
#include <string>

namespace bagfire {

class LobbyDriver;

class HeadlessDriver {
public:
    /// Virtual real seconds start-up may take to reach the lobby: the configuration and
    /// the clock each wait at most 20 s for the network, so twice that and a margin.
    static constexpr double START_UP_LIMIT_SECONDS = 120.0;

    /// `stopAtLobby`: the run has no frame budget and ends at the driver's goal: the lobby,
    /// or with `playToBattle` the start of a run from it. `shotsDir`: where a PNG of each
    /// screen the driver passes goes (empty: none).
    HeadlessDriver(bool stopAtLobby, bool showToasts, bool playToBattle = false, std::string shotsDir = {});
    ~HeadlessDriver();

    /// One frame's work; call after the frame.
    void Drive();
    /// True once the driver ended the run because it could not go on.
    bool Stuck() const { return m_stuck; }
    bool ReachedLobby() const { return m_reachedLobby; }

private:
    void GiveUp(const std::string& why);

    bool m_stopAtLobby;
    bool m_showToasts;
    bool m_reachedLobby = false;
    bool m_stuck = false;
    std::unique_ptr<LobbyDriver> m_lobby;
};

} // namespace bagfire
