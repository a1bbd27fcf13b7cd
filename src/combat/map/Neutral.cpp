/*
 * Gives a tree two ways to die: through the base unit's damage, or through a hit counter that
 * OnHurt raises and Init clears. Both end in Die, which adds the listeners and the mission step.
 */
#include "combat/map/Neutral.h"

#include "combat/units/MovementBehavior.h"
#include "data/content/MissionData_SO.h"
#include "run/RunData.h"

namespace bagfire {

void Neutral::Awake() {
    Unit::Awake();
    if (MovementBehavior* mb = CurrentMovementBehavior()) mb->Init(this);
}

void Neutral::Init() {
    Unit::Init();
    InitCurrentStats();
    m_CurrentNumberOfHits = 0;
}

void Neutral::OnHurt() {
    Unit::OnHurt();
    ++m_CurrentNumberOfHits;
    RunData* run = RunData::ins();
    const bool oneShot = run && run->GetInt("one_shot_trees") > 0;
    // The base call may have killed the tree already, hence the IsDead check. With the default of
    // 8, hits 1 to 7 leave it standing and the eighth fells it.
    if (!IsDead && (m_CurrentNumberOfHits >= NumberOfHitsBeforeDying || oneShot)) Die(nullptr, {}, false);
}

void Neutral::Die(Unit* Killer, platform::Vector2 knockback_vector, bool isClearUp) {
    if (IsDead) return;  // a clear-up of a tree already dead runs nothing twice
    Unit::Die(Killer, knockback_vector, isClearUp);
    RunDeathListeners(Killer);
    if (auto missions = MissionData_SO::Instance())
        missions->UpdateMissionProgress(static_cast<int>(E_MissionName::砍树), 1);
}

} // namespace bagfire
