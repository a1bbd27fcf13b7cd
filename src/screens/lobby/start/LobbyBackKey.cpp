/*
 * Turns an Escape press into at most one close or page change: Update calls Back, which stops at
 * the first thing it can act on and returns true, or returns false with nothing changed.
 */
#include "screens/lobby/start/LobbyBackKey.h"

#include "framework/ui/UIManagers.h"
#include "platform/engine/GameObject.h"
#include "platform/render/KeyInput.h"
#include "screens/lobby/Navigation.h"

namespace bagfire {

bool LobbyBackKey::Back() {
    UIManagers* mgr = UIManagers::Instance();
    if (!mgr) return false;
    // The newest popup first; the page bar and the toasts are not popups the key closes.
    for (auto it = mgr->menuOverlays.rbegin(); it != mgr->menuOverlays.rend(); ++it) {
        UIMenuBase* menu = it->get();
        if (!menu || menu->MenuID == MenuType::MenuNavigation || menu->MenuID == MenuType::MenuToast) continue;
        menu->UIResponse_Close();
        return true;
    }
    Navigation* bar = Navigation::ins();
    if (bar && bar->curPageIndex != Navigation::PAGE_BATTLE) {
        // Pages numbered above PAGE_TALENTS go back to prePageIndex; PAGE_TALENTS and those below
        // it go straight to the battle page.
        bar->OnClickBtns(bar->curPageIndex > Navigation::PAGE_TALENTS ? bar->prePageIndex : Navigation::PAGE_BATTLE);
        return true;
    }
    return false;
}

void LobbyBackKey::Update() {
    if (platform::KeyInput::GetKeyDown(platform::KeyCode::Escape)) Back();
}

} // namespace bagfire
