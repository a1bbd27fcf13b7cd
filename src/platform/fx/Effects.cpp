/*
 * Ties each component class to a string key in the ComponentTypes registry; the class is a
 * template argument, so a new entry needs its header included here too.
 */
#include "platform/fx/Effects.h"

#include "platform/anim/Animator.h"
#include "platform/anim/ArmatureComponent.h"
#include "platform/engine/TemplateFiles.h"
#include "platform/fx/LineRenderer.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/fx/UIEffects.h"

namespace bagfire::platform {

void Effects::RegisterComponentTypes() {
    // The key is separate from the class name, so renaming a class does not change it.
    ComponentTypes::Register<ArmatureComponent>("ArmatureComponent");
    ComponentTypes::Register<Animator>("Animator");
    ComponentTypes::Register<ParticleSystem>("ParticleSystem");
    ComponentTypes::Register<LineRenderer>("LineRenderer");
    ComponentTypes::Register<UIDissolve>("UIDissolve");
    ComponentTypes::Register<UIShadow>("UIShadow");
    ComponentTypes::Register<UITransitionEffect>("UITransitionEffect");
    ComponentTypes::Register<UIGrayscale>("UIGrayscale");
}

} // namespace bagfire::platform
