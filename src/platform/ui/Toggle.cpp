/*
 * Switches toggles on and off, shows the state by enabling a graphic, and lets a group turn the
 * other members off when one goes on. Set changes the flag, consults the group, updates the
 * graphic and notifies last. A toggle is listed in its group from OnEnable until OnDisable or
 * OnDestroy. The group clears the other members itself, without going through Set.
 */
#include "platform/ui/Toggle.h"

#include <algorithm>

#include "platform/ui/UIView.h"

namespace bagfire::platform::ui {

ToggleGroup* Toggle::group() const { return m_group.get(); }

void Toggle::SetGroup(ToggleGroup* g) {
    if (m_group.get() == g) return;
    if (m_group) m_group->UnregisterToggle(this);
    m_group = g;
    // An inactive toggle only stores the group; OnEnable registers it later.
    if (g && isActiveAndEnabled()) {
        g->RegisterToggle(this);
        if (m_isOn) g->NotifyToggleOn(this);
    }
}

Graphic* Toggle::graphic() const {
    // The lookup is repeated until it succeeds, so a graphic that appears later is still picked
    // up.
    if (!m_graphic && !m_graphicPath.empty())
        if (Transform* t = ResolveUIReference(this, m_graphicPath)) m_graphic = t->GetComponent<Graphic>();
    return m_graphic.get();
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    // Resolved on the first enable: in a view every object exists by then.
    if (!m_resolved) {
        m_resolved = true;
        if (!m_groupPath.empty())
            if (Transform* t = ResolveUIReference(this, m_groupPath)) m_group = t->GetComponent<ToggleGroup>();
    }
    if (m_group) {
        m_group->RegisterToggle(this);
        // Passing false turns the other members off without telling their listeners.
        if (m_isOn) m_group->NotifyToggleOn(this, false);
    }
    UpdateGraphic();
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    if (m_group) m_group->UnregisterToggle(this);
}

void Toggle::OnDestroy() {
    if (m_group) m_group->UnregisterToggle(this);
}

void Toggle::Set(bool on, bool notify) {
    if (m_isOn == on) return;
    m_isOn = on;
    if (m_group && m_group->isActiveAndEnabled() && IsActive()) {
        // Turning off the last toggle puts it back on unless the group allows none. The flag was
        // changed above, so AnyTogglesOn does not count this toggle by its old state.
        if (m_isOn || (!m_group->AnyTogglesOn() && !m_group->allowSwitchOff)) {
            m_isOn = true;
            m_group->NotifyToggleOn(this, notify);
        }
    }
    UpdateGraphic();
    if (notify) onValueChanged.Invoke(m_isOn);
}

void Toggle::UpdateGraphic() {
    if (Graphic* g = graphic()) g->SetEnabled(m_isOn);
}

void Toggle::OnPointerClick(PointerEventData&) { Press(); }

bool Toggle::Press() {
    if (!IsActive() || !IsInteractable()) return false;
    SetIsOn(!m_isOn);
    return true;
}

void ToggleGroup::RegisterToggle(Toggle* toggle) {
    // OnEnable and SetGroup may both register the same toggle, so one already listed is not added
    // twice.
    for (auto& t : m_toggles)
        if (t.get() == toggle) return;
    m_toggles.emplace_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
    // Also sweeps out references whose toggle is gone.
    m_toggles.erase(std::remove_if(m_toggles.begin(), m_toggles.end(),
                                   [&](const Ref<Toggle>& t) { return !t || t.get() == toggle; }),
                    m_toggles.end());
}

std::vector<Toggle*> ToggleGroup::toggles() const {
    std::vector<Toggle*> out;
    for (auto& t : m_toggles)
        if (t) out.push_back(t.get());
    return out;
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool notify) {
    // The loop runs over a copy of the list, so a listener that registers or unregisters toggles
    // does not disturb the iteration.
    for (Toggle* t : toggles()) {
        if (t == toggle || !t->isOn()) continue;
        t->m_isOn = false;
        t->UpdateGraphic();
        if (notify) t->onValueChanged.Invoke(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    for (Toggle* t : toggles())
        if (t->isOn()) return true;
    return false;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : toggles())
        if (t->isOn()) out.push_back(t);
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    bool old = allowSwitchOff;
    // Switching off is allowed for the length of the loop; otherwise Set would turn the last
    // toggle back on.
    allowSwitchOff = true;
    for (Toggle* t : toggles()) t->Set(false, notify);
    allowSwitchOff = old;
}

} // namespace bagfire::platform::ui
