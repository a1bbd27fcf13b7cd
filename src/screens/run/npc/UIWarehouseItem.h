#pragma once
// One offer slot of the NPC panel: a shop offer (bought with the run's gold, lockable) or
// an upgrade card of the level NPC, drawn on its level's frame with its name, its level-up
// count, a lock mark and the recommended mark. A tap opens the card in the panel.
//
// View parts by name below the slot: "Icon", "WeaponEnhancement", "ItemName", "LockTip"
// (a CanvasGroup), "Recommend"; the first Button below the slot is its button.

#include <functional>
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "run/RunData.h"
#include "screens/run/npc/NPCType.h"

namespace bagfire {

class LevelUpCard;
class UIWarehouse;
namespace platform::ui {
class Button;
class CanvasGroup;
class Image;
class Text;
}

class UIWarehouseItem : public platform::Component {
public:
    platform::ui::Image* Icon = nullptr;
    platform::ui::Text* WeaponEnhancement = nullptr;
    platform::ui::Text* ItemName = nullptr;
    platform::ui::CanvasGroup* LockTip = nullptr;
    platform::ui::Image* Recommend = nullptr;
    platform::ui::Button* ItemBtn = nullptr;
    /// The slot's place in the strip (0 to 3): the key of its lock in the run state.
    int SlotIndex = 0;
    ShopItem m_ShopItemData;
    std::shared_ptr<LevelUpCard> m_LevelUpCard;
    bool m_IsLock = false;
    NPCType m_NPCType = NPCType::None;

    /// Shows an upgrade card of the level NPC.
    void SetLevelUpCard(std::shared_ptr<LevelUpCard> card);
    /// Shows a shop offer, locked when the run state's lock table holds this slot.
    void SetShopItem(const ShopItem& offer);
    /// No offer: an empty, untappable slot.
    void SetEmpty();
    /// The offer was bought: its lock goes, the slot stays empty and dimmed.
    void OnBuy();
    /// The slot loses its card (bought or picked).
    void OnUsed();
    /// A tap: the card opens in the panel in the context of its kind.
    void OnClick();
    /// The card the slot shows (none when empty or used).
    CardPtr Card() const;
    /// Shows or hides the lock mark.
    void SetLockShown(bool locked);

    void SetPanel(UIWarehouse* panel);

    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<UIWarehouseItem>(); }

protected:
    void Awake() override;

private:
    void Bind();
    void CommonLook(const CardBase& card);
    std::map<int, ShopItem>* LockTable() const;
    platform::Ref<UIWarehouse> m_panel;
    bool m_bound = false;
};

} // namespace bagfire
