/*
 * Keeps the backpack's grid of cells and the list of pieces lying in it, and answers questions
 * about placing and merging. Init binds each cell view to a model in m_grid, after which cells are
 * found by id or by column and row. Adding or removing a piece rebuilds the run's weapon list and
 * refreshes the pieces' effects. Piece models live in m_grid while m_views maps them back to their
 * views, and both the run and the map must let go of a model before it is removed.
 */
#include "screens/run/backpack/UIBag.h"

#include <algorithm>

#include "data/content/WeaponCard.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "run/RunData.h"
#include "screens/run/backpack/UIBackPack.h"
#include "screens/run/backpack/UIBagItemView.h"
#include "screens/run/backpack/UIDragItemView.h"

namespace bagfire {

using platform::Color;
using platform::Log;

// Cell ids start at 1 and run along each row. With 7 cells to a line, id 9 gives column 8 % 7 = 1
// and row 8 / 7 = 1; CellAt does the reverse.
void UIBag::Init() {
    BagItems.clear();
    for (UIBagItemView* cell : gameObject()->GetComponentsInChildren<UIBagItemView>(true)) {
        if (cell->Id <= 0) {
            Log::WarningF("backpack: cell {} has no id; it is left out of the grid", cell->name());
            continue;
        }
        const int line = UIBackPack::BagLineNum;
        UIBagItem* model = m_grid.AddCell({(cell->Id - 1) % line, (cell->Id - 1) / line}, cell->Id);
        if (model->Id != cell->Id) {
            Log::WarningF("backpack: cell id {} is given twice; the second is left out", cell->Id);
            continue;
        }
        // The model is bound before Init, so the cell is set up with its model in place.
        cell->Bind(this, model);
        BagItems.emplace_back(cell);
        cell->Init();
    }
}

// Showing all cells also reveals the inactive ones, tinted grey. Otherwise each cell goes back to
// the state its own Init gives it.
void UIBag::SetVisible(bool showAll) {
    for (const auto& ref : BagItems) {
        UIBagItemView* cell = ref.get();
        if (!cell) continue;
        if (showAll) {
            cell->gameObject()->SetActive(true);
            cell->SetColor(cell->Active() ? Color::white() : LOCKED_GREY);
        } else {
            cell->Init();
        }
    }
}

void UIBag::ClearColor() {
    for (const auto& cell : BagItems)
        if (cell) cell->SetColor(Color::white());
}

void UIBag::ClearNearTip() {
    for (UIDragItemView* piece : GetAllWeapon()) piece->ShowNearTips(false);
}

// A piece is listed once, and the run's weapons are rebuilt only when the list changes. Effects
// are refreshed even for a piece already listed.
void UIBag::AddItem(UIDragItemView* piece) {
    if (!piece) return;
    if (!ContainsItem(piece)) {
        Items.emplace_back(piece);
        AddWeapons();
    }
    UpdateDragItemEffect();
}

void UIBag::RemoveItem(UIDragItemView* piece) {
    if (!piece) return;
    auto it = std::find_if(Items.begin(), Items.end(), [piece](const auto& ref) { return ref.get() == piece; });
    if (it != Items.end()) {
        Items.erase(it);
        AddWeapons();
    }
    UpdateDragItemEffect();
}

// Rebuilds the run's weapons from nothing, in the order of Items, so they cannot drift from what
// lies in the bag. Pieces without a model or a weapon card are passed over.
void UIBag::AddWeapons() {
    RunData* run = RunData::ins();
    if (!run) return;
    run->RemoveAllWeapons();
    for (UIDragItemView* piece : GetAllWeapon())
        if (piece->Model() && piece->WeaponCard()) run->AddWeapon(piece->Model());
}

void UIBag::UpdateDragItemEffect() {
    for (UIDragItemView* piece : GetAllWeapon()) piece->UpdateEffect();
}

bool UIBag::ContainsItem(const UIDragItemView* piece) const {
    return std::any_of(Items.begin(), Items.end(), [piece](const auto& ref) { return ref.get() == piece; });
}

// Returns a copy holding the pieces that still exist. They are not filtered by card, so callers
// must test WeaponCard() themselves.
std::vector<UIDragItemView*> UIBag::GetAllWeapon() const {
    std::vector<UIDragItemView*> out;
    for (const auto& ref : Items)
        if (UIDragItemView* piece = ref.get()) out.push_back(piece);
    return out;
}

UIBagItemView* UIBag::GetBagItem(int id) const {
    for (const auto& cell : BagItems)
        if (cell && cell->Id == id) return cell.get();
    return nullptr;
}

UIBagItemView* UIBag::CellAt(int column, int row) const {
    const int line = UIBackPack::BagLineNum;
    // The column needs both bounds: column 7 on a line of 7 in row 0 would work out as id 8, the
    // first cell of the next row. A row that is too large simply finds no cell.
    if (column < 0 || column >= line || row < 0) return nullptr;
    return GetBagItem(row * line + column + 1);
}

bool UIBag::CheckAttackWeapon() const {
    for (UIDragItemView* piece : GetAllWeapon()) {
        const auto& card = piece->WeaponCard();
        if (card && (card->WeaponAttackType == WeaponAttackType::Melee || card->WeaponAttackType == WeaponAttackType::Range))
            return true;
    }
    return false;
}

// True when every cell the piece occupies is among the given ones; the given list may hold more. A
// piece that occupies no cells also passes.
bool UIBag::IsContainsUIBagItem(const UIDragItemView* piece, const std::vector<UIBagItemView*>& cells) {
    if (!piece) return false;
    for (UIBagItemView* own : piece->CurBagItems())
        if (std::find(cells.begin(), cells.end(), own) == cells.end()) return false;
    return true;
}

// Finds the first piece in the bag that shares the very same card object, has a higher level to go
// to and lies wholly within the given cells. Partial overlap does not count as a merge.
UIDragItemView* UIBag::CheckCanLevelUp(const UIDragItemView* piece, const std::vector<UIBagItemView*>& cells) const {
    if (!piece || !piece->WeaponCard()) return nullptr;
    for (UIDragItemView* other : GetAllWeapon()) {
        const auto& card = other->WeaponCard();
        if (card && card == piece->WeaponCard() && card->HigherLevelCard && IsContainsUIBagItem(other, cells))
            return other;
    }
    return nullptr;
}

// Returns the cells of the first place where the whole footprint fits, in footprint order, or an
// empty list if there is none.
std::vector<UIBagItemView*> UIBag::FindFreeSpot(const UIDragItemView* piece) const {
    if (!piece) return {};
    const auto footprint = piece->FootprintCells();
    if (footprint.empty()) return {};
    std::vector<const UIBagItemView*> ordered;
    for (const auto& ref : BagItems)
        if (ref) ordered.push_back(ref.get());
    // Sorting by id makes the search run row by row from the first cell, whatever order the cells
    // were found in.
    std::sort(ordered.begin(), ordered.end(), [](auto* a, auto* b) { return a->Id < b->Id; });
    const int line = UIBackPack::BagLineNum;
    for (const UIBagItemView* anchor : ordered) {
        const int column = (anchor->Id - 1) % line, row = (anchor->Id - 1) / line;
        std::vector<UIBagItemView*> cells;
        for (const auto& square : footprint) {
            UIBagItemView* cell = CellAt(column + square.x, row + square.y);
            // One bad square ends this anchor and leaves the list short, so the size test below
            // rejects it. A two-wide piece anchored on the last column stops with one cell.
            if (!cell || !cell->Active() || cell->CurItem()) break;
            cells.push_back(cell);
        }
        if (cells.size() == footprint.size()) return cells;
    }
    return {};
}

UIDragItem* UIBag::NewModel(std::shared_ptr<WeaponCard> card, UIDragItemView* view) {
    UIDragItem* model = m_grid.AddPiece(std::move(card));
    m_views[model] = platform::Ref<UIDragItemView>(view);
    return model;
}

// The run's pointer and the view entry are dropped before the grid removes the model, so neither
// is left pointing at a removed piece.
void UIBag::ForgetModel(UIDragItem* model) {
    if (!model) return;
    if (RunData* run = RunData::ins())
        std::erase(run->DragWeapons, model);
    m_views.erase(model);
    m_grid.RemovePiece(model);
}

// Null can mean that the model is unknown here or that its view no longer exists.
UIDragItemView* UIBag::ViewOf(const UIDragItem* model) const {
    if (!model) return nullptr;
    auto it = m_views.find(model);
    return it == m_views.end() ? nullptr : it->second.get();
}

void UIBag::OnDestroy() {
    // The run keeps no pointer into a board that is going away.
    if (RunData* run = RunData::ins())
        std::erase_if(run->DragWeapons, [this](UIDragItem* m) { return m_views.count(m) != 0; });
    // This comes last because m_views tells the erase above which models belong to this bag.
    m_views.clear();
}

} // namespace bagfire
