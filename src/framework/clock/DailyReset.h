#pragma once
// The clock's daily reset rewrites keys whose families come from content records that
// are built on top of the framework (shop rows, gift packs, activities). Those modules
// register a hook for their step here; the clock runs the steps in its fixed order.

#include <functional>
#include <string>
#include <string_view>

namespace bagfire {

enum class DailyResetStep {
    ShopStocks,       // "ShopItem_{i}_Inventory" and "ShopItem2_{i}_Inventory" = each row's Inventory
    DailyGiftPacks,   // pack Name + ProductId + "_Inventory" = 1, daily suggested and daily gifts
    WeeklyGiftPacks,  // the same for the weekly gifts, only when a new week has begun
    Activities,       // "ActivityTimes_{Id}", "ActivityPassState{Id}", "Activity{Id}_Reward{r}_State"
    StoreStocks,      // "StoreItem_{i}_Inventory" = Inventory, "StoreItem_{i}_AdTimes" = 0
};

class DailyReset {
public:
    /// Registers (or, under the same name, replaces) the hook of a step. Hooks of one step
    /// run in the order they were registered. Registrations are part of the global reset:
    /// modules register at start-up (and tests in their set-up).
    static void Register(DailyResetStep step, std::string name, std::function<void()> hook);
    static void Unregister(std::string_view name);
    /// Runs the hooks of one step.
    static void Run(DailyResetStep step);
    static int HookCount(DailyResetStep step);
    static void Clear();
};

} // namespace bagfire
