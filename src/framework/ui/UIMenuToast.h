#pragma once
// The toast: four styles, from a plain notice to a confirmation dialog. The registered
// toast is an overlay; stacked copies (CreateToast) live beside it, unregistered, and
// destroy themselves when they close. Everything runs on real time.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "framework/ui/ToastTypes.h"
#include "framework/ui/UIMenuBase.h"
#include "platform/engine/Task.h"

namespace bagfire {

namespace platform::ui {
class CanvasGroup;
class Text;
class Button;
} // namespace platform::ui

class UIMenuToast : public UIMenuBase {
public:
    /// One style's item: its rectangle and its text field.
    struct ToastItem {
        platform::ui::RectTransform* rect = nullptr;
        platform::ui::Text* text = nullptr;
    };

    platform::ui::CanvasGroup* canvasGroup = nullptr;
    platform::GameObject* bg = nullptr;
    std::array<ToastItem, TOAST_TYPE_COUNT> toastObjs{};
    ToastType typeId = ToastType::Tips1;
    std::function<void()> okCall;
    std::function<void()> cancelCall;
    std::function<void()> closeCall;
    bool isClose = false;
    platform::TaskHandle stopAutoClose;
    std::array<platform::Vector2, TOAST_TYPE_COUNT> toastObjPos{};
    /// This toast is a stacked copy.
    bool CreateUI = false;

    /// The names this menu binds on its view.
    static std::vector<std::string> BoundNames();

    void Setup() override;
    void Init() override;
    void Cleanup() override {}
    void UIResponse_Close() override;
    void ShowToast(ToastType style, bool copy, const std::string& text, float seconds, std::function<void()> ok,
                   std::function<void()> cancel, std::function<void()> close);
    void onClickOK(int style = 0);
    void onClickClose(int style = 0);

    /// The shown item's text (tests, screenshots).
    std::string ShownText() const;
    /// Whether the toast has closed since it was last shown.
    bool closed() const { return m_closed; }

    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<UIMenuToast>(*this); }
    UIMenuToast() = default;
    UIMenuToast(const UIMenuToast& o) : UIMenuBase(o) {}

private:
    platform::Task AutoClose(float seconds);
    platform::Task Rise();
    platform::Task Closing();
    /// The automatic paths call cancel and close at most once between them.
    void CancelOnce();
    platform::Transform* Item() const;

    bool m_closed = false;
    bool m_cancelled = false;
};

} // namespace bagfire
