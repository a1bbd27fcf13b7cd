/*
 * Fills a row of goods cells from a reward list and leaves the making, reuse and hiding of cells
 * to the shared row pool. Bind has to run first, as it settles whether the row ends with its
 * placed cells or grows from a template.
 */
#include "screens/offers/RewardCells.h"

#include "platform/tween/Tween.h"
#include "platform/ui/UIView.h"
#include "screens/lobby/ViewParts.h"
#include "screens/lobby/cells/UIGoodsItem.h"

namespace bagfire {

void RewardCells::Bind(const platform::Component* owner, const std::vector<UIGoodsItem*>& placed) {
    m_cells.Adopt(placed);
    if (!placed.empty()) return;
    platform::Transform* parent = owner ? platform::ui::FindUIChild(owner, "ItemParent", false) : nullptr;
    m_cells.Bind(lobby::OptionalPart<UIGoodsItem>(owner, "Item"), parent, "Item");
}

size_t RewardCells::Show(const std::vector<GoodsItem>& rewards, bool popIn) {
    size_t shown = 0;
    for (size_t k = 0; k < rewards.size(); ++k) {
        UIGoodsItem* cell = m_cells.Show(k);
        if (!cell) break;
        cell->Init(rewards[k].Config, rewards[k].Value);
        ++shown;
        if (!popIn) continue;
        platform::Transform* t = cell->transform();
        // A reused cell may still be popping in from an earlier Show; that tween has to end before
        // the scale restarts from 0.
        platform::Tweens::Kill(t);
        t->SetLocalScale({0, 0, 0});
        // Delay and length are equal, so each pop starts as the one before ends: cell 2 waits 0.10
        // s.
        platform::Tweens::Scale(t, 1.0f, POP_SECONDS)
            .SetEase(platform::Ease::OutBack)
            .SetDelay(static_cast<float>(k) * POP_SECONDS)
            .SetRealTime();
    }
    m_cells.HideFrom(shown);
    return shown;
}

void RewardCells::HideAll() { m_cells.HideAll(); }

UIGoodsItem* RewardCells::At(size_t index) const { return m_cells.At(index); }

size_t RewardCells::Shown() const { return m_cells.Shown(); }

} // namespace bagfire
