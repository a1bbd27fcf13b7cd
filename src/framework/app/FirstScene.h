#pragma once
// The start-up scene: reads the client configuration (downloaded, or the built-in
// "config" copy when the download fails), hands the same text to the ad manager,
// waits for the trusted clock's first answer and moves on to "Menu" (or the scene
// AppFlow::SceneAfterStartUp names, such as the first launch's cutscene).

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Task.h"
#include "platform/net/HttpRequest.h"

namespace bagfire {

class FirstScene : public platform::Component {
public:
    static constexpr const char* CONFIG_PATH = "/QuarvelBackpack_Vuq/ClientConfig/1.00/ClientDynamicConfig_Tap.json";
    static constexpr const char* BUILT_IN_CONFIG = "config";
    static constexpr double CONFIG_TIMEOUT_SECONDS = 20;
    static constexpr float BUILT_IN_DELAY_SECONDS = 1;

    /// Applies one configuration text: parse, make it current, hand it to the ad manager,
    /// one frame between the steps. False when the text was rejected (nothing applied).
    platform::Task LoadConfig(std::string text, bool* applied);

    /// The configuration text that was applied (empty until then).
    const std::string& AppliedText() const { return m_applied; }

protected:
    void Start() override;

private:
    platform::Task StartUp(platform::HttpRequest request);
    platform::Task ApplyBuiltIn();
    platform::Task WaitForClockThenMenu();
    /// No configuration can be had: the dialog that only quits.
    void QuitOnly();
    std::string m_applied;
};

} // namespace bagfire
