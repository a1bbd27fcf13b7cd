/*
 * Runs start-up as a chain of tasks: fetch the configuration, or fall back to the built-in copy,
 * then apply it, wait for the clock and load the next scene. Each task awaits the next, and
 * exactly one branch reaches WaitForClockThenMenu, so the scene is loaded once. If the built-in
 * copy fails as well, the chain ends in a quit-only dialog and no scene is loaded.
 */
#include "framework/app/FirstScene.h"

#include "framework/app/AdManagerSeam.h"
#include "framework/app/AppFlow.h"
#include "framework/app/AppShell.h"
#include "framework/app/SceneMgr.h"
#include "framework/clock/NetworkTime.h"
#include "framework/config/ClientStaticConfig.h"
#include "framework/config/DevConfig.h"
#include "framework/config/GameSettings.h"
#include "framework/helpers/ExtensionsStatic.h"
#include "platform/assets/Resources.h"
#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/SceneManager.h"
#include "platform/net/Http.h"

namespace bagfire {

using platform::Log;

void FirstScene::Start() {
    platform::Application::SetTargetFrameRate(60);
    const std::string server = GameSettings::Current().ResourceServer;
    platform::HttpRequest request;  // an empty request reads as a failed one
    if (server.empty()) {
        Log::Message("FirstScene: no resource server is set; the built-in configuration stands in");
    } else {
        request = platform::Http::Get(GameSettings::JoinUrl(server, CONFIG_PATH), CONFIG_TIMEOUT_SECONDS);
        Log::MessageF("FirstScene: fetching the configuration from {}", request.Url());
    }
    // The request is moved into the task, which outlives this call and polls it over later frames.
    StartTask(StartUp(std::move(request)));
}

platform::Task FirstScene::StartUp(platform::HttpRequest request) {
    if (request.IsValid()) {
        while (!request.IsDone()) co_await platform::NextFrame();
    }
    // Validity is tested first, so the error queries are made only on a request that was really
    // sent. With no server set, the wait is skipped and this branch is taken without a failure
    // message.
    if (!request.IsValid() || request.IsHttpError() || request.IsNetworkError()) {
        if (request.IsValid())
            Log::MessageF("FirstScene: GET {} failed ({}); the built-in configuration stands in", request.Url(),
                          request.Error());
        // ApplyBuiltIn carries start-up to its end by itself, so the return after it keeps the
        // rest of this task from running a second time.
        co_await ApplyBuiltIn();
        co_return;
    }
    // The document is long: its origin and size say enough.
    Log::MessageF("FirstScene: configuration from {} ({} bytes)", request.Url(), request.Body().size());
    // Passing the address of a local is sound because LoadConfig is awaited here, which keeps this
    // task's frame alive until it finishes.
    bool applied = false;
    co_await LoadConfig(request.Body(), &applied);
    if (!applied) {
        // A document the reader rejects must not hang start-up: the built-in copy stands in.
        co_await ApplyBuiltIn();
        co_return;
    }
    co_await WaitForClockThenMenu();
}

// Both failures below end in the dialog, as there is no further copy to try.
platform::Task FirstScene::ApplyBuiltIn() {
    platform::TextResource builtIn = platform::Resources::TryLoadText(BUILT_IN_CONFIG);
    if (!builtIn) {
        Log::ErrorF("FirstScene: the built-in configuration is missing ({}); start-up cannot go on", builtIn.error);
        QuitOnly();
        co_return;
    }
    co_await platform::WaitForSecondsRealtime(BUILT_IN_DELAY_SECONDS);
    Log::MessageF("FirstScene: built-in configuration {} ({} bytes)", builtIn.file.string(), builtIn.text.size());
    bool applied = false;
    co_await LoadConfig(builtIn.text, &applied);
    if (!applied) {
        Log::Error("FirstScene: the built-in configuration is unreadable too; start-up cannot go on");
        QuitOnly();
        co_return;
    }
    co_await WaitForClockThenMenu();
}

void FirstScene::QuitOnly() {
    // No configuration at all: nothing to play with, so the only way on is out.
    auto quit = [] { platform::Application::Quit(); };
    AppShell::ShowQuitOnlyDialog(ExtensionsStatic::GetTranslation("Txt_UITips_NotReachable"), quit, quit);
}

// The text is taken by value because the task suspends, and a reference to the caller's string
// could go stale. A rejected document leaves the current configuration and m_applied untouched,
// and *applied stays false to send the caller to its fallback.
platform::Task FirstScene::LoadConfig(std::string text, bool* applied) {
    *applied = false;
    co_await platform::NextFrame();
    // Parsed into a local first, so that the shared instance is replaced only by a document that
    // was read in full.
    ClientStaticConfig parsed;
    std::string error;
    if (!ClientStaticConfig::Parse(text, parsed, error)) {
        Log::ErrorF("FirstScene: the configuration was rejected: {}", error);
        co_return;
    }
    ClientStaticConfig::SetInstance(std::move(parsed));
    // Copied rather than moved, since the same text is handed to the ad manager a frame later.
    m_applied = text;
    *applied = true;
    Log::Message("FirstScene: configuration applied");
    co_await platform::NextFrame();
    if (AdManagerSeam::InitSDK) AdManagerSeam::InitSDK(text);
    else Log::Message("FirstScene: no ad manager to hand the configuration to");
    co_await platform::NextFrame();
}

// Needs an applied configuration. The clock is polled once a frame with no limit of its own, so
// start-up stays here until the clock reports done.
platform::Task FirstScene::WaitForClockThenMenu() {
    if (!NetworkTime::isDone()) Log::Message("FirstScene: waiting for the trusted clock");
    while (!NetworkTime::isDone()) co_await platform::NextFrame();
    // Set before the next scene is chosen and loaded, so code run by either step already sees it
    // as true.
    DevConfig::InitConfigOver = true;
    const std::string next = AppFlow::SceneAfterStartUp();
    Log::MessageF("FirstScene: start-up done, loading {}", next);
    // The switcher is the normal way on; the direct load keeps start-up from stopping here when
    // there is none.
    if (SceneMgr* mgr = SceneMgr::ins()) {
        mgr->LoadLevel(next);
    } else {
        Log::ErrorF("FirstScene: no scene switcher; loading {} directly", next);
        platform::SceneManager::LoadScene(next);
    }
}

} // namespace bagfire
