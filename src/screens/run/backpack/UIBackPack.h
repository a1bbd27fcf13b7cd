#pragma once
// The backpack screen of a run, shown between waves over the battle scene: the shop
// row of offered pieces, the grid of placed pieces, the refresh buttons (free, with a
// refresh goods, with the run's silver, after an ad) and the start button that hands
// the battle back. It writes the mid-run snapshot when it opens, after each refresh
// and at the start button, and rebuilds its row and grid from the snapshot when a
// resumed run enters the battle. The screen's object lives as long as the battle
// scene; the visible part ("Panel") is shown and hidden.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "framework/audio/SoundSource.h"
#include "framework/core/SingletonUI.h"
#include "platform/core/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Task.h"

namespace bagfire {

class ItemStatsPanel;
class UIBag;
class UIDragItem;
class UIDragItemView;
class WeaponCard;
namespace platform {
class GameObject;
class ParticleSystem;
class Transform;
}
namespace platform::ui {
class Button;
class RectTransform;
class Text;
}

class UIBackPack : public SingletonUI<UIBackPack> {
public:
    static constexpr int BagSize = 90;
    static constexpr int BagLineNum = 6;
    /// The gap between two pieces of the shop row.
    static constexpr float ROW_GAP = 10;
    /// Pieces the shop row holds at most (offers, bag pieces and pieces put back).
    static constexpr int ROW_CAPACITY = 6;
    static constexpr int SILVER_AD_AMOUNT = 30;

    float bigLine = 5;
    float smallLine = 2;
    int ReduceHP = 0;
    int RefreshSilverPrice = 15;
    int CurBagIndex = -1;
    bool CurBagAd = false;
    bool IsDrag = false;
    int CurBagAppearState = 0;
    std::array<float, 3> BagAppearRate{0.2f, 0.3f, 0.1f};
    std::array<float, 3> BagRate1{0.7f, 0.9f, 1};
    std::array<float, 3> BagRate2{0, 0.5f, 1};
    std::array<float, 3> BagRate3{0.7f, 0.9f, 1};
    std::array<float, 3> BagRate4{0.6f, 0.85f, 1};
    /// The widest the row may be on screen, and the scale it is drawn at when it fits.
    float RowMaxWidth = 600;
    float RowScale = 0.6f;
    std::string MergeClipName = "audio/merge";
    std::string DragClipName = "audio/click";
    std::string RefreshClipName = "audio/refresh";

    ClipRef MergeClip, DragClip, RefreshClip;
    UIBag* Bag = nullptr;
    platform::Transform* ShapeParent = nullptr;
    /// Weapon-piece templates, indexed by shape type minus 1.
    std::vector<platform::GameObject*> ShapeTemplates;
    std::vector<platform::GameObject*> BagTemplates;
    ItemStatsPanel* GoodsDescPanel = nullptr;
    platform::ui::Text* TxtSilver = nullptr;
    platform::ui::Button* RefreshBtn = nullptr;
    platform::ui::Button* RefreshAdBtn = nullptr;
    platform::ui::Button* StartBtn = nullptr;
    platform::ParticleSystem* CompoundParticle = nullptr;
    platform::ParticleSystem* AddSilverParticle = nullptr;

    /// Makes the screen from its view under `parent` (the battle scene builder calls it).
    static UIBackPack* Create(platform::Transform* parent = nullptr);

    /// Opens the screen: `init` once per run from the run start, false after each wave.
    void Show(bool init);
    /// Takes the screen away without starting a wave (a run left from the pause menu).
    void Hide();
    bool IsShown() const;
    void SetBackPackTeach();
    void SetSilverParticle();
    /// After the watched ad of the offered bag piece: the piece may be placed.
    void SetBagAdUnLock();
    bool CheckWeaponOver() const { return m_ShopItems.empty(); }
    void InitBagGift();

    /// Puts a weapon the run gains outside the row (a pick, a second starting weapon)
    /// on the first free spot of the grid, else into the row. False when neither has
    /// room: nothing changes.
    bool AddWeaponPiece(const std::shared_ptr<WeaponCard>& card);
    /// Takes the last grid piece of a weapon card off the grid, so the run no longer holds
    /// that weapon (one sold or merged outside the backpack). False when the grid has none.
    bool RemoveWeaponPiece(int cardNumber);

    // The screen's controls.
    void OnClickRefresh();
    void OnClickAdRefresh();
    void OnClickStartGame();
    void OnClickShowWeapon(const std::shared_ptr<WeaponCard>& card);
    void OnClickCloseGoodsDescPanel();

