/*
 * Tests the consent page as a player meets it, by finding its buttons on screen and tapping them
 * through the event system. AppFlow::Start() brings up the scene, which builds the page from a
 * view; taps are made inside a frame, and the effects are read from the opened addresses, the
 * stored flag, the active scene and the log. The last test damages or covers the page and checks
 * that the driver can still agree, so an automatic run does not get stuck there.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/app/AppFlow.h"
#include "framework/app/AppShell.h"
#include "framework/app/PrivacyScene.h"
#include "framework/config/GameSettings.h"
#include "framework/ui/UILocalize.h"
#include "platform/assets/Content.h"
#include "platform/core/Log.h"
#include "platform/core/Reset.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/i18n/Localization.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIView.h"
#include "platform/ui/ViewAssets.h"
#include "support/fs/TempDir.h"

using namespace bagfire;
using namespace bagfire::platform;

namespace {

// Fixture with no consent stored and an opener that records addresses instead of showing them. The
// helpers are static and look the scene up again at each call, because a press may destroy it.
class ConsentPage : public testing::Test {
protected:
    std::vector<std::string> opened;

    void SetUp() override {
        AppShell::SetUrlOpener([this](const std::string& url) { opened.push_back(url); });
        GameSettings s;
        s.ForceServer = false;
        s.ResourceServer = "https://res.example";
        GameSettings::Set(s);
        AppFlow::RegisterScenes();
    }

    // Null once the scene has been left, so a test checks it before use.
    static PrivacyScene* Scene() { return Object::FindObjectOfType<PrivacyScene>(); }

    /// Runs `fn` inside a frame, where the player's input arrives (and scene loads wait
    /// for the frame's end), then steps `moreFrames` frames.
    static void InFrame(const std::function<void()>& fn, int moreFrames = 0) {
        // Dropping the hook after one step makes `fn` run exactly once, however many frames
        // follow.
        Subscription hook = Engine::AddHook(EnginePhase::EndOfFrame, fn);
        Engine::Step();
        hook.Reset();
        Engine::StepFrames(moreFrames);
    }

    /// The screen point at the middle of a named part of the page, as a player aims.
    static Vector2 PointOn(const char* name) {
        PrivacyScene* scene = Scene();
        // A missing scene, page or part gives a point outside the screen, so the checks in the
        // test fail cleanly instead of following a null pointer.
        if (!scene || !scene->Page()) return {-1, -1};
        Transform* t = scene->Page()->GetComponent<ui::UIView>()->FindChild(name);
        return t ? ui::RectTransform::Of(t->gameObject())->worldRect().center() : Vector2{-1, -1};
    }
};

} // namespace

// Goes through the page in one run: labels, language change, hit areas, the two links and finally
// the agreement. The order matters, because agreeing destroys the page that the earlier steps look
// at.
TEST_F(ConsentPage, NewPlayerSeesTheTranslatedPageAndItsButtonsWork) {
    AppFlow::Start();
    Engine::Step();
    PrivacyScene* scene = Scene();
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(scene->IsAsking());
    GameObject* page = scene->Page();
    ASSERT_NE(page, nullptr) << "a player must have something to press";
    EXPECT_TRUE(page->activeInHierarchy());
    auto* view = page->GetComponent<ui::UIView>();
    ASSERT_NE(view, nullptr);

    // Every label shows its translation, in Chinese by default, and each has an English one.
    std::vector<UILocalize*> labels = page->GetComponentsInChildren<UILocalize>(true);
    ASSERT_GE(labels.size(), 6u) << "title, body and four button labels";
    for (UILocalize* label : labels) {
        SCOPED_TRACE(label->key);
        EXPECT_TRUE(Localization::TryGet(label->key, "en").has_value());
        auto zh = Localization::TryGet(label->key, "zh");
        // An assertion and not an expectation, because the value is dereferenced on the next line.
        ASSERT_TRUE(zh.has_value());
        EXPECT_EQ(label->gameObject()->GetComponent<ui::Text>()->text(), *zh);
    }
    // Kept from before the switch, so that the change of language can be seen on the same label.
    // English stays selected for the rest of the test.
    const std::string title = view->Find<ui::Text>("Title")->text();
    Localization::SetCurrentLanguage("en");
    EXPECT_NE(view->Find<ui::Text>("Title")->text(), title) << "the page follows the language";

    // Each button is where the pointer finds it: the top hit at its middle is the button.
    for (const char* name : {PrivacyScene::AGREE_BUTTON, PrivacyScene::REFUSE_BUTTON, PrivacyScene::PRIVACY_BUTTON,
                             PrivacyScene::AGREEMENT_BUTTON}) {
        SCOPED_TRACE(name);
        ui::Button* button = scene->PageButton(name);
        ASSERT_NE(button, nullptr);
        Vector2 p = PointOn(name);
        EXPECT_TRUE((Rect{0, 0, 1280, 720}.Contains(p))) << "on screen";
        GameObject* hit = ui::EventSystem::Raycast(p);
        ASSERT_NE(hit, nullptr);
        // The top hit may be a child lying on the button, such as its label, so descendants count
        // as the button too.
        EXPECT_TRUE(hit == button->gameObject() || hit->transform()->IsChildOf(button->transform())) << hit->name();
    }

    // The two text buttons open the pages and change nothing.
    InFrame([] {
        ui::EventSystem::Tap(PointOn(PrivacyScene::PRIVACY_BUTTON));
        ui::EventSystem::Tap(PointOn(PrivacyScene::AGREEMENT_BUTTON));
    }, 2);
    EXPECT_EQ(opened, (std::vector<std::string>{"https://res.example/privacy.html", "https://res.example/vyagreement.html"}));
    EXPECT_TRUE(Scene()->IsAsking());
    EXPECT_NE(Scene()->Page(), nullptr);
    EXPECT_EQ(PlayerPrefs::GetInt("Privary", 0), 0);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Privacy");

    // Agree, clicked by the driver the way a player clicks it.
    LogCapture log;
    bool pressed = false;
    // The result is taken inside the frame, while the page still exists. Two further frames let
    // the scene change finish.
    InFrame([&] { pressed = AppFlow::PressAgreeIfAsked(); }, 2);
    EXPECT_TRUE(pressed);
    EXPECT_TRUE(log.Contains("Driver: pressing agree on the consent page"));
    EXPECT_TRUE(log.Contains("Privacy: agreed"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << "the click reached the button";
    EXPECT_EQ(PlayerPrefs::GetInt("Privary", 0), 1);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Start");
    EXPECT_EQ(GameObject::Find("PrivacyPage(Clone)"), nullptr) << "the page went with its scene";
    EXPECT_FALSE(AppFlow::PressAgreeIfAsked()) << "nothing asks any more";
}

TEST_F(ConsentPage, RefuseClickedQuitsWithoutStoringAnything) {
    AppFlow::Start();
    Engine::Step();
    ASSERT_NE(Scene(), nullptr);
    ASSERT_NE(Scene()->Page(), nullptr);
    // No extra frames: the page has to be gone by the end of the very frame in which refuse was
    // tapped.
    InFrame([] { ui::EventSystem::Tap(PointOn(PrivacyScene::REFUSE_BUTTON)); });
    EXPECT_TRUE(Application::isQuitRequested());
    EXPECT_FALSE(Scene()->IsAsking());
    EXPECT_EQ(Scene()->Page(), nullptr);
    // The key must be absent and not merely zero. Refusing leaves no trace, so it is not
    // remembered as an answer.
    EXPECT_FALSE(PlayerPrefs::HasKey("Privary"));
}

TEST_F(ConsentPage, ReturningPlayerNeverSeesThePage) {
    PlayerPrefs::SetInt("Privary", 1);
    LogCapture log;
    AppFlow::Start();
    // Checked before the first step, since a page built and removed again within that step would
    // otherwise go unnoticed.
    EXPECT_EQ(GameObject::Find("PrivacyPage(Clone)"), nullptr) << "not even for the scene's first frame";
    Engine::Step();
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Start");
    EXPECT_FALSE(log.Contains("consent page up"));
    EXPECT_FALSE(AppFlow::PressAgreeIfAsked());
}

// In each case the click cannot reach the agree button, for a different reason. The reason must be
// logged, and the agreement must still be stored and lead to "Start".
TEST_F(ConsentPage, BrokenOrCoveredPageStillLetsTheDriverThrough) {
    struct Case {
        const char* name;
        // Prepares the content or the view before the scene is built; whileAsking changes the
        // screen once the page is up.
        std::function<void(const test::TempDir&)> beforeStart;
        std::function<void()> whileAsking;
        const char* logged;
    };
    const std::vector<Case> cases = {
        {"no view file", [](const test::TempDir& dir) { Content::SetRoot(dir.Path()); }, [] {}, "could not be built"},
        {"no agree button",
         [](const test::TempDir&) {
             // A usable view that has the refuse button only. The page can be built, but the
             // driver finds no agree button in it.
             ui::ViewAssets::Register("PrivacyPage", R"({"components": [{"type": "Canvas"}],
                 "children": [{"name": "BtnRefuse", "components": [{"type": "Image"}, {"type": "Button"}]}]})");
         },
         [] {}, "no button BtnAgree"},
        {"something over the agree button", [](const test::TempDir&) {},
         [] {
             // A canvas sorted above the page, covering the whole screen.
             auto* cover = GameObject::Create("Cover");
             cover->AddComponent<ui::RectTransform>()->Stretch();
             cover->AddComponent<ui::Canvas>()->sortingOrder = 1000;
             cover->AddComponent<ui::Image>();
         },
         "missed the agree button (Cover took it)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::ResetAll();
        // ResetAll() comes first and SetUp() second, and only then the case's own preparation,
        // which a later reset would undo.
        SetUp();
        test::TempDir dir;
        LogCapture log;
        c.beforeStart(dir);
        AppFlow::Start();
        Engine::Step();
        ASSERT_NE(Scene(), nullptr);
        EXPECT_TRUE(Scene()->IsAsking()) << "the scene works without its page";
        c.whileAsking();
        InFrame([] { AppFlow::PressAgreeIfAsked(); }, 2);
        EXPECT_TRUE(log.Contains(c.logged)) << c.logged;
        // Holds even where the log says the click missed: the driver has another way to agree when
        // the button cannot be pressed.
        EXPECT_EQ(PlayerPrefs::GetInt("Privary", 0), 1);
        EXPECT_EQ(SceneManager::GetActiveScene().name(), "Start");
    }
}
