/*
 * Prepares the run state and moves the lobby into the battle scene, or readies a Live player
 * without loading anything. StartSingleRun works in a fixed order: run state, scene load, then the
 * report, which is sent only if the load was accepted. ReadyLivePlayer and ForgetReady share one
 * process-wide flag that keeps the Live bonus from being applied twice for the same selection.
 */
#include "screens/lobby/battle/LobbyRunStart.h"

#include "data/content/GameData.h"
#include "data/content/ServerGameConfig.h"
#include "framework/app/AppFlow.h"
#include "framework/app/SceneMgr.h"
#include "framework/ui/UIServices.h"
#include "platform/core/Log.h"
#include "platform/core/Reset.h"
#include "run/RunData.h"

namespace bagfire {

using platform::Log;

namespace {
bool& Readied() {
    // The first call also registers the reset hook. The hook calls Readied() again, so it must not
    // run while this initialiser is still in progress.
    static bool readied = [] {
        platform::RegisterReset("lobby.LobbyRunStart", [] { Readied() = false; });
        return false;
    }();
    return readied;
}
} // namespace

void LobbyRunStart::ClearCharacterCaches() {
    if (auto content = GameData::Instance())
        for (auto it = content->AllCharacter.rbegin(); it != content->AllCharacter.rend(); ++it)
            if (*it) (*it)->ClearCache();
}

bool LobbyRunStart::LoadBattleScene() {
    SceneMgr* switcher = SceneMgr::ins();
    if (!switcher) {
        Log::ErrorF("LobbyRunStart: no scene switcher; \"{}\" is not loaded", AppFlow::GAME_SCENE);
        return false;
    }
    if (switcher->LoadLevel(AppFlow::GAME_SCENE)) return true;
    Log::ErrorF("LobbyRunStart: the switcher refused \"{}\"", AppFlow::GAME_SCENE);
    return false;
}

// A single-player run with neither flag set gives "Single_Normal_Normal"; an endless mixed one in
// Cooperation gives "Cooperation_EndLess_MixRun".
std::string LobbyRunStart::EnterGameLabel() {
    std::string mode;
    switch (ServerGameConfig::ins().mGameMode) {
    case ServerGameConfig::GameMode::Single: mode = "Single"; break;
    case ServerGameConfig::GameMode::Cooperation: mode = "Cooperation"; break;
    case ServerGameConfig::GameMode::Live: mode = "Live"; break;
    case ServerGameConfig::GameMode::Challenge: mode = "Challenge"; break;
    }
    return mode + "_" + (RunData::IsEndLessRun ? "EndLess" : "Normal") + "_" + (RunData::IsMixRun ? "MixRun" : "Normal");
}

bool LobbyRunStart::StartSingleRun() {
    RunData* run = RunData::ins();
    if (!run) {
        Log::Error("LobbyRunStart: no local run state; the run does not start");
        return false;
    }
    run->AddStartingItem();
    run->InitElitesSpawn(ELITE_BASE_WAVE, HORDE_CHANCE);
    if (!LoadBattleScene()) return false;
    UIServices::Get().ReportEvent("EnterGame", EnterGameLabel());
    return true;
}

void LobbyRunStart::ReadyLivePlayer() {
    if (ServerGameConfig::ins().mGameMode != ServerGameConfig::GameMode::Live || Readied()) return;
    RunData* run = RunData::ins();
    if (!run) return;
    // The flag is set only once a run state exists, so a call made without one does not use up the
    // readying. Without the flag, a repeated call would multiply the health again: a read value of
    // 100 is passed on as 1000.
    Readied() = true;
    run->UpdateEffectValue("stat_max_hp", run->GetInt("stat_max_hp") * LIVE_MAX_HP_FACTOR);
    if (auto content = GameData::Instance())
        if (auto prop = content->GetPropCard(LIVE_PROP_CARD)) run->AddItem(prop);
}

void LobbyRunStart::ForgetReady() { Readied() = false; }

} // namespace bagfire
