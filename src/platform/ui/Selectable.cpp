/*
 * Tracks whether a control is usable and pressed, and shows that on a target graphic by swapping
 * an Image's sprite or by tinting. The state changes end in UpdateTint, which works the look out
 * afresh from the current flags. Button adds a click that code can also trigger through Press,
 * under the same conditions.
 */
#include "platform/ui/Selectable.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIView.h"

namespace bagfire::platform::ui {

void Selectable::SetInteractable(bool v) {
    m_interactable = v;
    // A control that is switched off must not stay selected.
    if (!v && EventSystem::currentSelectedGameObject() == gameObject()) EventSystem::SetSelectedGameObject(nullptr);
    UpdateTint();
}

bool Selectable::IsInteractable() const { return m_interactable && CanvasGroup::Gather(gameObject()).interactable; }

Graphic* Selectable::targetGraphic() const {
    if (!m_targetResolved) {
        m_targetResolved = true;
        // A named target takes precedence; the object's own graphic is used only when there is no
        // path and none was set.
        if (!m_targetPath.empty()) {
            if (Transform* t = ResolveUIReference(this, m_targetPath)) m_target = t->GetComponent<Graphic>();
        } else if (!m_target) {
            m_target = GetComponent<Graphic>();
        }
    }
    return m_target.get();
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    EventSystem::SetSelectedGameObject(gameObject());
    m_pressed = true;
    UpdateTint();
}

void Selectable::OnPointerUp(PointerEventData&) {
    m_pressed = false;
    UpdateTint();
}

void Selectable::OnDisable() {
    m_pressed = false;
    UpdateTint();
}

void Selectable::UpdateTint() {
    Graphic* g = targetGraphic();
    if (!g) return;
    const bool disabled = !IsInteractable();
    // A reference, so when it stands for m_normalSprite it sees the value refreshed further down.
    const std::string& wanted = disabled ? disabledSprite : m_pressed ? pressedSprite : m_normalSprite;
    auto* image = dynamic_cast<Image*>(g);
    if (image && (!pressedSprite.empty() || !disabledSprite.empty())) {
        // Code that set another sprite meanwhile has given the image a new own look.
        if (m_shownSprite.empty() || image->sprite != m_shownSprite) m_normalSprite = image->sprite;
        const std::string& show = wanted.empty() ? m_normalSprite : wanted;
        image->sprite = show;
        // Empty means the image wears its normal sprite, which the next call then reads from the
        // image again.
        m_shownSprite = show == m_normalSprite ? std::string() : show;
    }
    // A state with its own sprite is shown untinted.
    const bool swapped = image && !m_shownSprite.empty();
    if (disabled) g->stateTint = swapped ? Color::white() : disabledTint;
    else if (m_pressed) g->stateTint = swapped ? Color::white() : pressedTint;
    else g->stateTint = Color::white();
}

void Button::OnPointerClick(PointerEventData&) { Press(); }

bool Button::Press() {
    if (!IsActive() || !IsInteractable()) return false;
    onClick.Invoke();
    return true;
}

} // namespace bagfire::platform::ui
