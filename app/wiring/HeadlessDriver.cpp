#include "wiring/HeadlessDriver.h"

#include "framework/app/AppFlow.h"
#include "framework/app/AppShell.h"
#include "framework/ui/UIStartup.h"
#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "wiring/LobbyDriver.h"

namespace bagfire {

using platform::Application;
using platform::Log;
using platform::SceneManager;

HeadlessDriver::HeadlessDriver(bool stopAtLobby, bool showToasts, bool playToBattle, std::string shotsDir)
    : m_stopAtLobby(stopAtLobby), m_showToasts(showToasts) {
    if (stopAtLobby && playToBattle) m_lobby = std::make_unique<LobbyDriver>(std::move(shotsDir));
}

HeadlessDriver::~HeadlessDriver() = default;

void HeadlessDriver::Drive() {
    if (m_stuck) return;
    if (const auto& dialog = AppShell::OpenQuitOnlyDialog()) {
        GiveUp("a dialog whose only answer is quitting is up: \"" + *dialog + "\"");
        return;
    }
    AppFlow::PressAgreeIfAsked();
    if (!m_reachedLobby && SceneManager::GetActiveScene().name() == AppFlow::MENU_SCENE) {
        m_reachedLobby = true;
        Log::Message("Driver: the lobby is up");
        if (m_showToasts) UIStartup::ShowToastSamples();
        if (m_stopAtLobby && !m_lobby) Application::Quit();
        return;
    }
    if (m_reachedLobby && m_lobby) {
        switch (m_lobby->Step()) {
        case LobbyDriver::Outcome::Running: break;
        case LobbyDriver::Outcome::Done: Application::Quit(); break;
        case LobbyDriver::Outcome::Failed: GiveUp(m_lobby->failure()); break;
        }
        return;
    }
    if (!m_reachedLobby && platform::Time::realtimeSinceStartupAsDouble() > START_UP_LIMIT_SECONDS) {
        GiveUp(fmt::format("start-up did not reach the lobby within {:.0f} s (the scene \"{}\" is still up)",
                           START_UP_LIMIT_SECONDS, SceneManager::GetActiveScene().name()));
    }
}

void HeadlessDriver::GiveUp(const std::string& why) {
    m_stuck = true;
    Log::ErrorF("Driver: {}; nobody can answer it headless, so the run stops", why);
    Application::Quit();
}

} // namespace bagfire
