#pragma once
// An animator state behaviour that tells the entity owning the animator when the
// animator leaves its state: structures learn this way that their "Death" state
// (or another named one) has played out. Controller files attach it to a state as
// { "kind": "AnimationExitRelay", "ExitStateName": "Death" }.

#include <memory>
#include <string>

#include "platform/anim/Animator.h"
#include "platform/engine/Ref.h"

namespace bagfire {

class Entity;

class AnimationExitRelay final : public platform::StateMachineBehaviour {
public:
    std::string ExitStateName = "Death";

    void OnStateExit(platform::Animator& animator, const platform::AnimatorStateInfo& state) override;
    std::shared_ptr<platform::StateMachineBehaviour> Clone() const override;

    template <class V>
    void Fields(V& v) {
        v("ExitStateName", ExitStateName);
    }

    /// The entity found on or above the animator's object at the first exit (none until then).
    Entity* CachedEntity() const { return m_Entity.get(); }

private:
    platform::Ref<Entity> m_Entity;
    bool m_Looked = false;
};

} // namespace bagfire
