#pragma once
// Start-up of the things on the arena floor and the floating texts: names their
// components for template files, registers their shipped templates (built in code),
// and fills in the run state's structure cooldown hook and the heal numbers of the
// players and monsters.
//
// Templates: "tips/Damage", "tips/Dodge", "tips/Health", "tips/Promote", "tips/LevelUp",
// "tips/Coin", "tips/KillIcon", "battle/Tips" (the floating texts' object); the loot
// "loot/Gold", "loot/Food", "loot/Box", "loot/LegendaryBox", "loot/Diamond", "loot/Equip",
// "loot/Wood" and the crate "loot/Crate"; the structures "structures/Turret",
// "structures/FlameTurret", "structures/Garden", "structures/Landmine",
// "structures/WanderingBot"; the neutral tree "units/Neutral_Tree".

#include <string>

namespace bagfire {

class MapServices {
public:
    static constexpr const char* TIPS = "battle/Tips";

    /// The templates and the hooks this code answers (RunHooks::ApplyCooldownReduction).
    static void Install();
    /// The component and animator behaviour names for template files.
    static void RegisterTypes();
    /// The loot template of a kind ("loot/Gold" for Gold...).
    static std::string LootTemplate(int pickupType);
};

} // namespace bagfire
