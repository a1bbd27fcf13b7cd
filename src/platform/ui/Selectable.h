#pragma once
// Base of the widgets that take input (buttons, toggles, sliders, dropdowns):
// an interactable flag that canvas groups above can override, and a target
// graphic tinted while pressed or disabled, or, when the view names other
// pictures for those states, an image that shows them instead.

#include <string>

#include "platform/engine/Ref.h"
#include "platform/ui/EventData.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIEnums.h"
#include "platform/ui/UIEvent.h"

namespace bagfire::platform::ui {

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    Color pressedTint{0.78f, 0.78f, 0.78f, 1};
    Color disabledTint{0.78f, 0.78f, 0.78f, 0.5f};
    /// Sprites the target image shows while pressed or disabled (empty: tinted instead).
    std::string pressedSprite, disabledSprite;

    bool interactable() const { return m_interactable; }
    void SetInteractable(bool v);
    /// Interactable, and no canvas group above says otherwise.
    bool IsInteractable() const;
    bool IsActive() const { return isActiveAndEnabled(); }
    bool isPressed() const { return m_pressed; }

    /// The graphic tinted by state: the one named in the view, else the one on this object.
    Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* g) { m_target = g; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

    template <class V>
    void SelectableFields(V& v) {
        v("interactable", m_interactable);
        v("targetGraphic", m_targetPath);
        v("pressedSprite", pressedSprite);
        v("disabledSprite", disabledSprite);
    }

protected:
    Selectable() = default;
    Selectable(const Selectable& o)
        : Component(o), pressedTint(o.pressedTint), disabledTint(o.disabledTint), pressedSprite(o.pressedSprite),
          disabledSprite(o.disabledSprite), m_interactable(o.m_interactable), m_targetPath(o.m_targetPath) {}
    void OnEnable() override { UpdateTint(); }
    void OnDisable() override;
    void UpdateTint();

private:
    bool m_interactable = true;
    bool m_pressed = false;
    std::string m_targetPath;
    mutable Ref<Graphic> m_target;
    mutable bool m_targetResolved = false;
    std::string m_normalSprite;  // the image's own sprite while a state's sprite is shown
    std::string m_shownSprite;   // the state's sprite shown now; empty when none
};

class Button : public Selectable, public IPointerClickHandler {
public:
    UIEvent<> onClick;

    void OnPointerClick(PointerEventData& eventData) override;
    /// What a click does: calls onClick when the button is active and interactable.
    /// Returns whether it did (tests press named buttons through it).
    bool Press();

    template <class V>
    void Fields(V& v) {
        SelectableFields(v);
    }
    /// A copy keeps the settings but not the listeners (they belong to the original's owner).
    std::unique_ptr<Component> Clone() const override { return std::unique_ptr<Component>(new Button(*this)); }
    Button() = default;

protected:
    Button(const Button& o) : Selectable(o) {}
};

} // namespace bagfire::platform::ui
