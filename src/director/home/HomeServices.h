#pragma once
// Start-up of the home base: the templates of the home ("home/TowerHome"), the two towers
// ("home/TowerGold", "home/TowerWood") and the miner ("units/Miner", the battle
// controller's miner template), their component names for template files, and the battle
// controller's miner hooks (where miners start, which kind each is).

namespace bagfire {

class HomeServices {
public:
    static constexpr const char* HOME = "home/TowerHome";
    static constexpr const char* GOLD_TOWER = "home/TowerGold";
    static constexpr const char* WOOD_TOWER = "home/TowerWood";
    static constexpr const char* MINER = "units/Miner";

    static void RegisterTemplates();
    /// The templates and GameManager::HomePosition / SetMinerKind.
    static void Install();
};

} // namespace bagfire
