/*
 * Turns pointer events into state that can be polled: the touches now held, the last position
 * seen, and the frame each button last went down and up. Events are also passed on to subscribers.
 * An injected event is recorded before the handlers run, so a handler that polls finds it already
 * applied. The registered reset empties the polled state alone; subscriptions are kept apart from
 * it and survive.
 */
#include "platform/render/PointerInput.h"

#include <algorithm>
#include <map>
#include <memory>

#include "platform/core/Reset.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"

namespace bagfire::platform {
namespace {

struct Handler {
    uint64_t id;
    // Shared, so the list copy that Inject walks keeps a function alive even if it unsubscribes
    // itself while running.
    std::shared_ptr<std::function<void(const PointerEvent&)>> fn;
};
struct Subscribers {
    std::vector<Handler> list;
    uint64_t next = 1;
};
Subscribers& Subs() {
    static Subscribers* s = new Subscribers();
    return *s;
}

struct InputState {
    std::vector<Touch> touches;
    Vector2 mouse;
    // The frame each button last went down and up in.
    std::map<int, int> downFrame, upFrame;
};

// Between frames the stamp is the coming frame: with a count of 41 the press is stored as 42, so
// polling during frame 42 sees it.
int EventFrame() { return Engine::inFrame() ? Time::frameCount() : Time::frameCount() + 1; }
InputState& In() {
    static InputState* s = [] {
        RegisterReset("PointerInput", [] { In() = InputState{}; });
        return new InputState();
    }();
    return *s;
}

} // namespace

void PointerInput::Inject(const PointerEvent& e) {
    Record(e);
    auto handlers = Subs().list;  // a handler may unsubscribe while running
    for (auto& h : handlers) (*h.fn)(e);
}

void PointerInput::Record(const PointerEvent& e) {
    auto& st = In();
    st.mouse = e.position;
    auto it = std::find_if(st.touches.begin(), st.touches.end(), [&](const Touch& t) { return t.fingerId == e.pointerId; });
    switch (e.type) {
    case PointerEvent::Type::Down:
        // A repeated Down for a held touch moves only the mouse position; the press keeps its
        // first frame.
        if (it == st.touches.end()) {
            st.touches.push_back({e.pointerId, e.position, {}});
            st.downFrame[e.pointerId] = EventFrame();
        }
        break;
    case PointerEvent::Type::Move:
        // Recording the same move twice (inject, then the UI's own note) must keep its delta.
        if (it != st.touches.end() && it->position != e.position) {
            it->deltaPosition = e.position - it->position;
            it->position = e.position;
        }
        break;
    case PointerEvent::Type::Up:
    case PointerEvent::Type::Cancel:
        // A release without a held touch leaves upFrame alone, so recording one release twice
        // cannot move its frame.
        if (it != st.touches.end()) {
            st.touches.erase(it);
            st.upFrame[e.pointerId] = EventFrame();
        }
        break;
    }
}

Subscription PointerInput::Subscribe(std::function<void(const PointerEvent&)> handler) {
    auto& s = Subs();
    uint64_t id = s.next++;
    s.list.push_back({id, std::make_shared<std::function<void(const PointerEvent&)>>(std::move(handler))});
    return Subscription([id] { std::erase_if(Subs().list, [id](const Handler& h) { return h.id == id; }); });
}

int PointerInput::touchCount() { return static_cast<int>(In().touches.size()); }
Touch PointerInput::GetTouch(int index) {
    auto& t = In().touches;
    // An index out of range gives a default Touch whose fingerId is 0, the same as a real touch 0,
    // so compare with touchCount first.
    return index >= 0 && index < static_cast<int>(t.size()) ? t[static_cast<size_t>(index)] : Touch{};
}
Vector2 PointerInput::mousePosition() { return In().mouse; }
bool PointerInput::GetMouseButton(int button) {
    for (auto& t : In().touches)
        if (t.fingerId == button) return true;
    return false;
}

bool PointerInput::GetMouseButtonDown(int button) {
    auto& f = In().downFrame;
    auto it = f.find(button);
    return it != f.end() && it->second == Time::frameCount();
}

bool PointerInput::GetMouseButtonUp(int button) {
    auto& f = In().upFrame;
    auto it = f.find(button);
    return it != f.end() && it->second == Time::frameCount();
}

} // namespace bagfire::platform
