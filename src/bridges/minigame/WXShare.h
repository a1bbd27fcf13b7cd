#pragma once
// The share button of the revive offer and the WeChat open-data view. Both are inert in
// this build: Init keeps no action, so the button does nothing, and the view shows nothing.

#include <functional>
#include <memory>

#include "platform/engine/Component.h"

namespace bagfire {

namespace platform::ui {
class Button;
class RawImage;
} // namespace platform::ui

class WXShare : public platform::Component {
public:
    platform::ui::Button* ShareBtn = nullptr;
    std::function<void()> shareAction;

    /// The revive offer's call; the action is not kept (there is no sharing here).
    void Init(int shareCount, std::function<void()> action);
    /// Runs shareAction when one is set, which never happens in this build.
    void OnClickShare();

    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<WXShare>(*this); }
    WXShare() = default;
    WXShare(const WXShare& o) : platform::Component(o) {}
};

namespace WX_CODE {

class OpenData : public platform::Component {
public:
    platform::ui::RawImage* m_RawImage = nullptr;

    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<OpenData>(*this); }
    OpenData() = default;
    OpenData(const OpenData& o) : platform::Component(o) {}

protected:
    /// The rank texture a WeChat build would draw into m_RawImage; nothing here.
    void Start() override {}
};

} // namespace WX_CODE

} // namespace bagfire
