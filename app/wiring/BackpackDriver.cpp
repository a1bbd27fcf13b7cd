/*
 * Plays one showing of the backpack screen through simulated drags and taps, a step at a time.
 * Step first counts down a pause, then tries a move from the row, a re-roll, the card panel's
 * picture and the start button, in that order, and the first that acts ends the call. Moves are
 * judged by reading the grid and the run data, not by remembering what was dragged. Begin has to
 * come before the steps of each showing: it resets the pause, the re-roll count and the bag pieces
 * given up on, while the totals and the picture's progress carry over.
 */
#include "wiring/BackpackDriver.h"

#include <vector>

#include "data/content/WeaponCard.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Selectable.h"
#include "screens/run/ItemStatsPanel.h"
#include "run/RunData.h"
#include "screens/run/backpack/UIBackPack.h"
#include "screens/run/backpack/UIBag.h"
#include "screens/run/backpack/UIBagItemView.h"
#include "screens/run/backpack/UIDragItemView.h"

namespace bagfire {

using platform::Log;
using platform::Vector2;

namespace {

constexpr int GRID_CELLS = 36;

/// An equal piece of the grid this one merges into; none.
UIDragItemView* MergePartner(const UIBackPack& screen, const UIDragItemView* piece) {
    // Without a card there is nothing to compare, so such a piece never merges.
    if (!piece->WeaponCard()) return nullptr;
    // The first match in the grid's order wins. It needs the same card number and footprint, a
    // higher level to turn into, and a cell it sits on, because the caller aims the drag at that
    // cell.
    for (UIDragItemView* p : screen.Bag->GetAllWeapon())
        if (p->WeaponCard() && p->WeaponCard()->CardNumber == piece->WeaponCard()->CardNumber &&
            p->WeaponCard()->HigherLevelCard && p->FootprintCells() == piece->FootprintCells() && p->PlaceBagItem())
            return p;
    return nullptr;
}

} // namespace

void BackpackDriver::Begin() {
    m_wait = SETTLE_FRAMES;  // the screen's own pieces glide in first
    m_rerollsThisShowing = 0;
    m_bagsTried.clear();
}

void BackpackDriver::DragTo(UIDragItemView* piece, Vector2 target) {
    // The finger presses the piece's anchor square and keeps its grip on it: the square
    // ends on the target.
    const Vector2 press = driver::Centre(piece->Items().front());
    driver::Drag(press, target + Vector2{14, 0});
}

bool BackpackDriver::OpenCells(UIBackPack& screen, UIDragItemView* bag) {
    RunData* run = RunData::ins();
    if (!run) return false;
    // Watching the ad of an ad-only bag piece is not the driver's to do.
    if (bag->AdButtonShown()) return false;
    // Cell ids run from 1 to 36. Missing and already open cells are skipped, so one call may drag
    // the piece many times before a cell takes it.
    for (int id = 1; id <= GRID_CELLS; ++id) {
        UIBagItemView* cell = screen.Bag->GetBagItem(id);
        if (!cell || cell->Active()) continue;
        // Success is read from the run's list of unlocked cells: with 4 entries before the drag, 5
        // after it means that a cell opened.
        const size_t before = run->BagUnLocks.size();
        DragTo(bag, driver::Centre(cell));
        if (run->BagUnLocks.size() > before) return true;
        if (bag->Gone()) return false;
    }
    return false;
}

bool BackpackDriver::MoveOnePiece(UIBackPack& screen) {
    struct Move {
        platform::Ref<UIDragItemView> piece;
        int kind;  // 0 merge, 1 place, 2 open cells
    };
    std::vector<Move> moves;
    for (UIDragItemView* piece : screen.RowPieces()) {
        if (!piece || piece->Gone() || piece->Items().empty()) continue;
        if (piece->DragType == DragType::Bag) {
            // Bag pieces that already failed on the locked cells are left out, or the driver would
            // drag them again on each step and never reach start.
            if (!m_bagsTried.count(piece) && !piece->AdButtonShown()) moves.push_back({piece, 2});
        } else if (MergePartner(screen, piece)) {
            moves.push_back({piece, 0});
        } else if (!screen.Bag->FindFreeSpot(piece).empty()) {
            moves.push_back({piece, 1});
        }
    }
    if (moves.empty()) return false;
    // Merges and new cells first, as a player after a stronger board would; among equals
    // the seeded choice.
    int best = 3;
    // Merges and cell openings rank 1, placings rank 2. Kinds 1, 2 and 0 give ranks 2, 1 and 1, so
    // best becomes 1 and the draw is between the last two.
    for (const Move& m : moves) best = std::min(best, m.kind == 1 ? 2 : 1);
    std::vector<Move> top;
    for (const Move& m : moves)
        if ((m.kind == 1 ? 2 : 1) == best) top.push_back(m);
    // The list cannot be empty here, as at least one move has the best rank.
    Move move = top[static_cast<size_t>(m_choices.Below(static_cast<int>(top.size())))];
    UIDragItemView* piece = move.piece.get();
    switch (move.kind) {
    case 0:
        // The partner is looked up again and is there, because nothing has moved since the list
        // was built.
        DragTo(piece, driver::Centre(MergePartner(screen, piece)->PlaceBagItem()));
        ++m_merged;
        break;
    case 1: {
        const auto spot = screen.Bag->FindFreeSpot(piece);
        DragTo(piece, driver::Centre(spot.front()));
        // The screen may turn the drop down, so the grid is asked before the piece counts as
        // placed.
        if (screen.Bag->ContainsItem(piece)) ++m_placed;
        break;
    }
    default:
        if (OpenCells(screen, piece)) ++m_opened;
        else m_bagsTried.insert(piece);
        break;
    }
    // True even when the drag changed nothing: a move was tried, and Step waits before looking
    // again.
    return true;
}

bool BackpackDriver::CanReroll(const UIBackPack& screen) const {
    RunData* run = RunData::ins();
    // A free refresh is enough by itself; otherwise the gold has to cover the price, so 9.5 gold
    // does not pay for a price of 10.
    const bool canPay = run && (run->FreeRefreshTime > 0 || run->GameGold >= static_cast<float>(screen.RefreshSilverPrice));
    return canPay && m_rerollsThisShowing < MAX_REROLLS && screen.RefreshBtn && screen.RefreshBtn->isActiveAndEnabled() &&
           screen.RefreshBtn->interactable();
}

bool BackpackDriver::AboutToStart(UIBackPack& screen) {
    if (m_wait > 0 || CanReroll(screen)) return false;
    for (UIDragItemView* piece : screen.RowPieces()) {
        if (!piece || piece->Gone() || piece->Items().empty()) continue;
        // These tests mirror the ones MoveOnePiece uses to list moves; a change to one belongs in
        // the other too.
        if (piece->DragType == DragType::Bag ? !m_bagsTried.count(piece) && !piece->AdButtonShown()
                                             : MergePartner(screen, piece) || !screen.Bag->FindFreeSpot(piece).empty())
            return false;
    }
    return true;
}

bool BackpackDriver::CardPanelTour(UIBackPack& screen) {
    if (!m_shots || !m_shots->Enabled() || m_cardTour == 2) return false;
    if (m_cardTour == 0) {
        const auto pieces = screen.Bag->GetAllWeapon();
        if (pieces.empty() || pieces.front()->Items().empty()) {
            m_cardTour = 2;
            return false;
        }
        // A tap without a move: the piece's card panel opens.
        platform::ui::EventSystem::Tap(driver::Centre(pieces.front()->Items().front()));
        // Step has already set its pause, so the panel gets 20 frames to open before the next
        // stage looks for it.
        m_cardTour = 1;
        return true;
    }
    // Marked done before the outcome is known, so a panel that failed to open cannot hold up the
    // start.
    m_cardTour = 2;
    const bool shown = screen.GoodsDescPanel && screen.GoodsDescPanel->gameObject()->activeInHierarchy();
    if (!shown) {
        Log::Warning("Driver: a tap on a backpack piece did not open its card panel; no picture of it");
        return false;
    }
    m_shots->Shot("backpack_card");
    // When the close button cannot be tapped, the screen's own handler is called, so that the
    // panel does not stay over the start button.
    if (!driver::Tap(driver::ShownButton(&screen, "BtnCloseDesc"), "close on the backpack's card panel"))
        screen.OnClickCloseGoodsDescPanel();
    return true;
}

bool BackpackDriver::Step(UIBackPack& screen, std::string& why) {
    if (m_wait > 0) {
        --m_wait;
        return false;
    }
    // Set before anything is tried, so whichever action follows gets its pause: 20 calls do
    // nothing and the 21st acts.
    m_wait = SETTLE_FRAMES;
    if (MoveOnePiece(screen)) return false;
    if (CanReroll(screen)) {
        // Counted before the tap, so a tap that fails still uses up one of the three and the
        // showing can end.
        ++m_rerollsThisShowing;
        if (driver::Tap(screen.RefreshBtn, "re-roll in the backpack")) ++m_rerolled;
        m_bagsTried.clear();
        return false;
    }
    if (CardPanelTour(screen)) return false;
    // A failed press also returns true, so the caller has to look at why to tell the two apart.
    if (!driver::Tap(screen.StartBtn, "start in the backpack")) why = "the backpack's start button cannot be pressed";
    return true;
}

} // namespace bagfire
