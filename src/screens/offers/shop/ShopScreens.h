#pragma once
// The shop's part of the game: the view components of the shop and its stores, and the
// hooks through which the lobby and the backpack reach them (the page bar's shop and gift
// store pages, the bag gift offers of the battle page and of a new run).

namespace bagfire {

class ShopScreens {
public:
    /// Names the shop's components for view assets; cheap to repeat.
    static void RegisterViewTypes();
    /// Fills the lobby's and the backpack's hooks of these screens (and names the types).
    static void Install();
};

} // namespace bagfire
