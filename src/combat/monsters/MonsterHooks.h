#pragma once
// Seams from the monsters to the services built after them: the battle controller
// (pausing the battle), the reward popup of the lobby's item widgets, the floating
// combat texts and the in-run screens' life bar. Each hook has a sound default so
// that monsters fight on their own (and in tests); the later service installs its
// own function at start-up. Reset to the defaults between tests.

#include <functional>
#include <memory>
#include <vector>

#include "data/content/GoodsConfig.h"
#include "platform/core/Math.h"

namespace bagfire {

namespace platform {
class SeamList;
}

class Boss;

/// A boss's life bar as the boss drives it (the in-run screens' progress bar).
class BossLifeBar {
public:
    virtual ~BossLifeBar() = default;
    /// Whether the bar is fully transparent (not shown).
    virtual bool IsHidden() const = 0;
    /// Shows (alpha 1) or hides (alpha 0) the bar.
    virtual void SetShowState(bool show) = 0;
    /// Fill := current / maximum; a drop flashes the bar.
    virtual void UpdateValue(float current, float maximum) = 0;
    /// Counts the flash down by the frame time.
    virtual void FlashTime(float deltaTime) = 0;
};

struct MonsterHooks {
    /// Pauses (true) or resumes (false) the battle. Default: nothing (no battle controller).
    std::function<void(bool pause)> PauseBattle;
    /// Shows the reward popup listing `goods` and grants them; `onClosed` runs when the
    /// popup closes. Default: the goods are granted (and saved) at once, without a popup,
    /// and `onClosed` runs at once.
    std::function<void(const std::vector<GoodsItem>& goods, std::function<void()> onClosed)> ShowRewardPopup;
    /// A floating health text of `amount` at the point. Default: none.
    std::function<void(int amount, platform::Vector2 at)> ShowHealthTip;
    /// The life bar of a boss, made once when the boss object is made. Default: none
    /// (the boss fights without a bar).
    std::function<std::unique_ptr<BossLifeBar>(Boss& boss)> MakeLifeBar;

    /// The installed hooks; reset to the defaults between tests.
    static MonsterHooks& Get();
    static void InstallDefaults();
    /// Fills in the hooks the combat pieces beside the monsters serve: the health texts
    /// of the battle's floating texts (TipManager). Called once by the start-up wiring;
    /// outside a battle (no TipManager in the scene) a heal shows nothing.
    static void InstallCombatServices();
    /// The hooks a later service fills in, for the check of the start-up wiring.
    static void ListSeams(platform::SeamList& list);
};

} // namespace bagfire
