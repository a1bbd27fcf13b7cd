#pragma once
// A buffer: every four seconds (the first time a quarter second after it spawns) it
// boosts one monster standing in its zone, chosen at random, raising its damage and
// speed for the rest of that monster's life. A monster is boosted at most once per
// life, and never when it cannot be boosted.

#include <vector>

#include "combat/monsters/MonsterAssets.h"
#include "combat/monsters/MonsterController.h"
#include "platform/engine/Ref.h"

namespace bagfire {

namespace platform {
class Collider2D;
}

class TriggerRelay;

namespace ENEMY {

class Buffer : public MonsterController {
public:
    static constexpr float BOOST_WAIT_TIMER = 4.0f;
    static constexpr float FIRST_BOOST_TIMER = 0.25f;

    MonsterSound BoostSound;
    /// Handed to UpdateStats as the health factor, which health ignores: a boost raises
    /// damage and speed only.
    float HpBoost = 1.5f;
    float DamageBoost = 0.25f;
    float SpeedBoost = 0.5f;
    std::vector<platform::Ref<MonsterController>> m_EnemiesInZone;
    float m_BoostTimer = 0;

    void Init() override;
    void OnUpdate() override;
    void Die(Unit* Killer, platform::Vector2 knockback_vector, bool isClearUp) override;

    template <class V>
    void Fields(V& v) {
        MonsterController::Fields(v);
        v("BoostSound", BoostSound.Path);
        v("HpBoost", HpBoost);
        v("DamageBoost", DamageBoost);
        v("SpeedBoost", SpeedBoost);
    }

protected:
    void Awake() override;

private:
    void OnZoneEntered(platform::Collider2D* other);
    void OnZoneExited(platform::Collider2D* other);
    platform::Ref<TriggerRelay> m_Relay;
};

} // namespace ENEMY

using ENEMY::Buffer;

} // namespace bagfire