    // Used by the grid and its pieces.
    void AddInShopItem(UIDragItemView* piece);
    void RemoveInShopItem(UIDragItemView* piece);
    /// Lays out every piece inside the row container in its order there.
    void ResetWeaponsPos();
    void UpdateHealth();
    void SetCompoundParticle(platform::Vector3 worldPosition);
    void SetCanLevelUpWeaponEffect(UIDragItemView* dragged);
    void ClearCanLevelUpWeaponEffect(UIDragItemView* dragged);
    void RefreshTeachFingerAnim();
    /// A bag piece was placed: it no longer stands for the offered or the extra bag piece.
    void OnBagPlaced(UIDragItemView* bagPiece);
    void SetBagEquip();
    void PlayClip(const ClipRef& clip) const;
    /// Where a dragged piece lies while it follows the finger (the row container's parent).
    platform::Transform* DragLayer() const;

    // Tutorial hooks, called by tutorial steps by name.
    void RefreshShopsTeach(const std::vector<int>& cardNumbers, int bagIndex);
    void RefreshShopsTeach1();
    void RefreshShopsTeach2();
    void RefreshShopsTeach3();
    void SetTeachFingerAnim();
    void EndTeachFingerAnim();
    bool TeachFingerActive() const { return m_startItem && m_endItem; }

    // What the row holds (tests, screenshots).
    const std::vector<platform::Ref<UIDragItemView>>& ShopItems() const { return m_ShopItems; }
    UIDragItemView* ADBagItem() const { return m_ADBagItem.get(); }
    UIDragItemView* ExtraBagItem() const { return m_extraBagItem.get(); }
    /// Every piece inside the row container, in order.
    std::vector<UIDragItemView*> RowPieces() const;

    // The row (UIBackPack_Shop.cpp).
    /// TypeId 0 the row of a showing, 1 a refresh by button, 2 a refresh after an ad.
    void RefreshShops(int TypeId, bool FirstInit);
    int GetRandomBagIndex(int TypeId);
    void SetWeaponsPos(const std::vector<UIDragItemView*>& pieces);
    void RefreshSilver();
    void RefreshBtnState();
    /// The snapshot of the run as it stands (single-player only).
    void SaveSnapshot();

    /// Footprint squares of a bag template; 0 for an index outside the list.
    int BagTemplateSquares(int bagIndex) const;
    bool BagTemplateHasAd(int bagIndex) const;

    template <class V>
    void Fields(V& v) {
        v("bigLine", bigLine);
        v("smallLine", smallLine);
        auto three = [&v](const char* name, std::array<float, 3>& a) {
            auto t = std::tie(a[0], a[1], a[2]);
            v(name, t);
        };
        three("BagAppearRate", BagAppearRate);
        three("BagRate1", BagRate1);
        three("BagRate2", BagRate2);
        three("BagRate3", BagRate3);
        three("BagRate4", BagRate4);
        v("RowMaxWidth", RowMaxWidth);
        v("RowScale", RowScale);
        v("MergeClip", MergeClipName);
        v("DragClip", DragClipName);
        v("RefreshClip", RefreshClipName);
    }
    std::unique_ptr<platform::Component> Clone() const override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void BindParts();
    UIDragItemView* MakeWeaponPiece(const std::shared_ptr<WeaponCard>& card);
    UIDragItemView* MakeBagPiece(int bagIndex, bool adShown);
    void ClearRow();
    void RestoreGrid();
    void AdoptRunWeapons();
    void ShowPanel(bool shown);
    void ShowSilverAdOffer();
    void RefreshHeader();
    platform::Task FingerLoop(platform::Vector2 start, platform::Vector2 end);
    platform::Task AdRefreshAtEndOfFrame();

    platform::GameObject* m_panel = nullptr;
    platform::GameObject* m_descRoot = nullptr;
    platform::ui::Text* m_refreshUseCount = nullptr;
    platform::ui::Text* m_adUseCount = nullptr;
    platform::GameObject* m_priceBlock = nullptr;
    platform::GameObject* m_freeTag = nullptr;
    platform::ui::Text* m_waveInfo = nullptr;
    platform::ui::Text* m_silverHave = nullptr;
    platform::GameObject* m_templates = nullptr;
    std::vector<platform::Ref<UIDragItemView>> m_ShopItems;
    platform::Ref<UIDragItemView> m_ADBagItem;
    platform::Ref<UIDragItemView> m_extraBagItem;
    std::vector<platform::Ref<UIDragItemView>> CanLevelUpWeapons;
    platform::Ref<UIDragItemView> m_startItem;
    /// The silver-income hook as it was before the screen came (see Awake).
    std::function<void()> m_keptSilverParticle;
    platform::Ref<UIDragItemView> m_endItem;
    platform::TaskHandle m_fingerTask;
    bool m_bound = false;
};

} // namespace bagfire
