#pragma once
// What start-up and the clock need from the screens and the system before the menu
// system stands: the quit-only dialog and opening a page in the browser. The toasts
// and dialogs plug their presenter in; without one the dialog is logged and kept as
// pending, so that a driver (or a test) can press its buttons.

#include <functional>
#include <optional>
#include <string>

namespace bagfire::platform {
class SeamList;
}

namespace bagfire {

class AppShell {
public:
    struct Dialog {
        std::string text;
        std::function<void()> confirm;
        std::function<void()> cancel;
    };
    using DialogPresenter = std::function<void(const Dialog&)>;

    /// The dialog toast with no automatic close whose confirm and cancel actions are given
    /// (the clock's failure dialog passes "quit" for both).
    static void ShowQuitOnlyDialog(const std::string& text, std::function<void()> confirm,
                                   std::function<void()> cancel);
    /// Replaces how dialogs are shown; null restores the logging stand-in.
    static void SetDialogPresenter(DialogPresenter presenter);
    /// The dialog the stand-in holds (nothing once pressed, or with a real presenter).
    static const std::optional<Dialog>& PendingDialog();
    /// The text of the quit-only dialog on screen (shown and not yet answered), by either
    /// presenter: a headless run cannot answer it and stops on it.
    static const std::optional<std::string>& OpenQuitOnlyDialog();
    /// Presses a button of the pending dialog; false when there is none.
    static bool PressConfirm();
    static bool PressCancel();

    /// Opens a page in the system browser (the stand-in logs the address).
    static void OpenURL(const std::string& url);
    static void SetUrlOpener(std::function<void(const std::string&)> opener);

    /// Whether the internet can be reached (the platform's reachability; the stand-in says yes).
    static bool IsInternetReachable();
    static void SetReachability(std::function<bool()> reachable);

    /// Stand-ins back, nothing pending (part of the global reset).
    static void Reset();
    /// Lists the presenter among the hooks later layers fill in.
    static void ListSeams(platform::SeamList& list);
};

} // namespace bagfire
