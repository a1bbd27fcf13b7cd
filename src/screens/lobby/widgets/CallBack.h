#pragma once
// The callbacks through which the row widgets ask their screen for a state: a box asks
// whether it is closed, claimable or claimed, a goods cell whether a press was taken.

#include <functional>

#include "data/content/GoodsConfig.h"

namespace bagfire::CallBack {

/// A question to the owning screen, answered with a state.
template <class... Args>
using Action = std::function<StateResult(Args...)>;

} // namespace bagfire::CallBack
