/*
 * Turns raw pointer downs, moves and ups into press, click, drag, drop and long-press calls on UI
 * components. Each pointer id has its own record, filled by PointerDown, advanced by PointerMove
 * and Update, and settled by PointerUp or Cancel. Targets come from a raycast that walks the draw
 * order from the top and then climbs the parents to a component with the wanted interface. All of
 * it shares one state object, which Reset puts back to its defaults.
 */
#include "platform/ui/EventSystem.h"

#include <map>

#include "platform/core/Reset.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/render/PointerInput.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/Selectable.h"
#include "platform/render/Screen.h"
#include "platform/ui/UIDrawList.h"

namespace bagfire::platform::ui {

namespace {

// The record stays in the map after release, so position and clickTime remain readable while down
// is false.
struct Pointer {
    PointerEventData data;
    bool down = false;
    bool movedPastThreshold = false;
};

// A std::map keeps references to its entries valid when others are added, so a handler may start
// another pointer while one is being processed.
struct State {
    std::map<int, Pointer> pointers;
    bool enabled = true;
    float dragThreshold = 10;
    float longPress = 0.5f;
    Ref<GameObject> selected;
};

State& S() {
    static State* s = [] {
        auto* st = new State();
        RegisterReset("ui.eventsystem", [] { EventSystem::Reset(); });
        return st;
    }();
    return *s;
}

void EnsureFrameHook() {
    // Hooks outlive the global reset, so one registration serves the whole process.
    static Subscription hook = Engine::AddHook(EnginePhase::BeforeUpdate, [] { EventSystem::Update(); });
}

/// True when `go` or an object above it, up to its layer's root, is to be destroyed
/// at the end of the frame: the kept draw order still holds it, a fresh walk would not.
bool LeavingThisFrame(const Graphic* g, const Canvas* layer) {
    if (g->IsDestroyed()) return true;
    // The layer's own object is checked before the walk stops there. Without a layer the walk goes
    // up to the top.
    const Transform* stop = layer ? layer->transform() : nullptr;
    for (const Transform* t = g->transform(); t; t = t->parent()) {
        if (t->gameObject()->IsDestroyed()) return true;
        if (t == stop) break;
    }
    return false;
}

/// Calls `hit` with each graphic under `p`, top first, until it returns false.
template <class F>
void ForEachHit(Vector2 p, F&& hit) {
    // Lays out only what changed since the frame's layout; usually nothing.
    LayoutRebuilder::RebuildAll();
    // The kept draw order for the outer call; a nested call gets its own list, so the
    // outer one's stays as it was while it is walked.
    static int depth = 0;
    std::vector<UIDrawList::Entry> nested;
    if (depth > 0) UIDrawList::GraphicsInDrawOrder(nested);
    const std::vector<UIDrawList::Entry>& order = depth == 0 ? UIDrawList::KeptGraphicsInDrawOrder() : nested;
    // A guard object brings the depth back down on every way out, including the early return when
    // the caller has seen enough.
    struct Depth {
        Depth() { ++depth; }
        ~Depth() { --depth; }
    } inside;
    // The last entry is drawn on top, so the walk goes backwards. A graphic that fails a test is
    // skipped rather than ending the search, which lets the touch through to what lies below.
    for (int i = static_cast<int>(order.size()) - 1; i >= 0; --i) {
        Graphic* g = order[static_cast<size_t>(i)].graphic;
        if (!g->Raycast(p)) continue;
        if (LeavingThisFrame(g, order[static_cast<size_t>(i)].layer)) continue;
        // Gather climbs the parents, so it is asked only for graphics the point already hits.
        if (!CanvasGroup::Gather(g->gameObject()).blocksRaycasts) continue;
        if (!UIDrawList::PassesMasks(g->gameObject(), p)) continue;
        RaycastResult r;
        r.gameObject = g->gameObject();
        r.graphic = g;
        r.canvas = order[static_cast<size_t>(i)].layer;
        r.depth = i;
        r.sortingOrder = r.canvas ? r.canvas->sortingOrder : 0;
        r.screenPosition = p;
        if (!hit(std::move(r))) return;
    }
}

// The pointer's own raycast wants only the top hit: the ones below are not looked at.
RaycastResult TopHit(Vector2 p) {
    // Stays empty when nothing is hit, so callers get a null gameObject.
    RaycastResult top;
    ForEachHit(p, [&top](RaycastResult r) {
        top = std::move(r);
        return false;
    });
    return top;
}

float Now() { return Time::realtimeSinceStartup(); }

// Ends a press without a click or a drop: the drag handler hears the end first, then the pressed
// object gets its up. The references are cleared last because the handlers still read them from
// the event data.
void Cancel(Pointer& ptr) {
    PointerEventData& d = ptr.data;
    if (d.dragging && d.pointerDrag)
        ExecuteEvents::Execute<IEndDragHandler>(d.pointerDrag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    if (d.pointerPress)
        ExecuteEvents::Execute<IPointerUpHandler>(d.pointerPress.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    d.dragging = false;
    d.eligibleForClick = false;
    d.pointerPress = nullptr;
    d.rawPointerPress = nullptr;
    d.pointerDrag = nullptr;
    ptr.down = false;
}

} // namespace

void EventSystem::RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) {
    results.clear();
    ForEachHit(eventData.position, [&results](RaycastResult r) {
        results.push_back(std::move(r));
        return true;
    });
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) {
    PointerEventData d;
    d.position = screenPoint;
    std::vector<RaycastResult> out;
    RaycastAll(d, out);
    return out;
}

GameObject* EventSystem::Raycast(Vector2 screenPoint) { return TopHit(screenPoint).gameObject.get(); }

void EventSystem::PointerDown(Vector2 pos, int pointerId) {
    // Recorded before the enabled check, so PointerInput hears of the event even while this system
    // is off.
    PointerInput::Record({PointerEvent::Type::Down, pointerId, pos});
    EnsureFrameHook();
    auto& s = S();
    if (!s.enabled) return;
    Pointer& ptr = s.pointers[pointerId];
    if (ptr.down) Cancel(ptr);  // a press never released (lost window focus): end it first
    PointerEventData& d = ptr.data;
    d.Reset();
    d.pointerId = pointerId;
    d.position = pos;
    d.delta = {};
    d.pressPosition = pos;
    d.eligibleForClick = true;
    d.dragging = false;
    d.longPressed = false;
    d.useDragThreshold = true;
    d.pointerCurrentRaycast = TopHit(pos);
    // This copy keeps what the press hit, while pointerCurrentRaycast follows the later moves.
    d.pointerPressRaycast = d.pointerCurrentRaycast;
    ptr.down = true;
    ptr.movedPastThreshold = false;

    GameObject* hit = d.pointerCurrentRaycast.gameObject.get();
    // A press away from the selected widget drops the selection; the widget
    // pressed selects itself when it handles the press.
    if (ExecuteEvents::GetEventHandler<Selectable>(hit) != s.selected.get()) s.selected = nullptr;
    // pointerPress, rawPointerPress and pointerDrag are filled in after this call, so an
    // OnPointerDown handler can't read this press's targets from them.
    GameObject* pressed =
        ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    // An object that handles only clicks still has to be remembered as pressed, or PointerUp would
    // find nothing to click.
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    float now = Now();
    if (pressed && pressed == d.pointerPress.get() && now - d.clickTime < 0.3f) ++d.clickCount;
    else d.clickCount = 1;
    // Update also measures the long press from this time.
    d.clickTime = now;
    d.pointerPress = pressed;
    d.rawPointerPress = hit;
    // Looked up apart from the press, so a button inside a draggable parent is pressed while the
    // parent takes the drag.
    d.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
}

// Also serves a pointer that isn't pressed: it gets a record with position and current hit, and no
// handler is called.
void EventSystem::PointerMove(Vector2 pos, int pointerId) {
    PointerInput::Record({PointerEvent::Type::Move, pointerId, pos});
    auto& s = S();
    if (!s.enabled) return;
    Pointer& ptr = s.pointers[pointerId];
    PointerEventData& d = ptr.data;
    d.pointerId = pointerId;
    // Needs the old position, so it comes before the assignment below.
    d.delta = pos - d.position;
    d.position = pos;
    d.pointerCurrentRaycast = TopHit(pos);
    if (!ptr.down) return;
    float thr = s.dragThreshold;
    // Distance is taken from the press point, so slow movement adds up. With the default 10, a
    // move of (6, 8) gives 36 + 64 = 100 and just passes. The flag stays set until the next press,
    // even if the pointer comes back.
    if ((pos - d.pressPosition).sqrMagnitude() >= thr * thr) ptr.movedPastThreshold = true;
    // PointerDown turns useDragThreshold on before its handlers run, so a handler can turn it off
    // and have the drag begin at the first move.
    if (d.pointerDrag && !d.dragging && (ptr.movedPastThreshold || !d.useDragThreshold)) {
        ExecuteEvents::Execute<IBeginDragHandler>(d.pointerDrag.get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
        d.dragging = true;
    }
    if (d.dragging) {
        // When another object takes the drag, the pressed one gets its up now and loses the click.
        // Its reference is then null, so later moves don't repeat the up. An object that handles
        // both keeps its press and can still be clicked.
        if (d.pointerPress.get() != d.pointerDrag.get()) {
            if (d.pointerPress)
                ExecuteEvents::Execute<IPointerUpHandler>(d.pointerPress.get(),
                                                          [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
            d.eligibleForClick = false;
            d.pointerPress = nullptr;
            d.rawPointerPress = nullptr;
        }
        if (d.pointerDrag)
            ExecuteEvents::Execute<IDragHandler>(d.pointerDrag.get(), [&](IDragHandler& h) { h.OnDrag(d); });
    }
}

void EventSystem::PointerUp(Vector2 pos, int pointerId) {
    PointerInput::Record({PointerEvent::Type::Up, pointerId, pos});
    auto& s = S();
    if (!s.enabled) return;
    auto it = s.pointers.find(pointerId);
    // A release with no open press is ignored, for instance after a cancel.
    if (it == s.pointers.end() || !it->second.down) return;
    Pointer& ptr = it->second;
    PointerEventData& d = ptr.data;
    // Drag handlers and the threshold see the release point before the press is settled.
    if (pos != d.position) PointerMove(pos, pointerId);
    d.delta = {};
    d.pointerCurrentRaycast = TopHit(pos);
    GameObject* over = d.pointerCurrentRaycast.gameObject.get();

    if (d.pointerPress)
        ExecuteEvents::Execute<IPointerUpHandler>(d.pointerPress.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    // Press and release must lead to the same click handler, so sliding off a button before
    // letting go doesn't click it. A handled long press or a drag taken by another object has
    // already cleared eligibleForClick.
    if (d.pointerPress && d.pointerPress.get() == clickHandler && d.eligibleForClick) {
        ExecuteEvents::Execute<IPointerClickHandler>(d.pointerPress.get(),
                                                     [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    } else if (d.pointerDrag && d.dragging && over) {
        // The drop comes before the end of the drag, while the event data still names the dragged
        // object.
        ExecuteEvents::ExecuteHierarchy<IDropHandler>(over, [&](IDropHandler& h) { h.OnDrop(d); });
    }
    if (d.pointerDrag && d.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(d.pointerDrag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    d.dragging = false;
    d.eligibleForClick = false;
    d.pointerPress = nullptr;
    d.rawPointerPress = nullptr;
    d.pointerDrag = nullptr;
    ptr.down = false;
}

void EventSystem::PointerCancel(int pointerId) {
    // A cancel carries no position of its own, so the mouse position is recorded.
    PointerInput::Record({PointerEvent::Type::Cancel, pointerId, PointerInput::mousePosition()});
    auto it = S().pointers.find(pointerId);
    if (it != S().pointers.end() && it->second.down) Cancel(it->second);
}

void EventSystem::ConnectPointerInput() {
    // Subscribers outlive the global reset, so one subscription serves the whole process.
    static Subscription sub = PointerInput::Subscribe([](const PointerEvent& e) {
        switch (e.type) {
            case PointerEvent::Type::Down: EventSystem::PointerDown(e.position, e.pointerId); break;
            case PointerEvent::Type::Move: EventSystem::PointerMove(e.position, e.pointerId); break;
            case PointerEvent::Type::Up: EventSystem::PointerUp(e.position, e.pointerId); break;
            case PointerEvent::Type::Cancel: EventSystem::PointerCancel(e.pointerId); break;
        }
    });
}

void EventSystem::Tap(Vector2 p, int pointerId) {
    PointerDown(p, pointerId);
    PointerUp(p, pointerId);
}

void EventSystem::DragPath(Vector2 from, Vector2 to, int steps, int pointerId) {
    PointerDown(from, pointerId);
    if (steps < 1) steps = 1;
    // From 0 to 100 in 4 steps the moves land on 25, 50, 75 and 100. Fewer than one step counts as
    // one.
    for (int i = 1; i <= steps; ++i) PointerMove(from + (to - from) * (static_cast<float>(i) / steps), pointerId);
    PointerUp(to, pointerId);
}

// Runs before each frame's update, once the first PointerDown has installed the hook. It finds the
// presses held long enough without a drag or a move past the threshold.
void EventSystem::Update() {
    auto& s = S();
    if (!s.enabled) return;
    float now = Now();
    for (auto& [id, ptr] : s.pointers) {
        PointerEventData& d = ptr.data;
        if (!ptr.down || d.dragging || d.longPressed || ptr.movedPastThreshold) continue;
        if (now - d.clickTime < s.longPress) continue;
        // Set even when no handler is found, so each press is tried once.
        d.longPressed = true;
        GameObject* handled = ExecuteEvents::ExecuteHierarchy<IPointerLongPressHandler>(
            d.rawPointerPress.get(), [&](IPointerLongPressHandler& h) { h.OnPointerLongPress(d); });
        // Only a handled long press gives up its click; holding a plain button for long still
        // clicks it on release.
        if (handled) d.eligibleForClick = false;
    }
}

bool EventSystem::IsPointerOverGameObject(int pointerId) {
    auto it = S().pointers.find(pointerId);
    if (it == S().pointers.end()) return false;
    // Hit-tests the last known position afresh, so the answer follows UI that moved under a
    // resting pointer.
    return TopHit(it->second.data.position).isValid();
}

bool EventSystem::IsPointerDown(int pointerId) {
    auto it = S().pointers.find(pointerId);
    return it != S().pointers.end() && it->second.down;
}

// The result points into the shared state and must not be kept across a Reset. It is null for an
// id that was never seen.
const PointerEventData* EventSystem::GetPointer(int pointerId) {
    auto it = S().pointers.find(pointerId);
    return it == S().pointers.end() ? nullptr : &it->second.data;
}

bool EventSystem::enabled() { return S().enabled; }
void EventSystem::SetEnabled(bool enabled) {
    auto& s = S();
    // Open presses are ended first, because PointerUp returns early while disabled and would not
    // release them.
    if (!enabled)
        for (auto& [id, ptr] : s.pointers)
            if (ptr.down) Cancel(ptr);
    s.enabled = enabled;
}
float EventSystem::pixelDragThreshold() { return S().dragThreshold; }
// Negative values become 0, and at 0 the first move of a press already passes the threshold.
void EventSystem::SetPixelDragThreshold(float pixels) { S().dragThreshold = pixels < 0 ? 0 : pixels; }
float EventSystem::longPressSeconds() { return S().longPress; }
void EventSystem::SetLongPressSeconds(float seconds) { S().longPress = seconds; }

// Window y runs down and screen y runs up: on a screen 1136 high, 100 from the top becomes 1036.
Vector2 EventSystem::FromWindow(float x, float yFromTop) { return {x, static_cast<float>(Screen::height()) - yFromTop}; }

GameObject* EventSystem::currentSelectedGameObject() { return S().selected.get(); }

// Only stores the reference; no handler is called.
void EventSystem::SetSelectedGameObject(GameObject* go) { S().selected = go; }

// Drops open presses without sending up or end-drag calls, unlike SetEnabled(false), and restores
// the default threshold and long-press time.
void EventSystem::Reset() { S() = State{}; }

} // namespace bagfire::platform::ui
