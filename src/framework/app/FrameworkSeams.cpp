/*
 * Fills a platform::SeamList with the names and present state of the framework's hooks, so that a
 * check can tell which ones the later layers have wired. Hooks that start out with a default are
 * passed together with that default; the others are passed alone, or as a plain yes or no. The
 * state is read at the moment of the call, so the layers must have installed their hooks before
 * List runs.
 */
#include "framework/app/FrameworkSeams.h"

#include "framework/app/AdManagerSeam.h"
#include "framework/app/AppShell.h"
#include "framework/app/SceneMgr.h"
#include "framework/audio/MusicManager.h"
#include "framework/camera/CameraController.h"
#include "framework/clock/DailyReset.h"
#include "framework/helpers/ExtensionsStatic.h"
#include "framework/ui/UIServices.h"
#include "platform/core/SeamList.h"

namespace bagfire {

void FrameworkSeams::List(platform::SeamList& list) {
    const UIServices& ui = UIServices::Get();
    // The defaults go in beside the current services, since a callable default would otherwise
    // look like a wired hook.
    const UIServices standIn = UIServices::Defaults();
    list.Hook("UIServices::ReportEvent", ui.ReportEvent, standIn.ReportEvent);
    list.Hook("UIServices::AdPlaying", ui.AdPlaying, standIn.AdPlaying);
    list.Hook("UIServices::ShowAD", ui.ShowAD, standIn.ShowAD);
    list.Hook("UIServices::GetRondomCharacters", ui.GetRondomCharacters, standIn.GetRondomCharacters);
    list.Hook("UIServices::ReporterRewardAd", ui.ReporterRewardAd, standIn.ReporterRewardAd);
    list.Hook("UIServices::GetBuyGoldsLevel", ui.GetBuyGoldsLevel, standIn.GetBuyGoldsLevel);
    list.Hook("UIServices::SetBuyGoldsLevel", ui.SetBuyGoldsLevel, standIn.SetBuyGoldsLevel);
    list.Hook("UIServices::UpdateGolds", ui.UpdateGolds, standIn.UpdateGolds);

    list.Hook("AdManagerSeam::InitSDK", AdManagerSeam::InitSDK);
    list.Hook("AdManagerSeam::SetNoAD", AdManagerSeam::SetNoAD);
    list.Hook("AdManagerSeam::PlayAD", AdManagerSeam::PlayAD);
    AppShell::ListSeams(list);

    // clearArmatureFactory is not listed: it may stay empty, as SceneMgr::ClearAllRes then calls
    // ArmatureFactory::Clear itself.
    const SceneMgr::ReleaseSteps& steps = SceneMgr::GetReleaseSteps();
    list.Hook("SceneMgr::ReleaseSteps::menuManagerExists", steps.menuManagerExists);
    list.Hook("SceneMgr::ReleaseSteps::removeAllOverlayMenu", steps.removeAllOverlayMenu);
    list.Hook("SceneMgr::ReleaseSteps::popAllMenus", steps.popAllMenus);
    list.Hook("SceneMgr::ReleaseSteps::destroyAllUI", steps.destroyAllUI);

    list.Hook("MusicManager::MusicPaths", MusicManager::MusicPaths,
              std::function<std::vector<std::string>()>(MusicManager::NoMusicPaths));
    list.Hook("CameraController::RoleCanMove", CameraController::RoleCanMove,
              std::function<bool()>(CameraController::RoleNeverMoves));
    list.Add("ExtensionsStatic::ArmatureOffsetSource", ExtensionsStatic::HasArmatureOffsetSource());
    list.Add("ExtensionsStatic::BattleGeometry", ExtensionsStatic::HasBattleGeometry());

    static constexpr std::pair<DailyResetStep, const char*> STEPS[] = {
        {DailyResetStep::ShopStocks, "DailyReset::ShopStocks"},
        {DailyResetStep::DailyGiftPacks, "DailyReset::DailyGiftPacks"},
        {DailyResetStep::WeeklyGiftPacks, "DailyReset::WeeklyGiftPacks"},
        {DailyResetStep::Activities, "DailyReset::Activities"},
        {DailyResetStep::StoreStocks, "DailyReset::StoreStocks"},
    };
    // One hook is enough for a step to count as filled: a count of 0 gives false, 1 or 3 gives
    // true. A new DailyResetStep is listed only once it has its own row in STEPS.
    for (const auto& [step, name] : STEPS) list.Add(name, DailyReset::HookCount(step) > 0);
}

} // namespace bagfire
