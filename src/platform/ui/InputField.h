#pragma once
// A text field: a press focuses it, the keyboard then types into it at a caret, and
// Return submits it. Text is UTF-8 and counted in characters: a character limit, and an
// integer-only content type that keeps digits and one leading minus sign. Code can set
// the text at any time (headless runs and tests have no keyboard). The field shows its
// text in a Text child (its rich-text tags are shown as typed), a placeholder while empty
// and unfocused, and a blinking caret while focused.

#include <string>

#include "platform/engine/Ref.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/TextInput.h"

namespace bagfire::platform::ui {

class Text;

class InputField : public Selectable, public IPointerClickHandler {
public:
    enum class ContentType { Standard = 0, IntegerNumber = 1 };

    ContentType contentType = ContentType::Standard;
    /// The most characters it takes; 0 for no limit.
    int characterLimit = 0;
    /// Seconds the caret stays shown, then hidden (real time).
    float caretBlinkRate = 0.5f;
    /// Every change of the text, by typing or by code (not SetTextWithoutNotify).
    UIEvent<const std::string&> onValueChanged;
    /// Return pressed while focused.
    UIEvent<const std::string&> onSubmit;
    /// The field lost its focus (after a submit too).
    UIEvent<const std::string&> onEndEdit;

    const std::string& text() const { return m_text; }
    /// Sets the text as the content type and limit allow; the caret goes to its end.
    void SetText(std::string_view text) { Set(text, true); }
    void SetTextWithoutNotify(std::string_view text) { Set(text, false); }
    /// The caret's place, in characters from the start.
    int caretPosition() const { return m_caret; }
    void SetCaretPosition(int position);
    bool isFocused() const { return m_focused; }

    /// Focuses the field (selects it), the caret at the end.
    void ActivateInputField();
    /// Ends the edit: onEndEdit, and the field is no longer selected.
    void DeactivateInputField();

    void OnPointerClick(PointerEventData& eventData) override;

    Text* textComponent() const;
    GameObject* placeholder() const;
    /// For fields built in code (views name them by path).
    void SetTextComponent(Text* text);
    void SetPlaceholder(GameObject* placeholder);

    template <class V>
    void Fields(V& v) {
        SelectableFields(v);
        v("text", m_text);
        v("contentType", contentType);
        v("characterLimit", characterLimit);
        v("caretBlinkRate", caretBlinkRate);
        v("textComponent", m_textPath);
        v("placeholder", m_placeholderPath);
    }
    /// A copy keeps the settings but not the listeners.
    std::unique_ptr<Component> Clone() const override { return std::unique_ptr<Component>(new InputField(*this)); }
    InputField() = default;

protected:
    InputField(const InputField& o)
        : Selectable(o), contentType(o.contentType), characterLimit(o.characterLimit), caretBlinkRate(o.caretBlinkRate),
          m_text(o.m_text), m_textPath(o.m_textPath), m_placeholderPath(o.m_placeholderPath) {}
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Set(std::string_view text, bool notify);
    /// What of `typed` may go in at the caret: the content type's characters, up to the limit.
    std::string Admissible(std::string_view typed) const;
    void Apply(const TextInput::Edit& edit);
    void Changed();
    void Refresh();
    void Resolve() const;

    std::string m_text;
    int m_caret = 0;
    bool m_focused = false;
    double m_focusedAt = 0;
    std::string m_textPath, m_placeholderPath;
    mutable Ref<Text> m_textComponent;
    mutable Ref<GameObject> m_placeholder;
    mutable bool m_resolved = false;
};

constexpr auto SerialEnumNames(InputField::ContentType) {
    using C = InputField::ContentType;
    return std::array{EnumName<C>{C::Standard, "Standard"}, EnumName<C>{C::IntegerNumber, "IntegerNumber"}};
}

} // namespace bagfire::platform::ui
