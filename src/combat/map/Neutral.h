#pragma once
// A neutral tree of the wave: a unit that dies when its health runs out or after a
// number of accepted hits (at its first with the run's "one_shot_trees"); each death
// runs its death listeners and counts toward the tree-cutting mission.

#include <memory>

#include "combat/units/Unit.h"

namespace bagfire {

class Neutral : public Unit {
public:
    int NumberOfHitsBeforeDying = 8;
    int m_CurrentNumberOfHits = 0;

    /// The unit's start and its stats; the hit count from 0.
    void Init() override;
    /// After every accepted hit: one more, and death at the count or with "one_shot_trees".
    void OnHurt() override;
    /// The unit's death, its death listeners (last added first), the mission step.
    void Die(Unit* Killer, platform::Vector2 knockback_vector, bool isClearUp) override;
    EntityType GetEntityType() const override { return EntityType::NEUTRAL; }

    template <class V>
    void Fields(V& v) {
        Unit::Fields(v);
        v("NumberOfHitsBeforeDying", NumberOfHitsBeforeDying);
    }

protected:
    void Awake() override;
};

} // namespace bagfire
