// The run's finish: the snapshot deleted, the outcome, the records of the preference
// store, the missions, the analytics event, the outcome shown by the wave clock.
#include "combat/units/Unit.h"
#include "data/content/CharacterCard.h"
#include "data/content/DifficultyCard.h"
#include "data/content/GameData.h"
#include "data/content/ServerGameConfig.h"
#include "data/save/SaveData.h"
#include "data/save/SaveManager.h"
#include "director/battle/DirectorHooks.h"
#include "director/battle/GameManager.h"
#include "director/battle/RunMissions.h"
#include "director/waves/UIMatchInfor.h"
#include "framework/ui/UIServices.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "run/RunData.h"

namespace bagfire {

using platform::Log;

namespace {

/// The difficulty after the one of level `level`: by level, else by position.
std::shared_ptr<DifficultyCard> NextDifficulty(const GameData& content, int level) {
    // For level 3 this looks for an entry of level 4 wherever it stands in the list, skipping null
    // entries.
    for (const auto& d : content.AllDifficulty)
        if (d && d->DifficultyLevel == level + 1) return d;
    // When no entry carries that level, the position stands in: level 3 takes index 4, and a list
    // of four entries gives none. The entry taken may itself be null, so the caller tests the
    // result.
    const size_t next = static_cast<size_t>(level + 1);
    return next < content.AllDifficulty.size() ? content.AllDifficulty[next] : nullptr;
}

} // namespace

void GameManager::GameFinish(bool win) {
    if (m_Finished) {
        Log::WarningF("GameManager: the run has finished already; a second finish ({}) is ignored", win ? "won" : "lost");
        return;
    }
    // Set before the match state changes: SetMatchState raises an event, and a listener that ends
    // the run again must run into the check above.
    m_Finished = true;
    const bool single = ServerGameConfig::ins().mGameMode == ServerGameConfig::GameMode::Single;
    SaveManager* save = SaveManager::Instance();
    if (single && save) save->DeleteGameData();

    // Stored ahead of the state change, so a listener reacting to Finish reads this run's outcome
    // and not the previous one's.
    GameIsWin = win;
    SetMatchState(bagfire::MatchState::Finish);
    if (platform::GameObject* go = LocalPlayerReferences.get())
        for (platform::Component* c : go->GetComponentsInChildren<platform::Component>(true)) c->StopAllTasks();

    RunData* run = RunData::ins();
    // With no difficulty set, the run is booked under level 0.
    const int level = RunData::Difficulty ? RunData::Difficulty->DifficultyLevel : 0;
    const std::string character = run && run->CurrentCharacter ? run->CurrentCharacter->ItemName : std::string();
    const std::string eventName = run && run->CurrentCharacter ? run->CurrentCharacter->GetReporterEventName() : std::string();
    auto& report = UIServices::Get().ReportEvent;

    if (win) {
        if (save) save->Day_PassGame(1);
        if (report) report("GameSuccess_" + eventName + "_" + std::to_string(level), "");
        if (single) {
            if (save && !character.empty()) save->UpdateCharacterMaxLevel(character, level);
            if (auto content = GameData::Instance()) {
                auto next = NextDifficulty(*content, level);
                // With ten difficulties a win at level 8 passes (9 < 10) and a win at level 9 does
                // not, so the last one unlocks nothing.
                if (next && level + 1 < static_cast<int>(content->AllDifficulty.size())) {
                    // Only a lock state of 0 is raised to 1, so winning the same level again does
                    // not mark a new difficulty twice.
                    if (save && save->GetLockState(next->ItemName) == 0) {
                        SaveData::ins().NewDifficulty(1);
                        save->UpdateLockState(next->ItemName, 1);
                    }
                    if (DirectorHooks::Get().CanShowChapterGift(level)) ServerGameConfig::ins().ShowLevelUpActivityId = 2;
                }
            }
            RunMissions::Report(RunMissions::CHAPTER_PASSED, 1, level);
        }
    } else {
        if (save) {
            save->Day_FailGameTimes(save->Day_FailGameTimes() + 1);
            save->Day_PassGame(2);
        }
        if (report) report("GameFail_" + eventName + "_" + std::to_string(level), "");
    }
    // Endless runs are recorded on a win and on a loss alike; GameWave 14 is stored as 15.
    if (RunData::IsEndLessRun && save && !character.empty())
        save->UpdateEndLessMaxLevel(character, RunData::GameWave + 1, level);
    if (UIMatchInfor* clock = UIMatchInfor::Instance()) clock->GameFinish(win);
    RunMissions::Report(RunMissions::GAMES_PLAYED, 1);
    DirectorHooks::Get().StopRecord();
    // Adds only the stretch since the last mark, because GameRoundOver has already added the
    // earlier ones and moved the mark.
    GameCombatTime += platform::Time::time() - m_RecordTime;
    m_RecordTime = platform::Time::time();
}

} // namespace bagfire
