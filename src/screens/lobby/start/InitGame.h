#pragma once
// The start-up controller of the "Menu" scene. Its first start in a process readies the
// account for the day (volume, a player name, a new player's loadout, mission progress
// for passed levels and logins, the lobby's daily and weekly refresh, first-clear rewards
// never granted) and then enters the lobby with one chain of popups: the offer to resume
// a stored run, else idle patrol rewards, else a feature unlock, else the first-gift
// offer, else the level-up event. A later start (back from a battle) only rebuilds the
// lobby and runs the chain from the patrol rewards on.

#include <functional>
#include <vector>

#include "platform/engine/Component.h"

namespace bagfire {

class UIChoicePage;

class InitGame : public platform::Component {
public:
    static constexpr int PATROL_POPUP_SECONDS = 3600;
    static constexpr const char* LEVEL_OVER_REWARD_KEY = "LevelOverRewardState";
    static constexpr const char* NOT_SHOW_BAG_GIFT_KEY = "NotShowBagGift";

    /// True until the scene's first start in this process (part of the global reset).
    static bool IsFirstGameLogin;

    /// The lobby's daily refresh: counters, daily tasks, challenge buffs, the login time.
    static void RefreshDailyData();
    /// The weekly refresh: the weekly tasks.
    static void RefreshWeekData();
    /// Rolls the challenge buffs anew: up to two different indices per effect list (a list
    /// shorter than two gives what it has).
    static void RollChallengeBuffs();
    /// Grants, once, the first-clear rewards of passed levels that were never granted.
    static void GrantMissedFirstClearRewards();

    /// Sets up the local player and the single-player match, pushes the battle page (with
    /// the page bar over it when the configuration enables it) and then runs `action`.
    void EnterGame(std::function<void(UIChoicePage*)> action);
    /// Opens the patrol rewards popup when at least an hour of patrol time waits and a
    /// level has been passed; whether it opened.
    bool CheckPatrol();
    /// The chain after the page bar's unlock check (true: an unlock animation shows).
    void CheckBtnLockStateCallBack(bool unlockShown);

    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<InitGame>(*this); }
    InitGame() = default;
    InitGame(const InitGame& o) : platform::Component(o) {}

protected:
    void Start() override;

private:
    /// Steps of the first start, before the lobby is entered.
    void PrepareAccount();
    /// The first-start chain: the resume offer of a stored run, else the common chain.
    void FirstStartChain(UIChoicePage* page);
    /// The common chain from the patrol rewards on.
    void CommonChain();
    /// The new player's carried weapons: those unlocked from the start, up to the loadout size.
    static void EquipStartingWeapons();
};

} // namespace bagfire
