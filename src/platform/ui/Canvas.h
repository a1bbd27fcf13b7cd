#pragma once
// A canvas is the root of a UI tree that is drawn and hit-tested as one layer.
// Root canvases cover the screen (their rectangle is the screen divided by the
// scale factor); canvases are stacked by render mode (overlay canvases over the
// camera ones), then sorting order, then the order they were enabled in. A
// nested canvas with overrideSorting forms its own layer with its own order.

#include <string>
#include <vector>

#include <array>

#include "platform/engine/GameObject.h"
#include "platform/serial/Fields.h"

namespace bagfire::platform::ui {

class CanvasScaler;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas final : public Component {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    /// Only for nested canvases: sort on their own instead of drawing inside the parent's layer.
    bool overrideSorting = false;
    /// The scale used when the object has no CanvasScaler.
    float m_scaleFactorValue = 1.0f;

    float scaleFactor() const;
    void SetScaleFactor(float s) { m_scaleFactorValue = s; }
    /// True when no ancestor holds a canvas.
    bool isRootCanvas() const;
    /// The top-most canvas above (or this one).
    Canvas* rootCanvas() const;
    /// Whether this canvas starts its own layer (root, or nested with overrideSorting).
    bool sortsOnItsOwn() const { return isRootCanvas() || overrideSorting; }
    /// Order in which canvases were enabled; ties in sorting order go to the later one.
    long long enableOrder() const { return m_enableOrder; }

    /// Canvases that start layers, bottom first.
    static std::vector<Canvas*> LayersInDrawOrder();
    /// Runs every pending layout now (the engine does it once a frame, after LateUpdate).
    static void ForceUpdateCanvases();

    template <class V>
    void Fields(V& v) {
        v("renderMode", renderMode);
        v("sortingOrder", sortingOrder);
        v("overrideSorting", overrideSorting);
        v("scaleFactor", m_scaleFactorValue);
    }
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Canvas>(*this); }
    Canvas() = default;
    Canvas(const Canvas& o)
        : Component(o), renderMode(o.renderMode), sortingOrder(o.sortingOrder), overrideSorting(o.overrideSorting),
          m_scaleFactorValue(o.m_scaleFactorValue) {}

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    long long m_enableOrder = 0;
    // The scaler on this object, looked up again only when its components change.
    mutable uint64_t m_scalerRevision = 0;
    mutable const CanvasScaler* m_scaler = nullptr;
};

/// Scales a root canvas with the screen, the way phone UIs are authored against
/// one reference resolution.
class CanvasScaler final : public Component {
public:
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
    enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{640, 1136};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    /// 0 matches the width, 1 the height, values between blend them (logarithmically).
    float matchWidthOrHeight = 0;
    /// The scale in ConstantPixelSize mode.
    float scaleFactor = 1;

    /// The scale for the current screen.
    float ComputeScaleFactor() const;

    template <class V>
    void Fields(V& v) {
        auto ref = std::tie(referenceResolution.x, referenceResolution.y);
        v("uiScaleMode", uiScaleMode);
        v("referenceResolution", ref);
        v("screenMatchMode", screenMatchMode);
        v("matchWidthOrHeight", matchWidthOrHeight);
        v("scaleFactor", scaleFactor);
    }
    std::unique_ptr<Component> Clone() const override { return std::make_unique<CanvasScaler>(*this); }
    CanvasScaler() = default;
    CanvasScaler(const CanvasScaler& o) = default;

private:
    // The last answer and what it was worked out from: every rectangle under the
    // canvas asks, and the screen and the settings seldom change.
    struct Inputs {
        ScaleMode mode;
        Vector2 reference;
        ScreenMatchMode match;
        float matchWidthOrHeight;
        float scaleFactor;
        int width;
        int height;
        bool operator==(const Inputs&) const = default;
    };
    mutable Inputs m_lastInputs{};
    mutable float m_lastScale = 0;
    mutable bool m_haveLast = false;
};

/// Alpha, interactivity and hit blocking for a whole subtree.
class CanvasGroup final : public Component {
public:
    float alpha = 1;
    /// Selectables below take no input when false.
    bool interactable = true;
    /// Graphics below take no pointer hits when false (they let the touch through).
    bool blocksRaycasts = true;
    /// Stops the groups above from applying to this subtree.
    bool ignoreParentGroups = false;

    template <class V>
    void Fields(V& v) {
        v("alpha", alpha);
        v("interactable", interactable);
        v("blocksRaycasts", blocksRaycasts);
        v("ignoreParentGroups", ignoreParentGroups);
    }
    std::unique_ptr<Component> Clone() const override { return std::make_unique<CanvasGroup>(*this); }
    CanvasGroup() = default;
    CanvasGroup(const CanvasGroup& o) = default;

    /// What the enabled groups from `go` up give: product of alphas, and whether
    /// input and hits pass. Stops at a group with ignoreParentGroups.
    struct Effect {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static Effect Gather(const GameObject* go);
};

constexpr auto SerialEnumNames(RenderMode) {
    return std::array{EnumName<RenderMode>{RenderMode::ScreenSpaceOverlay, "ScreenSpaceOverlay"},
                      EnumName<RenderMode>{RenderMode::ScreenSpaceCamera, "ScreenSpaceCamera"},
                      EnumName<RenderMode>{RenderMode::WorldSpace, "WorldSpace"}};
}
constexpr auto SerialEnumNames(CanvasScaler::ScaleMode) {
    using M = CanvasScaler::ScaleMode;
    return std::array{EnumName<M>{M::ConstantPixelSize, "ConstantPixelSize"},
                      EnumName<M>{M::ScaleWithScreenSize, "ScaleWithScreenSize"}};
}
constexpr auto SerialEnumNames(CanvasScaler::ScreenMatchMode) {
    using M = CanvasScaler::ScreenMatchMode;
    return std::array{EnumName<M>{M::MatchWidthOrHeight, "MatchWidthOrHeight"}, EnumName<M>{M::Expand, "Expand"},
                      EnumName<M>{M::Shrink, "Shrink"}};
}

} // namespace bagfire::platform::ui
