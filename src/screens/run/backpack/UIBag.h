#pragma once
// The backpack grid: the cells below its object and the weapon pieces lying on them.
// The run rules read the same board through a BagGrid (cells and pieces without
// pixels) that this component keeps in step; every change of the pieces on the grid
// rebuilds the run's weapons from them and recomputes the neighbour bonuses.

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "run/backpack/BagGrid.h"

namespace bagfire {

class UIBagItemView;
class UIDragItemView;
class WeaponCard;

class UIBag : public platform::Component {
public:
    static constexpr platform::Color LOCKED_GREY{0.5f, 0.5f, 0.5f, 1};

    /// Every cell below the grid's object, hidden ones included, found once by Init.
    std::vector<platform::Ref<UIBagItemView>> BagItems;
    /// The pieces on the grid in the order they were added.
    std::vector<platform::Ref<UIDragItemView>> Items;

    /// Collects the cells and shows each exactly when it is unlocked.
    void Init();
    /// true: every cell shown, unlocked white and locked grey; false: each cell shown
    /// exactly when unlocked.
    void SetVisible(bool showAll);
    void ClearColor();
    void ClearNearTip();
    /// A piece new on the grid is appended and the run's weapons rebuilt; the
    /// neighbour bonuses are recomputed in any case.
    void AddItem(UIDragItemView* piece);
    /// A piece on the grid is taken off and the weapons rebuilt; the bonuses are
    /// recomputed in any case.
    void RemoveItem(UIDragItemView* piece);
    /// The run forgets its backpack weapons and registers every grid piece in order.
    void AddWeapons();
    void UpdateDragItemEffect();
    bool ContainsItem(const UIDragItemView* piece) const;
    std::vector<UIDragItemView*> GetAllWeapon() const;
    /// The first cell with the id; none when no cell has it.
    UIBagItemView* GetBagItem(int id) const;
    /// Some grid piece is a melee or ranged weapon (defence pieces do not count).
    bool CheckAttackWeapon() const;
    /// Every cell the piece occupies is among `cells` (true for a piece on no cell).
    static bool IsContainsUIBagItem(const UIDragItemView* piece, const std::vector<UIBagItemView*>& cells);
    /// The first grid piece with the same card as `piece`, a next-level card, and all its
    /// cells among `cells`; none otherwise.
    UIDragItemView* CheckCanLevelUp(const UIDragItemView* piece, const std::vector<UIBagItemView*>& cells) const;

    /// The first spot, in cell id order, where the piece's footprint lies on free
    /// unlocked cells; the cells in footprint order, empty when it fits nowhere.
    std::vector<UIBagItemView*> FindFreeSpot(const UIDragItemView* piece) const;
    /// The cell at a column and row of the board (0-based); none outside it.
    UIBagItemView* CellAt(int column, int row) const;

    // The run rules' view of the board.
    UIDragItem* NewModel(std::shared_ptr<WeaponCard> card, UIDragItemView* view);
    void ForgetModel(UIDragItem* model);
    UIDragItemView* ViewOf(const UIDragItem* model) const;
    const BagGrid& Grid() const { return m_grid; }

    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<UIBag>(); }

protected:
    void OnDestroy() override;

private:
    BagGrid m_grid;
    std::unordered_map<const UIDragItem*, platform::Ref<UIDragItemView>> m_views;
};

} // namespace bagfire
