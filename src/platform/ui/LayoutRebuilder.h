#pragma once
// Runs the layout: sizes bottom up and placement top down, horizontal first.
// The engine runs it once a frame after LateUpdate, and raycasts and drawing
// run it before they look at rectangles, so positions are never a frame late.
//
// A pass runs only where something it reads has changed: every live layout
// controller (layout groups, content size fitters) writes down what its last pass
// read, and each call compares. A controller whose inputs differ has the subtree
// it belongs to laid out again: from the controller's object up through the
// parents whose layout groups place it. A frame in which nothing changed costs the
// comparisons and allocates nothing.

#include <cstdint>

namespace bagfire::platform {
class Component;
}

namespace bagfire::platform::ui {

class ILayoutController;
class RectTransform;

class LayoutRebuilder {
public:
    /// Lays out the subtree of `root` now, whether or not anything changed.
    static void ForceRebuildLayoutImmediate(RectTransform* root);
    /// Lays out what changed under every root canvas.
    static void RebuildAll();

    /// Controllers say when they go live and stop (OnEnable, OnDisable); `owner` is
    /// the component itself. A controller added again is laid out afresh.
    static void Track(ILayoutController* controller, Component* owner);
    static void Untrack(ILayoutController* controller);
    /// Passes run since start-up, each over one subtree (for tests and benchmarks).
    static uint64_t passCount();

private:
    static bool InputsChanged(ILayoutController& controller);
    static void Remember(ILayoutController& controller);
    static void LeftOut(ILayoutController& controller);
    static bool KnownLeftOut(const ILayoutController& controller);
    static void Run(RectTransform* root);
};

} // namespace bagfire::platform::ui
