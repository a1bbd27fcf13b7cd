/*
 * Ties a component's place in the dispatcher to its lifecycle: Awake and OnEnable both lead to
 * Register, OnDisable and OnDestroy to Unregister, and isRegister turns the second call of either
 * pair into a no-op.
 */
#include "framework/core/UpdateHookBase.h"

#include "framework/core/UpdateManager.h"

namespace bagfire {

platform::Transform* UpdateHookBase::CachedTransform() {
    if (!m_cachedTransform) m_cachedTransform = transform();
    return m_cachedTransform;
}

void UpdateHookBase::Register() {
    if (isRegister) return;
    UpdateManager::AddItem(this);
    isRegister = true;
}

void UpdateHookBase::Unregister() {
    if (!isRegister) return;
    UpdateManager::RemoveSpecificItem(this);
    isRegister = false;
}

void UpdateHookBase::Awake() { Register(); }
void UpdateHookBase::OnEnable() { Register(); }
void UpdateHookBase::OnDisable() { Unregister(); }
void UpdateHookBase::OnDestroy() { Unregister(); }

} // namespace bagfire
