#pragma once
// Touches as the game sees them. The desktop window maps the left mouse button
// to touch 0 (and real touches to their own ids); tests inject events directly.
// The UI event system subscribes here and turns the events into presses,
// clicks and drags.

#include <functional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/engine/Event.h"

namespace bagfire::platform {

struct PointerEvent {
    enum class Type { Down, Move, Up, Cancel };
    Type type = Type::Down;
    int pointerId = 0;
    Vector2 position;  // screen pixels from the bottom-left
};

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
};

class PointerInput {
public:
    /// Delivers an event to the subscribers at once and updates the touch list.
    static void Inject(const PointerEvent& e);
    /// Updates the touch list and button state only (the UI event system notes
    /// the presses it is handed directly, such as the taps of tests, through it).
    static void Record(const PointerEvent& e);
    /// Subscribers live until the subscription is dropped (resets keep them).
    [[nodiscard]] static Subscription Subscribe(std::function<void(const PointerEvent&)> handler);

    static int touchCount();
    static Touch GetTouch(int index);
    /// Where the mouse (or the last touch) was seen, in screen pixels from the bottom-left.
    static Vector2 mousePosition();
    static bool GetMouseButton(int button = 0);
    /// True during the frame in which the button (touch id) went down or up: a
    /// press between two frames counts for the next one, a press during a frame
    /// for that frame.
    static bool GetMouseButtonDown(int button = 0);
    static bool GetMouseButtonUp(int button = 0);
};

} // namespace bagfire::platform
