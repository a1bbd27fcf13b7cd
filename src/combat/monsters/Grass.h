#pragma once
// Grass: a bush spawned by the grass-making attacks into the projectile pool. Its
// zone shelters the enemies that hide in grass (InGrassEnemy): inside it they heal
// a share of their health every second and take less damage. Every live grass is on
// one static list, which the zone checks ask and which the projectile pool empties
// when it forgets its objects.

#include <vector>

#include "combat/monsters/MonsterController.h"
#include "platform/engine/Ref.h"

namespace bagfire {

namespace platform {
class Collider2D;
}

class TriggerRelay;

/// The monster an entering or leaving collider belongs to, when that collider is its
/// body collider (so that a monster with a body and a hurt box counts once); none otherwise.
MonsterController* MonsterOfZoneCollider(platform::Collider2D* other);

class Grass : public MonsterController {
public:
    /// The monsters standing in this grass (one entry per entry into the zone).
    std::vector<platform::Ref<MonsterController>> m_EnemiesInZone;

    void Init() override;
    void Die(Unit* Killer, platform::Vector2 knockback_vector, bool isClearUp) override;

    /// Some live grass's zone contains the point.
    static bool CheckGrassInRadiusAround(platform::Vector2 position);
    /// The number of live grass.
    static int GetGrassNum();
    /// Every grass from its Init until its death (dead or destroyed entries are skipped).
    static std::vector<platform::Ref<Grass>>& m_AllGrass();
    /// Forgets every grass (the projectile pool's clear-up).
    static void ClearAll();

    TriggerRelay* Relay() const { return m_Relay.get(); }

protected:
    void Awake() override;

private:
    void OnZoneEntered(platform::Collider2D* other);
    void OnZoneExited(platform::Collider2D* other);
    static void Leave(Grass* grass);

    platform::Ref<TriggerRelay> m_Relay;
};

/// An enemy that hides in grass: healed every second and hurt less while in it.
class InGrassEnemy : public MonsterController {
public:
    bool RestoreHP = true;
    float RestoreHPPercent = 5;
    bool ReduceDamage = true;
    float ReduceDamagePercent = 30;
    float RestoreHPTime = 0;

    bool InGrass() const { return m_InGrass; }
    void SetInGrass(bool inGrass) { m_InGrass = inGrass; }

    void Init() override;
    void OnUpdate() override;
    int GetDamageValue(int damagevalue, HitBox* hit, bool armor_applied, bool is_crit) override;

    template <class V>
    void Fields(V& v) {
        MonsterController::Fields(v);
        v("RestoreHP", RestoreHP);
        v("RestoreHPPercent", RestoreHPPercent);
        v("ReduceDamage", ReduceDamage);
        v("ReduceDamagePercent", ReduceDamagePercent);
    }

private:
    bool m_InGrass = false;
};

} // namespace bagfire
