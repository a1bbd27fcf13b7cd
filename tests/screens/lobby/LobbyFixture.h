#pragma once
// A lobby on the shipped content: the surviving services (save manager and currency
// service, menu manager, scene switcher with its wipe), a "Menu" scene and a "GameLevel"
// scene to change into, the local player's roster entry, and a fixed clock. Screens are
// pressed through taps where a player would press them, and read by name.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "data/content/GameData.h"
#include "data/save/SaveManager.h"
#include "framework/ui/UIManagers.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Selectable.h"

namespace bagfire::platform::ui {
class Text;
}

namespace bagfire::test {

class LobbyFixture : public ::testing::Test {
protected:
    /// 2030-06-14 12:00 local time, a Friday (UTC+8).
    static constexpr int64_t FRIDAY_NOON = 1907640000;
    static constexpr int64_t DAY = 86400;

    void SetUp() override;
    void TearDown() override;

    /// Sets the trusted clock (Unix seconds).
    void SetNow(int64_t unixSeconds);
    /// Frames of 1/60 s of virtual time.
    void Step(int frames = 1);
    void StepSeconds(double seconds);

    /// The menu of the type once its view has loaded (steps a few frames); null when it does not.
    template <class T>
    T* Menu(MenuType type) {
        for (int i = 0; i < 10 && !mgr->GetMenu<T>(type); ++i) Step();
        return mgr->GetMenu<T>(type);
    }
    /// Opens the type's menu as an overlay and returns it once shown.
    template <class T>
    T* Overlay(MenuType type) {
        mgr->AddOverlayMenu<T>(type);
        return Menu<T>(type);
    }
    template <class T>
    T* Page(MenuType type) {
        mgr->PushMenu<T>(type);
        return Menu<T>(type);
    }

    /// A tap at the button's centre; false (with the reason) when it did not reach it.
    ::testing::AssertionResult Tap(const platform::Component* menu, const std::string& path);
    /// The text of a named label below the menu ("" when there is none).
    static std::string TextOf(const platform::Component* menu, const std::string& path);
    static bool Shown(const platform::Component* menu, const std::string& path);
    /// The toast shown now ("" when none).
    std::string ToastText();

    /// A view for a menu of a later part of the game, so that the lobby can open it.
    static void AddStubView(const char* menuType);

    /// Stores that `level` was won with the first character (the highest passed level).
    static void PassLevel(int level);
    /// Marks exactly the first `n` default-unlocked tier-1 weapons as carried.
    static void CarryWeapons(int n);
    static int CarriedWeapons();

    SaveManager& Save() { return *SaveManager::Instance(); }
    GameData& Content() { return *GameData::Instance(); }

    /// Whether "GameLevel" has a builder (false: a build without the battle).
    bool battleScene = true;
    UIManagers* mgr = nullptr;
    platform::GameObject* services = nullptr;
};

} // namespace bagfire::test
