#pragma once
// What the players show and touch that other subsystems make: the small health bar
// over the character, the in-run player display of the head-up display, and loot on
// the arena floor. The players see them only through these sides, so the screens and
// the loot can be built on their own.

#include "platform/core/Math.h"

namespace bagfire {

namespace platform {
class Object;
class Transform;
namespace ui {
class Image;
class Text;
} // namespace ui
} // namespace platform

struct LiveStats;

/// The health bar over a character (a component on the player's object tree).
class IPlayerLifeBar {
public:
    virtual ~IPlayerLifeBar() = default;
    virtual void SetShowState(bool show) = 0;
    /// Fill = current / maximum; a drop flashes the bar.
    virtual void UpdateValue(float current, float maximum) = 0;
    /// Advances the flash of a drop.
    virtual void FlashTime(float deltaTime) = 0;
};

/// The in-run player display the head-up display hands to the local player.
class IPlayerDisplay {
public:
    virtual ~IPlayerDisplay() = default;
    /// The engine object the display lives on (a display that is gone is dropped).
    virtual const platform::Object& DisplayObject() const = 0;
    /// The health and shield bars and their numbers; any may be none.
    virtual platform::ui::Image* HealthSlider() const = 0;
    virtual platform::ui::Text* HealthLabel() const = 0;
    virtual platform::ui::Image* DefSlider() const = 0;
    virtual platform::ui::Text* DefLabel() const = 0;
    /// The display's own health view of the current stat block.
    virtual void UpdateHealthUINew(const LiveStats& current) = 0;
    /// The red edge of the screen that follows the health left.
    virtual void UpdateDamageVignette(float current, float maximum) = 0;
    /// The banked gold not yet picked up.
    virtual void UpdateNoPickCoins(int bonusGold) = 0;
};

/// A piece of loot as a player's attract and pickup areas see it.
class IPlayerLoot {
public:
    virtual ~IPlayerLoot() = default;
    virtual const platform::Object& LootObject() const = 0;
    /// Food, boxes and legendary boxes: kept for when the player is hurt.
    virtual bool IsConsumable() const = 0;
    virtual bool IsGold() const = 0;
    /// Collects the loot.
    virtual void Pickup() = 0;
    /// The loot flies to `target` from now on (none: it stops being attracted).
    virtual void SetConsumablesAttractedBy(platform::Transform* target) = 0;
};

} // namespace bagfire
