#pragma once
// The mixed-mode ticket panel over the battle page: the tickets held and the rewarded ads
// watched towards the next one; entering takes a ticket and starts a mixed run, an ad
// counts towards a ticket, back closes the panel. Nothing in the lobby opens it yet:
// Open lays it over a battle page for the screen that will.

#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace bagfire {

namespace platform {
class GameObject;
}
namespace platform::ui {
class Text;
}
class UIChoicePage;

class MixModeTips : public platform::Component {
public:
    static constexpr const char* VIEW = "MixModeTips";
    static constexpr int REWARDED_VIDEO = 3;

    platform::ui::Text* TxtTicketsNum = nullptr;
    platform::ui::Text* TxtTicketsAdNum = nullptr;
    /// Kept with the view; nothing uses it.
    platform::GameObject* ad_DY = nullptr;
    platform::Ref<UIChoicePage> uIChoicePage;

    /// The page's panel (made from its view under the page the first time), shown.
    /// Null (logged) when the view cannot be had.
    static MixModeTips* Open(UIChoicePage& page);

    /// Remembers the page, shows the panel and fills it.
    void Show(UIChoicePage* page);
    void Init();
    /// With a ticket: takes it, hides the panel and starts a mixed run from the page.
    void OnClickEnterGame();
    /// A rewarded ad; each completed one counts, and MixModePrice of them make a ticket.
    void OnClickAd();
    void OnClickBack();

    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<MixModeTips>(); }

protected:
    void Awake() override;
};

} // namespace bagfire
