#pragma once
// The text fields of the two forms (the real-name dialog, the feedback form). Each form
// keeps its entries through its own setters, which the fields' change events call; a
// setter called by code shows the value in its field first, so that what is checked and
// sent is always what the player sees.

#include <string>
#include <string_view>

#include "platform/engine/Ref.h"
#include "platform/ui/InputField.h"

namespace bagfire::FormFields {

/// The field at `path` in the form's view; an error line when the node has none.
platform::ui::InputField* Find(const platform::Component* form, std::string_view path);

/// Every change of `field` calls the form's setter (while the form lives).
template <class Form>
void Bind(platform::ui::InputField* field, Form* form, void (Form::*setter)(const std::string&)) {
    if (!field) return;
    platform::Ref<Form> self(form);
    field->onValueChanged.AddListener([self, setter](const std::string& value) {
        if (Form* f = self.get()) (f->*setter)(value);
    });
}

/// Return in `field` goes on to `next`, the way a form is filled in from the keyboard.
void NextOnReturn(platform::ui::InputField* field, platform::ui::InputField* next);

/// Shows `value` in `field` (its limit and content type apply, no change event) and
/// returns what the field then holds; `value` itself without a field.
std::string Hold(platform::ui::InputField* field, const std::string& value);

} // namespace bagfire::FormFields
