/*
 * Stores the backpack's cells and pieces and keeps the links between them. The grid owns both
 * through unique_ptr, so the raw pointers they hold to each other stay valid while the vectors
 * grow. Each placement is recorded twice, in the cell's CurItem and in the piece's CurBagItems,
 * and Place, PlaceSaved and Lift update both sides together. Code that changes one side alone
 * would break the occupancy checks and the neighbour search.
 */
#include "run/backpack/BagGrid.h"

#include <algorithm>

#include "data/save/GameSave.h"
#include "platform/core/Log.h"

namespace bagfire {

using platform::Log;
using platform::Vector2Int;

// On a 3 x 3 grid from (0, 0), a piece on (0, 0) and (1, 0) gets (0, 1), (1, 1) and (2, 0). Steps
// off the grid find no cell and are skipped, and empty cells are returned as well as occupied
// ones.
std::vector<UIBagItem*> UIDragItem::GetNearBagItem() const {
    std::vector<UIBagItem*> out;
    if (!m_grid) return out;
    static const Vector2Int kSteps[] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}};
    for (const UIBagItem* cell : CurBagItems) {
        if (!cell) continue;
        for (const auto& step : kSteps) {
            UIBagItem* next = m_grid->CellAt({cell->Position.x + step.x, cell->Position.y + step.y});
            if (!next) continue;
            if (std::find(CurBagItems.begin(), CurBagItems.end(), next) != CurBagItems.end()) continue;
            if (std::find(out.begin(), out.end(), next) != out.end()) continue;
            out.push_back(next);
        }
    }
    return out;
}

UIBagItem* BagGrid::AddCell(Vector2Int position) { return AddCell(position, static_cast<int>(m_cells.size())); }

UIBagItem* BagGrid::AddCell(Vector2Int position, int id) {
    // The existing cell keeps its old id; the one passed in is ignored.
    if (UIBagItem* existing = CellAt(position)) return existing;
    auto cell = std::make_unique<UIBagItem>();
    cell->Id = id;
    cell->Position = position;
    m_cells.push_back(std::move(cell));
    return m_cells.back().get();
}

void BagGrid::AddCells(Vector2Int origin, int width, int height) {
    // Goes row by row, which fixes the ids: a block 3 wide in an empty grid gets 0 to 2 in its
    // first row and 3 to 5 in the next.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) AddCell({origin.x + x, origin.y + y});
}

UIBagItem* BagGrid::CellAt(Vector2Int position) const {
    for (const auto& cell : m_cells)
        if (cell->Position.x == position.x && cell->Position.y == position.y) return cell.get();
    return nullptr;
}

UIBagItem* BagGrid::CellById(int id) const {
    for (const auto& cell : m_cells)
        if (cell->Id == id) return cell.get();
    return nullptr;
}

// The returned pointer does not own the piece and is valid until RemovePiece or the end of the
// grid. Setting m_grid here is what lets GetNearBagItem find cells.
UIDragItem* BagGrid::AddPiece(std::shared_ptr<WeaponCard> card) {
    auto piece = std::make_unique<UIDragItem>();
    piece->WeaponCard = std::move(card);
    piece->m_grid = this;
    m_pieces.push_back(std::move(piece));
    return m_pieces.back().get();
}

bool BagGrid::Place(UIDragItem* piece, Vector2Int anchor, const std::vector<Vector2Int>& offsets) {
    if (!piece) return false;
    std::vector<UIBagItem*> cells;
    for (const auto& offset : offsets) {
        UIBagItem* cell = CellAt({anchor.x + offset.x, anchor.y + offset.y});
        // The piece's own cells count as free, so it can move to a spot that overlaps its present
        // one.
        if (!cell || (cell->CurItem && cell->CurItem != piece)) {
            Log::WarningF("backpack: a piece does not fit at ({}, {})", anchor.x, anchor.y);
            return false;
        }
        cells.push_back(cell);
    }
    // Lifting waits until all cells have passed, so a refused move leaves the piece where it was.
    // It must also come before the claim, or it would free the cells shared by the old and new
    // spots.
    Lift(piece);
    for (UIBagItem* cell : cells) cell->CurItem = piece;
    piece->CurBagItems = std::move(cells);
    piece->PlaceBagItem = CellAt(anchor);
    return true;
}

UIDragItem* BagGrid::PlaceSaved(const SaveDragItem& saved, std::shared_ptr<WeaponCard> card) {
    std::vector<UIBagItem*> cells;
    for (int id : saved.BagItems) {
        UIBagItem* cell = CellById(id);
        if (!cell || cell->CurItem) {
            Log::WarningF("backpack: saved piece {} names cell {}, which is {}; the cell is skipped", saved.CardNumber, id,
                          cell ? "taken" : "not in the grid");
            continue;
        }
        cells.push_back(cell);
    }
    // Checked before AddPiece, so a failed restore leaves no unplaced piece in the grid.
    if (cells.empty()) {
        Log::WarningF("backpack: saved piece {} has no cell left; it is not placed", saved.CardNumber);
        return nullptr;
    }
    UIDragItem* piece = AddPiece(std::move(card));
    for (UIBagItem* cell : cells) cell->CurItem = piece;
    piece->CurBagItems = std::move(cells);
    UIBagItem* place = CellById(saved.PlaceId);
    // The saved anchor counts only if this piece really covers it; if that cell was skipped or is
    // held by another piece, the first kept cell becomes the anchor.
    piece->PlaceBagItem = place && place->CurItem == piece ? place : piece->CurBagItems.front();
    return piece;
}

void BagGrid::Lift(UIDragItem* piece) {
    if (!piece) return;
    // Frees only cells that still name this piece, so a cell held by another is left alone.
    for (UIBagItem* cell : piece->CurBagItems)
        if (cell && cell->CurItem == piece) cell->CurItem = nullptr;
    piece->CurBagItems.clear();
    piece->PlaceBagItem = nullptr;
}

void BagGrid::RemovePiece(UIDragItem* piece) {
    // Lifting comes first because erasing destroys the piece, and its cells would keep pointers to
    // freed memory.
    Lift(piece);
    m_pieces.erase(std::remove_if(m_pieces.begin(), m_pieces.end(), [piece](const auto& p) { return p.get() == piece; }),
                   m_pieces.end());
}

} // namespace bagfire
