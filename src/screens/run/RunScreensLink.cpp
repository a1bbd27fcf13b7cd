#include "screens/run/RunScreensLink.h"

#include "data/save/SaveManager.h"
#include "platform/core/Log.h"
#include "platform/core/Reset.h"
#include "platform/core/SeamList.h"
#include "platform/engine/Time.h"

namespace bagfire {

using platform::Log;

namespace {
/// The pending picks while no run service holds them.
std::vector<int>& OwnPendingUpgrades() {
    static std::vector<int> pending;
    return pending;
}
} // namespace

RunScreensLink RunScreensLink::Defaults() {
    RunScreensLink l;
    // Without a battle controller a pause is the time scale alone; the resume goes back
    // to the chosen game speed.
    l.GamePause = [](bool pause) {
        // The speed is read at the resume, so a change made during the pause takes effect; without
        // a save it is 1.
        const SaveManager* save = SaveManager::Instance();
        platform::Time::SetTimeScale(pause ? 0.0f : (save ? save->GameSpeed() : 1.0f));
    };
    l.GameIsWin = [] { return false; };
    l.SetGameIsRetry = [](bool retry) {
        // Only a retry is logged, as false asks for what happens anyway.
        if (retry) Log::Message("Run screens: no battle controller keeps the retry flag; the run starts afresh");
    };
    l.CompleteWork = [] { Log::Message("Run screens: no battle controller; the next wave is not started"); };
    l.PlayerDied = [] { Log::Message("Run screens: no run service; the run is not ended"); };
    // The return type is spelled out because a deduced one would be a copy, and callers must be
    // able to edit the shared list.
    l.UpgradesToProcess = []() -> std::vector<int>& { return OwnPendingUpgrades(); };
    l.HasQueuedPicks = [] { return !OwnPendingUpgrades().empty(); };
    l.SetShopNPCItems = [](const std::vector<ShopItem>&) {};
    l.SetLevelNPCItems = [](const std::array<std::shared_ptr<LevelUpCard>, 4>&) {};
    l.SetLevelNPCTip = [](bool) {};
    l.UseCrate = [](platform::Component*) {};
    l.OpenReview = [] {};
    l.StarkShare = [](bool) {};
    return l;
}

RunScreensLink& RunScreensLink::Get() {
    static RunScreensLink link = [] {
        platform::RegisterReset("screens.RunScreensLink", [] {
            // Assigning into the existing object keeps references from Get() valid. The callback
            // may call Get() because it runs after the static is built.
            RunScreensLink::Get() = Defaults();
            OwnPendingUpgrades().clear();
        });
        return Defaults();
    }();
    return link;
}

void RunScreensLink::ListSeams(platform::SeamList& list) {
    const RunScreensLink& now = Get();
    const RunScreensLink standIn = Defaults();
// The member's name becomes the label, as in "RunScreensLink::GamePause"; a hook added to the
// struct needs its own line below to be listed.
#define BAGFIRE_RUN_SCREENS_SEAM(name) list.Hook("RunScreensLink::" #name, now.name, standIn.name)
    BAGFIRE_RUN_SCREENS_SEAM(GamePause);
    BAGFIRE_RUN_SCREENS_SEAM(GameIsWin);
    BAGFIRE_RUN_SCREENS_SEAM(SetGameIsRetry);
    BAGFIRE_RUN_SCREENS_SEAM(CompleteWork);
    BAGFIRE_RUN_SCREENS_SEAM(PlayerDied);
    BAGFIRE_RUN_SCREENS_SEAM(UpgradesToProcess);
    BAGFIRE_RUN_SCREENS_SEAM(HasQueuedPicks);
    BAGFIRE_RUN_SCREENS_SEAM(SetShopNPCItems);
    BAGFIRE_RUN_SCREENS_SEAM(SetLevelNPCItems);
    BAGFIRE_RUN_SCREENS_SEAM(SetLevelNPCTip);
    BAGFIRE_RUN_SCREENS_SEAM(UseCrate);
    BAGFIRE_RUN_SCREENS_SEAM(OpenReview);
    BAGFIRE_RUN_SCREENS_SEAM(StarkShare);
#undef BAGFIRE_RUN_SCREENS_SEAM
}

} // namespace bagfire
