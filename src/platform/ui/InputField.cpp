/*
 * Turns queued keyboard edits and text set by code into one UTF-8 string, m_text, with a caret
 * counted in characters. Both ways in pass through Admissible, which applies the content type and
 * the limit. While the field is focused and still selected, Update takes the edits and Apply
 * carries them out one by one; losing the selection ends the edit. Refresh then redraws the Text
 * child and the placeholder from that state, so it has to follow every change to the text, caret
 * or focus.
 */
#include "platform/ui/InputField.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIView.h"

namespace bagfire::platform::ui {

namespace {
constexpr const char* CARET = "|";
} // namespace

// Looks both paths up on first use and only once: the flag is set before the lookup, so a path
// that finds nothing is not tried again.
void InputField::Resolve() const {
    if (m_resolved) return;
    m_resolved = true;
    if (Transform* t = ResolveUIReference(this, m_textPath)) m_textComponent = t->GetComponent<Text>();
    if (Transform* t = ResolveUIReference(this, m_placeholderPath)) m_placeholder = t->gameObject();
}

Text* InputField::textComponent() const {
    Resolve();
    return m_textComponent.get();
}

GameObject* InputField::placeholder() const {
    Resolve();
    return m_placeholder.get();
}

void InputField::SetTextComponent(Text* text) {
    // Resolving first keeps a later lookup by path from replacing the text given here.
    Resolve();
    m_textComponent = text;
    Refresh();
}

void InputField::SetPlaceholder(GameObject* placeholder) {
    Resolve();
    m_placeholder = placeholder;
    Refresh();
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    // The text of a view passes the same rules as typed text.
    Set(m_text, false);
}

void InputField::OnDisable() {
    // Ends the edit before the base class is disabled, so onEndEdit is sent for a field switched
    // off while typing.
    if (m_focused) DeactivateInputField();
    Selectable::OnDisable();
}

std::string InputField::Admissible(std::string_view typed) const {
    std::string allowed;
    // The min keeps the unsigned subtraction from wrapping: with limit 5, a text of 3 leaves room
    // for 2 and a text of 7 leaves 0. A limit of 0 or below means no limit.
    size_t room = characterLimit > 0 ? static_cast<size_t>(characterLimit) - std::min<size_t>(utf8::Length(m_text), characterLimit)
                                     : static_cast<size_t>(-1);
    const std::string clean = utf8::Clean(typed);
    // Steps by whole characters, since bytes of the form 10xxxxxx continue the one before; a
    // two-byte letter takes one place of the room.
    for (size_t i = 0; i < clean.size() && room > 0;) {
        size_t n = 1;
        while (i + n < clean.size() && (static_cast<unsigned char>(clean[i + n]) & 0xC0) == 0x80) ++n;
        const std::string_view ch(clean.data() + i, n);
        i += n;
        if (contentType == ContentType::IntegerNumber) {
            const bool digit = n == 1 && ch[0] >= '0' && ch[0] <= '9';
            // A minus sign only in front, and only once.
            const bool minus = n == 1 && ch[0] == '-' && m_caret == 0 && allowed.empty() &&
                               (m_text.empty() || m_text[0] != '-');
            // A refused character uses no room: "a1b2" with room for 2 gives "12".
            if (!digit && !minus) continue;
        }
        allowed.append(ch);
        --room;
    }
    return allowed;
}

void InputField::Set(std::string_view text, bool notify) {
    const std::string incoming(text);  // `text` may be this field's own text
    // Admissible measures against the current text and caret, so both are reset first. Otherwise a
    // full field of 5 with limit 5 would have no room for its replacement.
    const std::string before = std::exchange(m_text, {});
    m_caret = 0;
    const std::string allowed = Admissible(incoming);
    m_text = allowed;
    m_caret = static_cast<int>(utf8::Length(m_text));
    Refresh();
    // Compares the filtered result: setting "12a" on an integer field that holds "12" sends
    // nothing.
    if (notify && m_text != before) onValueChanged.Invoke(m_text);
}

void InputField::SetCaretPosition(int position) {
    m_caret = std::clamp(position, 0, static_cast<int>(utf8::Length(m_text)));
    Refresh();
}

void InputField::ActivateInputField() {
    if (!IsActive() || !IsInteractable()) return;
    // Activating a focused field again keeps its caret and its pending input.
    if (!m_focused) {
        m_focused = true;
        m_caret = static_cast<int>(utf8::Length(m_text));
        // The blink is timed from here, so the caret starts out visible.
        m_focusedAt = Time::realtimeSinceStartupAsDouble();
        TextInput::Take();  // what was typed before the focus is not for this field
    }
    if (EventSystem::currentSelectedGameObject() != gameObject()) EventSystem::SetSelectedGameObject(gameObject());
    Refresh();
}

void InputField::DeactivateInputField() {
    if (!m_focused) return;
    // Cleared before the selection changes and the listeners run, so a nested call returns at once
    // and onEndEdit is sent once for each focus.
    m_focused = false;
    // Clears the selection only if it is still this field; after a press elsewhere the new
    // selection stays.
    if (EventSystem::currentSelectedGameObject() == gameObject()) EventSystem::SetSelectedGameObject(nullptr);
    Refresh();
    onEndEdit.Invoke(m_text);
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }

void InputField::Changed() {
    Refresh();
    onValueChanged.Invoke(m_text);
}

void InputField::Apply(const TextInput::Edit& edit) {
    const size_t length = utf8::Length(m_text);
    if (!edit.IsKey()) {
        const std::string add = Admissible(edit.text);
        if (add.empty()) return;
        // The caret counts characters but insert wants bytes: in "é1", caret 1 is byte 2.
        m_text.insert(utf8::Offset(m_text, static_cast<size_t>(m_caret)), add);
        m_caret += static_cast<int>(utf8::Length(add));
        Changed();
        return;
    }
    switch (edit.key) {
        case EditKey::Backspace:
            if (m_caret > 0) {
                const size_t from = utf8::Offset(m_text, static_cast<size_t>(m_caret - 1));
                // Erases from one character boundary to the next: Backspace at caret 2 in "aéb"
                // removes bytes 1 and 2.
                m_text.erase(from, utf8::Offset(m_text, static_cast<size_t>(m_caret)) - from);
                // Moved before Changed, so that the redraw and the listeners see a caret that fits
                // the shorter text.
                --m_caret;
                Changed();
            }
            break;
        case EditKey::Delete:
            if (static_cast<size_t>(m_caret) < length) {
                const size_t from = utf8::Offset(m_text, static_cast<size_t>(m_caret));
                m_text.erase(from, utf8::Offset(m_text, static_cast<size_t>(m_caret + 1)) - from);
                Changed();
            }
            break;
        case EditKey::Left: SetCaretPosition(m_caret - 1); break;
        case EditKey::Right: SetCaretPosition(m_caret + 1); break;
        case EditKey::Home: SetCaretPosition(0); break;
        case EditKey::End: SetCaretPosition(static_cast<int>(length)); break;
        case EditKey::Return:
            onSubmit.Invoke(m_text);
            DeactivateInputField();
            break;
    }
}

void InputField::Update() {
    if (!m_focused) return;
    // A press elsewhere (or code) selected something else: the edit is over.
    if (EventSystem::currentSelectedGameObject() != gameObject() || !IsInteractable()) {
        DeactivateInputField();
        return;
    }
    // The reference tells after each edit whether the field still exists, so it is tested before
    // any member is read.
    Ref<InputField> self(this);
    for (const TextInput::Edit& edit : TextInput::Take()) {
        Apply(edit);
        if (!self || !m_focused) return;  // a listener may end the edit, or destroy the field
    }
    Refresh();  // the caret blinks
}

void InputField::Refresh() {
    Text* shown = textComponent();
    // Done before the check for a Text child, so the placeholder works without one.
    if (GameObject* hint = placeholder()) hint->SetActive(m_text.empty() && !m_focused);
    if (!shown) return;
    shown->supportRichText = false;  // what the player typed is shown as typed
    // The caret goes into a copy; m_text never holds it.
    std::string display = m_text;
    if (m_focused) {
        const double since = Time::realtimeSinceStartupAsDouble() - m_focusedAt;
        // At a rate of 0.5 the caret is hidden 0.7 s after the focus and shown again at 1.2 s. A
        // rate of 0 or below keeps it shown and avoids a remainder by zero.
        const bool caretOn = caretBlinkRate <= 0 || std::fmod(since, 2.0 * caretBlinkRate) < caretBlinkRate;
        if (caretOn) display.insert(utf8::Offset(display, static_cast<size_t>(m_caret)), CARET);
    }
    shown->SetText(std::move(display));
}

} // namespace bagfire::platform::ui
