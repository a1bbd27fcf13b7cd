#pragma once
// A finished or running battle for the pause menu, the result screens and the NPC panel:
// the shipped content, the surviving services (save manager and currency service, menu
// manager, scene switcher with its wipe), a "GameLevel" scene to leave and a "Menu" scene
// to reach, a local run state, the lobby's item widgets, and stand-ins that record the ads
// asked for, the analytics events and what the screens ask of the battle.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/content/DifficultyCard.h"
#include "data/content/GameData.h"
#include "data/content/ServerGameConfig.h"
#include "data/save/SaveManager.h"
#include "framework/ui/UIManagers.h"
#include "platform/engine/GameObject.h"
#include "run/RunData.h"

namespace bagfire::test {

class RunScreensFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void Step(int frames = 1);
    void StepSeconds(double seconds);

    /// The menu of the type once its view has loaded (a few frames); null when it does not.
    template <class T>
    T* Overlay(MenuType type) {
        mgr->AddOverlayMenu<T>(type);
        for (int i = 0; i < 10 && !mgr->GetMenu<T>(type); ++i) Step();
        return mgr->GetMenu<T>(type);
    }

    /// A tap at the button's centre; false (with the reason) when the tap did not reach it.
    ::testing::AssertionResult Tap(const platform::Component* root, const std::string& path);
    static std::string TextOf(const platform::Component* root, const std::string& path);
    static bool Shown(const platform::Component* root, const std::string& path);
    /// The toast shown now ("" when none).
    std::string ToastText();
    /// Presses the OK button of the toast shown now.
    void ConfirmToast();

    /// The active scene's name.
    static std::string SceneName();
    /// Lets a scene change end, then enters the battle scene again (its menus made anew).
    void ReturnToBattle();
    /// Starts the run at a difficulty level with a character (the local run state).
    void StartRun(int difficultyLevel);
    DifficultyCard& Difficulty() { return *RunData::Difficulty; }
    /// Counts of goods held, by goods id.
    int Held(int goodsId);

    SaveManager& Save() { return *SaveManager::Instance(); }
    GameData& Content() { return *GameData::Instance(); }

    UIManagers* mgr = nullptr;
    platform::GameObject* services = nullptr;
    RunData run;
    // What the screens asked for.
    std::vector<int> ads;
    std::vector<std::string> events;
    std::vector<std::pair<std::string, int>> adSteps;
    bool adSucceeds = true;
    int pauses = 0;
    int resumes = 0;
    int retries = 0;
    int deaths = 0;
    int nextWaves = 0;
    int reviews = 0;
    bool gameWon = false;
    std::vector<int> pending;
};

} // namespace bagfire::test
