#pragma once
// The run states of the match, as the run service and the spawner walk them.
#include "data/content/PlayerManager.h"
#include "data/content/ServerGameConfig.h"
#include "run/RunData.h"

namespace bagfire::MatchRuns {

inline bool LiveMode() { return ServerGameConfig::ins().mGameMode == ServerGameConfig::GameMode::Live; }

/// Every run state of the match, the local one first when the roster has none.
template <class F>
void ForEachRun(F&& fn) {
    bool any = false;
    for (const auto& info : PlayerManager::ins().players)
        if (info && info->RunData) {
            fn(*info->RunData);
            any = true;
        }
    if (!any)
        if (RunData* run = RunData::ins()) fn(*run);
}

} // namespace bagfire::MatchRuns
