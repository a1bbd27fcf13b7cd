#pragma once
// Runs the game binary as a player would, with a time limit, and keeps what it printed.

#include <string>

namespace bagfire::test {

struct GameRun {
    /// The exit status; 124 when the time limit ended it, -1 when it could not be started.
    int status = -1;
    /// Standard output and error, interleaved.
    std::string output;

    bool TimedOut() const { return status == 124 || status == 137; }
    bool Printed(const std::string& fragment) const { return output.find(fragment) != std::string::npos; }
};

/// Runs BAGFIRE_BINARY with `args` (shell words), ending it after `limitSeconds`.
/// `environment`: arguments of `env` put before it ("-u WAYLAND_DISPLAY DISPLAY=:97").
GameRun RunGame(const std::string& args, int limitSeconds = 60, const std::string& environment = {});

} // namespace bagfire::test
