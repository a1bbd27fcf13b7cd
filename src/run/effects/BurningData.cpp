/*
 * Combines status rules by plain addition and subtraction, so several sources can share one rule
 * and be withdrawn separately.
 */
#include "run/effects/BurningData.h"

namespace bagfire {

BurningData::BurningData(float chance, float damage, int duration, int spread, bagfire::BurningType burningType)
    : Chance(chance), Damage(damage), Duration(duration), Spread(spread), BurningType(burningType) {}

void BurningData::Merge(const BurningData& other) {
    Chance += other.Chance;
    Damage += other.Damage;
    Duration += other.Duration;
    Spread += other.Spread;
}

// Nothing is clamped, so the argument must match what was merged: taking duration 5 from 3 leaves
// -2.
void BurningData::Remove(const BurningData& other) {
    Chance -= other.Chance;
    Damage -= other.Damage;
    Duration -= other.Duration;
    Spread -= other.Spread;
}

float BurningData::GetDamageFactor() const {
    switch (BurningType) {
    case bagfire::BurningType::Burning: return 0.5f;
    case bagfire::BurningType::Bleeding: return 0.3f;
    default: return 0.0f;
    }
}

} // namespace bagfire
