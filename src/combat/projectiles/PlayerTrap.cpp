/*
 * Sets the lifetime and template name of a pooled trap, starts its countdown and hands it back to
 * the pool.
 */
#include "combat/projectiles/PlayerTrap.h"

#include "combat/projectiles/ProjectilesPool.h"

namespace bagfire {

void PlayerTrap::SetDuration(const RunData* run, float duration, std::string_view templateName) {
    (void)run;
    Duration = duration;
    // An empty name keeps the current template.
    if (!templateName.empty() && Template != templateName) Template.assign(templateName);
    StartLife(duration);
}

void PlayerTrap::ReturnToPool() {
    if (ProjectilesPool* pool = ProjectilesPool::Instance()) pool->EnqueueTrap(this);
}

} // namespace bagfire
