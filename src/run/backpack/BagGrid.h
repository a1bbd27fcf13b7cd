#pragma once
// The backpack as the run rules see it: a grid of cells and the weapon pieces lying
// on them. The backpack screen drives it (drag, drop, merge); the neighbour bonuses
// and the snapshot read it. It knows nothing of pixels.

#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "run/EffectTable.h"

namespace bagfire {

class WeaponCard;
class UIDragItem;
struct SaveDragItem;
class BagGrid;

/// One cell of the backpack grid.
class UIBagItem {
public:
    int Id = 0;
    platform::Vector2Int Position;
    /// The piece lying on this cell, or none.
    UIDragItem* CurItem = nullptr;
};

/// One weapon piece of the backpack.
class UIDragItem {
public:
    std::shared_ptr<bagfire::WeaponCard> WeaponCard;
    /// The cell the piece was placed by (its anchor), or none while not placed.
    UIBagItem* PlaceBagItem = nullptr;
    /// The cells it covers, in placing order.
    std::vector<UIBagItem*> CurBagItems;
    /// The neighbour bonuses the piece receives. A weapon made for the piece shares this
    /// very list, so it is refilled in place rather than replaced.
    std::shared_ptr<EffectList> tempEffects = std::make_shared<EffectList>();

    /// The grid cells next to any covered cell (up, down, left, right) that the piece
    /// does not cover itself, each once, in the order they are met.
    std::vector<UIBagItem*> GetNearBagItem() const;

private:
    friend class BagGrid;
    const BagGrid* m_grid = nullptr;
};

class BagGrid {
public:
    BagGrid() = default;
    BagGrid(const BagGrid&) = delete;
    BagGrid& operator=(const BagGrid&) = delete;

    /// Adds a cell at a grid position (ids count up from 0); an existing one is returned.
    UIBagItem* AddCell(platform::Vector2Int position);
    /// Adds a cell with the id its board gave it; an existing cell at the position is returned.
    UIBagItem* AddCell(platform::Vector2Int position, int id);
    /// Adds a width x height block of cells with its lower-left corner at `origin`.
    void AddCells(platform::Vector2Int origin, int width, int height);
    UIBagItem* CellAt(platform::Vector2Int position) const;
    UIBagItem* CellById(int id) const;

    /// A new piece, not placed.
    UIDragItem* AddPiece(std::shared_ptr<WeaponCard> card);
    /// Places a piece on the cells at `offsets` from `anchor`; false (and nothing moved)
    /// when a cell is missing or taken by another piece.
    bool Place(UIDragItem* piece, platform::Vector2Int anchor, const std::vector<platform::Vector2Int>& offsets);
    /// A piece put back where a snapshot says it lay. Cell ids the grid lacks, or cells
    /// already taken, are skipped with a warning; none when no cell is left.
    UIDragItem* PlaceSaved(const SaveDragItem& saved, std::shared_ptr<WeaponCard> card);
    /// Lifts a piece off its cells; it stays in the grid.
    void Lift(UIDragItem* piece);
    /// Lifts and forgets a piece.
    void RemovePiece(UIDragItem* piece);

    const std::vector<std::unique_ptr<UIBagItem>>& Cells() const { return m_cells; }
    const std::vector<std::unique_ptr<UIDragItem>>& Pieces() const { return m_pieces; }

private:
    std::vector<std::unique_ptr<UIBagItem>> m_cells;
    std::vector<std::unique_ptr<UIDragItem>> m_pieces;
};

} // namespace bagfire
