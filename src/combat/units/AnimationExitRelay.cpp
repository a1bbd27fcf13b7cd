#include "combat/units/AnimationExitRelay.h"

#include "combat/units/Entity.h"
#include "platform/engine/GameObject.h"

namespace bagfire {

void AnimationExitRelay::OnStateExit(platform::Animator& animator, const platform::AnimatorStateInfo& state) {
    (void)state;
    // Looked up once: the relay lives as long as its animator, on the same object.
    if (!m_Looked) {
        m_Looked = true;
        m_Entity = animator.GetComponentInParent<Entity>(true);
    }
    if (Entity* entity = m_Entity.get()) entity->OnAnimationFinished(ExitStateName);
}

std::shared_ptr<platform::StateMachineBehaviour> AnimationExitRelay::Clone() const {
    auto copy = std::make_shared<AnimationExitRelay>();
    copy->ExitStateName = ExitStateName;
    return copy;
}

} // namespace bagfire
