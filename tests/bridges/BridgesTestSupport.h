#pragma once
// Shared pieces of the bridge tests: the personal data the tests type (a log check looks
// for exactly these texts), frame stepping with a wall-clock limit for loopback requests,
// a scene with the menu manager, the mouse and the keyboard as a window hands them on, and
// a stand-in menu for the lobby's home pages.

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "bridges/AccountsStartup.h"
#include "framework/ui/UIManagers.h"
#include "framework/ui/UIMenuBase.h"
#include "framework/ui/UIServices.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/TemplateFiles.h"
#include "platform/render/PointerInput.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/ViewAssets.h"
#include "support/net/TestHttpServer.h"
#include "framework/config/GameSettings.h"

namespace bagfire::test {

// Personal data typed by the tests. No log line of the bridge tests may hold any of them.
inline constexpr const char* TEST_NAME = "测试员";
inline constexpr const char* TEST_ID_ADULT = "11010519800101123X";
inline constexpr const char* TEST_ID_MINOR = "110105201006151234";
inline constexpr const char* TEST_PHONE = "13800998877";

/// Steps frames until `done` holds, at most `wallSeconds` of wall time (loopback servers
/// answer on their own threads). True when it held.
inline bool StepUntil(const std::function<bool()>& done, double wallSeconds = 5) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        platform::Engine::Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

/// A menu with no behaviour, standing in for the pages of the lobby.
class StandInMenu : public UIMenuBase {
public:
    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<StandInMenu>(*this); }
};

/// A scene named `scene` with the menu manager in it, and the bridges' view types.
class MenuScene : public testing::Test {
protected:
    UIManagers* mgr = nullptr;
    std::vector<std::string> events;
    std::unique_ptr<TestHttpServer> server;

    /// A loopback server answering `path` with `reply`, made the settings' API server.
    /// False when it cannot listen.
    bool ServeApi(const std::string& path, HttpReply reply) {
        server = std::make_unique<TestHttpServer>();
        server->Route(path, std::move(reply));
        if (!server->Start()) return false;
        GameSettings s;
        s.ApiServer = server->Url("");
        GameSettings::Set(s);
        return true;
    }

    void OpenScene(const std::string& scene = "Menu", int buildIndex = 2) {
        platform::SceneManager::RegisterScene(scene, buildIndex, [](platform::Scene) {});
        platform::SceneManager::LoadScene(scene);
        AccountsStartup::RegisterViewTypes();
        mgr = platform::GameObject::Create("UIManagers")->AddComponent<UIManagers>();
        UIServices::Get().ReportEvent = [this](const std::string& name, const std::string&) { events.push_back(name); };
        platform::Engine::Step();
    }

    /// Opens the menu of `type` as an overlay and waits until it is up.
    template <class T>
    T* Overlay(MenuType type) {
        mgr->AddOverlayMenu<T>(type);
        StepUntil([&] { return mgr->GetMenu<T>(type) != nullptr; }, 2);
        return mgr->GetMenu<T>(type);
    }

    /// A click at the centre of `target`, through the window's pointer events, and the frame after it.
    static void ClickOn(const platform::Component* target) {
        ASSERT_NE(target, nullptr);
        platform::ui::Canvas::ForceUpdateCanvases();
        const platform::Vector2 at = platform::ui::RectTransform::Of(target)->worldRect().center();
        platform::PointerInput::Inject({platform::PointerEvent::Type::Down, 0, at});
        platform::PointerInput::Inject({platform::PointerEvent::Type::Up, 0, at});
        platform::Engine::Step();
    }
    /// Text and editing keys as the window's keyboard sends them, taken in the next frame.
    static void Type(const std::string& utf8) {
        platform::ui::TextInput::InjectText(utf8);
        platform::Engine::Step();
    }
    static void Key(platform::ui::EditKey key) {
        platform::ui::TextInput::InjectKey(key);
        platform::Engine::Step();
    }

    /// A stand-in menu of `type`, made and registered with the manager but not opened.
    StandInMenu* StandIn(MenuType type) {
        if (!platform::ComponentTypes::Has("StandInMenu"))
            platform::ComponentTypes::Register<StandInMenu>("StandInMenu");
        const std::string name(MenuTypeName(type));
        auto view = platform::ui::ViewAssets::Register(
            name, R"({"components": [{"type": "Canvas"}, {"type": "StandInMenu", "fields": {"MenuID": ")" + name +
                      R"("}}]})");
        if (!view) return nullptr;
        return dynamic_cast<StandInMenu*>(mgr->MakeInstance(
            *view, [](platform::GameObject* go) -> UIMenuBase* { return go->GetComponent<StandInMenu>(); }));
    }
};

} // namespace bagfire::test
