/*
 * Turns a weapon card into one row of the popup. KindOf classes the card by its stats, and Init
 * uses that kind with the row index to choose the text, value and icon. Rows 0 and 1 change just
 * the number text, so their name and icon stay as the view set them; rows 2 and 3 go through Row,
 * which writes all three.
 */
#include "screens/lobby/weapons/UIWeaponInfoItem.h"

#include <fmt/format.h>

#include "data/content/WeaponCard.h"
#include "data/content/WeaponStats.h"
#include "framework/helpers/ExtensionsStatic.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIView.h"
#include "screens/lobby/cells/ItemLook.h"

namespace bagfire {

namespace ui = platform::ui;

void UIWeaponInfoItem::Awake() {
    TxtName = ui::FindUIChild<ui::Text>(this, "TxtName");
    TxtNum = ui::FindUIChild<ui::Text>(this, "TxtNum");
    Icon = ui::FindUIChild<ui::Image>(this, "Icon");
}

// The order decides for a card with several of these stats: one with both stat_heal and stat_def
// counts as Healing. A card with none above zero is Attack.
UIWeaponInfoItem::Kind UIWeaponInfoItem::KindOf(const WeaponCard& card) {
    if (card.GetStat("stat_heal") > 0) return Kind::Healing;
    if (card.GetStat("stat_def") > 0) return Kind::Defence;
    if (card.GetStat("stat_silver") > 0) return Kind::Money;
    return Kind::Attack;
}

// The division is done in double to keep the fraction: 90 ticks give "1.5s".
std::string UIWeaponInfoItem::CooldownText(int ticks) { return fmt::format("{:.1f}s", static_cast<double>(ticks) / 60.0); }

void UIWeaponInfoItem::Row(const char* nameKey, int value, int icon) {
    if (TxtName) TxtName->SetText(ExtensionsStatic::GetTranslation(nameKey));
    if (TxtNum) TxtNum->SetText(std::to_string(value));
    // The icon number is not range-checked, so callers must pass 0 to 5.
    ItemLook::SetIcon(Icon, PropSprites[static_cast<size_t>(icon)]);
}

void UIWeaponInfoItem::Init(int index, std::shared_ptr<WeaponCard> card) {
    // Row 3 hides itself for a money weapon, so a reused row has to be shown again first.
    gameObject()->SetActive(true);
    weapon = std::move(card);
    if (!weapon) return;
    const Kind kind = KindOf(*weapon);
    // A card may have no stats; cooldown, base damage and range then count as 0.
    const WeaponStats* stats = weapon->Stats.get();
    if (index == 1 && TxtNum) TxtNum->SetText(CooldownText(stats ? stats->CoolDown() : 0));
    switch (index) {
    case 0:
        if (TxtNum)
            TxtNum->SetText(ExtensionsStatic::GetTranslation(kind == Kind::Attack ? "Txt_UIWeaponInfo_Target1"
                                                                                   : "Txt_UIWeaponInfo_Target2"));
        break;
    case 2:
        // The level-up bonus is added to the base damage: 40 with a bonus of 12 shows 52.
        if (kind == Kind::Attack) Row("Txt_UIWeaponInfo_Attack", (stats ? stats->Damage() : 0) + weapon->GetLevelUpProp(), 0);
        else if (kind == Kind::Money) Row("Txt_UIWeaponInfo_Money", weapon->GetStat("stat_silver"), 5);
        else Row("Txt_UIWeaponInfo_HP", weapon->GetStat("stat_max_hp"), 1);
        break;
    case 3:
        if (kind == Kind::Attack) Row("Txt_UIWeaponInfo_Range", stats ? stats->MaxRange() : 0, 4);
        else if (kind == Kind::Money) gameObject()->SetActive(false);
        else if (kind == Kind::Healing) Row("Txt_UIWeaponInfo_Heal", weapon->GetStat("stat_heal"), 2);
        else Row("Txt_UIWeaponInfo_Def", weapon->GetStat("stat_def"), 3);
        break;
    default: break;
    }
}

} // namespace bagfire
