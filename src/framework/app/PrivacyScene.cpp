#include "framework/app/PrivacyScene.h"

#include "framework/app/AppShell.h"
#include "framework/config/GameSettings.h"
#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/SceneManager.h"
#include "platform/store/PlayerPrefs.h"

namespace bagfire {

using platform::Log;
using platform::PlayerPrefs;

namespace {
void OpenOnResourceServer(const char* page) {
    const std::string& server = GameSettings::Current().ResourceServer;
    if (server.empty()) {
        Log::WarningF("No resource server is set; cannot open {}", page);
        return;
    }
    AppShell::OpenURL(GameSettings::JoinUrl(server, page));
}
} // namespace

void PrivacyScene::Awake() {
    if (AutoSwitchScene && PlayerPrefs::GetInt(PRIVACY_KEY, 0) == 1) {
        Log::Message("Privacy: agreed earlier, moving on to start-up");
        platform::SceneManager::LoadScene(START_UP_SCENE_INDEX);
        return;
    }
    m_asking = true;
    Log::Message("Privacy: asking for consent");
}

void PrivacyScene::AgreePrivacy() {
    PlayerPrefs::SetInt(PRIVACY_KEY, 1);
    PlayerPrefs::Save();
    Log::Message("Privacy: agreed");
    if (!AutoSwitchScene) return;
    m_asking = false;
    platform::SceneManager::LoadScene(START_UP_SCENE_INDEX);
}

void PrivacyScene::DisagreePrivacy() {
    Log::Message("Privacy: refused, quitting");
    m_asking = false;
    platform::Application::Quit();
}

void PrivacyScene::PrivacyURL() { OpenOnResourceServer("/privacy.html"); }
void PrivacyScene::AgreementURL() { OpenOnResourceServer("/vyagreement.html"); }

} // namespace bagfire
