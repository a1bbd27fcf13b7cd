/*
 * Drives the menu manager through its public calls and checks which menus are shown, which is
 * current and in what order their lifecycle hooks run. The fixture builds an empty scene with one
 * manager, and its helper registers hidden menus by type, so no view file has to load. Those menus
 * append their hook calls to a shared journal, while opening reports collect in a separate event
 * list. A test pushes pages, adds overlays or advances engine time, then compares both records
 * with the exact expected sequence.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/ui/UIManagers.h"
#include "framework/ui/UIServices.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/RectTransform.h"

using namespace bagfire;
using namespace bagfire::platform;

namespace {

// Shared by all menus of a test so that one list shows the order of hooks across them. It outlives
// a test, which is why SetUp clears it. An entry reads object name, dot, hook, such as "A.Init".
std::vector<std::string> g_journal;

class JournalMenu : public UIMenuBase {
public:
    // Init still runs the base version before noting itself. The three hooks below replace the
    // base versions without calling them, so these menus do nothing there but write to the
    // journal.
    void Init() override {
        UIMenuBase::Init();
        Note("Init");
    }
    void Suspend() override { Note("Suspend"); }
    void Resume() override { Note("Resume"); }
    void Cleanup() override { Note("Cleanup"); }
    void Note(const char* what) { g_journal.push_back(gameObject()->name() + "." + what); }
    std::unique_ptr<Component> Clone() const override { return std::make_unique<JournalMenu>(*this); }
};

class MenuStack : public testing::Test {
protected:
    UIManagers* mgr = nullptr;
    std::vector<std::string> events;

    void SetUp() override {
        g_journal.clear();
        SceneManager::RegisterScene("Menu", 0, [](Scene) {});
        SceneManager::LoadScene("Menu");
        mgr = GameObject::Create("UIManagers")->AddComponent<UIManagers>();
        // The callback captures the fixture, so it may run only while the test object lives. It
        // keeps the event name and drops the second argument.
        UIServices::Get().ReportEvent = [this](const std::string& name, const std::string&) { events.push_back(name); };
        Engine::Step();
    }

    // Registers the menu under its type directly in the manager's map, which stands in for a
    // loaded view. The object is switched off last, so a test that later sees it active knows the
    // manager did that. A second call with the same type would replace the first entry.
    JournalMenu* Make(const std::string& name, MenuType type) {
        auto* go = GameObject::Create(name, mgr->gameObject());
        auto* menu = go->AddComponent<JournalMenu>();
        menu->MenuID = type;
        mgr->menus[type] = UIManagers::MenuRef(menu);
        go->SetActive(false);
        return menu;
    }
    static bool Shown(UIMenuBase* m) { return m->gameObject()->activeSelf(); }
};

} // namespace

TEST_F(MenuStack, PushHidesAndSuspendsPopWithResumeShowsAgain) {
    auto* a = Make("A", MenuType::MenuUI);
    auto* b = Make("B", MenuType::MenuShop);
    mgr->PushMenu(a, true);
    mgr->PushMenu(b, true);
    EXPECT_FALSE(Shown(a));
    EXPECT_TRUE(Shown(b));
    EXPECT_EQ(mgr->GetNumMenusInStack(), 2);
    mgr->PopMenu(true);
    EXPECT_TRUE(Shown(a));
    EXPECT_FALSE(Shown(b));
    // The covered page is suspended before the new one initialises, and the popped page cleans up
    // before the one below resumes. A gets no second Init on its return, and no second opening
    // event either.
    EXPECT_EQ(g_journal, (std::vector<std::string>{"A.Init", "A.Suspend", "B.Init", "B.Cleanup", "A.Resume"}));
    EXPECT_EQ(events, (std::vector<std::string>{"OpenUI_MenuUI", "OpenUI_MenuShop"}));
}

TEST_F(MenuStack, PopWithoutResumeLeavesThePageHiddenAndEmptyPopLogs) {
    auto* a = Make("A", MenuType::MenuUI);
    auto* b = Make("B", MenuType::MenuShop);
    mgr->PushMenu(a, true);
    mgr->PushMenu(b, true);
    // Without resume the page underneath becomes the top of the stack but stays inactive.
    mgr->PopMenu(false);
    EXPECT_FALSE(Shown(a));
    mgr->PopAllMenus();
    // The capture starts after the stack has been emptied, so the message can come only from the
    // extra pop.
    LogCapture log;
    mgr->PopMenu(true);
    EXPECT_TRUE(log.Contains("No menus in the stack to pop!"));
    EXPECT_EQ(mgr->GetCurrentMenu(), nullptr);
}

TEST_F(MenuStack, OverlaysStackOverPagesAndResumeTheCurrentMenu) {
    auto* page = Make("Page", MenuType::MenuChoicePage);
    auto* nav = Make("Nav", MenuType::MenuNavigation);
    auto* shop = Make("Over", MenuType::MenuSettings);
    mgr->PushMenu(page, true);
    mgr->AddOverlayMenu(nav);
    EXPECT_EQ(mgr->GetCurrentMenu(), page) << "the navigation bar never becomes current while another menu is open";
    mgr->AddOverlayMenu(shop);
    EXPECT_EQ(mgr->GetCurrentMenu(), shop);
    EXPECT_TRUE(mgr->IsOverlayMenu(MenuType::MenuSettings));
    // Dropping the entries from the setup lets the next check prove that the repeated add calls no
    // hook at all.
    g_journal.clear();
    mgr->AddOverlayMenu(shop);  // already open: not re-added, no Init
    EXPECT_TRUE(g_journal.empty());
    mgr->RemoveOverlayMenu(shop, true);
    // The page resumes although the navigation overlay is still open, since that overlay does not
    // count as the current menu here.
    EXPECT_EQ(g_journal, (std::vector<std::string>{"Over.Cleanup", "Page.Resume"}));
    EXPECT_TRUE(Shown(page)) << "removing an overlay never hides or shows a page";
}

TEST_F(MenuStack, OnlyTheNavigationBarOpenIsTheCurrentMenu) {
    auto* nav = Make("Nav", MenuType::MenuNavigation);
    mgr->AddOverlayMenu(nav);
    // An open navigation overlay is not entered in AllMenu, yet it is returned as current when
    // nothing else is open.
    EXPECT_TRUE(mgr->AllMenu.empty());
    EXPECT_EQ(mgr->GetCurrentMenu(), nav);
}

TEST_F(MenuStack, RemoveAllOverlaysKeepsTheExcludedTypeNewestFirst) {
    auto* a = Make("A", MenuType::MenuGift);
    auto* b = Make("B", MenuType::MenuToast);
    auto* c = Make("C", MenuType::MenuBag);
    mgr->AddOverlayMenu(a);
    mgr->AddOverlayMenu(b);
    mgr->AddOverlayMenu(c);
    g_journal.clear();
    mgr->RemoveAllOverlayMenu(false, MenuType::MenuToast);
    // Overlays were added as A, B, C and go in reverse, C then A. B has the excluded type, so it
    // gets no Cleanup and stays open.
    EXPECT_EQ(g_journal, (std::vector<std::string>{"C.Cleanup", "A.Cleanup"}));
    ASSERT_EQ(mgr->menuOverlays.size(), 1u);
    EXPECT_EQ(mgr->menuOverlays[0].get(), b);
}

TEST_F(MenuStack, CloseClosesTheMenuItIsCalledOnNeverAnotherPage) {
    auto* a = Make("A", MenuType::MenuUI);
    auto* b = Make("B", MenuType::MenuShop);
    auto* c = Make("C", MenuType::MenuTalent);
    mgr->PushMenu(a, true);
    mgr->PushMenu(b, true);
    mgr->PushMenu(c, true);
    // The stack goes from A, B, C to A, C. Popping the top instead would have closed C.
    b->UIResponse_Close();  // a covered page leaves; the top stays
    ASSERT_EQ(mgr->GetNumMenusInStack(), 2);
    EXPECT_EQ(mgr->menuStack.back().get(), c);
    EXPECT_TRUE(Shown(c));
    EXPECT_FALSE(mgr->IsMenu(b));
    c->UIResponse_Close();
    EXPECT_EQ(mgr->menuStack.back().get(), a);
    EXPECT_TRUE(Shown(a));
    auto* loose = Make("Loose", MenuType::MenuBag);
    loose->UIResponse_Close();  // neither page nor overlay: nothing
    EXPECT_EQ(mgr->GetNumMenusInStack(), 1);
}

TEST_F(MenuStack, BannerOffsetsAndDestroyAllUnregister) {
    auto* a = Make("A", MenuType::MenuUI);
    a->gameObject()->AddComponent<ui::RectTransform>();
    mgr->BannerTop = {0, -50};
    mgr->BannerBottom = {0, 80};
    // The menu is registered but not pushed, so the banner offsets reach closed menus too. The
    // bottom value 80 lands in offsetMin.y and the top value -50 in offsetMax.y.
    mgr->BannerChange(true);
    auto* rect = ui::RectTransform::Of(a->gameObject());
    EXPECT_EQ(rect->offsetMin().y, 80);
    EXPECT_EQ(rect->offsetMax().y, -50);
    mgr->BannerChange(false);
    EXPECT_EQ(rect->offsetMin().y, 0);
    mgr->PushMenu(a, true);
    mgr->PopAllMenus();
    mgr->DestroyAllUI();
    EXPECT_TRUE(mgr->menus.empty());
    // The map is empty at once, but the lookup by name is checked after a frame has passed.
    Engine::Step();
    EXPECT_EQ(GameObject::Find("A"), nullptr);
}

TEST_F(MenuStack, AutomaticAdComesAfterMoreThanTheConfiguredScaledTime) {
    int ads = 0;
    UIServices::Get().ShowAD = [&](int, std::function<void()>, std::function<void()>, std::function<void()>) {
        ++ads;
        return true;
    };
    // 59.9 seconds stay under the limit of 60; the next 0.3 bring the total to about 60.2 and
    // trigger one ad. The counter then starts again, hence the check that it is below 1.
    Engine::StepSeconds(59.9);
    EXPECT_EQ(ads, 0);
    Engine::StepSeconds(0.3);
    EXPECT_EQ(ads, 1);
    EXPECT_LT(mgr->Ad60Time, 1.0f);
    bool playing = true;
    UIServices::Get().AdPlaying = [&] { return playing; };
    // 70 seconds would be enough for another ad, but while one is reported as playing the counter
    // is held at 0.
    Engine::StepSeconds(70);
    EXPECT_EQ(ads, 1);
    EXPECT_EQ(mgr->Ad60Time, 0);
}
