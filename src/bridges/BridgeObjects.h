#pragma once
// Small helpers shared by the bridge components.

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace bagfire {

/// Keeps a bridge component's object through scene loads. An object placed under the
/// start-up services is carried by its parent already (only roots can be kept themselves).
inline void KeepAcrossSceneLoads(platform::Component* component) {
    if (component && !component->transform()->parent()) platform::Object::DontDestroyOnLoad(component->gameObject());
}

} // namespace bagfire
