/*
 * These text holders find their parts by path on every call instead of keeping pointers, so a part
 * that is absent or has the wrong type is skipped and the rest goes on. The two text setters share
 * one lookup, while the page holder switches whole objects on and off.
 */
#include "screens/lobby/widgets/UIOverlayItems.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIView.h"

namespace bagfire {

namespace ui = platform::ui;

namespace {
ui::Text* TextAt(const platform::Component* from, const std::string& path) {
    if (path.empty()) return nullptr;
    platform::Transform* t = ui::ResolveUIReference(from, path);
    return t ? t->GetComponent<ui::Text>() : nullptr;
}
} // namespace

void UIAdItem::SetText(int index, const std::string& value) {
    if (index < 0 || index >= static_cast<int>(text.size())) return;
    if (ui::Text* label = TextAt(this, text[static_cast<size_t>(index)])) label->SetText(value);
}

void UIDialogItem::SetText(int index) {
    // The position counts blank entries too, so index 2 means the third entry even when the second
    // is empty.
    for (size_t i = 0; i < Items.size(); ++i) {
        if (Items[i].empty()) continue;
        if (platform::Transform* page = ui::ResolveUIReference(this, Items[i]))
            page->gameObject()->SetActive(static_cast<int>(i) == index);
    }
}

void UIToastItem::SetText(const std::string& value) {
    if (ui::Text* label = TextAt(this, text)) label->SetText(value);
}

} // namespace bagfire
