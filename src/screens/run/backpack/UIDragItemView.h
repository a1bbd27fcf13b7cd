#pragma once
// One piece of the backpack: a weapon piece whose footprint follows its card's shape,
// or a bag piece that unlocks the cells it is dropped on. It lies in the shop row,
// follows the finger while dragged, or lies on the grid owning the cells under it.
// The run rules see it through its `UIDragItem` (card, cells, neighbour bonuses).

#include <memory>
#include <vector>

#include "data/content/CardTypes.h"
#include "platform/core/Math.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Task.h"
#include "platform/ui/EventData.h"

namespace bagfire {

class UIBackPack;
class UIBag;
class UIBagItemView;
class UIDragItem;
class WeaponCard;
struct SaveDragItem;
namespace platform {
class Material;
class Transform;
}
namespace platform::ui {
class Button;
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}

enum class DragType { Weapon = 0, Bag = 1 };

class UIDragItemView : public platform::Component,
                       public platform::ui::IPointerDownHandler,
                       public platform::ui::IPointerUpHandler,
                       public platform::ui::IBeginDragHandler,
                       public platform::ui::IDragHandler,
                       public platform::ui::IEndDragHandler {
public:
    static constexpr float LONG_PRESS_SECONDS = 0.2f;
    static constexpr float MOVE_SECONDS = 0.3f;
    static constexpr platform::Color GREEN{0, 1, 0, 1};
    static constexpr platform::Color YELLOW{1, 0.92156863f, 0.015686275f, 1};

    // Set on the template.
    bagfire::DragType DragType = bagfire::DragType::Weapon;
    bagfire::ShapeType ShapeType = bagfire::ShapeType::None;
    /// Where the piece's position lies from its anchor cell's, in cells.
    platform::Vector2 Offset;

    /// Called once after the piece is made from its template, before Init.
    void Setup(UIBackPack* screen, UIBag* bag);
    /// Shows the card (weapon piece); a bag piece has nothing to show.
    void Init();
    void SetWeaponCard(std::shared_ptr<bagfire::WeaponCard> card);
    const std::shared_ptr<bagfire::WeaponCard>& WeaponCard() const { return m_card; }
    int BagIndex = -1;
    /// A weapon the run gained that waits in the row for room: refreshes keep it.
    bool KeepInRow = false;

    /// The footprint squares; the first is the anchor square.
    const std::vector<platform::ui::RectTransform*>& Items() const { return m_squares; }
    /// Each square's column and row from the anchor square (rows count downwards).
    std::vector<platform::Vector2Int> FootprintCells() const;
    const std::vector<UIBagItemView*>& CurBagItems() const { return m_cells; }
    UIBagItemView* PlaceBagItem() const { return m_placeCell; }
    /// The cells under the footprint found by the current drag.
    const std::vector<UIBagItemView*>& DragCells() const { return m_dragCells; }
    UIDragItem* Model() const { return m_model; }
    /// Destruction was asked for (of the piece or of its object): it counts as gone.
    bool Gone() const;

    /// Neighbour cells of the occupied cells not occupied by the piece (repeats kept).
    std::vector<UIBagItemView*> GetNearBagItem() const;
    /// The distinct pieces on those cells, in first-seen order.
    std::vector<UIDragItemView*> GetNearDragItem() const;
    bool ContainsBagItem(const UIBagItemView* cell) const;
    /// Recomputes the neighbour bonuses this piece receives.
    void UpdateEffect();

    /// Glides the anchored position to the target over MOVE_SECONDS of scaled time.
    void SetRtPosition(float x, float y);
    /// The same glide on the world position.
    void Move(platform::Vector3 target);
    void SetHomePosition(platform::Vector2 home) { m_home = home; }
    platform::Vector2 HomePosition() const { return m_home; }
    /// Back to the shop row: cells freed, off the grid, under the row, gliding home.
    void ResetPosition();
    /// Puts the piece on exactly these cells (a placement found without a drag).
    void PlaceOn(const std::vector<UIBagItemView*>& cells);
    /// A stored placement; false (logged) when it does not fit the board any more.
    bool SetReadItems(const SaveDragItem& saved);
    /// Frees the cells, leaves the grid and destroys the piece.
    void Discard();
    /// The card becomes its next-level card, shown again, with the merge effects.
    void MergeUp();

    void SetOutline(platform::Color color, float width);
    void SetOutlineWidth(float width);
    bool AdButtonShown() const;
    void ShowAdButton(bool shown);
    void ShowNearTips(bool shown);
    bool NearTipsShown() const;
    /// The hint view of a long press: neighbours that give this piece a bonus.
    void ShowNearItem();

    void OnPointerDown(platform::ui::PointerEventData& e) override;
    void OnPointerUp(platform::ui::PointerEventData& e) override;
    void OnBeginDrag(platform::ui::PointerEventData& e) override;
    void OnDrag(platform::ui::PointerEventData& e) override;
    void OnEndDrag(platform::ui::PointerEventData& e) override;

    template <class V>
    void Fields(V& v) {
        v("DragType", DragType);
        v("ShapeType", ShapeType);
        auto offset = std::tie(Offset.x, Offset.y);
        v("Offset", offset);
    }
    std::unique_ptr<platform::Component> Clone() const override;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void BindParts();
    void SetBagItemSelect();
    void PlaceAddBag();
    void Occupy(const std::vector<UIBagItemView*>& cells);
    void ClearCells();
    void SyncModel();
    UIBagItemView* FindPlaceItem() const;
    void GlideToAnchor(bool atOnce);
    platform::Task MoveTask(platform::Vector2 target);
    platform::Task MoveWorldTask(platform::Vector3 target);
    UIBackPack* Screen() const { return m_screen.get(); }

    platform::Ref<UIBackPack> m_screen;
    platform::Ref<UIBag> m_bag;
    platform::Ref<platform::Transform> m_createParent;
    std::shared_ptr<bagfire::WeaponCard> m_card;
    UIDragItem* m_model = nullptr;
    std::vector<platform::ui::RectTransform*> m_squares;
    std::vector<platform::ui::Image*> m_squareImages;
    platform::ui::Image* m_icon = nullptr;
    platform::ui::Image* m_mark = nullptr;
    platform::ui::Text* m_markText = nullptr;
    platform::ui::Image* m_body = nullptr;
    platform::ui::Text* m_name = nullptr;
    platform::GameObject* m_nearTips = nullptr;
    platform::GameObject* m_buttonAd = nullptr;
    platform::ui::CanvasGroup* m_group = nullptr;
    std::shared_ptr<platform::Material> m_material;
    std::vector<UIBagItemView*> m_cells;
    UIBagItemView* m_placeCell = nullptr;
    std::vector<UIBagItemView*> m_dragCells;
    platform::Vector2 m_home;
    platform::Vector2 m_pointerOffset;
    platform::TaskHandle m_move;
    bool m_bound = false;
    bool m_pointerDown = false;
    bool m_longPressed = false;
    bool m_dragging = false;
    float m_pressStart = 0;
};

} // namespace bagfire
