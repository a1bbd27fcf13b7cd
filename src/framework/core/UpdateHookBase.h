#pragma once
// Base of components driven by the frame-hook dispatcher (UpdateManager) instead of the
// engine's own callbacks: they register while enabled and receive OnUpdate,
// OnFixedUpdate, OnLateUpdate, OnSlowUpdate and OnGUIUpdate from one place.
//
// The dispatcher only calls the hooks a class overrides. Derive through UpdateHook<T>
// (class AudioManager : public UpdateHook<AudioManager>), which works out at compile
// time which hooks T overrides; a class deriving from UpdateHookBase directly states
// its hooks by overriding OverriddenHooks().

#include <cstdint>

#include "platform/engine/Component.h"

namespace bagfire {

enum UpdateHookMask : uint8_t {
    HOOK_UPDATE = 1,
    HOOK_FIXED_UPDATE = 2,
    HOOK_LATE_UPDATE = 4,
    HOOK_SLOW_UPDATE = 8,
    HOOK_GUI_UPDATE = 16,
};

class UpdateHookBase : public platform::Component {
public:
    /// The component has asked the dispatcher to hold it.
    bool isRegister = false;

    platform::Transform* CachedTransform();

    virtual void OnUpdate() {}
    virtual void OnFixedUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnSlowUpdate() {}
    virtual void OnGUIUpdate() {}

    /// Which of the five hooks the actual class overrides (UpdateHookMask bits).
    virtual uint8_t OverriddenHooks() const { return 0; }

    /// Unregisters the component (when it is destroyed).
    virtual void Unregister();

protected:
    /// Registers unless already registered. A subclass overriding Awake, OnEnable,
    /// OnDisable or OnDestroy calls the base version before its own work.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Register();
    platform::Transform* m_cachedTransform = nullptr;
};

/// UpdateHookBase with the overridden hooks of T found at compile time.
template <class T>
class UpdateHook : public UpdateHookBase {
public:
    uint8_t OverriddenHooks() const override {
        uint8_t mask = 0;
        if constexpr (!std::is_same_v<decltype(&T::OnUpdate), void (UpdateHookBase::*)()>) mask |= HOOK_UPDATE;
        if constexpr (!std::is_same_v<decltype(&T::OnFixedUpdate), void (UpdateHookBase::*)()>)
            mask |= HOOK_FIXED_UPDATE;
        if constexpr (!std::is_same_v<decltype(&T::OnLateUpdate), void (UpdateHookBase::*)()>)
            mask |= HOOK_LATE_UPDATE;
        if constexpr (!std::is_same_v<decltype(&T::OnSlowUpdate), void (UpdateHookBase::*)()>)
            mask |= HOOK_SLOW_UPDATE;
        if constexpr (!std::is_same_v<decltype(&T::OnGUIUpdate), void (UpdateHookBase::*)()>)
            mask |= HOOK_GUI_UPDATE;
        return mask;
    }
};

} // namespace bagfire
