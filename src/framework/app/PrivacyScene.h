#pragma once
// The consent scene: asks once for agreement to the privacy policy and the user
// agreement. The stored flag "Privary" (1 = agreed) lets later starts pass straight to
// the start-up scene. The consent page's buttons call the four operations below.

#include "platform/engine/Component.h"

namespace bagfire {

class PrivacyScene : public platform::Component {
public:
    static constexpr const char* PRIVACY_KEY = "Privary";
    static constexpr int START_UP_SCENE_INDEX = 1;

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

protected:
    void Awake() override;

private:
    bool m_asking = false;
};

} // namespace bagfire
