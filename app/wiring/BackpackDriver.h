#pragma once
// The headless driver's hands on the backpack between waves, as a player plays it with
// the finger: bag pieces dragged onto locked cells beside the open ones, weapon pieces
// dragged onto an equal piece of the grid (a merge) or onto a free spot (placing is
// free; the run's silver pays the re-rolls), a few re-rolls while silver lasts, then
// start. One move per call, then a pause while the pieces glide to their places. The
// choice among the moves that are possible is the driver's seeded one.

#include <set>
#include <string>

#include "wiring/DriverSteps.h"

namespace bagfire {

class UIBackPack;
class UIDragItemView;

class BackpackDriver {
public:
    /// Frames a move's glides take before the next move.
    static constexpr int SETTLE_FRAMES = 20;
    /// Re-rolls one showing of the backpack may take at most.
    static constexpr int MAX_REROLLS = 3;

    explicit BackpackDriver(driver::Choices& choices) : m_choices(choices) {}

    /// With pictures wanted, the first showing that is about to start also opens the card
    /// panel of a grid piece with a tap, takes its picture ("backpack_card") and closes it.
    void TakeCardPanelShot(driver::ScreenShots* shots) { m_shots = shots; }

    /// A new showing of the backpack (the run's start or the end of a wave).
    void Begin();
    /// One step; true once the start button was pressed. `why` says what went wrong when
    /// the start could not be pressed (the step returns true then too).
    bool Step(UIBackPack& screen, std::string& why);

    /// True on the step that will press start (nothing left to move or re-roll).
    bool AboutToStart(UIBackPack& screen);

    int Placed() const { return m_placed; }
    int Merged() const { return m_merged; }
    int Opened() const { return m_opened; }
    int Rerolled() const { return m_rerolled; }

private:
    bool MoveOnePiece(UIBackPack& screen);
    bool CanReroll(const UIBackPack& screen) const;
    bool OpenCells(UIBackPack& screen, UIDragItemView* bag);
    /// One step of the card panel's picture; false once it is done (or cannot be done).
    bool CardPanelTour(UIBackPack& screen);
    static void DragTo(UIDragItemView* piece, platform::Vector2 target);

    driver::Choices& m_choices;
    int m_wait = 0;
    int m_rerollsThisShowing = 0;
    int m_placed = 0, m_merged = 0, m_opened = 0, m_rerolled = 0;
    /// Bag pieces tried on every locked cell without opening one (this showing).
    std::set<const UIDragItemView*> m_bagsTried;
    driver::ScreenShots* m_shots = nullptr;
    /// 0 to do, 1 the panel was tapped open, 2 done.
    int m_cardTour = 0;
};

} // namespace bagfire
