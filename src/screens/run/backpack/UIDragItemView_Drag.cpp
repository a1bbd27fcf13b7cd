// A piece under the finger: press, long press, tap, drag, and what a drop does.
#include <algorithm>

#include "data/content/WeaponCard.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "run/RunData.h"
#include "screens/run/backpack/BackpackBattleLink.h"
#include "screens/run/backpack/UIBackPack.h"
#include "screens/run/backpack/UIBag.h"
#include "screens/run/backpack/UIBagItemView.h"
#include "screens/run/backpack/UIDragItemView.h"

namespace bagfire {

using platform::Color;
using platform::Log;
using platform::Vector2;
using platform::ui::PointerEventData;

// Opens a press. The start is taken in real time, so its length can be measured even while scaled
// time stands still. The press stays open until OnPointerUp or OnBeginDrag clears m_pointerDown.
void UIDragItemView::OnPointerDown(PointerEventData&) {
    m_pressStart = platform::Time::realtimeSinceStartup();
    m_pointerDown = true;
    m_longPressed = false;
}

void UIDragItemView::OnPointerUp(PointerEventData& e) {
    // The flags are read before they are reset, since the choices below depend on how this press
    // went.
    const bool wasLong = m_longPressed;
    // OnBeginDrag clears m_pointerDown, so a release that ends a drag is not taken for a tap, even
    // if OnEndDrag has already reset m_dragging.
    const bool tap = m_pointerDown && !e.dragging && !m_dragging;
    m_pointerDown = false;
    m_longPressed = false;
    // A long press uses up the release: the cell colours and the near tip are cleared and no info
    // opens.
    if (wasLong) {
        if (m_bag) {
            m_bag->ClearColor();
            m_bag->ClearNearTip();
        }
        return;
    }
    if (!tap || BackpackBattleLink::Get().IsTeachRunning()) return;
    Log::Message("OnPointerUp");
    if (DragType == bagfire::DragType::Weapon && m_card) BackpackBattleLink::Get().OpenWeaponInfo(m_card);
    else if (DragType == bagfire::DragType::Bag && AdButtonShown()) BackpackBattleLink::Get().OpenBagInfo(BagIndex);
}

void UIDragItemView::OnBeginDrag(PointerEventData& e) {
    UIBackPack* screen = Screen();
    if (!screen) return;
    if (m_move) StopTask(m_move);
    screen->IsDrag = true;
    // Stays false until the first OnDrag; beginning a drag is not yet a move.
    m_dragging = false;
    m_pointerDown = false;
    // The scale is read before the change of parent, because the offset below needs the ratio of
    // the new size to the old.
    const float before = transform()->lossyScale().x;
    if (platform::Transform* layer = screen->DragLayer()) transform()->SetParent(layer, true);
    // A piece follows the finger at the grid's size, whatever size the row drew it at.
    transform()->SetLocalScale({1, 1, 1});
    const float after = transform()->lossyScale().x;
    const platform::Vector3 p = transform()->position();
    // Keeps the grabbed point under the finger when the size changes. If the scale goes from 0.5
    // to 1 and the piece's origin was 20 units from the finger, the offset becomes 40. A scale of
    // 0 keeps the offset as it is.
    m_pointerOffset = (Vector2{p.x, p.y} - e.position) * (before > 0 ? after / before : 1.0f);
    // The piece must let raycasts through while it is dragged, or it would cover the piece below
    // that OnEndDrag looks for. OnEndDrag turns this back on.
    if (m_group) m_group->blocksRaycasts = false;
    screen->ResetWeaponsPos();
    if (DragType == bagfire::DragType::Bag) {
        if (m_bag) m_bag->SetVisible(true);
    } else {
        screen->SetCanLevelUpWeaponEffect(this);
    }
    screen->PlayClip(screen->DragClip);
}

void UIDragItemView::OnDrag(PointerEventData& e) {
    if (!Screen() || !Screen()->IsDrag) return;
    m_dragging = true;
    const Vector2 p = e.position + m_pointerOffset;
    transform()->SetPosition({p.x, p.y, 0});
    SetBagItemSelect();
}

// Casts a ray at each square's position and collects the cells hit, then colours them as a
// preview. OnEndDrag judges the drop by the m_dragCells left here, so the preview and the result
// rest on the same list.
void UIDragItemView::SetBagItemSelect() {
    m_dragCells.clear();
    for (platform::ui::RectTransform* square : m_squares) {
        const platform::Vector3 at = square->position();
        for (const auto& hit : platform::ui::EventSystem::RaycastAll({at.x, at.y}))
            if (hit.gameObject)
                if (auto* cell = hit.gameObject->GetComponent<UIBagItemView>()) m_dragCells.push_back(cell);
    }
    if (!m_bag) return;
    const bool bag = DragType == bagfire::DragType::Bag;
    if (bag) m_bag->SetVisible(true);
    else m_bag->ClearColor();
    auto paint = [this](Color c) {
        for (UIBagItemView* cell : m_dragCells) cell->SetColor(c);
    };
    // Some squares are off the grid, such as 2 cells found for 3 squares. The partial list is
    // kept, and as it is not empty, OnEndDrag will not try a merge with a piece under the pointer.
    if (m_dragCells.size() != m_squares.size()) {
        paint(YELLOW);
        return;
    }
    if (!bag) {
        paint(GREEN);
        return;
    }
    // A bag may only extend the open area: its cells must all be inactive and at least one must
    // have an active neighbour. Two inactive cells beside an active one turn green; if one of the
    // two is already active, they turn yellow.
    const bool anyActive = std::any_of(m_dragCells.begin(), m_dragCells.end(), [](auto* c) { return c->Active(); });
    bool touchesActive = false;
    for (UIBagItemView* cell : m_dragCells)
        for (UIBagItemView* near : cell->GetNearBagItem())
            if (near && near->Active()) touchesActive = true;
    if (!anyActive && touchesActive) {
        paint(GREEN);
    } else {
        paint(YELLOW);
        // Emptying the list makes the counts differ in OnEndDrag, which then sends the refused bag
        // back.
        m_dragCells.clear();
    }
}

void UIDragItemView::OnEndDrag(PointerEventData& e) {
    UIBackPack* screen = Screen();
    if (!screen) return;
    screen->ClearCanLevelUpWeaponEffect(this);
    screen->IsDrag = false;
    m_dragging = false;
    if (m_bag) {
        m_bag->ClearColor();
        if (DragType == bagfire::DragType::Bag) m_bag->SetVisible(false);
    }
    if (m_group) m_group->blocksRaycasts = true;

    const bool weapon = DragType == bagfire::DragType::Weapon && m_card;
    // A piece without squares would otherwise count as a full fit, 0 cells for 0 squares.
    if (m_dragCells.size() != m_squares.size() || m_squares.empty()) {
        UIDragItemView* over = nullptr;
        if (platform::GameObject* hit = e.pointerCurrentRaycast.gameObject.get()) over = hit->GetComponentInParent<UIDragItemView>();
        // Merging by pointer needs a piece wholly off the grid, another piece under the finger
        // with the same card number, and a higher level to go to. The piece below is raised and
        // the dragged one discarded.
        if (m_dragCells.empty() && over && over != this && weapon && over->m_card &&
            over->m_card->CardNumber == m_card->CardNumber && m_card->HigherLevelCard) {
            over->MergeUp();
            Discard();
            screen->RemoveInShopItem(this);
            // The merged piece's neighbours take its new bonuses, and the run its new card, at once.
            if (m_bag && m_bag->ContainsItem(over)) {
                m_bag->AddWeapons();
                m_bag->UpdateDragItemEffect();
            }
        } else {
            ResetPosition();
            screen->AddInShopItem(this);
        }
    } else if (weapon) {
        // A weapon that covers its cells first looks for a partner to raise there and is placed
        // only when there is none.
        UIDragItemView* partner = m_bag ? m_bag->CheckCanLevelUp(this, m_dragCells) : nullptr;
        if (partner && partner != this) {
            partner->MergeUp();
            Discard();
            if (m_bag) {
                m_bag->AddWeapons();
                m_bag->UpdateDragItemEffect();
            }
        } else {
            PlaceAddBag();
        }
        screen->RemoveInShopItem(this);
    } else if (DragType == bagfire::DragType::Bag && AdButtonShown()) {
        // While its ad button shows, a bag goes back and opens its info instead of unlocking
        // cells.
        ResetPosition();
        BackpackBattleLink::Get().OpenBagInfo(BagIndex);
    } else if (DragType == bagfire::DragType::Bag) {
        if (RunData* run = RunData::ins())
            for (UIBagItemView* cell : m_dragCells) run->BagUnLocks.push_back(cell->Id);
        if (m_bag) m_bag->SetVisible(false);
        screen->OnBagPlaced(this);
        Discard();
        BackpackBattleLink::Teach(0, "EquipBag");
    } else {
        ResetPosition();
    }
    screen->ResetWeaponsPos();
    screen->UpdateHealth();
    Log::Message("OnEndDrag");
}

} // namespace bagfire
