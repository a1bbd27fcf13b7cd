#pragma once
// What the pause menu, the result screens and the NPC panel need of code that sits
// beside or above them: the battle controller and the run service (pause, the retry flag,
// the run's finish, the next wave, the queue of pending picks), the in-battle NPCs and
// the crates on the map, and two empty hooks of the channel bridges. Those services fill
// these in when the battle scene is built; until they do, the defaults keep the screens
// working on their own (tests, the preview program): pausing sets the time scale, the
// pending picks are a list held here, and the rest logs and goes on.

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "run/RunData.h"

namespace bagfire {

class LevelUpCard;
namespace platform {
class Component;
class SeamList;
}

struct RunScreensLink {
    // The battle controller (GameManager).
    /// `GameManager::GamePause`: pauses (true) or resumes (false) the battle.
    std::function<void(bool pause)> GamePause;
    /// `GameManager::GameIsWin`: the finished run was won.
    std::function<bool()> GameIsWin;
    /// Sets `GameManager::GameIsRetry`, read when "GameLevel" loads next.
    std::function<void(bool retry)> SetGameIsRetry;
    /// `GameManager::CompleteWork`: the rest is over, the next wave starts.
    std::function<void()> CompleteWork;

    // The run service (MainService).
    /// `MainService::OnPlayerDied` with no killer: the local player's death ends the run.
    std::function<void()> PlayerDied;
    /// `MainService::UpgradesToProcess`: the levels reached and not yet picked for, the
    /// first being the one a pick is for. The caller may change the list.
    std::function<std::vector<int>&()> UpgradesToProcess;
    /// Whether crate cards or level-ups wait for the pick screen.
    std::function<bool()> HasQueuedPicks;

    // The in-battle NPCs and the crates on the map.
    /// `ShopNPC::SetItems`: the shop NPC's offers.
    std::function<void(const std::vector<ShopItem>& offers)> SetShopNPCItems;
    /// `LevelNPC::SetItems`: the level NPC's four cards.
    std::function<void(const std::array<std::shared_ptr<LevelUpCard>, 4>& cards)> SetLevelNPCItems;
    /// `NPCBase::SetTipPointState` of the level NPC: its exclamation mark.
    std::function<void(bool shown)> SetLevelNPCTip;
    /// `PickupItem::OnUsed`: the crate is taken off the run service's list and hidden.
    std::function<void(platform::Component* crate)> UseCrate;

    // The channel bridges (empty hooks in this build).
    /// `SDKManager::OpenReview`: asks the store for a review.
    std::function<void()> OpenReview;
    /// `DYMgr::StarkShare`: the share button of the end-of-run panel.
    std::function<void(bool video)> StarkShare;

    /// Every hook by name, installed or still the stand-in (the start-up wiring's check).
    static void ListSeams(platform::SeamList& list);

    /// The installed link; back to the defaults between tests.
    static RunScreensLink& Get();
    static RunScreensLink Defaults();
};

} // namespace bagfire
