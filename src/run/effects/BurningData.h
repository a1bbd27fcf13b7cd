#pragma once
// A status-damage rule (burning, bleeding, poison, deceleration, slowing). The
// run's table holds one merged rule under "burn_chance"; units carry clones while
// a status runs.

#include "platform/engine/Ref.h"
#include "run/effects/EffectTypes.h"

namespace bagfire {
namespace platform { class Component; }

struct BurningData {
    float Chance = 0;       ///< fraction: 0.25 is 25 %
    float Damage = 0;       ///< damage of one tick; for Slowing the slow percentage
    int Duration = 0;       ///< ticks left
    int Spread = 0;         ///< further units the status may pass on to
    int Stack = 1;
    bagfire::BurningType BurningType = bagfire::BurningType::Burning;
    float m_BurningTimer = 0;
    float m_BurningTimerRate = 0;
    /// The object that inflicted the status (empty once it is gone).
    platform::Ref<platform::Component> From;

    BurningData() = default;
    BurningData(float chance, float damage, int duration, int spread, bagfire::BurningType burningType);

    BurningData Clone() const { return *this; }
    /// Adds the other rule's chance, damage, duration and spread; the stack and timers stay.
    void Merge(const BurningData& other);
    /// Takes out what Merge added.
    void Remove(const BurningData& other);
    /// Share of a tick's damage that scales: 0.5 burning, 0.3 bleeding, 0 otherwise.
    float GetDamageFactor() const;

    template <class V>
    void Fields(V& v) {
        v("Chance", Chance);
        v("Damage", Damage);
        v("Duration", Duration);
        v("Spread", Spread);
        v("Stack", Stack);
        v("BurningType", BurningType);
    }
};

} // namespace bagfire
