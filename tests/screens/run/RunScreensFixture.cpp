/*
 * Builds a small working game for each screen test and gives the tests hands and eyes in it. SetUp
 * starts the engine, two scenes, the services and the menu manager, then fills the UI and battle
 * hooks with lambdas that write each request into the fixture's fields, where the tests read it.
 * Nothing moves by itself: loading, animations and scene changes advance only when frames are
 * stepped. A test calls StartRun before it opens a screen that needs a difficulty, then acts
 * through Tap and reads through TextOf, Shown and Held.
 */
#include "RunScreensFixture.h"

#include "data/content/CharacterCard.h"
#include "data/content/GoodsConfig.h"
#include "data/save/DataHooks.h"
#include "data/save/SaveServices.h"
#include "framework/app/Loading.h"
#include "framework/app/SceneMgr.h"
#include "framework/helpers/GameClock.h"
#include "framework/ui/UIMenuToast.h"
#include "framework/ui/UIServices.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/Screen.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIView.h"
#include "run/effects/EffectKinds.h"
#include "screens/lobby/LobbyMenus.h"
#include "screens/run/RunScreenTypes.h"
#include "screens/run/RunScreensLink.h"

namespace bagfire::test {

using namespace platform;

void RunScreensFixture::SetUp() {
    RegisterEffectKinds();
    DataHooks::Install();
    // A fixed offset of eight hours and a fixed time keep anything that depends on the date the
    // same on every machine and every run.
    GameClock::SetFixedUtcOffset(8 * 3600);
    GameClock::SetSynchronised(true);
    GameClock::SetSeconds(1907640000);
    Engine::Init();
    Screen::SetResolution(640, 1136);
    SceneManager::RegisterScene("Menu", 2, [](Scene) { GameObject::Create("MenuRoot"); });
    SceneManager::RegisterScene("GameLevel", 3, [](Scene) { GameObject::Create("LevelRoot"); });
    SceneManager::LoadScene("GameLevel");
    LobbyMenus::RegisterViewTypes();
    RegisterRunScreenTypes();
    SaveServices::Start();
    services = GameObject::Create("Services");
    // Keeps the scene switcher and the loading wipe alive when the scene they were made in is
    // left. Without them a change to the lobby would stop halfway.
    Object::DontDestroyOnLoad(services);
    services->AddComponent<SceneMgr>();
    services->AddComponent<Loading>();
    mgr = GameObject::Create("UIManagers")->AddComponent<UIManagers>();
    // The run state is a member of the fixture, so the global pointer is valid only until the test
    // ends. TearDown clears it for that reason.
    RunData::SetIns(&run);

    UIServices& ui = UIServices::Get();
    ui.ShowAD = [this](int style, std::function<void()> success, std::function<void()> failure,
                       std::function<void()> shown) {
        ads.push_back(style);
        // Other styles are only recorded and their callbacks never run. Style 3 runs to its end
        // inside this call: shown first, then success or failure as adSucceeds says.
        if (style != 3) return true;
        if (shown) shown();
        if (adSucceeds && success) success();
        else if (!adSucceeds && failure) failure();
        return true;
    };
    ui.ReportEvent = [this](const std::string& name, const std::string& label) {
        events.push_back(label.empty() ? name : name + ":" + label);
    };
    ui.ReporterRewardAd = [this](const std::string& name, int step, const std::string&) { adSteps.emplace_back(name, step); };
    ui.GetRondomCharacters = [](int, int) { return std::string("1907640000abcde"); };

    RunScreensLink& link = RunScreensLink::Get();
    // One hook serves both directions: true counts as a pause, false as a resume.
    link.GamePause = [this](bool pause) { ++(pause ? pauses : resumes); };
    link.GameIsWin = [this] { return gameWon; };
    link.SetGameIsRetry = [this](bool retry) { retries += retry ? 1 : 0; };
    link.CompleteWork = [this] { ++nextWaves; };
    link.PlayerDied = [this] { ++deaths; };
    // Hands out the fixture's own vector by reference, so picks that a screen removes are gone for
    // the test and for HasQueuedPicks as well.
    link.UpgradesToProcess = [this]() -> std::vector<int>& { return pending; };
    link.HasQueuedPicks = [this] { return !pending.empty(); };
    link.OpenReview = [this] { ++reviews; };
    Step();
}

void RunScreensFixture::TearDown() { RunData::SetIns(nullptr); }

void RunScreensFixture::Step(int frames) { Engine::StepFrames(frames); }

void RunScreensFixture::StepSeconds(double seconds) { Engine::StepSeconds(seconds); }

void RunScreensFixture::StartRun(int difficultyLevel) {
    // Cleared first, so that an unknown level fails the check below and does not quietly keep the
    // difficulty of an earlier run.
    RunData::Difficulty = nullptr;
    for (const auto& d : Content().AllDifficulty)
        if (d && d->Level() == difficultyLevel) RunData::Difficulty = d;
    // A failed ASSERT leaves only this function. The calling test goes on without a difficulty.
    ASSERT_NE(RunData::Difficulty, nullptr) << "no difficulty of level " << difficultyLevel;
    run.Reset(false);
    run.AddCharacter(Content().AllCharacter.front());
    RunData::NumberofWaves = RunData::Difficulty->MaxWave;
    // The wave starts at 0 on every call, so a test that needs another wave sets it afterwards.
    RunData::GameWave = 0;
}

int RunScreensFixture::Held(int goodsId) {
    auto config = GoodsConfig::Find(goodsId);
    // Gold and diamonds have counters of their own in the save. Other goods, and ids the goods
    // data lacks, are looked up in the goods list.
    if (config && config->GoodsType == GoodsType::Golds) return Save().state.GoldsNumber;
    if (config && config->GoodsType == GoodsType::Diamond) return Save().state.DiamondNumber;
    return Save().GetGoodsNum(goodsId);
}

void RunScreensFixture::ReturnToBattle() {
    // A scene change still under way could otherwise finish after the load below and take the test
    // out of the battle again.
    StepSeconds(1.5);
    SceneManager::LoadScene("GameLevel");
    Step(2);
}

std::string RunScreensFixture::SceneName() { return SceneManager::GetActiveScene().name(); }

::testing::AssertionResult RunScreensFixture::Tap(const Component* root, const std::string& path) {
    Transform* t = root ? ui::FindUIChild(root, path, false) : nullptr;
    auto* button = t ? t->GetComponent<ui::Button>() : nullptr;
    if (!button) return ::testing::AssertionFailure() << "no button " << path;
    if (!button->isActiveAndEnabled()) return ::testing::AssertionFailure() << path << " is not shown";
    bool clicked = false;
    // The click goes through the event system at a point on the screen, so whatever covers the
    // button takes it. This listener tells whether the button itself was reached. It refers to a
    // local variable and must be removed before the function returns.
    const int listener = button->onClick.AddListener([&clicked] { clicked = true; });
    const Vector2 point = ui::RectTransform::Of(button)->worldRect().center();
    ui::EventSystem::Tap(point);
    button->onClick.RemoveListener(listener);
    if (clicked) return ::testing::AssertionSuccess();
    GameObject* hit = ui::EventSystem::Raycast(point);
    return ::testing::AssertionFailure() << "the tap on " << path << " reached " << (hit ? hit->name() : "nothing");
}

std::string RunScreensFixture::TextOf(const Component* root, const std::string& path) {
    Transform* t = root ? ui::FindUIChild(root, path, false) : nullptr;
    auto* text = t ? t->GetComponent<ui::Text>() : nullptr;
    // A missing root, a missing child, a child without text and an empty text all give the empty
    // string.
    return text ? text->text() : std::string();
}

bool RunScreensFixture::Shown(const Component* root, const std::string& path) {
    Transform* t = root ? ui::FindUIChild(root, path, false) : nullptr;
    // The whole chain of parents counts: a child that is active under a hidden panel is not shown.
    return t && t->gameObject()->activeInHierarchy();
}

std::string RunScreensFixture::ToastText() {
    // A toast that was just asked for needs a few frames to load, so up to five are stepped. A
    // toast menu that exists but is no longer an overlay counts as none.
    for (int i = 0; i < 5 && !mgr->GetMenu<UIMenuToast>(MenuType::MenuToast); ++i) Step();
    auto* toast = mgr->GetMenu<UIMenuToast>(MenuType::MenuToast);
    return toast && mgr->IsOverlayMenu(toast) ? toast->ShownText() : std::string();
}

void RunScreensFixture::ConfirmToast() {
    // ToastText also does the waiting, so the menu used in the next line has been loaded.
    ASSERT_FALSE(ToastText().empty()) << "no toast is shown";
    mgr->GetMenu<UIMenuToast>(MenuType::MenuToast)->onClickOK(static_cast<int>(ToastType::Tips3));
    Step();
}

} // namespace bagfire::test
