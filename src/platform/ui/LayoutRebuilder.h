#pragma once
// Runs the layout: sizes bottom up and placement top down, horizontal first.
// The engine runs it once a frame after LateUpdate, and raycasts and drawing
// run it before they look at rectangles, so positions are never a frame late.

namespace bagfire::platform::ui {

class RectTransform;

class LayoutRebuilder {
public:
    /// Lays out the subtree of `root` now.
    static void ForceRebuildLayoutImmediate(RectTransform* root);
    /// Lays out every canvas.
    static void RebuildAll();
};

} // namespace bagfire::platform::ui
