/*
 * Finds a form's text fields and passes entries between them and the form. Find looks the field
 * up, NextOnReturn moves the focus onward, and Hold writes a value without raising the change
 * event, so a setter that is bound to that event can call it without being called again.
 */
#include "bridges/identity/FormFields.h"

#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UIView.h"

namespace bagfire::FormFields {

platform::ui::InputField* Find(const platform::Component* form, std::string_view path) {
    platform::Transform* node = platform::ui::FindUIChild(form, path);
    if (!node) return nullptr;  // FindUIChild said so
    auto* field = node->GetComponent<platform::ui::InputField>();
    // Without one the player could not type the entry at all.
    if (!field) platform::Log::ErrorF("{}: '{}' has no text field", form->name(), path);
    return field;
}

void NextOnReturn(platform::ui::InputField* field, platform::ui::InputField* next) {
    if (!field || !next) return;
    // The listener can outlive the next field, so it keeps a Ref and tests it when Return is
    // pressed.
    platform::Ref<platform::ui::InputField> target(next);
    field->onSubmit.AddListener([target](const std::string&) {
        if (target) target->ActivateInputField();
    });
}

std::string Hold(platform::ui::InputField* field, const std::string& value) {
    if (!field) return value;
    if (field->text() != value) field->SetTextWithoutNotify(value);
    return field->text();
}

} // namespace bagfire::FormFields
