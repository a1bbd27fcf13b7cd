#pragma once
// What a pointer event carries, and the handler interfaces UI components
// implement to receive events. The EventSystem delivers each event to the first
// object, from the one hit upwards, with an active and enabled component that
// implements the event's interface.

#include "platform/core/Math.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace bagfire::platform {
class Camera;
}

namespace bagfire::platform::ui {

class Graphic;
class Canvas;

struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<Graphic> graphic;
    Ref<Canvas> canvas;
    /// Position in the draw order (higher is on top).
    int depth = 0;
    int sortingOrder = 0;
    Vector2 screenPosition;
    bool isValid() const { return gameObject.alive(); }
    void Clear() { *this = RaycastResult{}; }
};

class PointerEventData {
public:
    enum class InputButton { Left = 0, Right = 1, Middle = 2 };

    int pointerId = 0;
    InputButton button = InputButton::Left;
    /// Current screen position, and the change since the last event.
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    /// Real time of the last press.
    float clickTime = 0;
    int clickCount = 0;
    bool dragging = false;
    bool eligibleForClick = false;
    bool useDragThreshold = true;
    bool longPressed = false;

    /// The object under the pointer now, and when it was pressed.
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    /// The handler that took the press (down, or click when nothing took down).
    Ref<GameObject> pointerPress;
    /// The object hit by the press, whether or not it handles anything.
    Ref<GameObject> rawPointerPress;
    /// The handler that takes drag events.
    Ref<GameObject> pointerDrag;

    bool used() const { return m_used; }
    void Use() { m_used = true; }
    void Reset() { m_used = false; }
    bool IsPointerMoving() const { return delta.sqrMagnitude() > 0; }
    /// The cameras of the press and of the object under the pointer: always none,
    /// since UI world space is screen space; kept so that conversions written as
    /// RectTransformUtility::...(rect, e.position, e.pressEventCamera(), p) read as usual.
    const Camera* pressEventCamera() const { return nullptr; }
    const Camera* enterEventCamera() const { return nullptr; }

private:
    bool m_used = false;
};

struct IEventSystemHandler {
    virtual ~IEventSystemHandler() = default;
};
struct IPointerDownHandler : virtual IEventSystemHandler {
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
struct IPointerUpHandler : virtual IEventSystemHandler {
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
struct IPointerClickHandler : virtual IEventSystemHandler {
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
struct IBeginDragHandler : virtual IEventSystemHandler {
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
struct IDragHandler : virtual IEventSystemHandler {
    virtual void OnDrag(PointerEventData& eventData) = 0;
};
struct IEndDragHandler : virtual IEventSystemHandler {
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};
/// Sent to the object under the pointer when a drag ends there.
struct IDropHandler : virtual IEventSystemHandler {
    virtual void OnDrop(PointerEventData& eventData) = 0;
};
/// Sent once when a press is held still for EventSystem::longPressSeconds of real time.
/// A press that reached a long-press handler does not also click.
struct IPointerLongPressHandler : virtual IEventSystemHandler {
    virtual void OnPointerLongPress(PointerEventData& eventData) = 0;
};
/// Finding and calling handlers, as the EventSystem does (usable by widgets that forward events).
namespace ExecuteEvents {
/// The first object from `go` upwards with a live component implementing T.
template <class T>
GameObject* GetEventHandler(GameObject* go) {
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
        GameObject* o = t->gameObject();
        if (o->IsDestroyed()) continue;
        for (int i = 0; i < o->componentCount(); ++i) {
            Component* c = o->GetComponentAt(i);
            if (c && c->isActiveAndEnabled() && !c->IsDestroyed() && ComponentCast<T>(c)) return o;
        }
    }
    return nullptr;
}

/// Calls `fn` on each live component of `go` implementing T. False when none did.
template <class T, class Fn>
bool Execute(GameObject* go, Fn&& fn) {
    if (!go || go->IsDestroyed()) return false;
    Ref<GameObject> keep(go);
    bool any = false;
    for (int i = 0; keep && i < go->componentCount(); ++i) {
        Component* c = go->GetComponentAt(i);
        if (!c || !c->isActiveAndEnabled() || c->IsDestroyed()) continue;
        if (auto* h = ComponentCast<T>(c)) {
            any = true;
            fn(*h);
        }
    }
    return any;
}

/// Execute on the first handler from `go` upwards; returns the object that handled it.
template <class T, class Fn>
GameObject* ExecuteHierarchy(GameObject* go, Fn&& fn) {
    GameObject* target = GetEventHandler<T>(go);
    if (target) Execute<T>(target, std::forward<Fn>(fn));
    return target;
}
} // namespace ExecuteEvents

} // namespace bagfire::platform::ui
