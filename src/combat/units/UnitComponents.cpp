/*
 * Binds the names written in template files to the C++ types behind them, filling two platform
 * registries, one for components and one for animator state behaviours, and then has the default
 * unit looks registered.
 */
#include "combat/units/UnitComponents.h"

#include "combat/units/AnimationExitRelay.h"
#include "combat/units/BurningParticles.h"
#include "combat/units/HitBox.h"
#include "combat/units/HurtBox.h"
#include "combat/units/MovementBehavior.h"
#include "combat/units/ParticleEvent.h"
#include "combat/units/ParticleObj.h"
#include "combat/units/TriggerRelay.h"
#include "combat/units/UnitParticles.h"
#include "platform/anim/StateMachineBehaviours.h"
#include "platform/engine/TemplateFiles.h"

namespace bagfire {

void UnitComponents::RegisterTypes() {
    using platform::ComponentTypes;
    // The string is the key a template uses and is separate from the class name, so renaming a
    // class here must leave its string alone or templates naming it no longer match.
    ComponentTypes::Register<HitBox>("HitBox");
    ComponentTypes::Register<HurtBox>("HurtBox");
    ComponentTypes::Register<TriggerRelay>("TriggerRelay");
    ComponentTypes::Register<BurningParticles>("BurningParticles");
    ComponentTypes::Register<ParticleObj>("ParticleObj");
    ComponentTypes::Register<ParticleEvent>("ParticleEvent");
    // Only concrete movement behaviours are listed; the base MovementBehavior gets no name here,
    // so a new kind needs its own line.
    ComponentTypes::Register<FollowPlayerMovementBehavior>("FollowPlayerMovementBehavior");
    ComponentTypes::Register<FollowRandPosAroundPlayerMovementBehavior>("FollowRandPosAroundPlayerMovementBehavior");
    ComponentTypes::Register<MovementForwardBehavior>("MovementForwardBehavior");
    ComponentTypes::Register<PatrolEdgesOfMapMovementBehavior>("PatrolEdgesOfMapMovementBehavior");
    ComponentTypes::Register<StayInRangeFromPlayerMovementBehavior>("StayInRangeFromPlayerMovementBehavior");
    ComponentTypes::Register<TargetRandPosAroundPlayerMovementBehavior>("TargetRandPosAroundPlayerMovementBehavior");
    ComponentTypes::Register<TargetRandPosMovementBehavior>("TargetRandPosMovementBehavior");
    // Goes to the state behaviour registry, not ComponentTypes, because it attaches to animator
    // states and not to game objects.
    platform::StateMachineBehaviours::Register<AnimationExitRelay>("AnimationExitRelay");
    // Runs last, when the particle component names above are already registered.
    UnitParticles::RegisterDefaultTemplates();
}

} // namespace bagfire
