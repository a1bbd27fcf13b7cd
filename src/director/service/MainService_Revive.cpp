// The revive offer made when the local player is about to die (paid with a revive item
// or with watched rewarded ads), and the game over that follows a refused or impossible
// revive.
#include "combat/units/Unit.h"
#include "data/content/DifficultyCard.h"
#include "data/content/GoodsConfig.h"
#include "data/save/SaveManager.h"
#include "director/battle/BattlePlayers.h"
#include "director/battle/DirectorHooks.h"
#include "director/battle/GameManager.h"
#include "director/service/MainService.h"
#include "framework/config/ClientStaticConfig.h"
#include "framework/ui/UIServices.h"
#include "platform/core/Log.h"
#include "platform/engine/Time.h"
#include "run/RunData.h"

namespace bagfire {

using platform::Log;
using platform::Time;

namespace {

// ShowPlayerRebirthPage stops time and parks the caller's death callback in m_ReviveDie until the
// offer is settled. A paid or ad-earned revive drops that callback in ReviveAtEndOfFrame; a
// refusal goes through CloseReviveOffer and then runs it. m_ReviveOpen spans the whole offer,
// while m_ReviveAdPending spans one requested ad. A death that does happen reaches OnPlayerDied,
// which settles lost or won in flags at once and leaves the clearing of the room to GameOver.
constexpr const char* REVIVE_AD_NAME = "复活";

int ConfigEntry(const std::vector<int>& values) { return values.empty() ? 0 : values[0]; }

void ReportAdStep(int step, const std::string& eventId) {
    if (auto& report = UIServices::Get().ReporterRewardAd) report(REVIVE_AD_NAME, step, eventId);
}

} // namespace

void MainService::ShowPlayerRebirthPage(const std::function<void()>& die) {
    DirectorHooks& hooks = DirectorHooks::Get();
    // A second call while an offer is up is dropped, so it cannot replace the stored callback of
    // the first.
    if (m_ReviveOpen || hooks.ReviveShown()) return;
    // The two counters are the revives left by item and by ads. With 0 and 1 the offer still
    // opens, and the item test below sends it to the ad branch.
    if (RunData::RefreshTimes[0] + RunData::AdRefreshTimes[0] <= 0) return;
    m_ReviveDie = die;
    m_ReviveOpen = true;
    Time::SetTimeScale(0);
    const ClientStaticConfig& config = ClientStaticConfig::Instance();
    SaveManager* save = SaveManager::Instance();

    if (RunData::RefreshTimes[0] > 0 && save && save->GetGoodsNum(GoodsType::Revive) >= 1) {
        hooks.ShowReviveGoods(
            RunData::RefreshTimes[0], ConfigEntry(config.RefreshTimes),
            [this] {
                SaveManager* s = SaveManager::Instance();
                // The revive is paid first: an item that cannot be taken buys nothing.
                if (!s || !s->ReduceGoods(GoodsType::Revive, 1)) {
                    Log::Warning("MainService: the revive item could not be taken; the player is not revived");
                    CloseReviveOffer();
                    // The callback is moved to a local before it runs, and the offer is closed
                    // first, so the death starts with time running and no offer marked open.
                    if (auto d = std::move(m_ReviveDie)) d();
                    return;
                }
                Time::SetTimeScale(GameManager::GameSpeed());
                --RunData::RefreshTimes[0];
                StartTask(ReviveAtEndOfFrame());
            },
            [this] {
                CloseReviveOffer();
                if (auto d = std::move(m_ReviveDie)) d();
            });
        return;
    }

    // A configured count of 0 or less still asks for one ad.
    m_ReviveAdsNeeded = std::max(1, config.RebirthNeedADCount);
    // One id is drawn per offer and kept in a member, so the later steps, reported from callbacks,
    // carry the same id even when several ads are needed.
    m_ReviveAdEventId = UIServices::Get().GetRondomCharacters ? UIServices::Get().GetRondomCharacters(5, 10) : std::string();
    ReportAdStep(1, m_ReviveAdEventId);
    hooks.ShowReviveAd(
        m_ReviveAdsNeeded, RunData::RebirthADCount, RunData::AdRefreshTimes[0], ConfigEntry(config.AdRefreshTimes),
        [this] {
            ReportAdStep(2, m_ReviveAdEventId);
            if (auto& report = UIServices::Get().ReportEvent) report("RewardAD_Buy_Rebirth", "");
            // Set before the ad is requested: a reward callback arriving before ShowAD returns
            // would otherwise be turned away by OnReviveAdWatched.
            m_ReviveAdPending = true;
            // The ad callbacks may arrive after this function has returned, so they hold a Ref and
            // check it instead of capturing the raw pointer.
            platform::Ref<MainService> self(this);
            const bool started = UIServices::Get().ShowAD &&
                                 UIServices::Get().ShowAD(
                                     3,
                                     [self] {
                                         if (MainService* s = self.get()) s->OnReviveAdWatched();
                                     },
                                     [self] {
                                         // A failed ad changes nothing: the offer stays, time stopped.
                                         if (MainService* s = self.get()) {
                                             s->m_ReviveAdPending = false;
                                             DirectorHooks::Get().AllowReviveAgain();
                                         }
                                     },
                                     [self] {
                                         if (MainService* s = self.get()) ReportAdStep(3, s->m_ReviveAdEventId);
                                     });
            // An unset ShowAD hook and one that returns false end alike: the pending mark is taken
            // back and the player may try again.
            if (!started) {
                m_ReviveAdPending = false;
                DirectorHooks::Get().AllowReviveAgain();
            }
        },
        [this] {
            CloseReviveOffer();
            if (auto d = std::move(m_ReviveDie)) d();
        });
}

void MainService::OnReviveAdWatched() {
    // A reward that arrives after the offer was closed is ignored as well.
    if (!m_ReviveOpen || !m_ReviveAdPending) return;  // one reward per watched ad
    m_ReviveAdPending = false;
    ReportAdStep(4, m_ReviveAdEventId);
    ++RunData::RebirthADCount;
    const ClientStaticConfig& config = ClientStaticConfig::Instance();
    // With three ads needed, counts 1 and 2 only refresh the page and unlock its button; count 3
    // falls through to the revive. Closing the offer leaves the count alone, so ads already
    // watched still count in the next one.
    if (RunData::RebirthADCount < m_ReviveAdsNeeded) {
        DirectorHooks::Get().UpdateReviveAd(m_ReviveAdsNeeded, RunData::RebirthADCount, RunData::AdRefreshTimes[0],
                                            ConfigEntry(config.AdRefreshTimes));
        DirectorHooks::Get().AllowReviveAgain();
        return;
    }
    Time::SetTimeScale(GameManager::GameSpeed());
    // One ad revive is spent per completed set of ads, not per ad, and the count starts again from
    // zero for the next set.
    RunData::AdRefreshTimes[0] = std::max(0, RunData::AdRefreshTimes[0] - 1);
    RunData::RebirthADCount = 0;
    StartTask(ReviveAtEndOfFrame());
}

void MainService::CloseReviveOffer() {
    // A refused offer leaves the battle at the chosen speed, not at 1.
    Time::SetTimeScale(GameManager::GameSpeed());
    m_ReviveOpen = false;
    m_ReviveAdPending = false;
    DirectorHooks::Get().HideRevive();
}

platform::Task MainService::ReviveAtEndOfFrame() {
    // The death callback goes first: once the player is reborn, nothing may run it any more.
    m_ReviveDie = nullptr;
    if (Unit* player = Player.get()) BattlePlayers::Rebirth(*player);
    co_await platform::WaitForEndOfFrame();
    // The offer stays marked open until the frame ends, so another lethal hit in the same frame
    // cannot open a second one.
    m_ReviveOpen = false;
    m_ReviveAdPending = false;
    DirectorHooks::Get().HideRevive();
}

void MainService::ShareRevive() {
    Unit* player = Player.get();
    // Unlike the offer, which comes before death, this path works only on a player already dead.
    // It spends an ad revive, never going below zero.
    if (!player || !player->IsDead) return;
    Time::SetTimeScale(GameManager::GameSpeed());
    RunData::AdRefreshTimes[0] = std::max(0, RunData::AdRefreshTimes[0] - 1);
    BattlePlayers::Rebirth(*player);
    m_ReviveOpen = false;
    m_ReviveDie = nullptr;
    DirectorHooks::Get().HideRevive();
    ++RunData::ShareReviveCount;
}

void MainService::OnPlayerDied(Unit*, Unit*) {
    GameManager* gm = GameManager::Instance();
    // One game over per run: a second death report (or an exit after a death) adds nothing.
    if ((gm && gm->Finished()) || m_IsRunLost || m_IsRunWon) return;
    m_IsRunLost = true;
    m_IsRunWon = false;
    // On difficulty level 0, dying in the final wave counts as a win. Waves count from 0, so with
    // 20 waves this applies from GameWave 19 on; without a difficulty card the death stays a loss.
    if (RunData::Difficulty && RunData::Difficulty->DifficultyLevel == 0 &&
        RunData::GameWave >= RunData::NumberofWaves - 1) {
        m_IsRunLost = false;
        m_IsRunWon = true;
        FirstWin = true;
    }
    DirectorHooks& hooks = DirectorHooks::Get();
    if (hooks.HasTeachManager()) hooks.TeachWaitEvent("PassFirstLevel");
    // The saved flag is raised here, so later deaths on the same save skip this step.
    if (SaveManager* save = SaveManager::Instance();
        save && !ClientStaticConfig::Instance().EnableTeaching && !save->TeachBossDie()) {
        save->TeachBossDie(true);
        hooks.SetTeachWin();
    }
    StartTask(GameOver());
}

platform::Task MainService::GameOver() {
    co_await platform::WaitForSeconds(0.5f);
    // The flags are read after the wait. The last-wave argument is false because the outcome rests
    // on them alone.
    CleanUpRoom(false, m_IsRunLost, m_IsRunWon);
}

} // namespace bagfire
