#pragma once
// Names the components of the battle's bodies for template files ("HitBox",
// "HurtBox", "TriggerRelay", "BurningParticles", "ParticleObj", "ParticleEvent" and
// the movement behaviours by their class names), the animator state behaviour
// "AnimationExitRelay", and the plain unit looks ("fx/Burning", "fx/Freezing",
// "fx/Defence") where no template of those names exists. Run at start-up and after
// each reset (resets forget component types).

namespace bagfire {

class UnitComponents {
public:
    static void RegisterTypes();
};

} // namespace bagfire
