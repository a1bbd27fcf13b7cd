#pragma once
// The desktop's stand-in for an ad network's own ad screen: a full-screen panel (a strip
// at the bottom for banners) over every scene and menu, naming the network and kind, with
// the countdown of the ad and a close button. Built from the views "AdStandIn" and
// "AdStandInBanner"; the ad simulators put it up through their presenter.

#include <functional>

#include "bridges/sim/AdNetworkSimulator.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace bagfire::platform::ui {
class Text;
class Button;
} // namespace bagfire::platform::ui

namespace bagfire {

class AdStandIn : public platform::Component {
public:
    static constexpr const char* VIEW = "AdStandIn";
    static constexpr const char* BANNER_VIEW = "AdStandInBanner";
    static constexpr const char* CLOSE_BUTTON = "Close";

    /// Puts a panel up for `showing`; answers the function that takes it down.
    static std::function<void()> Present(const AdSimShowing& showing);
    /// The latest panel still up, or null.
    static AdStandIn* Current();

    const AdSimShowing& Showing() const { return m_showing; }
    /// The countdown line as shown now.
    std::string CountdownText() const;
    /// The close button (null when the view lacks it).
    platform::ui::Button* CloseButton() const { return m_close.get(); }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void Bind();
    AdSimShowing m_showing;
    platform::Ref<platform::ui::Text> m_countdown;
    platform::Ref<platform::ui::Button> m_close;
};

} // namespace bagfire
