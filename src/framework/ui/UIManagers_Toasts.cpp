/*
 * Opens toasts, ad offers and tutorial dialogs for the menu manager and chains their callbacks.
 * ShowToast, CreateToast and ShowAdToast share CreateToastLock: a request made while another is
 * still opening is dropped together with its callbacks, not queued. ShowGoldNotEnough builds on
 * ShowAdToast and, once the ad succeeds, on CreateToast, while ShowTeach walks through its lines
 * by reopening the dialog from the dialog's own OK callback. Work that runs later holds a Ref to
 * the manager and tests it before use.
 */
#include <memory>

#include "framework/helpers/ExtensionsStatic.h"
#include "framework/ui/UIManagers.h"
#include "framework/ui/UIMenuAdTips.h"
#include "framework/ui/UIMenuTeachDialog.h"
#include "framework/ui/UIMenuToast.h"
#include "framework/ui/UIServices.h"
#include "platform/core/Log.h"
#include "platform/ui/ViewAssets.h"

namespace bagfire {

using platform::Ref;

void UIManagers::ShowToast(ToastType style, const std::string& text, float autoClose, std::function<void()> ok,
                           std::function<void()> cancel, std::function<void()> close) {
    if (CreateToastLock) return;
    CreateToastLock = true;
    Ref<UIManagers> self(this);
    AddOverlayMenu<UIMenuToast>(MenuType::MenuToast, [self, style, text, autoClose, ok = std::move(ok),
                                                      cancel = std::move(cancel),
                                                      close = std::move(close)](UIMenuToast* toast) mutable {
        toast->ShowToast(style, false, text, autoClose, std::move(ok), std::move(cancel), std::move(close));
        // Released after the toast has taken its text and callbacks, so a second request cannot
        // overwrite the same menu in between.
        if (self) self->CreateToastLock = false;
    });
}

// Shows the toast on a separate instance, so it can stand beside the registered one. GetMenu
// serves to reach the registered toast's view; the copy made from it is set up, activated and
// shown by hand, and the `true` passed to its ShowToast makes it destroy itself on closing.
void UIManagers::CreateToast(ToastType style, const std::string& text, float autoClose, std::function<void()> ok,
                             std::function<void()> cancel, std::function<void()> close) {
    if (CreateToastLock) return;
    CreateToastLock = true;
    Ref<UIManagers> self(this);
    GetMenu<UIMenuToast>(MenuType::MenuToast, [self, style, text, autoClose, ok = std::move(ok),
                                               cancel = std::move(cancel),
                                               close = std::move(close)](UIMenuToast* registered) mutable {
        UIManagers* mgr = self.get();
        if (!mgr) return;
        // Unlocked before the view is looked up, so the early returns below cannot leave later
        // toasts blocked.
        mgr->CreateToastLock = false;
        const platform::ui::ViewAsset* view = registered->handle.Result<platform::ui::ViewAsset>();
        // Owns a view loaded here until MakeInstance has read it; `view` is only a raw pointer
        // into it.
        std::shared_ptr<const platform::ui::ViewAsset> kept;
        if (!view) {
            kept = platform::ui::ViewAssets::Load(MenuTypeName(MenuType::MenuToast));
            view = kept.get();
        }
        if (!view) return;
        auto* copy = dynamic_cast<UIMenuToast*>(mgr->MakeInstance(*view, FinderOf<UIMenuToast>()));
        if (!copy || copy == registered) return;
        copy->Setup();
        copy->gameObject()->SetActive(true);
        copy->Init();
        copy->ShowToast(style, true, text, autoClose, std::move(ok), std::move(cancel), std::move(close));
        // Toasts that destroyed themselves leave empty refs behind; without this the list would
        // grow with each stacked toast.
        std::erase_if(mgr->m_stacked, [](const Ref<UIMenuToast>& r) { return !r; });
        mgr->m_stacked.emplace_back(copy);
    });
}

void UIManagers::ShowAdToast(AdType panel, const std::vector<std::string>& texts, std::function<void()> ok,
                             std::function<void()> cancel) {
    if (CreateToastLock) return;
    CreateToastLock = true;
    Ref<UIManagers> self(this);
    AddOverlayMenu<UIMenuAdTips>(MenuType::MenuAdTips, [self, panel, texts, ok = std::move(ok),
                                                        cancel = std::move(cancel)](UIMenuAdTips* tips) mutable {
        tips->ShowToast(panel, false, texts, std::move(ok), std::move(cancel));
        if (self) self->CreateToastLock = false;
    });
}

// Level 0 stands for the stored level, not for the first table entry. The negative test comes
// after that substitution, so it covers a bad stored level too. Levels past the end of GoldList
// follow a straight line: if 30 is past it, the result is 635 + 49 * 3 = 782.
int UIManagers::GetCurBuyGold(int level) {
    if (level == 0) level = UIServices::Get().GetBuyGoldsLevel();
    if (level < 0) {
        platform::Log::WarningF("UIManagers: gold purchase level {} below 0; level 0 used", level);
        level = 0;
    }
    if (level < static_cast<int>(GoldList.size())) return GoldList[static_cast<size_t>(level)];
    return 635 + 49 * (level - 27);
}

void UIManagers::ShowGoldNotEnough(int missing, std::function<void()> ok, std::function<void()> cancel) {
    int amount = GetCurBuyGold(0);
    bool advanced = false;
    // The worked examples (10 missing of 30 advances, 9 does not) need the strict comparison.
    if (missing > amount * 33 / 100) {
        // Only the offer uses the next level here; the stored level moves on in the success
        // callback, so a declined offer leaves it unchanged.
        amount = GetCurBuyGold(UIServices::Get().GetBuyGoldsLevel() + 1);
        advanced = true;
    }
    std::vector<std::string> texts = {"x" + std::to_string(amount)};
    auto& services = UIServices::Get();
    // One id per offer, captured by the callbacks below so that all reports about this offer carry
    // the same value.
    const std::string eventId = services.GetRondomCharacters(5, 10);
    const std::string adName = "购买金币";
    services.ReporterRewardAd(adName, 1, eventId);
    Ref<UIManagers> self(this);
    // The dialog stays open after OK and may call this again, so `ok` is copied into each success
    // callback rather than moved out.
    auto onOk = [self, amount, advanced, eventId, adName, ok = std::move(ok)] {
        // The amount was fixed when the offer was built, so the gold paid equals the gold shown.
        // Level and gold are updated before the manager is tested, and therefore count even if the
        // manager is gone.
        auto success = [self, amount, advanced, eventId, adName, ok] {
            auto& s = UIServices::Get();
            s.ReporterRewardAd(adName, 4, eventId);
            if (advanced) s.SetBuyGoldsLevel(s.GetBuyGoldsLevel() + 1);
            s.UpdateGolds(amount);
            if (ok) ok();
            UIManagers* mgr = self.get();
            if (!mgr) return;
            // The stacked toast waits a frame so that it does not fall under the closing dialog's lock.
            mgr->StartTask([self, amount]() -> platform::Task {
                co_await platform::NextFrame();
                if (UIManagers* m = self.get())
                    m->CreateToast(ToastType::Tips4, ExtensionsStatic::GetTranslation("Txt_TowerGameUI_ObtainGold", amount),
                                   3.0f);
            });
            if (auto* tips = mgr->GetMenu<UIMenuAdTips>(MenuType::MenuAdTips)) tips->SetCloseUI();
        };
        UIServices::Get().ReporterRewardAd(adName, 2, eventId);
        UIServices::Get().ShowAD(3, success, [] {}, [eventId, adName] { UIServices::Get().ReporterRewardAd(adName, 3, eventId); });
    };
    ShowAdToast(AdType::Gold, texts, onOk, std::move(cancel));
}

void UIManagers::ShowTeach(TeachDialogType type, int speaker, std::function<void()> callback) {
    ShowTeachNext(type, 0, speaker, std::move(callback));
}

// Opens one line and passes the dialog a callback that opens the next. With three lines and
// speaker 1, the sides shown are 1, 0, 1, and `callback` runs after the third OK. A set without
// lines still opens the dialog once and then runs `callback`.
void UIManagers::ShowTeachNext(TeachDialogType type, int line, int speaker, std::function<void()> callback) {
    Ref<UIManagers> self(this);
    AddOverlayMenu<UIMenuTeachDialog>(MenuType::MenuDialog, [self, type, line, speaker,
                                                             callback = std::move(callback)](UIMenuTeachDialog* dialog) {
        const int lines = dialog->LineCount(type);
        auto next = [self, type, line, speaker, lines, callback] {
            if (line < lines - 1) {
                if (UIManagers* mgr = self.get()) mgr->ShowTeachNext(type, line + 1, speaker + 1, callback);
            } else if (callback) {
                callback();
            }
        };
        // The remainder of a negative number can be negative in C++, so 2 is added first: speaker
        // -1 gives side 1.
        dialog->ShowUI(type, line, ((speaker % 2) + 2) % 2, next);
    });
}

} // namespace bagfire
