#pragma once
// Pointer input for the UI. Presses, moves and releases come from PointerInput
// (the window's mouse and touches, in screen positions with y up from the lower
// edge) or from tests calling PointerDown/Move/Up; each is delivered at once:
//   down  -> IPointerDownHandler of the object hit (or its parents)
//   move  -> past pixelDragThreshold from the press: IBeginDragHandler, then
//            IDragHandler on every move; the press stops being a click unless the
//            pressed handler is the drag handler itself
//   up    -> IPointerUpHandler on the pressed handler; IPointerClickHandler when
//            released over the same handler and still eligible; IDropHandler and
//            IEndDragHandler after a drag
// A press held still for longPressSeconds of real time sends
// IPointerLongPressHandler once (checked every frame, before Update).
// Every press, move and release is also noted in PointerInput, so that
// PointerInput::GetMouseButton(Down/Up) see the taps of tests as well.
//
// Raycasts go through every canvas layer from the top: overlay canvases above
// camera ones, higher sortingOrder first, later siblings over earlier ones. A
// graphic takes hits when it is active, raycastTarget is set, no canvas group
// above turns blocksRaycasts off, and no RectMask2D above clips the point.

#include <vector>

#include "platform/ui/EventData.h"

namespace bagfire::platform::ui {

class EventSystem {
public:
    static void PointerDown(Vector2 screenPoint, int pointerId = 0);
    static void PointerMove(Vector2 screenPoint, int pointerId = 0);
    static void PointerUp(Vector2 screenPoint, int pointerId = 0);
    /// Ends a press without a click (the window lost the pointer).
    static void PointerCancel(int pointerId = 0);
    /// Down and up at one point.
    static void Tap(Vector2 screenPoint, int pointerId = 0);
    /// Down at `from`, `steps` moves in a straight line to `to`, then up there.
    static void DragPath(Vector2 from, Vector2 to, int steps = 5, int pointerId = 0);
    /// Checks held presses for long presses; the engine calls it every frame.
    static void Update();

    /// Every graphic under the point that takes hits, top-most first.
    static std::vector<RaycastResult> RaycastAll(Vector2 screenPoint);
    static void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results);
    /// The top-most object under the point, or null.
    static GameObject* Raycast(Vector2 screenPoint);

    /// True when the pointer (by default the mouse or first finger) is over a UI object.
    static bool IsPointerOverGameObject(int pointerId = 0);
    /// True while the pointer is pressed.
    static bool IsPointerDown(int pointerId = 0);
    /// The pointer's event data; null before its first event.
    static const PointerEventData* GetPointer(int pointerId = 0);

    /// The widget selected by the last press that reached an interactable
    /// Selectable (buttons, toggles...); a press anywhere else clears it. Null
    /// when none or when it has been destroyed.
    static GameObject* currentSelectedGameObject();
    static void SetSelectedGameObject(GameObject* go);

    /// While disabled, input is dropped (a press under way is cancelled without a click).
    static bool enabled();
    static void SetEnabled(bool enabled);
    static float pixelDragThreshold();
    static void SetPixelDragThreshold(float pixels);
    static float longPressSeconds();
    static void SetLongPressSeconds(float seconds);

    /// Takes pointer events from PointerInput (the window's mouse and touches)
    /// from now on; once per process, canvases call it when they wake.
    static void ConnectPointerInput();

    /// A window position (y down from the top) in screen space.
    static Vector2 FromWindow(float x, float yFromTop);

    /// Forgets every pointer and restores the defaults (part of the global reset).
    static void Reset();
};

} // namespace bagfire::platform::ui
