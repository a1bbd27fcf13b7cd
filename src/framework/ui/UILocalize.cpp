/*
 * Translates a fixed label on waking and after each language change, and registers the framework's
 * menu components by name for view assets.
 */
#include "framework/ui/UILocalize.h"

#include "framework/helpers/ExtensionsStatic.h"
#include "framework/ui/UIMenuAdTips.h"
#include "framework/ui/UIMenuTeachDialog.h"
#include "framework/ui/UIMenuToast.h"
#include "framework/ui/UIManagers.h"
#include "framework/ui/UISFX.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TemplateFiles.h"
#include "platform/ui/Text.h"
#include "platform/ui/ViewAssets.h"

namespace bagfire {

void UILocalize::Awake() {
    Apply();
    // The callback tests a Ref instead of using a bare this, so a language change after the
    // component is gone does nothing.
    platform::Ref<UILocalize> self(this);
    m_languageSub = platform::Localization::OnLanguageChanged([self] { if (self) self->Apply(); });
}

void UILocalize::Apply() {
    // Without a key the Text keeps what it already shows.
    if (key.empty()) return;
    if (auto* text = gameObject()->GetComponent<platform::ui::Text>())
        text->SetText(ExtensionsStatic::GetTranslation(key, std::vector<std::string>{}));
}

void UILocalize::RegisterViewTypes() {
    platform::ui::ViewAssets::RegisterComponentTypes();
    // One name stands for the whole group: once it is registered, the registrations below are
    // skipped.
    if (platform::ComponentTypes::Has("UIMenuToast")) return;
    platform::ComponentTypes::Register<UILocalize>("UILocalize");
    platform::ComponentTypes::Register<UIMenuToast>("UIMenuToast");
    platform::ComponentTypes::Register<UIMenuAdTips>("UIMenuAdTips");
    platform::ComponentTypes::Register<UIMenuTeachDialog>("UIMenuTeachDialog");
    platform::ComponentTypes::Register<UIManagers>("UIManagers");
    platform::ComponentTypes::Register<ButtonClickSound>("ButtonClickSound");
}

} // namespace bagfire
