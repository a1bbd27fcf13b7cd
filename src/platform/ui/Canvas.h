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
#include "platform/ui/RectTransform.h"

namespace bagfire::platform::ui {

class CanvasScaler;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas final : public Component {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    /// Only for nested canvases: sort on their own instead of drawing inside the parent's layer.
    bool overrideSorting = false;

    float scaleFactor() const;
    /// The scale used when the object has no CanvasScaler.
    void SetScaleFactor(float s);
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
    /// The same, in a list kept between calls (valid until the next call).
    static const std::vector<Canvas*>& Layers();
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
    float m_scaleFactorValue = 1.0f;
    long long m_enableOrder = 0;
    // The scaler on this object, looked up again only when its components change.
    mutable uint64_t m_scalerRevision = 0;
    mutable const CanvasScaler* m_scaler = nullptr;
    // Where the canvas sits among the canvases above it, while the hierarchy and the
    // canvases stay as they were (every rectangle asks).
    mutable ui_detail::RectKey m_placeKey{};
    mutable Canvas* m_root = nullptr;
};

/// Scales a root canvas with the screen, the way phone UIs are authored against
/// one reference resolution.
class CanvasScaler final : public Component {
public:
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
    enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

    // Settings: every rectangle under the canvas is kept until one of them changes.
    ScaleMode uiScaleMode() const { return m_uiScaleMode; }
    void SetUiScaleMode(ScaleMode m) { Set(m_uiScaleMode, m); }
    Vector2 referenceResolution() const { return m_referenceResolution; }
    void SetReferenceResolution(Vector2 r) { Set(m_referenceResolution, r); }
    ScreenMatchMode screenMatchMode() const { return m_screenMatchMode; }
    void SetScreenMatchMode(ScreenMatchMode m) { Set(m_screenMatchMode, m); }
    /// 0 matches the width, 1 the height, values between blend them (logarithmically).
    float matchWidthOrHeight() const { return m_matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float m) { Set(m_matchWidthOrHeight, m); }
    /// The scale in ConstantPixelSize mode.
    float scaleFactor() const { return m_scaleFactor; }
    void SetScaleFactor(float s) { Set(m_scaleFactor, s); }

    /// The scale for the current screen.
    float ComputeScaleFactor() const;

    template <class V>
    void Fields(V& v) {
        auto ref = std::tie(m_referenceResolution.x, m_referenceResolution.y);
        v("uiScaleMode", m_uiScaleMode);
        v("referenceResolution", ref);
        v("screenMatchMode", m_screenMatchMode);
        v("matchWidthOrHeight", m_matchWidthOrHeight);
        v("scaleFactor", m_scaleFactor);
    }
    std::unique_ptr<Component> Clone() const override { return std::make_unique<CanvasScaler>(*this); }
    CanvasScaler() = default;
    CanvasScaler(const CanvasScaler& o) = default;

protected:
    void OnEnable() override { ui_detail::RectsChanged(); }
    void OnDisable() override { ui_detail::RectsChanged(); }

private:
    template <class T>
    void Set(T& field, T value) {
        if (field == value) return;
        field = value;
        ui_detail::RectsChanged();
    }

    ScaleMode m_uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 m_referenceResolution{640, 1136};
    ScreenMatchMode m_screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float m_matchWidthOrHeight = 0;
    float m_scaleFactor = 1;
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
