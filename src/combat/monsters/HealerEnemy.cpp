/*
 * Heals wounded monsters as their bodies enter a trigger zone. Awake finds the zone's relay, Init
 * subscribes to its enter event and Die unsubscribes, so the handler is attached for one life at a
 * time. The handler writes the new health directly, then announces the heal for both the healer
 * and the healed.
 */
#include "combat/monsters/HealerEnemy.h"

#include <algorithm>
#include <cmath>

#include "combat/monsters/Grass.h"
#include "combat/units/TriggerRelay.h"
#include "framework/events/EventHelper.h"
#include "run/RunData.h"

namespace bagfire {

void HealerEnemy::Awake() {
    MonsterController::Awake();
    m_Relay = GetComponentInChildren<TriggerRelay>(true);
}

void HealerEnemy::Init() {
    MonsterController::Init();
    if (TriggerRelay* relay = m_Relay.get())
        relay->AddTriggerEnterListener(TriggerRelay::Listener::Bind<&HealerEnemy::OnZoneEntered>(this));
}

void HealerEnemy::Die(Unit* Killer, platform::Vector2 knockback_vector, bool isClearUp) {
    if (IsDead) return;
    MonsterController::Die(Killer, knockback_vector, isClearUp);
    if (TriggerRelay* relay = m_Relay.get())
        relay->RemoveTriggerEnterListener(TriggerRelay::Listener::Bind<&HealerEnemy::OnZoneEntered>(this));
}

void HealerEnemy::OnZoneEntered(platform::Collider2D* other) {
    MonsterController* monster = MonsterOfZoneCollider(other);
    if (!monster || IsDead) return;
    // A monster at full health triggers neither the sound nor the heal events.
    if (monster->CurrentStats.health >= monster->MaxStats.health) return;
    HealSound.PlayAt(Position2D(), -0.1f, 0.2f);
    const float w = static_cast<float>(RunData::GameWave);
    // With the defaults at wave 3, a monster at 50 of 150 health would reach 100 + 30 + 50 = 180,
    // so it is capped at 150.
    const float healed = std::min(Heal + HealIncreaseEachWave * w + static_cast<float>(monster->CurrentStats.health),
                                  static_cast<float>(monster->MaxStats.health));
    monster->CurrentStats.health = static_cast<int>(std::trunc(healed));
    EventHelper::DispatchOnHealed(this);
    EventHelper::DispatchOnHealed(monster);
}

} // namespace bagfire
