/*
 * Routes dialogs, page opening and the reachability question to hooks that other code plugs in,
 * with a plain fallback for each. A dialog goes either to the presenter or into the pending slot,
 * where PressConfirm and PressCancel pick it up. Its text is recorded separately until an answer
 * arrives, whichever way it was shown.
 */
#include "framework/app/AppShell.h"

#include "platform/core/Log.h"
#include "platform/core/Reset.h"
#include "platform/core/SeamList.h"

namespace bagfire {
namespace {

struct State {
    AppShell::DialogPresenter presenter;
    std::optional<AppShell::Dialog> pending;
    std::optional<std::string> openQuitOnly;
    std::function<void(const std::string&)> opener;
    std::function<bool()> reachable;
};

State& S() {
    static State state;
    static const bool registered = [] {
        platform::RegisterReset("AppShell", [] { AppShell::Reset(); });
        return true;
    }();
    (void)registered;
    return state;
}

} // namespace

void AppShell::ShowQuitOnlyDialog(const std::string& text, std::function<void()> confirm,
                                  std::function<void()> cancel) {
    // Either answer closes the dialog; the record goes first, as the answer may quit.
    auto answered = [](std::function<void()> action) {
        return [action = std::move(action)] {
            S().openQuitOnly.reset();
            if (action) action();
        };
    };
    Dialog dialog{text, answered(std::move(confirm)), answered(std::move(cancel))};
    // Recorded before the presenter runs: a presenter that answers at once clears the record, and
    // setting it afterwards would leave an answered dialog marked as open.
    S().openQuitOnly = text;
    if (S().presenter) {
        S().presenter(dialog);
        return;
    }
    platform::Log::WarningF("[Dialog] {}", text);
    // There is one slot, so a second dialog replaces one still waiting, and the first one's
    // actions are dropped.
    S().pending = std::move(dialog);
}

// A dialog already pending is not handed to the new presenter; it stays until a button is pressed
// or the state is reset.
void AppShell::SetDialogPresenter(DialogPresenter presenter) { S().presenter = std::move(presenter); }

const std::optional<AppShell::Dialog>& AppShell::PendingDialog() { return S().pending; }

const std::optional<std::string>& AppShell::OpenQuitOnlyDialog() { return S().openQuitOnly; }

bool AppShell::PressConfirm() {
    // The slot is emptied before the action runs, so an action that opens another dialog does not
    // have it wiped. The explicit reset is needed because a moved-from optional still holds a
    // value.
    auto dialog = std::move(S().pending);
    S().pending.reset();
    if (!dialog) return false;
    if (dialog->confirm) dialog->confirm();
    return true;
}

bool AppShell::PressCancel() {
    auto dialog = std::move(S().pending);
    S().pending.reset();
    if (!dialog) return false;
    if (dialog->cancel) dialog->cancel();
    return true;
}

void AppShell::OpenURL(const std::string& url) {
    if (S().opener) {
        S().opener(url);
        return;
    }
    platform::Log::MessageF("Open URL: {}", url);
}

void AppShell::SetUrlOpener(std::function<void(const std::string&)> opener) { S().opener = std::move(opener); }

bool AppShell::IsInternetReachable() { return S().reachable ? S().reachable() : true; }
void AppShell::SetReachability(std::function<bool()> reachable) { S().reachable = std::move(reachable); }

// Pending actions are discarded without being called.
void AppShell::Reset() {
    auto& s = S();
    s.reachable = nullptr;
    s.presenter = nullptr;
    s.pending.reset();
    s.openQuitOnly.reset();
    s.opener = nullptr;
}

void AppShell::ListSeams(platform::SeamList& list) {
    list.Add("AppShell::DialogPresenter", S().presenter != nullptr);
}

} // namespace bagfire
