#pragma once
// The WeChat friends' rank (menu MenuWeChatRank), opened as an overlay by the title menu's
// rank button or by the end-of-run score panel. Without a WeChat platform it shows an
// empty rank body; the panel only opens and closes.

#include <memory>

#include "framework/ui/UIMenuBase.h"

namespace bagfire {

namespace platform::ui {
class Button;
class CanvasScaler;
class RawImage;
} // namespace platform::ui

class WeChatRank : public UIMenuBase {
public:
    /// The picture the platform would draw the rank into.
    platform::ui::RawImage* RankBody = nullptr;
    /// The scaler the rank texture follows; found in the scene when not set.
    platform::ui::CanvasScaler* CanvasScaler = nullptr;

    void Setup() override;
    /// Reports the opening, then zooms the panel in.
    void Init() override;
    /// The platform's rank; nothing without one.
    void ShowRank() {}
    /// Closes the menu and hides its object.
    void CloseRank();
    /// Finds a canvas scaler when none is set.
    void ShowOpenData();

    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<WeChatRank>(*this); }
    WeChatRank() = default;
    WeChatRank(const WeChatRank& o) : UIMenuBase(o) {}
};

} // namespace bagfire
