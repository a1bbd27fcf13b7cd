/*
 * Plain field copies between stat blocks and from a stat asset; fields left out of a copy keep the
 * value they had.
 */
#include "combat/units/LiveStats.h"

#include "data/content/UnitStats.h"

namespace bagfire {

void LiveStats::Copy(const LiveStats& stats, bool ignore_health) {
    if (!ignore_health) health = stats.health;
    speed = stats.speed;
    damage = stats.damage;
    armor = stats.armor;
    dodge = stats.dodge;
}

void LiveStats::Copy_State(const UnitStats& stats) {
    health = stats.Health;
    speed = stats.FinalSpeed();
    damage = stats.Damage;
}

} // namespace bagfire
