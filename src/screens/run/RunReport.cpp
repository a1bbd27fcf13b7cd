/*
 * Composes analytics labels from the game mode and run state as they stand at the call; nothing is
 * cached, so a label must be taken while its run is still current.
 */
#include "screens/run/RunReport.h"

#include "data/content/CharacterCard.h"
#include "data/content/DifficultyCard.h"
#include "data/content/ServerGameConfig.h"
#include "run/RunData.h"

namespace bagfire {

namespace {
const char* ModeName(ServerGameConfig::GameMode mode) {
    switch (mode) {
    case ServerGameConfig::GameMode::Single: return "Single";
    case ServerGameConfig::GameMode::Cooperation: return "Cooperation";
    case ServerGameConfig::GameMode::Live: return "Live";
    case ServerGameConfig::GameMode::Challenge: return "Challenge";
    }
    // Reached only by a value outside the listed modes, which is then reported as Single.
    return "Single";
}
} // namespace

std::string RunReport::ModeLabel() {
    return std::string(ModeName(ServerGameConfig::ins().mGameMode)) + "_" + (RunData::IsEndLessRun ? "EndLess" : "Normal") +
           "_" + (RunData::IsMixRun ? "MixRun" : "Normal");
}

int RunReport::DifficultyLevel() { return RunData::Difficulty ? RunData::Difficulty->Level() : 0; }

std::string RunReport::CharacterLevel() {
    const RunData* run = RunData::ins();
    // Without a run or character the name stays empty, so difficulty 3 gives "_3".
    const std::string character = run && run->CurrentCharacter ? run->CurrentCharacter->GetReporterEventName() : "";
    return character + "_" + std::to_string(DifficultyLevel());
}

} // namespace bagfire
