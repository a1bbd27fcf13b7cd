/*
 * Fills one offer slot from a PrayWeapon. Init keeps a copy of the offer, sets the rarity art and
 * the icon, then runs RefreshWeaponData, which sets the marks and passes on to the count and
 * debris refreshes. Those read the stored copy and the card's current state, so they can run again
 * without Init. Awake has to bind the parts first, as unbound ones are mostly skipped.
 */
#include "screens/lobby/weapons/UIPrayWeapon.h"

#include <algorithm>

#include "data/content/WeaponCard.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIView.h"
#include "run/ItemService.h"
#include "screens/lobby/cells/ItemLook.h"
#include "screens/lobby/ViewParts.h"
#include "screens/lobby/weapons/WeaponProgress.h"

namespace bagfire {

namespace ui = platform::ui;

using lobby::OptionalObject;
using lobby::OptionalPart;

void UIPrayWeapon::Awake() {
    ImgStand = OptionalPart<ui::Image>(this, "ImgStand");
    Icon = OptionalPart<ui::Image>(this, "Icon");
    GoodsIcon = OptionalPart<ui::Image>(this, "GoodsIcon");
    SellCount = OptionalPart<ui::Text>(this, "SellCount");
    IsNewObj = OptionalObject(this, "IsNew");
    IsBuyedObj = OptionalObject(this, "IsBuyed");
    TxtLv = OptionalPart<ui::Text>(this, "TxtLv");
    DebrisProgress = OptionalPart<ui::Slider>(this, "DebrisProgress");
    DebrisCount = OptionalPart<ui::Text>(this, "DebrisCount");
}

void UIPrayWeapon::Init(const PrayWeapon& offer) {
    // The card is shared but the bought flag and count are copied, so a later change to the
    // caller's offer does not reach this slot.
    PWeapon = offer;
    if (!PWeapon.Card) return;
    const int rarity = PWeapon.Card->Rarity;
    if (ImgStand) ItemLook::SetIcon(ImgStand, ItemService::ins().GetWeaponRarityPlatform(rarity - 1));
    ItemLook::SetIcon(Icon, PWeapon.Card->IconPath);
    if (Icon) Icon->SetNativeSize();
    // std::clamp needs a non-empty list, or its upper bound would be -1. With four sprites, rarity
    // 3 takes index 2 and rarity 6 is held at index 3.
    if (GoodsIcon && !RarityIcons.empty())
        ItemLook::SetIcon(GoodsIcon,
                          RarityIcons[static_cast<size_t>(std::clamp(rarity - 1, 0, static_cast<int>(RarityIcons.size()) - 1))]);
    RefreshWeaponData();
}

void UIPrayWeapon::RefreshWeaponData() {
    if (!PWeapon.Card) return;
    const bool locked = PWeapon.Card->IsLock();
    if (IsNewObj) IsNewObj->SetActive(locked);
    if (IsBuyedObj) IsBuyedObj->SetActive(PWeapon.isBuyed);
    RefreshSellCount(1);
    if (DebrisProgress) DebrisProgress->gameObject()->SetActive(!locked);
    if (!locked) RefreshDebrisCount();
}

void UIPrayWeapon::RefreshSellCount(int multiple) {
    // A bought offer shows "x0" whatever the multiple; otherwise a count of 5 with multiple 10
    // shows "x50".
    if (SellCount) SellCount->SetText("x" + std::to_string(PWeapon.isBuyed ? 0 : multiple * PWeapon.Count));
}

void UIPrayWeapon::RefreshDebrisCount() {
    if (!PWeapon.Card) return;
    const int level = PWeapon.Card->LevelUp();
    if (TxtLv) TxtLv->SetText(std::to_string(level));
    // At the cap no next cost is asked for: the bar is filled as 100 of 100 and the method ends.
    if (level >= WeaponProgress::MAX_LEVEL) {
        if (DebrisCount) DebrisCount->SetText("Max");
        if (DebrisProgress) {
            DebrisProgress->SetMaxValue(100);
            DebrisProgress->SetValueWithoutNotify(100);
        }
        return;
    }
    const int cost = PWeapon.Card->GetLvUpCostDebris(false);
    const int held = WeaponProgress::HeldDebris(*PWeapon.Card);
    if (DebrisProgress) {
        DebrisProgress->SetMaxValue(static_cast<float>(cost));
        DebrisProgress->SetValueWithoutNotify(static_cast<float>(held));
    }
    // Held debris is not cut to the cost, so 25 held against 20 reads "25/20".
    if (DebrisCount) DebrisCount->SetText(std::to_string(held) + "/" + std::to_string(cost));
}

} // namespace bagfire
