#pragma once
// The ad-offer dialog: one panel per AdType offering something for a rewarded ad.
// OK only reports the wish; the caller's success path closes it with SetCloseUI.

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
} // namespace platform::ui

class UIMenuAdTips : public UIMenuBase {
public:
    struct AdPanel {
        platform::ui::RectTransform* rect = nullptr;
        std::vector<platform::ui::Text*> texts;
    };

    platform::ui::CanvasGroup* canvasGroup = nullptr;
    platform::GameObject* bg = nullptr;
    std::array<AdPanel, AD_TYPE_COUNT> AdTips{};
    AdType typeId = AdType::Speed2;
    std::function<void()> okCall;
    std::function<void()> cancelCall;
    std::function<void()> closeCall;
    bool isClose = false;
    bool CreateUI = false;

    /// The value name of a panel ("Gold").
    static const char* PanelName(AdType type);
    static std::vector<std::string> BoundNames();

    void Setup() override;
    void Init() override;
    void UIResponse_Close() override;
    void ShowToast(AdType panel, bool copy, const std::vector<std::string>& texts, std::function<void()> ok,
                   std::function<void()> cancel);
    void onClickOK(int panel = 0);
    void onClickClose(int panel = 0);
    void SetCloseUI();
    /// Text i of the shown panel (tests, screenshots).
    std::string PanelText(size_t i) const;

    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<UIMenuAdTips>(*this); }
    UIMenuAdTips() = default;
    UIMenuAdTips(const UIMenuAdTips& o) : UIMenuBase(o) {}

private:
    platform::Task Closing();
    bool m_closed = false;
};

} // namespace bagfire
