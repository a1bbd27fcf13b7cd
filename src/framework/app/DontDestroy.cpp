/*
 * Keeps a single instance in a shared slot: the first Awake claims it, and later copies destroy
 * their whole object, other components included.
 */
#include "framework/app/DontDestroy.h"

#include "platform/core/Reset.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace bagfire {
namespace {

platform::Ref<DontDestroy>& Slot() {
    static platform::Ref<DontDestroy> instance;
    static const bool registered = [] {
        platform::RegisterReset("DontDestroy", [] { DontDestroy::ResetStatics(); });
        return true;
    }();
    (void)registered;
    return instance;
}

} // namespace

DontDestroy* DontDestroy::Instance() { return Slot().get(); }
void DontDestroy::ResetStatics() { Slot().Reset(); }

void DontDestroy::Awake() {
    if (Slot() && Slot().get() != this) {
        platform::Object::Destroy(gameObject());
        return;
    }
    Slot() = this;
    platform::Object::DontDestroyOnLoad(gameObject());
}

void DontDestroy::OnDestroy() {
    // A rejected copy is destroyed too, and must not empty the slot that still points at the first
    // instance.
    if (Slot().get() == this) Slot().Reset();
}

} // namespace bagfire
