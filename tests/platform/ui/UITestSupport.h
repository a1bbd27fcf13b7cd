/*
 * Builds canvases, rectangles and images straight from code, and supplies components that record
 * the pointer and drag events they receive. MakeImage goes through MakeRect, so both place things
 * by the same rule. The probes write to a log that belongs to the test.
 */
#pragma once
// Small builders for UI tests: a screen-sized canvas and images placed by
// centre and size in screen pixels.

#include <string>
#include <vector>

#include "platform/ui/Canvas.h"
#include "platform/ui/EventData.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/render/Screen.h"

namespace bagfire::platform::ui::test {

// Returns the object rather than the Canvas, so callers can parent children to it. No CanvasScaler
// is added: a test that needs a scale sets it on the Canvas.
inline GameObject* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<RectTransform>();
    auto* c = go->AddComponent<Canvas>();
    c->sortingOrder = sortingOrder;
    return go;
}

/// A rectangle anchored at its parent's lower left corner, centred on `centre`.
inline RectTransform* MakeRect(GameObject* parent, const std::string& name, Vector2 centre, Vector2 size) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    // With both anchors on one point the size delta is the size itself. Centre {100, 100} with
    // size {100, 40} covers x 50..150 and y 80..120.
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(centre);
    return rt;
}

inline Image* MakeImage(GameObject* parent, const std::string& name, Vector2 centre, Vector2 size) {
    RectTransform* rt = MakeRect(parent, name, centre, size);
    return rt->gameObject()->AddComponent<Image>();
}

// All four parts must differ by strictly less than eps.
inline bool Near(Rect a, Rect b, float eps = 0.01f) {
    return std::fabs(a.x - b.x) < eps && std::fabs(a.y - b.y) < eps && std::fabs(a.width - b.width) < eps &&
           std::fabs(a.height - b.height) < eps;
}

/// Journals every pointer event it receives as "<name>.<Event>".
class PointerProbe : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler {
public:
    // The log is not owned and is written without a null check, so it must be valid for as long as
    // events can arrive.
    explicit PointerProbe(std::vector<std::string>* log) : m_log(log) {}
    void OnPointerDown(PointerEventData&) override { Note("Down"); }
    void OnPointerUp(PointerEventData&) override { Note("Up"); }
    void OnPointerClick(PointerEventData&) override { Note("Click"); }

protected:
    void Note(const char* what) { m_log->push_back(name() + "." + what); }
    std::vector<std::string>* m_log;
};

// Drag moves are counted instead of logged, so the log reads the same however many moves a drag
// takes. lastDelta keeps the latest move only.
class DragProbe : public PointerProbe, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    using PointerProbe::PointerProbe;
    int drags = 0;
    Vector2 lastDelta;
    void OnBeginDrag(PointerEventData&) override { Note("BeginDrag"); }
    void OnDrag(PointerEventData& e) override {
        ++drags;
        lastDelta = e.delta;
    }
    void OnEndDrag(PointerEventData&) override { Note("EndDrag"); }
};

} // namespace bagfire::platform::ui::test
