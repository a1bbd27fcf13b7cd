#pragma once
// Opening the lobby's menus by type. A menu whose view this build does not carry (a screen
// that comes with a later part of the game) is skipped with one log line and the caller
// is told, so a chain of popups goes on instead of waiting for a menu that never arrives.

#include <functional>
#include <string_view>

#include "framework/ui/MenuType.h"
#include "framework/ui/UIManagers.h"

namespace bagfire {

class LobbyMenus {
public:
    /// Whether the type's view can be had and the menu manager exists.
    static bool Available(MenuType type);
    /// Lays the type's menu over the lobby. False (one log line) when it cannot be had.
    template <class T = UIMenuBase>
    static bool OpenOverlay(MenuType type, std::function<void(T*)> shown = {}) {
        UIManagers* mgr = Manager(type);
        if (!mgr) return false;
        mgr->AddOverlayMenu<T>(type, std::move(shown));
        return true;
    }
    /// Pushes the type's menu as the lobby's page. False (one log line) when it cannot be had.
    template <class T = UIMenuBase>
    static bool PushPage(MenuType type, std::function<void(T*)> shown = {}) {
        UIManagers* mgr = Manager(type);
        if (!mgr) return false;
        mgr->PushMenu<T>(type, std::move(shown));
        return true;
    }
    /// The line written when something of a later part of the game is passed over.
    static void LogSkipped(std::string_view what);

    /// Names the lobby's menus and widgets for view assets; cheap to repeat.
    static void RegisterViewTypes();

private:
    /// The manager when the type's view can be had; null after the skip line.
    static UIManagers* Manager(MenuType type);
};

} // namespace bagfire
