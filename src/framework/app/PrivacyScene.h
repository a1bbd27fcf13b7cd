#pragma once
// The consent scene: asks once for agreement to the privacy policy and the user
// agreement. The stored flag "Privary" (1 = agreed) lets later starts pass straight to
// the start-up scene. While it asks, it shows the consent page (the view asset
// "PrivacyPage"), whose buttons call the four operations below.

#include <string_view>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace bagfire::platform::ui {
class Button;
}

namespace bagfire {

class PrivacyScene : public platform::Component {
public:
    static constexpr const char* PRIVACY_KEY = "Privary";
    static constexpr int START_UP_SCENE_INDEX = 1;
    /// The consent page's view asset and the names of its buttons.
    static constexpr const char* PAGE_VIEW = "PrivacyPage";
    static constexpr const char* AGREE_BUTTON = "BtnAgree";
    static constexpr const char* REFUSE_BUTTON = "BtnRefuse";
    static constexpr const char* PRIVACY_BUTTON = "BtnPrivacy";
    static constexpr const char* AGREEMENT_BUTTON = "BtnAgreement";

    explicit PrivacyScene(bool autoSwitchScene = true) : AutoSwitchScene(autoSwitchScene) {}

    /// Whether agreeing, or an agreement given earlier, moves on to the start-up scene.
    /// Read when the component is created, so the scene builder passes it to the constructor.
    bool AutoSwitchScene = true;

    /// Agree button: stores the flag and, with AutoSwitchScene, loads the start-up scene.
    void AgreePrivacy();
    /// Refuse button: quits the app.
    void DisagreePrivacy();
    /// The two text buttons: the pages on the resource server, in the system browser.
    void PrivacyURL();
    void AgreementURL();

    /// True while the consent page waits for an answer.
    bool IsAsking() const { return m_asking; }
    /// The consent scene that is asking now (the last one that began to ask and is still
    /// alive, active and asking); none. Kept as a handle so that whoever watches for the
    /// question each frame (the headless driver) needs no search of the scene.
    static PrivacyScene* Asking();
    /// The consent page while it is up; null when its view could not be built or the
    /// answer has been given.
    platform::GameObject* Page() const;
    /// A button of the page by name (AGREE_BUTTON...); null, without a log line, when the
    /// page or the button is missing.
    platform::ui::Button* PageButton(std::string_view name) const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ShowPage();
    void ClosePage();

    bool m_asking = false;
    platform::Ref<platform::GameObject> m_page;
};

} // namespace bagfire
