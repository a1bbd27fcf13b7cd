// Entering the lobby and its chain of popups, which stops at the first popup it opens.
#include "screens/lobby/start/InitGame.h"

#include "data/content/PlayerManager.h"
#include "data/content/ServerGameConfig.h"
#include "data/save/SaveManager.h"
#include "framework/clock/NetworkTime.h"
#include "framework/config/ClientStaticConfig.h"
#include "framework/helpers/ExtensionsStatic.h"
#include "framework/ui/UIManagers.h"
#include "platform/core/Log.h"
#include "screens/lobby/LobbyHooks.h"
#include "screens/lobby/LobbyMenus.h"
#include "screens/lobby/Navigation.h"
#include "screens/lobby/battle/UIChoicePage.h"

namespace bagfire {

using platform::Log;

// The player and the match mode are set up before the page is pushed, so the page can rely on
// both. Without a menu manager `action` is not run, and no popup chain follows.
void InitGame::EnterGame(std::function<void(UIChoicePage*)> action) {
    PlayerManager::ins().InitMyPlayer();
    ServerGameConfig::ins().EnterMode(ServerGameConfig::GameMode::Single, false, false);
    UIManagers* mgr = UIManagers::Instance();
    if (!mgr) {
        Log::Error("InitGame: no menu manager; the lobby cannot be shown");
        return;
    }
    mgr->PushMenu<UIChoicePage>(MenuType::MenuChoicePage, [action = std::move(action)](UIChoicePage* page) {
        if (!ClientStaticConfig::Instance().OpenLevelUp) {
            if (action) action(page);
            return;
        }
        // The overlay may call back after the page is gone; the Ref then hands `action` a null
        // instead of a dangling pointer.
        platform::Ref<UIChoicePage> kept(page);
        // If the bar does not open, its callback can't be counted on, so `action` runs directly
        // and the chain goes on.
        if (!LobbyMenus::OpenOverlay<Navigation>(MenuType::MenuNavigation, [action, kept](Navigation*) {
                if (action) action(kept.get());
            }))
            if (action) action(page);
    });
}

void InitGame::FirstStartChain(UIChoicePage* page) {
    SaveManager* sm = SaveManager::Instance();
    UIManagers* mgr = UIManagers::Instance();
    // With no stored run there is nothing to offer, so the common chain takes over at once.
    if (!sm || !sm->GameSaveData || !mgr) {
        CommonChain();
        return;
    }
    platform::Ref<InitGame> self(this);
    platform::Ref<UIChoicePage> kept(page);
    mgr->ShowToast(
        ToastType::Tips3, ExtensionsStatic::GetTranslation("Txt_UITips_ReadGame"), -1,
        [kept] {
            if (kept) kept->GameResume();
        },
        [self] {
            // Declining deletes the stored run before the chain moves on, even if this controller
            // is already gone. Accepting resumes the run and ends the chain there.
            if (SaveManager* save = SaveManager::Instance()) save->DeleteGameData();
            if (self) self->CommonChain();
        });
}

bool InitGame::CheckPatrol() {
    SaveManager* sm = SaveManager::Instance();
    // 3599 seconds are too few, 3600 are enough.
    if (NetworkTime::PatrolTotalTimes < PATROL_POPUP_SECONDS || !sm || sm->GetMaxPassLevel() <= 0) return false;
    // Returns whether the popup opened, so a failed opening lets CommonChain continue.
    return LobbyMenus::OpenOverlay(MenuType::MenuPatrol);
}

void InitGame::CommonChain() {
    if (CheckPatrol()) return;
    Navigation* bar = Navigation::ins();
    // The remaining steps hang on the bar's unlock check; where EnterGame did not open a bar and
    // none exists, the chain ends here.
    if (!bar) return;
    platform::Ref<InitGame> self(this);
    bar->InitCheckBtnLockState([self](bool shown) {
        if (self) self->CheckBtnLockStateCallBack(shown);
    });
}

void InitGame::CheckBtnLockStateCallBack(bool unlockShown) {
    // This return and the gift's below leave the queued event untouched, so a later chain can
    // still show it.
    if (unlockShown) return;
    const LobbyHooks& hooks = LobbyHooks::Get();
    if (hooks.OpenFirstGiftIfDue) {
        if (hooks.OpenFirstGiftIfDue()) return;
    } else {
        LobbyMenus::LogSkipped("the first-gift offer");
    }
    int& pending = ServerGameConfig::ins().ShowLevelUpActivityId;
    if (pending < 0) return;
    // `pending` refers to the shared value, so the page is copied before -1 marks the queue as
    // empty. That happens ahead of the checks: an event that can't be shown now is dropped, not
    // retried by the next chain.
    const int page = pending;
    pending = -1;
    const auto& check = page == 0 ? hooks.LevelUpActivityCanShowFirstPage : hooks.LevelUpActivityRunning;
    if (!check || !hooks.OpenLevelUpActivity) {
        LobbyMenus::LogSkipped("the level-up event");
        return;
    }
    if (!check()) return;
    // Only the first page is recorded as shown; PrepareAccount then stops queueing it until the
    // daily refresh clears the record.
    if (page == 0)
        if (SaveManager* sm = SaveManager::Instance()) sm->ShowLevelUpActivity(1);
    hooks.OpenLevelUpActivity(page);
}

} // namespace bagfire
