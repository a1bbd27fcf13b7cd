#pragma once
// Hands a UI object's pointer and drag events to callbacks its screen sets; an unset
// callback ignores its event. The battle page's swipe area is one.
//
// To use it, put an "OnTouchEvent" component on an object with a raycast target (an
// Image, clear if need be); the screen finds it when it binds its view and sets the
// callbacks it wants (OnEventDown and OnEventUp for press-and-hold tips, the drag ones
// for swipes). A copy of the object starts without callbacks.

#include <functional>
#include <memory>

#include "platform/engine/Component.h"
#include "platform/ui/EventData.h"

namespace bagfire {

class OnTouchEvent : public platform::Component,
                     public platform::ui::IPointerDownHandler,
                     public platform::ui::IPointerUpHandler,
                     public platform::ui::IPointerClickHandler,
                     public platform::ui::IBeginDragHandler,
                     public platform::ui::IDragHandler,
                     public platform::ui::IEndDragHandler {
public:
    using Handler = std::function<void(platform::ui::PointerEventData&)>;
    Handler OnEventDown;
    Handler OnEventUp;
    Handler OnEventClick;
    Handler OnEventBeginDrag;
    Handler OnEventDrag;
    Handler OnEventEndDrag;

    void OnPointerDown(platform::ui::PointerEventData& e) override { Call(OnEventDown, e); }
    void OnPointerUp(platform::ui::PointerEventData& e) override { Call(OnEventUp, e); }
    void OnPointerClick(platform::ui::PointerEventData& e) override { Call(OnEventClick, e); }
    void OnBeginDrag(platform::ui::PointerEventData& e) override { Call(OnEventBeginDrag, e); }
    void OnDrag(platform::ui::PointerEventData& e) override { Call(OnEventDrag, e); }
    void OnEndDrag(platform::ui::PointerEventData& e) override { Call(OnEventEndDrag, e); }

    /// A copy keeps no callbacks: they belong to the original's screen.
    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<OnTouchEvent>(); }

private:
    static void Call(const Handler& h, platform::ui::PointerEventData& e) {
        if (h) h(e);
    }
};

} // namespace bagfire
