#pragma once
// The labels the in-run screens give their analytics events: the match ("Single_Normal_Normal":
// game mode, endless or normal run, mixed or normal run) and the run
// ("<character's report name>_<difficulty level>").

#include <string>

namespace bagfire {

class RunReport {
public:
    /// The game mode's name, "_", "EndLess" or "Normal", "_", "MixRun" or "Normal".
    static std::string ModeLabel();
    /// The current character's report name, "_" and the run's difficulty level.
    static std::string CharacterLevel();
    /// The run's difficulty level; 0 without a difficulty.
    static int DifficultyLevel();
};

} // namespace bagfire
