#pragma once
// Offer tiers and the parameters of the tier tables. Only 0, 1, 2 and 4 name pools.

namespace bagfire {

enum class TierData {
    ALL_ITEMS = 0,
    ITEMS = 1,
    WEAPONS = 2,
    CONSUMABLES = 3,
    UPGRADES = 4,
    MIN_WAVE = 5,
    BASE_CHANCE = 6,
    WAVE_BONUS_CHANCE = 7,
    MAX_CHANCE = 8,
};

} // namespace bagfire
