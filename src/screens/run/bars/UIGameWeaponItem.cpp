/*
 * Shows one weapon as an icon with a frame, an outline and a cooldown wipe. Init sets the look
 * once from the weapon's card, and Update then only moves the wipe. The weapon is held by a
 * reference that is checked every frame, so the wipe stops moving once the weapon is gone.
 */
#include "screens/run/bars/UIGameWeaponItem.h"

#include <algorithm>

#include "combat/weapons/WeaponBase.h"
#include "data/content/GameData.h"
#include "data/content/WeaponCard.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Material.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIView.h"
#include "run/ItemService.h"
#include "screens/run/ItemStatsPanel.h"

namespace bagfire {

namespace ui = platform::ui;

void UIGameWeaponItem::BindParts() {
    if (!Bg) Bg = ui::FindUIChild<ui::Image>(this, "Bg");
    if (!Icon) Icon = ui::FindUIChild<ui::Image>(this, "Icon");
    if (!Cooling) Cooling = ui::FindUIChild<ui::Image>(this, "Cooling");
}

void UIGameWeaponItem::Awake() { BindParts(); }

void UIGameWeaponItem::Init(WeaponBase* weapon) {
    BindParts();
    if (Icon && !m_ownMaterial) {
        // Each icon colours its own outline: the view's material is shared by the copies.
        Icon->SetMaterial(Icon->material()->Clone());
        m_ownMaterial = true;
    }
    m_Weapon = weapon;
    const std::shared_ptr<WeaponCard> card = weapon ? weapon->WeaponStats : nullptr;
    if (!card) {
        if (Cooling) Cooling->gameObject()->SetActive(false);
        // A blank material removes the outline. Clearing the flag makes the next Init clone the
        // material again before colouring it.
        if (Icon) Icon->SetMaterial(std::make_shared<platform::Material>());
        m_ownMaterial = false;
        return;
    }
    if (Cooling) {
        Cooling->gameObject()->SetActive(true);
        Cooling->SetFillAmount(0);
    }
    if (Icon) {
        Icon->sprite = ItemStatsPanel::PictureOr(card->IconPath, "ui/icon_sword");
        const int level = card->Level();
        platform::Color outline{0, 0, 0, 1};
        // The colour lookup is one below the level, so level 3 asks for entry 2. Level 1, or
        // missing content, keeps black.
        if (level >= 2)
            if (auto content = GameData::Instance()) outline = content->GetLevelTextColor(level - 1, 1);
        Icon->material()->SetColor("_lineColor", outline);
        Icon->material()->SetFloat("_lineWidth", OUTLINE_WIDTH);
    }
    // Rarity counts from 1 and the sprite lookup from 0. The present frame is handed over as the
    // fallback picture.
    if (Bg) Bg->sprite = ItemStatsPanel::PictureOr(ItemService::ins().GetLevelSprite(true, card->Rarity - 1, false), Bg->sprite);
}

platform::Color UIGameWeaponItem::OutlineColor() const {
    return Icon ? Icon->material()->GetColor("_lineColor", platform::Color{1, 1, 1, 1}) : platform::Color{1, 1, 1, 1};
}

void UIGameWeaponItem::Update() {
    WeaponBase* weapon = m_Weapon.get();
    if (!weapon || !Cooling) return;
    Cooling->SetFillAmount(std::clamp(weapon->CooldownRatio(), 0.0f, 1.0f));
}

} // namespace bagfire
