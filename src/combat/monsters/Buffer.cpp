/*
 * Boosts a randomly drawn monster of its zone each time a timer runs out. A trigger relay reports
 * colliders entering and leaving, and those reports keep the list that OnUpdate draws from. A
 * listed monster may die or vanish without a report, so the drawn one is tested again before its
 * boost. Init turns the zone's collider on; Die turns it off and empties the list.
 */
#include "combat/monsters/Buffer.h"

#include <algorithm>

#include "combat/monsters/Grass.h"
#include "combat/units/TriggerRelay.h"
#include "framework/events/EventHelper.h"
#include "platform/core/Random.h"
#include "platform/engine/Time.h"

namespace bagfire::ENEMY {

void Buffer::Awake() {
    MonsterController::Awake();
    m_Relay = GetComponentInChildren<TriggerRelay>(true);
    if (TriggerRelay* relay = m_Relay.get()) {
        // Bound here and not in Init, which would add the listeners again with every life.
        relay->AddTriggerEnterListener(TriggerRelay::Listener::Bind<&Buffer::OnZoneEntered>(this));
        relay->AddTriggerExitListener(TriggerRelay::Listener::Bind<&Buffer::OnZoneExited>(this));
    }
    m_EnemiesInZone.reserve(16);
}

void Buffer::Init() {
    MonsterController::Init();
    if (TriggerRelay* relay = m_Relay.get()) relay->SetColliderState(true);
    m_BoostTimer = FIRST_BOOST_TIMER;
}

void Buffer::OnZoneEntered(platform::Collider2D* other) {
    MonsterController* monster = MonsterOfZoneCollider(other);
    if (!monster || monster->IsDead) return;
    m_EnemiesInZone.emplace_back(monster);
}

// Unlike on entry, a dead monster is accepted, so that its entry still goes. One entry is removed
// per report: a monster listed twice needs two exits.
void Buffer::OnZoneExited(platform::Collider2D* other) {
    MonsterController* monster = MonsterOfZoneCollider(other);
    if (!monster) return;
    auto it = std::find_if(m_EnemiesInZone.begin(), m_EnemiesInZone.end(),
                           [monster](const platform::Ref<MonsterController>& r) { return r.get() == monster; });
    if (it != m_EnemiesInZone.end()) m_EnemiesInZone.erase(it);
}

void Buffer::OnUpdate() {
    MonsterController::OnUpdate();
    m_BoostTimer -= platform::Time::deltaTime();
    if (m_BoostTimer > 0) return;
    if (!m_EnemiesInZone.empty()) {
        // The upper bound is exclusive, so three entries give index 0, 1 or 2.
        const int i = platform::Random::Range(0, static_cast<int>(m_EnemiesInZone.size()));
        MonsterController* chosen = m_EnemiesInZone[static_cast<size_t>(i)].get();
        // A dead (or gone) monster is skipped; the timer restarts all the same.
        if (chosen && !chosen->IsDead && chosen->TheEnemyCanBeBoosted()) {
            chosen->UpdateStats(HpBoost, DamageBoost, SpeedBoost);
            EventHelper::DispatchOnStatsBoosted(chosen);
            EventHelper::DispatchOnStatsBoosted(this);
            BoostSound.PlayAt(Position2D(), 0, 0.2f);
            chosen->SetBoosted();
        }
    }
    // Set afresh, not added to: a timer at −0.1 still waits the full 4 seconds.
    m_BoostTimer = BOOST_WAIT_TIMER;
}

void Buffer::Die(Unit* Killer, platform::Vector2 knockback_vector, bool isClearUp) {
    if (IsDead) return;
    MonsterController::Die(Killer, knockback_vector, isClearUp);
    if (TriggerRelay* relay = m_Relay.get()) relay->SetColliderState(false);
    // Init doesn't empty the list, so old entries would otherwise reach the next life.
    m_EnemiesInZone.clear();
}

} // namespace bagfire::ENEMY
