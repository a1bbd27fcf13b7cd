#include "wiring/StorageNotice.h"

#include "framework/helpers/ExtensionsStatic.h"
#include "framework/ui/MenuType.h"
#include "framework/ui/UILocalize.h"
#include "framework/ui/UIMenuToast.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ViewAssets.h"

namespace bagfire {

void StorageNotice::Update() {
    if (m_shown) return;
    m_shown = true;
    UILocalize::RegisterViewTypes();
    platform::GameObject* go = platform::ui::ViewAssets::Instantiate(MenuTypeName(MenuType::MenuToast));
    auto* toast = go ? go->GetComponent<UIMenuToast>() : nullptr;
    if (!toast) {
        platform::Log::WarningF("The player could not be told that progress is not kept ({} cannot be written)",
                                m_dataDir);
        return;
    }
    // A toast copy of its own: closing it destroys it, no menu manager needed. It stands
    // over the consent page, which sits above the ordinary toasts.
    platform::Object::DontDestroyOnLoad(go);
    if (auto* canvas = go->GetComponent<platform::ui::Canvas>()) canvas->sortingOrder = NOTICE_SORTING_ORDER;
    toast->Setup();
    go->SetActive(true);
    toast->Init();
    toast->ShowToast(ToastType::Tips3, true, ExtensionsStatic::GetTranslation(TEXT_KEY), -1, {}, {}, {});
    platform::Log::WarningF("Told the player that progress is not kept ({} cannot be written)", m_dataDir);
}

} // namespace bagfire
