#pragma once
// One stat row of the weapon information popups: 0 what it aims at, 1 its cooldown, 2 its
// attack (or healing, defence or money value), 3 its range (or its heal or defence).

#include <array>
#include <memory>
#include <string>

#include "platform/engine/Component.h"

namespace bagfire {

namespace platform::ui {
class Image;
class Text;
} // namespace platform::ui

class WeaponCard;

class UIWeaponInfoItem : public platform::Component {
public:
    enum class Kind { Attack, Money, Healing, Defence };
    /// The stat icons by number: attack, health, heal, defence, range, money.
    static constexpr std::array<const char*, 6> PropSprites = {"ui/icon_sword",  "ui/icon_heart", "ui/icon_heart",
                                                               "ui/icon_shield", "ui/icon_boot",  "ui/icon_silver"};

    platform::ui::Text* TxtName = nullptr;
    platform::ui::Text* TxtNum = nullptr;
    platform::ui::Image* Icon = nullptr;
    std::shared_ptr<WeaponCard> weapon;

    static Kind KindOf(const WeaponCard& card);
    /// Cooldown ticks (1/60 s) as seconds with one decimal and "s".
    static std::string CooldownText(int ticks);
    void Init(int index, std::shared_ptr<WeaponCard> card);

    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<UIWeaponInfoItem>(*this); }
    UIWeaponInfoItem() = default;
    UIWeaponInfoItem(const UIWeaponInfoItem& o) : platform::Component(o) {}

protected:
    void Awake() override;

private:
    void Row(const char* nameKey, int value, int icon);
};

} // namespace bagfire
