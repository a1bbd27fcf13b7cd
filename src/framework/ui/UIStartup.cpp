/*
 * Registers a start-up callback that creates the menu manager under the services object, and
 * separately shows sample toasts. The samples wait for the toast menu to be obtained, then use the
 * registered toast once and stacked copies for the other three styles.
 */
#include "framework/ui/UIStartup.h"

#include "framework/app/AppFlow.h"
#include "framework/helpers/ExtensionsStatic.h"
#include "framework/ui/UIManagers.h"
#include "framework/ui/UIMenuToast.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"

namespace bagfire {

void UIStartup::AddMenuManager() {
    AppFlow::AddStartupService("UIManagers", [](platform::GameObject& services) {
        // Its own object, so that a duplicate giving way never takes the other services along.
        auto* go = platform::GameObject::Create("UIManagers");
        // Parented before the manager is added, so the component starts its life already under the
        // services object.
        go->transform()->SetParent(services.transform(), false);
        go->AddComponent<UIManagers>();
    });
}

void UIStartup::ShowToastSamples() {
    UIManagers* mgr = UIManagers::Instance();
    if (!mgr) {
        platform::Log::Warning("Toast samples: no menu manager");
        return;
    }
    auto text = [](const char* key) { return ExtensionsStatic::GetTranslation(key, std::vector<std::string>{}); };
    // The text lambda captures nothing and is copied into the callback, which may therefore run
    // after this function has returned.
    mgr->GetMenu<UIMenuToast>(MenuType::MenuToast, [text](UIMenuToast*) {
        // The manager is looked up again because it may have gone by the time the view is ready.
        UIManagers* m = UIManagers::Instance();
        if (!m) return;
        m->ShowToast(ToastType::Tips3, text("Txt_Toast_Sample_Tips3"), -1);
        m->CreateToast(ToastType::Tips1, text("Txt_Toast_Sample_Tips1"), 3);
        m->CreateToast(ToastType::Tips2, text("Txt_Toast_Sample_Tips2"), 3);
        m->CreateToast(ToastType::Tips4, text("Txt_Toast_Sample_Tips4"), 3);
    });
}

} // namespace bagfire
