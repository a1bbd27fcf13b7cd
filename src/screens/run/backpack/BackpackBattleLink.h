#pragma once
// What the backpack screen needs of code that sits above it or beside it: the battle
// controller and run service (they start the next wave and own the local player), the
// in-run player display, the lobby's weapon information popup, the bag-gift offer and
// the tutorial driver. This is the one place those services fill in when the battle
// scene is built; until they do, the defaults below keep the screen playable on its own
// (tests, the preview program): nothing is paused, no tutorial runs, a tap on a piece
// shows the screen's own card panel and a bag piece's ad is offered through the ad seam.

#include <functional>
#include <memory>
#include <string>

namespace bagfire {

class WeaponCard;
namespace platform {
class SeamList;
}
namespace platform::ui {
class RectTransform;
}

struct BackpackBattleLink {
    // The battle controller (GameManager) and the wave display (UIMatchInfor).
    /// `GameManager::ContinueStartGame`: the start button hands the battle back.
    std::function<void()> ContinueStartGame;
    /// Writes `UIMatchInfor::WaveName` (the wave label of the wave display).
    std::function<void(const std::string& text)> SetWaveName;

    // The battle controller's local player. Without one the health steps are skipped.
    std::function<bool()> HasLocalPlayer;
    std::function<int()> PlayerHealth;
    std::function<int()> PlayerMaxHealth;
    std::function<void(int health)> SetPlayerHealth;
    /// Sets the shield (`def` of the current live stats) to 0.
    std::function<void()> ClearPlayerShield;
    /// `PlayerController::UpdatePlayerStats`: stats again after the weapons changed.
    std::function<void()> UpdatePlayerStats;

    // The in-run player display (UIPlayerBank).
    /// `SetHealthCanvasMove`: moves the health bar into the screen (true) or back.
    std::function<void(bool intoBackpack)> SetHealthCanvasMove;
    /// `UpdateHealthUI`: shows current and maximum health.
    std::function<void(int health, int maxHealth)> UpdateHealthUI;

    // The weapon information popup (menu type 32) and the bag-gift offer (menu type 51).
    /// A tap on a weapon piece.
    std::function<void(const std::shared_ptr<WeaponCard>& card)> OpenWeaponInfo;
    /// A tap on (or a drop of) a bag piece whose ad is still pending; the popup's watched
    /// ad calls `UIBackPack::SetBagAdUnLock`.
    std::function<void(int bagIndex)> OpenBagInfo;
    /// `MenuBagGift::CheckBagGiftCanShow` with TypeId 1.
    std::function<bool()> CheckBagGiftCanShow;
    /// Opens the bag-gift offer as an overlay with TypeId 1; `bought` runs after a purchase.
    std::function<void(std::function<void()> bought)> OpenBagGift;

    // The tutorial driver (TeachManager) and its menu (menu type 49).
    /// Whether a tutorial manager exists in the scene.
    std::function<bool()> HasTeachManager;
    /// `TeachManager::IsTeachRunning`: a blocking tutorial step waits.
    std::function<bool()> IsTeachRunning;
    /// `TeachManager::CheckGameTeachOver`: an event (wait type 0) or a button click (7).
    std::function<void(int waitType, const std::string& name)> TeachEvent;
    /// The first finger of the tutorial menu's current step; null when none.
    std::function<platform::ui::RectTransform*()> TeachFinger;

    /// Tells the tutorial driver, when there is one, of an event or a button click.
    static void Teach(int waitType, const std::string& name);

    /// Every hook by name, installed or still the stand-in (the start-up wiring's check).
    static void ListSeams(platform::SeamList& list);

    /// The installed link; back to the defaults between tests.
    static BackpackBattleLink& Get();
    static BackpackBattleLink Defaults();
};

} // namespace bagfire
