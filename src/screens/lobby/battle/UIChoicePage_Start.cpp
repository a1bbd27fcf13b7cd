// The battle page's ways into a run: a new run, a restart and the resume of a stored run.
#include "screens/lobby/battle/UIChoicePage.h"

#include "data/content/DifficultyCard.h"
#include "data/content/GameData.h"
#include "data/content/PlayerManager.h"
#include "data/content/ServerGameConfig.h"
#include "data/save/CurrentSettings.h"
#include "data/save/SaveManager.h"
#include "framework/helpers/ExtensionsStatic.h"
#include "framework/ui/UIManagers.h"
#include "framework/ui/UIServices.h"
#include "platform/anim/ArmatureComponent.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Task.h"
#include "platform/ui/Selectable.h"
#include "run/RunData.h"
#include "screens/lobby/battle/LobbyRunStart.h"
#include "screens/lobby/Navigation.h"

namespace bagfire {

using platform::Log;

// Checks in an order that costs nothing on a refusal: a start under way, then the loadout, then
// the currency service, and stamina last. Once it is paid the page is covered and GameStart
// follows after the delay.
void UIChoicePage::ClickToStart() {
    if (m_starting) return;
    auto content = GameData::Instance();
    const int carried = content ? static_cast<int>(content->GetEquipedWeapons().size()) : 0;
    // Each weapon place has to be filled: with a limit of 4 and 3 carried, the player gets the
    // toast and is sent to the loadout page. Missing content counts as 0 carried.
    if (carried < SaveManager::MaxTakeEquipNumber()) {
        if (UIManagers* mgr = UIManagers::Instance())
            mgr->ShowToast(ToastType::Tips4, ExtensionsStatic::GetTranslation("Txt_BackpackGameUI_EquioTip1"), 3.0f);
        if (Navigation* bar = Navigation::ins()) bar->OnClickBtns(Navigation::PAGE_LOADOUT);
        return;
    }
    CurrentSettings* currency = CurrentSettings::Instance();
    if (!currency) {
        Log::Error("UIChoicePage: no currency service; the run cannot be paid for");
        return;
    }
    if (!currency->UpdateStrength(-START_STAMINA, false)) return;
    // Set before the wait begins, so that a second press during the delay returns at the top and
    // does not take stamina again.
    m_starting = true;
    ShowEnterMask(true);
    if (PlayerDragonBoneAniamtion) PlayerDragonBoneAniamtion->animation().Play("Walk", -1);
    // The page may be destroyed during the delay; the task tests the Ref after waking and then
    // starts nothing.
    platform::Ref<UIChoicePage> self(this);
    StartTask([self]() -> platform::Task {
        co_await platform::WaitForSeconds(START_DELAY_SECONDS);
        if (self) self->GameStart();
    });
}

// Shared by the delayed start, the restart and the match wait. In single-player mode the run
// begins here; in the other modes the player is only marked ready, and AutoGameStart begins the
// run.
void UIChoicePage::GameStart() {
    LobbyRunStart::ClearCharacterCaches();
    ServerGameConfig& match = ServerGameConfig::ins();
    if (match.mGameMode != ServerGameConfig::GameMode::Single) {
        SetReady();
    } else {
        BeginRun();
    }
    platform::Engine::UnloadUnusedAssets();
}

void UIChoicePage::BeginRun() {
    ServerGameConfig::ins().CurActivityId = 0;
    // Set here as well as in ClickToStart, because a restart or a match start arrives without
    // having covered the page.
    m_starting = true;
    ShowEnterMask(true);
    if (!LobbyRunStart::StartSingleRun()) {
        // Nothing is coming: the page must not stay covered.
        m_starting = false;
        ShowEnterMask(false);
    }
}

bool UIChoicePage::LoadBattle() {
    m_starting = true;
    ShowEnterMask(true);
    if (LobbyRunStart::LoadBattleScene()) return true;
    m_starting = false;
    ShowEnterMask(false);
    return false;
}

// Restores the run from the snapshot, finds its character card and loads the battle. It goes round
// SetCharacter, whose Reset would wipe what ResumeFromState has just put back.
void UIChoicePage::GameResume() {
    SaveManager* sm = SaveManager::Instance();
    RunData* run = RunData::ins();
    auto content = GameData::Instance();
    if (!sm || !sm->GameSaveData || !run || !content) {
        Log::Error("UIChoicePage: no stored run to resume");
        return;
    }
    run->ResumeFromState(*sm->GameSaveData);
    // The snapshot names its character by the card's ID, whatever its place in the list.
    const int id = sm->GameSaveData->CurrentCharacterID;
    m_SelectCharacter.reset();
    for (const auto& character : content->AllCharacter)
        if (character && character->ID == id) {
            m_SelectCharacter = character;
            break;
        }
    if (!m_SelectCharacter) {
        Log::WarningF("UIChoicePage: the stored run's character {} is not in the content; {} is used", id,
                      FALLBACK_CHARACTER);
        m_SelectCharacter = content->GetCharacter(FALLBACK_CHARACTER);
    }
    if (auto me = PlayerManager::ins().GetMyPlayer()) me->Card = m_SelectCharacter;
    ServerGameConfig::ins().CurActivityId = 0;
    // The event below is sent only once the scene load was accepted. On a refusal LoadBattle has
    // already uncovered the page.
    if (!LoadBattle()) return;
    // Character and difficulty may both be missing here; the event name is then "LoadGame__0".
    const std::string who = m_SelectCharacter ? m_SelectCharacter->GetReporterEventName() : std::string();
    const int level = RunData::Difficulty ? RunData::Difficulty->Level() : 0;
    UIServices::Get().ReportEvent("LoadGame_" + who + "_" + std::to_string(level), "");
}

void UIChoicePage::GameRestart() {
    UIManagers* mgr = UIManagers::Instance();
    if (!mgr) return;
    platform::Ref<UIChoicePage> self(this);
    // The stored run is deleted in the callback, not when the toast opens. The deletion does not
    // depend on the page still being there, but the new start does. It goes straight to GameStart,
    // so no stamina is taken.
    mgr->ShowToast(ToastType::Tips3, ExtensionsStatic::GetTranslation("Txt_Tips_Restart"), -1, [self] {
        if (SaveManager* sm = SaveManager::Instance()) sm->DeleteGameData();
        if (self) self->GameStart();
    });
}

void UIChoicePage::AutoGameStart() {
    if (m_starting) return;
    // The hardest difficulty the account has opened: a match never starts on a locked one.
    // It is selected as the arrows would, so the page's earlier choice stops counting.
    auto content = GameData::Instance();
    // -1 means no open difficulty was found. With 0, 1 and 2 open out of 6 the result is 2; with
    // none open the first is used, and with an empty list the selection is left alone.
    int last = -1;
    if (content) {
        for (size_t i = 0; i < content->AllDifficulty.size(); ++i)
            if (content->AllDifficulty[i] && !content->AllDifficulty[i]->IsLock()) last = static_cast<int>(i);
        if (last < 0 && !content->AllDifficulty.empty()) last = 0;
    }
    if (last >= 0) {
        // The index goes first, because SelectLevel sets the arrows from it.
        CurLevelIndex = last;
        SelectLevel(last);
    }
    GameStart();
    // Outside the single-player mode the start only readies the player; the match wait that
    // calls this is over, so the match begins.
    if (ServerGameConfig::ins().mGameMode != ServerGameConfig::GameMode::Single && !m_starting) BeginRun();
}

void UIChoicePage::AutoReady() { SetReady(); }

void UIChoicePage::SetReady() {
    LobbyRunStart::ReadyLivePlayer();
    // A player who is ready has no way back from here; Init decides anew whether the button shows
    // at the next opening.
    if (BackBtn) BackBtn->gameObject()->SetActive(false);
}

} // namespace bagfire
