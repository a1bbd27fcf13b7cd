#pragma once
// The panel of the in-battle NPCs (menu type 13, a scene object of the battle found by
// type): at the shop NPC four offers bought with the run's gold (lockable, so a locked
// offer comes back first at the next roll), at the level NPC four upgrade cards, one pick
// per level waiting. Tapping an offer slides in the card panel with its actions: buy and
// lock, select, take or recycle the item of a crate on the map, or recycle and combine one
// of the run's own weapons, which a side list shows. A reroll buys new offers, free ones
// first. Between waves SetData rolls the offers and applies the end-of-wave rules; the
// reroll state lives in the run state, so a resumed run keeps it.
//
// Weapons the run gains or gives up here go through the backpack when the battle has one
// (its grid is the run's weapon list), else straight to the run state.
//
// View parts by name: the strip "ItemsPanel" with the slots "Item0" to "Item3", "WeaponList",
// "InforPanel" holding "ItemStatsPanel", the action panels "BoxPanel", "UpgradePanel",
// "ShopPanel", "CombinePanel", "RecyclePanel", the reroll group "RefreshGroup", "BtnCancel",
// "BtnWeaponList", "LockButton" (holding the button "BtnLock"), "Buttons", "PlayerAttributes", the texts "RefreshText",
// "ShopBuyText", "CanSelectCountText", "RecycleText", "HandleTip", the images "PriceIcon",
// "LockIcon", "LockBackImage", the blinking "TipCanvas", and the buttons "BtnRefresh",
// "BtnBuy", "BtnSelectUpgrade", "BtnBoxSelect", "BtnRecycle", "BtnCombine".

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/audio/SoundSource.h"
#include "framework/ui/UIMenuBase.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Tween.h"
#include "run/RunData.h"
#include "screens/run/npc/NPCType.h"

namespace bagfire {

class ItemStatsPanel;
class LevelUpCard;
class UIPlayerAttributes;
class UIWarehouseItem;
class UIWeaponList;
namespace platform {
class GameObject;
class Transform;
}
namespace platform::ui {
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}

class UIWarehouse : public UIMenuBase {
public:
    /// The battle scene's panel, found by type on first use; null when none.
    static UIWarehouse* Instance();
    /// Makes the panel from its view under `parent` (the battle scene builder calls it).
    static UIWarehouse* Create(platform::Transform* parent = nullptr);

    static constexpr float ANIMATIONTIME = 0.3f;
    static constexpr int OFFER_COUNT = 4;
    /// Where an action panel stands when shown, the weapon list when shown, the card panel when shown.
    static constexpr float PANEL_SHOWN_X = 37;
    static constexpr float LIST_SHOWN_X = 50;
    static constexpr float INFOR_SHOWN_X = -60;
    /// The reference width: the off-screen place of the sliding parts.
    static constexpr float HIDDEN_X = 640;

    static constexpr const char* SHOP = "Shop";
    static constexpr const char* UPGRADE = "Upgrade";
    static constexpr const char* BOX = "Box";
    static constexpr const char* WEAPON = "Weapon";

    std::vector<std::string> CombineSoundNames{"audio/merge"};
    std::vector<std::string> RecycleSoundNames{"audio/coin_01", "audio/coin_02"};
    std::vector<ClipRef> CombineSounds;
    std::vector<ClipRef> RecycleSounds;

    platform::ui::RectTransform* ItemsPanel = nullptr;
    UIWeaponList* WeaponList = nullptr;
    platform::ui::RectTransform* InforPanel = nullptr;
    bagfire::ItemStatsPanel* ItemStatsPanel = nullptr;
    platform::ui::RectTransform* BoxPanel = nullptr;
    platform::ui::RectTransform* UpgradePanel = nullptr;
    platform::ui::RectTransform* ShopPanel = nullptr;
    platform::ui::RectTransform* CombinePanel = nullptr;
    platform::ui::RectTransform* RecyclePanel = nullptr;
    platform::ui::RectTransform* RefreshGroup = nullptr;
    platform::ui::CanvasGroup* CancelBtn = nullptr;
    platform::ui::RectTransform* WeaponListBtn = nullptr;
    platform::ui::RectTransform* LockButton = nullptr;
    platform::GameObject* Buttons = nullptr;
    UIPlayerAttributes* PlayerAttributes = nullptr;
    platform::ui::Text* RefreshText = nullptr;
    platform::ui::Text* ShopBuyText = nullptr;
    platform::ui::Text* CanSelectCountText = nullptr;
    platform::ui::Text* RecycleText = nullptr;
    platform::ui::Text* HandleTip = nullptr;
    platform::ui::Image* PriceIcon = nullptr;
    platform::ui::Image* LockIcon = nullptr;
    platform::ui::Image* LockBackImage = nullptr;
    platform::ui::CanvasGroup* TipCanvas = nullptr;
    std::array<UIWarehouseItem*, OFFER_COUNT> WarehouseItems{};

    // ---- Set-up and clean-up between waves.
    /// Rolls the offers and applies the end-of-wave rules (a resumed run takes its stored state).
    void SetData();
    void ClearAllUI();

