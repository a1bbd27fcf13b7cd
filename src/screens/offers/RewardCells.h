#pragma once
// The reward cells of an offer row or box: goods cells placed in the layout, then copies of
// a template cell, filled in reward order; cells a shorter list leaves over are hidden.

#include <vector>

#include "data/content/GoodsConfig.h"
#include "screens/offers/RowCells.h"

namespace bagfire {

class UIGoodsItem;

class RewardCells {
public:
    /// Each cell pops in this long after the one before when asked to.
    static constexpr float POP_SECONDS = 0.05f;

    /// The cells of `owner`'s layout: the template "Item" under "ItemParent", and `placed`
    /// cells (which come first; a row with placed cells makes no copies).
    void Bind(const platform::Component* owner, const std::vector<UIGoodsItem*>& placed = {});
    /// Shows the rewards, one per cell, and hides the rest; the number shown (fewer than the
    /// rewards when the cells run out). With `popIn` each cell scales up from 0 in turn.
    size_t Show(const std::vector<GoodsItem>& rewards, bool popIn = false);
    size_t Show(const RewardDatas& rewards, bool popIn = false) { return Show(rewards.GetGoods(), popIn); }
    void HideAll();

    UIGoodsItem* At(size_t index) const;
    size_t Shown() const;

private:
    RowCells<UIGoodsItem> m_cells;
};

} // namespace bagfire
