#pragma once
// A healer: every monster whose body enters its zone is healed once per entry, by a
// fixed amount that grows with the wave, up to its maximum health.

#include "combat/monsters/MonsterAssets.h"
#include "combat/monsters/MonsterController.h"
#include "platform/engine/Ref.h"

namespace bagfire {

namespace platform {
class Collider2D;
}

class TriggerRelay;

class HealerEnemy : public MonsterController {
public:
    MonsterSound HealSound;
    float Heal = 100;
    float HealIncreaseEachWave = 10;

    void Init() override;
    void Die(Unit* Killer, platform::Vector2 knockback_vector, bool isClearUp) override;

    TriggerRelay* Relay() const { return m_Relay.get(); }

    template <class V>
    void Fields(V& v) {
        MonsterController::Fields(v);
        v("HealSound", HealSound.Path);
        v("Heal", Heal);
        v("HealIncreaseEachWave", HealIncreaseEachWave);
    }

protected:
    void Awake() override;

private:
    void OnZoneEntered(platform::Collider2D* other);
    platform::Ref<TriggerRelay> m_Relay;
};

} // namespace bagfire
