#pragma once
// One offer slot of the weapon draw screen: the weapon on the stand of its rarity, how
// many debris the offer grants, the new-weapon and bought marks and the debris progress.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace bagfire {

namespace platform {
class GameObject;
}
namespace platform::ui {
class Image;
class Slider;
class Text;
} // namespace platform::ui

class WeaponCard;

/// One draw offer: a weapon and the debris it grants.
struct PrayWeapon {
    std::shared_ptr<WeaponCard> Card;
    int Count = 0;
    bool isBuyed = false;

    PrayWeapon() = default;
    PrayWeapon(std::shared_ptr<WeaponCard> card, int count, bool bought) : Card(std::move(card)), Count(count), isBuyed(bought) {}
};

class UIPrayWeapon : public platform::Component {
public:
    platform::ui::Image* ImgStand = nullptr;
    platform::ui::Image* Icon = nullptr;
    platform::ui::Image* GoodsIcon = nullptr;
    platform::ui::Text* SellCount = nullptr;
    platform::GameObject* IsNewObj = nullptr;
    platform::GameObject* IsBuyedObj = nullptr;
    platform::ui::Text* TxtLv = nullptr;
    platform::ui::Slider* DebrisProgress = nullptr;
    platform::ui::Text* DebrisCount = nullptr;
    /// The draw screen's sprites by rarity (1 to 4), read from its view.
    std::vector<std::string> RarityIcons;
    PrayWeapon PWeapon;

    void Init(const PrayWeapon& offer);
    void RefreshWeaponData();
    void RefreshSellCount(int multiple);
    void RefreshDebrisCount();

    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<UIPrayWeapon>(*this); }
    UIPrayWeapon() = default;
    UIPrayWeapon(const UIPrayWeapon& o) : platform::Component(o), RarityIcons(o.RarityIcons) {}

protected:
    void Awake() override;
};

} // namespace bagfire
