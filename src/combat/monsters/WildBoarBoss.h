#pragma once
// The wild boar: when the player comes within MaxRange it raises a shield (a fifth of
// its health) for 3 s. Holding it, it charges; a shield broken in time leaves it
// dizzy for 3 s. A shield broken only after its time ran out (while it could not
// attack) drops it back to its normal state, free to move.

#include <array>
#include <string>

#include "combat/monsters/Boss.h"
#include "platform/engine/Ref.h"

namespace bagfire {

enum class StateType : int { Normal = 0, Shield = 1, Charge = 2, Vertigo = 3 };

class WildBoarBoss : public Boss {
public:
    static constexpr float SHIELD_TIME = 3;
    static constexpr float VERTIGO_TIME = 3;
    static constexpr int SHIELD_PERCENT = 20;

    /// [0] shield, [1] charge, [2] dizziness looks.
    std::array<platform::Ref<platform::GameObject>, 3> Particles;
    std::array<std::string, 3> ParticlePaths;
    int MaxRange = 450;
    StateType CurState = StateType::Normal;
    float StateTime = 0;

    void Init() override;
    void OnUpdate() override;
    bool CanUpdateAnimation() override;
    void Die(Unit* Killer, platform::Vector2 knockback_vector, bool isClearUp) override;

    template <class V>
    void Fields(V& v) {
        Boss::Fields(v);
        v("ShieldParticles", ParticlePaths[0]);
        v("ChargeParticles", ParticlePaths[1]);
        v("VertigoParticles", ParticlePaths[2]);
        v("MaxRange", MaxRange);
    }

protected:
    void Awake() override;

private:
    void AllEffectsOff();
    void Show(int index);
    void ReturnToNormal();
    void StepShield(float dt);
};

} // namespace bagfire