    // ---- The NPCs and the crates.
    /// The player entered an NPC's area: its offers open (nothing while one NPC's are open).
    void ShowItems(NPCType type);
    /// The player left it.
    void HideItems();
    /// Shows a card in a context ("Shop", "Upgrade", "Box", "Weapon"); `crate` is the
    /// crate of a "Box" card (none otherwise).
    void ShowCardInfor(const CardPtr& card, int wave, const std::string& context, platform::Component* crate = nullptr);
    /// The player left a crate: the card panel closes when it shows that card.
    void HideCardInfor(const CardPtr& card);

    // ---- The panel's controls.
    void RefreshItems();
    void ShopBuyCard();
    void SelectUpgradeCard();
    void OnBoxItemSelect();
    void RecycleCard();
    void CombineWeapon();
    void Cancle();
    void OnClickUpdateLockState();
    void SwitchWeaponList();
    /// A slot's button was pressed: it becomes the current slot.
    void OnWarehouseItemClick(UIWarehouseItem* slot);

    // ---- Rules, also used by the controls above.
    /// Whether the shown shop card can be bought; a refusal shows its reason on the message line.
    bool CanBuy();
    bool CanCombineWeapon(const CardBase& card) const;
    /// The price of the shown shop card at an offer's wave (in maximum health under "hp_shop").
    void SetCardPrice(const CardBase& card, int wave);
    void UpdateShopRerollPrice();
    /// The message line: red, fading out over 2 s.
    void HandleTipAniamtion(const std::string& text);
    /// The gold recycling a card pays.
    int RecyclingValue(const CardBase& card) const;

    // ---- State, read by tests and the NPCs.
    NPCType OpenNPC() const { return m_NPCType; }
    const std::vector<ShopItem>& ShopItems() const { return m_ShopItems; }
    const std::array<std::shared_ptr<LevelUpCard>, OFFER_COUNT>& LevelUpCards() const { return m_LevelUpCards; }
    int RerollPrice() const { return m_RerollPrice; }
    int ShopRerollPrice() const { return m_ShopRerollPrice; }
    int UpgradeRerollPrice() const { return m_UpgradeRerollPrice; }
    int LastRerollPrice() const { return m_LastRerollPrice; }
    int FreeRerolls() const { return m_FreeRerolls; }
    int CardPrice() const { return m_CardPrice; }
    const std::string& CurrentMenu() const { return m_CurrentMenu; }
    const CardPtr& ShownCard() const { return m_CardBase; }
    bool InforPanelShown() const { return m_IsShowInforPanel; }
    bool ItemsPanelShown() const { return m_IsShowItemsPanel; }
    bool WeaponsShown() const { return m_IsShowWeapons; }
    bool CombineShown() const { return m_IsShowCombineBtn; }
    UIWarehouseItem* CurrentSlot() const;

    std::unique_ptr<platform::Component> Clone() const override;

protected:
    void Awake() override;
    void Start() override;

private:
    friend class UIWarehouseItem;
    void Bind();
    RunData* Run() const;
    // Set-up (UIWarehouse_Shop.cpp).
    void RoundOver();
    void GameResumed(const NPCShopState& stored);
    void SetUpgradeItems();
    void SetShopItems();
    void FillShopItemsWhenLocked(const std::vector<ShopItem>& locked);
    void FillSlots();
    void StoreState();
    void RefreshRerollText();
    // Weapons gained and given up.
    bool GainWeapon(const std::shared_ptr<WeaponCard>& card);
    void DropWeapon(const std::shared_ptr<WeaponCard>& card);
    int OwnedCount(int cardNumber) const;
    // Slides (UIWarehouse_Panels.cpp).
    void OpenStrip();
    void CloseStrip(std::function<void()> done = {});
    void ClearAllMenu();
    void SlideInforPanel(bool show, std::function<void()> done = {});
    void ShowLevelCards();
    void ShowShopCards();
    void ShowWeaponList(bool show);
    void SetCancelShown(bool shown);
    /// Glides a part's anchored x (or its scale) over ANIMATIONTIME, replacing its last glide.
    platform::Tween SlideX(platform::ui::RectTransform* part, float x);
    platform::Tween ScaleTo(platform::ui::RectTransform* part, float scale);
    void PlayRandom(const std::vector<ClipRef>& clips, float pitch) const;
    void ClickSound(bool close) const;

    NPCType m_NPCType = NPCType::None;
    std::vector<ShopItem> m_ShopItems;
    std::array<std::shared_ptr<LevelUpCard>, OFFER_COUNT> m_LevelUpCards{};
    int m_RerollPrice = 0;
    int m_ShopRerollPrice = 0;
    int m_UpgradeRerollPrice = 0;
    int m_LastRerollPrice = -1;
    int m_InitialFreeRerolls = 0;
    int m_FreeRerolls = 0;
    int m_CardPrice = 0;
    bool m_IsShowInforPanel = false;
    bool m_IsShowItemsPanel = false;
    bool m_IsShowCombineBtn = false;
    bool m_IsShowWeapons = false;
    std::string m_CurrentMenu;
    CardPtr m_CardBase;
    platform::Ref<platform::Component> m_PickupItem;
    platform::Ref<UIWarehouseItem> m_WarehouseItem;
    platform::Tween m_tipBlink;
    std::map<const platform::ui::RectTransform*, platform::Tween> m_slides;
    std::map<const platform::ui::RectTransform*, platform::Tween> m_scales;
    platform::Tween m_stripTurn;
    std::string m_goldPriceSprite;
    bool m_bound = false;
};

} // namespace bagfire
