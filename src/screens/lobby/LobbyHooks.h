#pragma once
// What the lobby screens need of the task, event and shop screens that are built after
// them. Those screens install their functions when they start; an empty hook means the
// screen is not part of this build, and the lobby passes it over with one log line.

#include <functional>

namespace bagfire {

class UIMenuBase;
class LockBtn;

struct LobbyHooks {
    /// The first-gift offer's check at the end of the unlock chain: opens the offer when it
    /// is due and answers whether it did.
    std::function<bool()> OpenFirstGiftIfDue;
    /// The level-up event's full check for its first page of the day.
    std::function<bool()> LevelUpActivityCanShowFirstPage;
    /// The level-up event is running.
    std::function<bool()> LevelUpActivityRunning;
    /// The level-up event may offer its diamond page.
    std::function<bool()> LevelUpActivityCanShowBuyDiamond;
    /// Lays the level-up event over the lobby and turns it to a page.
    std::function<void(int page)> OpenLevelUpActivity;
    /// Turns the shop page (just pushed) to a scroll position.
    std::function<void(UIMenuBase& shop, int position)> ShopSetContentPos;
    /// Turns the gift store page (just pushed) to one of its pages.
    std::function<void(UIMenuBase& store, int page)> GiftStoreSetPage;
    /// Hands a challenge activity's id to its page (just pushed).
    std::function<void(UIMenuBase& activity, int activityId)> ActivitySetConfig;
    /// Hands the feature button to the unlock animation overlay (just laid over the lobby).
    std::function<void(UIMenuBase& overlay, LockBtn& button)> PlayUnlockAnimation;
    /// A normal (0) or special (1) talent can be raised.
    std::function<bool(int talentType)> TalentCanLevelUp;

    static LobbyHooks& Get();
};

} // namespace bagfire
