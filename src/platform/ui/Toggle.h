#pragma once
// An on/off switch, optionally one of a group where at most one is on (and,
// unless the group allows switching off, exactly one once any has been on).

#include <string>
#include <vector>

#include "platform/ui/Selectable.h"

namespace bagfire::platform::ui {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    UIEvent<bool> onValueChanged;

    bool isOn() const { return m_isOn; }
    /// Sets the state and calls onValueChanged when it changed (the group may keep it on).
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }

    ToggleGroup* group() const;
    void SetGroup(ToggleGroup* group);
    /// The check mark: enabled while on.
    Graphic* graphic() const;
    void SetGraphic(Graphic* g) { m_graphic = g; UpdateGraphic(); }

    void OnPointerClick(PointerEventData& eventData) override;
    /// What a click does; false when the toggle is inactive or not interactable.
    bool Press();

    template <class V>
    void Fields(V& v) {
        SelectableFields(v);
        v("isOn", m_isOn);
        v("group", m_groupPath);
        v("graphic", m_graphicPath);
    }
    std::unique_ptr<Component> Clone() const override { return std::unique_ptr<Component>(new Toggle(*this)); }
    Toggle() = default;

protected:
    Toggle(const Toggle& o) : Selectable(o), m_isOn(o.m_isOn), m_groupPath(o.m_groupPath), m_graphicPath(o.m_graphicPath) {}
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void UpdateGraphic();

    bool m_isOn = false;
    std::string m_groupPath;
    std::string m_graphicPath;
    Ref<ToggleGroup> m_group;
    mutable Ref<Graphic> m_graphic;
    bool m_resolved = false;
};

class ToggleGroup final : public Component {
public:
    bool allowSwitchOff = false;

    /// Turns every other toggle of the group off (their callbacks run when `notify`).
    void NotifyToggleOn(Toggle* toggle, bool notify = true);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool notify = true);
    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    /// Registered toggles that are still alive, in registration order.
    std::vector<Toggle*> toggles() const;

    template <class V>
    void Fields(V& v) {
        v("allowSwitchOff", allowSwitchOff);
    }
    std::unique_ptr<Component> Clone() const override {
        auto g = std::make_unique<ToggleGroup>();
        g->allowSwitchOff = allowSwitchOff;
        return g;
    }

private:
    std::vector<Ref<Toggle>> m_toggles;
};

} // namespace bagfire::platform::ui
