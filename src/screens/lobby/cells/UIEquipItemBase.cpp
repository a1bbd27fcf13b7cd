/*
 * Paints an item cell, either from an EquipData piece or, in UIShowItemBase, from a goods
 * definition and a count. ShowEquip wraps its callback and goes through ItemSetData, which stores
 * the piece and the click, then leaves the painting to InitData, or to SetNullData when there is
 * no piece. SetData of the goods cell skips that path and writes the parts directly. Tiers and
 * rarities count from 1, while ItemLook takes an index from 0.
 */
#include "screens/lobby/cells/UIEquipItemBase.h"

#include <fmt/format.h>

#include "data/content/EquipCard.h"
#include "data/content/GoodsConfig.h"
#include "data/save/EquipData.h"
#include "framework/helpers/ExtensionsStatic.h"
#include "framework/text/GameText.h"
#include "framework/ui/UISFX.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIView.h"
#include "screens/lobby/cells/ItemLook.h"
#include "screens/lobby/ViewParts.h"

namespace bagfire {

namespace ui = platform::ui;

using lobby::OptionalObject;
using lobby::OptionalPart;

void UIEquipItemBase::Awake() {
    if (!m_BackImage) m_BackImage = gameObject()->GetComponent<ui::Image>();
    Icon = ui::FindUIChild<ui::Image>(this, "Icon");
    ItemName = OptionalPart<ui::Text>(this, "ItemName");
    LevelUpText = OptionalPart<ui::Text>(this, "LevelUpText");
    AnimLevelUp = OptionalObject(this, "AnimLevelUp");
    SelectItem = OptionalObject(this, "SelectItem");
}

// Repaints a piece stored before Start. Without one InitData returns at once, so a goods cell
// keeps what SetData showed.
void UIEquipItemBase::Start() { InitData(propertyBase); }

void UIEquipItemBase::ItemSetData(std::shared_ptr<EquipData> data, ClickCallback onClick) {
    gameObject()->SetActive(true);
    // SetNullData hides the icon, so a reused cell has to switch it back on.
    if (Icon) Icon->gameObject()->SetActive(true);
    propertyBase = std::move(data);
    m_OnClickCallBack = std::move(onClick);
    if (!propertyBase) {
        SetNullData();
        return;
    }
    InitData(propertyBase);
    // InitData returns before writing the level when the piece has no card, so it is written here
    // as well.
    SetLevelUp();
}

void UIEquipItemBase::InitData(const std::shared_ptr<EquipData>& data) {
    if (!data) return;
    auto card = data->Card();
    if (!card) return;
    ItemLook::SetIcon(Icon, card->IconPath);
    // A tier of 3 gives index 2 for the colour and the frame, whose fallback picture is then
    // ui/cell_3.
    const int tier = card->Level();
    if (ItemName) {
        ItemName->SetText(fmt::format("{} {}", ExtensionsStatic::GetTranslation(card->ItemName),
                                      GameText::IntToStringLevelText(tier)));
        ItemName->color = ItemLook::TextColor(tier - 1);
    }
    SetBackImage(tier - 1);
    SetLevelUp();
}

void UIEquipItemBase::SetNullData() {
    gameObject()->SetActive(true);
    // Drops the callback ItemSetData has just stored, so a press on an empty cell plays the sound
    // and nothing more.
    m_OnClickCallBack = {};
    if (Icon) Icon->gameObject()->SetActive(false);
    if (LevelUpText) LevelUpText->SetText("");
    SetBackImage(0);
}

void UIEquipItemBase::SetBackImage(int levelIndex) { ItemLook::SetFrame(m_BackImage, levelIndex); }

void UIEquipItemBase::SetLevelUp() {
    if (LevelUpText && propertyBase) LevelUpText->SetText("Lv" + std::to_string(propertyBase->Level));
}

void UIEquipItemBase::SetAnimLevelUp(bool shown) {
    if (AnimLevelUp) AnimLevelUp->SetActive(shown);
}

void UIEquipItemBase::SetSelect(bool shown) {
    if (SelectItem) SelectItem->SetActive(shown);
}

void UIEquipItemBase::OnPointerClick(ui::PointerEventData&) {
    // The cell is not touched after the callback, which may refill or remove it.
    if (m_OnClickCallBack) m_OnClickCallBack(this);
    if (UISFX* sfx = UISFX::Instance()) sfx->PlayrAudio(UISFXType::Click);
}

void UIEquipItemBase::ShowEquip(std::shared_ptr<EquipData> piece, std::function<void()> onClick) {
    ClickCallback click;
    // An empty function stays an empty callback. Wrapped, it would pass the test in OnPointerClick
    // and throw when called.
    if (onClick) click = [onClick = std::move(onClick)](UIEquipItemBase*) { onClick(); };
    ItemSetData(std::move(piece), std::move(click));
}

void UIShowItemBase::SetData(std::shared_ptr<GoodsConfig> config, int count, ClickCallback onClick) {
    Config = std::move(config);
    Value = count;
    gameObject()->SetActive(true);
    if (Icon) Icon->gameObject()->SetActive(true);
    m_OnClickCallBack = std::move(onClick);
    // Goods have no level; a count of 20 shows in the name instead, as X20.
    if (LevelUpText) LevelUpText->SetText("");
    if (Config) {
        if (ItemName) {
            ItemName->SetText(fmt::format("{} X{}", Config->ItemName(), count));
            ItemName->color = ItemLook::TextColor(Config->Rarity() - 1);
        }
        ItemLook::SetIcon(Icon, Config->ItemIcon());
    }
    SetBackImage(0);
}

GoodsItem UIShowItemBase::GetGoods() const { return GoodsItem(Config, Value); }

} // namespace bagfire
