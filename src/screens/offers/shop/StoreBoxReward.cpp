/*
 * Shows one chest's contents and price, and hands the player's choice back to the shop. InitData
 * draws the chest and keeps its index, and SetCallback stores what the two buttons run. A click
 * passes that index to its callback and then hides the panel, so paying, the ad and the opening
 * itself are left to the callbacks.
 */
#include "screens/offers/shop/StoreBoxReward.h"

#include <algorithm>

#include "data/save/Prefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIView.h"
#include "screens/lobby/ViewParts.h"
#include "screens/lobby/cells/ItemLook.h"
#include "screens/offers/shop/MenuShop.h"

namespace bagfire {

namespace ui = platform::ui;
using lobby::OptionalPart;

std::vector<std::string> StoreBoxReward::BoundNames() {
    return {"TxtTitle", "ImgIcon", "TxtCost", "ItemParent", "Item", "Item/Icon", "Item/Num", "Item/debris", "FreeBtn",
            "BuyBtn", "BtnClose"};
}

void StoreBoxReward::Awake() {
    TxtTitle = OptionalPart<ui::Text>(this, "TxtTitle");
    ImgIcon = OptionalPart<ui::Image>(this, "ImgIcon");
    TxtCost = OptionalPart<ui::Text>(this, "TxtCost");
    FreeBtn = OptionalPart<ui::Button>(this, "FreeBtn");
    m_items.Bind(ui::FindUIChild(this, "Item", false), ui::FindUIChild(this, "ItemParent", false), "Item");
    // The listeners hold a Ref and test it at each click instead of capturing a bare this.
    platform::Ref<StoreBoxReward> self(this);
    if (FreeBtn) FreeBtn->onClick.AddListener([self] { if (self) self->OnClickFree(); });
    if (auto* buy = OptionalPart<ui::Button>(this, "BuyBtn"))
        buy->onClick.AddListener([self] { if (self) self->OnClickBuy(); });
    if (auto* close = OptionalPart<ui::Button>(this, "BtnClose")) close->onClick.AddListener([self] { if (self) self->Hide(); });
}

// The bounds check lets InitData be given a chest without a picture: the name comes back empty
// instead of being read past the list.
std::string StoreBoxReward::BoxIcon(int index) const {
    return index >= 0 && index < static_cast<int>(BoxIcons.size()) ? BoxIcons[static_cast<size_t>(index)] : std::string();
}

// The free button reads a flag whose key counts chests from 1: index 0 reads "Box1ADFree". It can
// be pressed only while that flag is 1.
void StoreBoxReward::InitData(const ChestConfig& config, int index) {
    curIndex = index;
    if (FreeBtn) FreeBtn->SetInteractable(prefs::GetInt("Box" + std::to_string(index + 1) + "ADFree", 0) == 1);
    if (TxtTitle) TxtTitle->SetText(config.Name);
    if (ImgIcon) ItemLook::SetIcon(ImgIcon, BoxIcon(index));
    if (TxtCost) TxtCost->SetText(std::to_string(config.Cost));
    size_t shown = 0;
    // rewardWeapons is a flat list of rarity and count pairs: {0, 5, 1, 2} gives two cells, rarity
    // 0 with 5 and rarity 1 with 2. The p + 1 test leaves out a last value that has no partner.
    for (size_t p = 0; p + 1 < config.rewardWeapons.size(); p += 2, ++shown) {
        const int rarity = config.rewardWeapons[p];
        platform::Transform* cell = m_items.Show(shown);
        if (!cell) break;
        ItemLook::SetFrame(cell->GetComponent<ui::Image>(), rarity);
        // With four pictures a rarity of 6 takes the last one, index 3. The list must not be empty
        // here, as the upper bound would then be -1.
        if (!RewardIcons.empty())
            ItemLook::SetIcon(OptionalPart<ui::Image>(cell, "Icon"),
                              RewardIcons[static_cast<size_t>(std::clamp(rarity, 0, static_cast<int>(RewardIcons.size()) - 1))]);
        if (auto* num = OptionalPart<ui::Text>(cell, "Num")) num->SetText(std::to_string(config.rewardWeapons[p + 1]));
        lobby::Show(lobby::OptionalObject(cell, "debris"), true);
    }
    // Cells are reused between chests, so those left from a longer list must be hidden.
    m_items.HideFrom(shown);
}

void StoreBoxReward::SetCallback(ChestCallback free, ChestCallback buy) {
    freeCallback = std::move(free);
    buyCallback = std::move(buy);
}

void StoreBoxReward::OnClickFree() {
    if (freeCallback) freeCallback(curIndex);
    Hide();
}

// The callback returns nothing, so the panel hides whether or not the purchase went through.
void StoreBoxReward::OnClickBuy() {
    if (buyCallback) buyCallback(curIndex);
    Hide();
}

void StoreBoxReward::Hide() { gameObject()->SetActive(false); }

} // namespace bagfire
