#pragma once
// One weapon icon of the head-up display's weapon row: the card's icon on the frame of
// its rarity, outlined in the colour of its level (black at level 1), and a cooldown
// wipe that follows the weapon's cooldown every frame.
//
// View parts: "Bg" (the frame), "Icon", "Cooling" (a filled image over the icon).

#include <memory>

#include "platform/core/Math.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace bagfire {

class WeaponBase;
namespace platform::ui {
class Image;
}

class UIGameWeaponItem : public platform::Component {
public:
    /// The outline's width on the icon, in reference pixels.
    static constexpr float OUTLINE_WIDTH = 3;

    platform::ui::Image* Bg = nullptr;
    platform::ui::Image* Icon = nullptr;
    platform::ui::Image* Cooling = nullptr;

    /// Binds the icon to a weapon (none unbinds it: no wipe, no outline).
    void Init(WeaponBase* weapon);
    WeaponBase* Weapon() const { return m_Weapon.get(); }
    /// The outline colour set on the icon's own material.
    platform::Color OutlineColor() const;

    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<UIGameWeaponItem>(); }

protected:
    void Awake() override;
    void Update() override;

private:
    void BindParts();
    platform::Ref<WeaponBase> m_Weapon;
    bool m_ownMaterial = false;
};

} // namespace bagfire
