/*
 * Checks the toast, ad offer and teaching dialogs from request to close, using the real view files
 * except where a test writes its own. A request goes to the manager, which loads the view over a
 * few frames and holds a lock meanwhile; tests therefore step the engine before they look at a
 * menu. They then press buttons by path and advance time in slices around the expected moments.
 * Callback counters show that an action ran once, twice or not at all. Outside services such as
 * ads, gold and event reports are replaced by lambdas.
 */
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "bridges/AccountsStartup.h"
#include "framework/ui/UILocalize.h"
#include "framework/ui/UIManagers.h"
#include "framework/ui/UIMenuAdTips.h"
#include "framework/ui/UIMenuTeachDialog.h"
#include "framework/ui/UIMenuToast.h"
#include "framework/ui/UIServices.h"
#include "platform/assets/Content.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/TemplateFiles.h"
#include "platform/engine/Time.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIView.h"
#include "platform/ui/ViewAssets.h"
#include "support/fs/TempDir.h"

using namespace bagfire;
using namespace bagfire::platform;

namespace {

class Toasts : public testing::Test {
protected:
    UIManagers* mgr = nullptr;
    std::vector<std::string> events;

    void SetUp() override {
        SceneManager::RegisterScene("Menu", 0, [](Scene) {});
        SceneManager::LoadScene("Menu");
        mgr = GameObject::Create("UIManagers")->AddComponent<UIManagers>();
        UIServices::Get().ReportEvent = [this](const std::string& name, const std::string&) { events.push_back(name); };
        Engine::Step();
    }

    // Gets the toast into memory without opening it, so that a later show acts at once instead of
    // waiting for the load. Returns null if the view has not arrived after five frames, which
    // callers assert on.
    UIMenuToast* LoadedToast() {
        // The overload with a callback starts the load, even when the callback is empty; the one
        // without is used below just to ask whether the menu is there yet.
        mgr->GetMenu<UIMenuToast>(MenuType::MenuToast, std::function<void(UIMenuToast*)>{});
        for (int i = 0; i < 5 && !mgr->GetMenu<UIMenuToast>(MenuType::MenuToast); ++i) Engine::Step();
        return mgr->GetMenu<UIMenuToast>(MenuType::MenuToast);
    }
    // An ASSERT needs a function returning void, and its failure leaves only this helper. The test
    // goes on after a missing button, with the failure recorded under its path.
    static void Press(Component* menu, const std::string& path) {
        auto* b = ui::UIView::Of(menu)->Find<ui::Button>(path);
        ASSERT_NE(b, nullptr) << path;
        b->Press();
    }
};

/// Whether every component a view file names is one the running program has registered.
bool OnlyKnownComponents(const std::filesystem::path& file) {
    std::ifstream in(file);
    // With exceptions turned off, a file that is not valid JSON gives a discarded value. That is
    // no object, so the function answers false and the caller skips the file.
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    // A lambda cannot name itself, so it is held in a std::function and captured by reference to
    // walk the children recursively. A component without a type yields an empty name, which is
    // looked up like the others.
    std::function<bool(const nlohmann::json&)> known = [&](const nlohmann::json& node) {
        for (const auto& c : node.value("components", nlohmann::json::array()))
            if (!ComponentTypes::Has(c.value("type", std::string()))) return false;
        for (const auto& child : node.value("children", nlohmann::json::array()))
            if (!known(child)) return false;
        return true;
    };
    return doc.is_object() && known(doc);
}

} // namespace

TEST_F(Toasts, EveryViewHasTheNamesItsMenuBinds) {
    struct Case {
        const char* view;
        std::vector<std::string> names;
    };
    const std::vector<Case> cases = {{"MenuToast", UIMenuToast::BoundNames()},
                                     {"MenuAdTips", UIMenuAdTips::BoundNames()},
                                     {"MenuDialog", UIMenuTeachDialog::BoundNames()}};
    // Both registrations must come before the loop, because the filter asks the registry which
    // components exist and would skip views whose types are not in it yet.
    UILocalize::RegisterViewTypes();
    // Every shipped view is checked here, so the menus of the later layers name their types too.
    AccountsStartup::RegisterViewTypes();
    // Counts the views matched to a case. Without it the test would pass if the folder were empty
    // or the filter skipped all three.
    int seen = 0;
    for (const auto& entry : std::filesystem::directory_iterator(Content::Resolve("ui"))) {
        if (entry.path().extension() != ".json") continue;
        // Views of later screens name components the framework does not know; their own
        // tests build them.
        if (!OnlyKnownComponents(entry.path())) continue;
        LogCapture log;
        GameObject* go = ui::ViewAssets::Instantiate(entry.path().stem().string());
        ASSERT_NE(go, nullptr) << entry.path();
        // Views of later screens name components that only their own test programs link.
        int errors = 0;
        for (const auto& line : log.Lines())
            if (line.level == LogLevel::Error && line.text.find("unknown component type") == std::string::npos) ++errors;
        EXPECT_EQ(errors, 0) << entry.path();
        for (const auto& c : cases) {
            if (entry.path().stem() != c.view) continue;
            ++seen;
            auto* menu = go->GetComponent<UIMenuBase>();
            ASSERT_NE(menu, nullptr) << c.view;
            // The menu's type must spell the same name as its view file.
            EXPECT_EQ(MenuTypeName(menu->MenuID), c.view);
            for (const auto& name : c.names)
                EXPECT_NE(ui::UIView::Of(go)->TryFindChild(name), nullptr) << c.view << " lacks " << name;
        }
    }
    EXPECT_EQ(seen, 3);
}

TEST_F(Toasts, TimingsRunOnRealTimeAtTimeScaleZero) {
    ASSERT_NE(LoadedToast(), nullptr);
    // With scaled time stopped, the toast can finish only if its timing uses real time.
    Time::SetTimeScale(0);
    int cancels = 0, closes = 0;
    mgr->ShowToast(ToastType::Tips1, "hello", 3, {}, [&] { ++cancels; }, [&] { ++closes; });
    auto* toast = mgr->GetMenu<UIMenuToast>(MenuType::MenuToast);
    EXPECT_EQ(toast->ShownText(), "hello");
    EXPECT_TRUE(mgr->IsOverlayMenu(toast));
    // At 2.9 seconds the duration of 3 has not passed; at 3.1 the cancel callback has run but the
    // toast is still open. It has closed by 3.3, so there is a short stretch between cancel and
    // close.
    Engine::StepSeconds(2.9);
    EXPECT_EQ(cancels, 0);
    Engine::StepSeconds(0.2);
    EXPECT_EQ(cancels, 1);
    EXPECT_TRUE(mgr->IsOverlayMenu(toast));
    Engine::StepSeconds(0.2);
    EXPECT_FALSE(mgr->IsOverlayMenu(toast));
    EXPECT_EQ(closes, 1);
}

TEST_F(Toasts, RisingStylesCancelAndCloseOnceAtAboutThreeSeconds) {
    // The second style runs on the same manager, so it also shows that a toast can be shown again
    // after it has closed.
    for (ToastType style : {ToastType::Tips2, ToastType::Tips4}) {
        ASSERT_NE(LoadedToast(), nullptr);
        int cancels = 0, closes = 0;
        mgr->ShowToast(style, "up", 3, {}, [&] { ++cancels; }, [&] { ++closes; });
        Engine::StepSeconds(3.1);
        // The extra half second would reveal a second call of either callback.
        Engine::StepSeconds(0.5);
        EXPECT_EQ(cancels, 1);
        EXPECT_EQ(closes, 1);
        EXPECT_FALSE(mgr->IsOverlayMenu(MenuType::MenuToast));
    }
}

TEST_F(Toasts, ASecondShowReplacesTheFirstWhoseCallbacksNeverRun) {
    ASSERT_NE(LoadedToast(), nullptr);
    int first = 0;
    // The three callbacks share one counter, so a single check covers them all.
    mgr->ShowToast(ToastType::Tips3, "first", -1, [&] { ++first; }, [&] { ++first; }, [&] { ++first; });
    mgr->ShowToast(ToastType::Tips1, "second", -1);
    auto* toast = mgr->GetMenu<UIMenuToast>(MenuType::MenuToast);
    EXPECT_EQ(toast->ShownText(), "second");
    EXPECT_EQ(toast->typeId, ToastType::Tips1);
    // Time enough for anything left over from the first toast to fire, if the replacement had not
    // dropped it.
    Engine::StepSeconds(5);
    EXPECT_EQ(first, 0);
}

TEST_F(Toasts, ConfirmationOkAndCloseActOnce) {
    ASSERT_NE(LoadedToast(), nullptr);
    int oks = 0, cancels = 0;
    mgr->ShowToast(ToastType::Tips3, "sure?", -1, [&] { ++oks; }, [&] { ++cancels; });
    auto* toast = mgr->GetMenu<UIMenuToast>(MenuType::MenuToast);
    Engine::StepSeconds(10);
    EXPECT_TRUE(mgr->IsOverlayMenu(toast)) << "waits for a button";
    // The first press settles the toast. The repeated press and the press on the other button come
    // before any frame has run, so they must be ignored while it is still closing.
    Press(toast, "Tips3/BtnOk");
    Press(toast, "Tips3/BtnOk");
    Press(toast, "Tips3/BtnClose");
    Engine::StepSeconds(0.5);
    EXPECT_EQ(oks, 1);
    EXPECT_EQ(cancels, 0);
    EXPECT_FALSE(mgr->IsOverlayMenu(toast));
    // Showing the toast again makes its buttons work once more. The counters carry on from the
    // first round, so oks must stay at 1.
    mgr->ShowToast(ToastType::Tips3, "again?", -1, [&] { ++oks; }, [&] { ++cancels; });
    Press(toast, "Tips3/BtnClose");
    Press(toast, "Tips3/BtnClose");
    Engine::StepSeconds(0.5);
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(oks, 1);
}

TEST_F(Toasts, LoadingLockDropsRequestsAndAFailedLoadReleasesIt) {
    int shown = 0;
    // No preloading here: the first request has to load the view, and that is what sets the lock.
    mgr->ShowToast(ToastType::Tips1, "one", -1, [&] { ++shown; });
    EXPECT_TRUE(mgr->CreateToastLock);
    mgr->ShowToast(ToastType::Tips1, "two");  // dropped while the view loads
    mgr->CreateToast(ToastType::Tips4, "three", 3);
    for (int i = 0; i < 5; ++i) Engine::Step();
    EXPECT_FALSE(mgr->CreateToastLock);
    auto* toast = mgr->GetMenu<UIMenuToast>(MenuType::MenuToast);
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->ShownText(), "one");
    // The dropped copy is not queued for later, so nothing is stacked once the load has finished.
    EXPECT_TRUE(mgr->StackedToasts().empty());

    LogCapture log;
    // Set by hand to stand for a load in progress, since the request below is for a plain overlay
    // and not a toast.
    mgr->CreateToastLock = true;
    // A menu type local to this test. The call below needs some type to ask for, and the load
    // fails before one could be created.
    class Nothing : public UIMenuBase {
        std::unique_ptr<Component> Clone() const override { return std::make_unique<Nothing>(*this); }
    };
    bool called = false;
    mgr->AddOverlayMenu<Nothing>(MenuType::MenuSweep, [&](Nothing*) { called = true; });
    for (int i = 0; i < 5; ++i) Engine::Step();
    EXPECT_FALSE(called);
    EXPECT_FALSE(mgr->CreateToastLock);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "MenuSweep"));
}

TEST_F(Toasts, AToastViewWithoutItsMenuReleasesTheLockForLaterToasts) {
    bagfire::test::TempDir content;
    // The file is valid and can be built, but has no menu component. This is a different failure
    // from a view that cannot be found.
    content.Write("ui/MenuToast.json", R"({"components": [{"type": "CanvasGroup"}]})");
    Content::SetRoot(content.Path());
    LogCapture log;
    mgr->ShowToast(ToastType::Tips1, "one");
    for (int i = 0; i < 5; ++i) Engine::Step();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "carries no menu"));
    EXPECT_FALSE(mgr->CreateToastLock) << "every later toast and ad offer would be dropped";
    // Cleared so that the same message can be matched again and must come from the second request.
    log.Clear();
    mgr->ShowToast(ToastType::Tips1, "two");
    for (int i = 0; i < 5; ++i) Engine::Step();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "carries no menu")) << "the second request was tried, not dropped";
    EXPECT_FALSE(mgr->CreateToastLock);
}

TEST_F(Toasts, StackedCopiesShowTogetherAndDestroyThemselves) {
    ASSERT_NE(LoadedToast(), nullptr);
    // Events from loading the toast would otherwise be counted with those of the copies.
    events.clear();
    mgr->CreateToast(ToastType::Tips4, "a", 3);
    mgr->CreateToast(ToastType::Tips4, "b", 3);
    // The copies are listed oldest first and exist as soon as CreateToast returns, because the
    // view is already loaded.
    auto copies = mgr->StackedToasts();
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(copies[0]->ShownText(), "a");
    EXPECT_EQ(copies[1]->ShownText(), "b");
    EXPECT_TRUE(copies[0]->gameObject()->activeSelf());
    // Two copies with two reports each make 4.
    EXPECT_EQ(std::count(events.begin(), events.end(), "OpenUI_MenuToast"), 4) << "each copy reports twice";
    // Copies are kept apart from the overlays, so the toast type does not count as open.
    EXPECT_FALSE(mgr->IsOverlayMenu(MenuType::MenuToast));
    Engine::StepSeconds(3.5);
    EXPECT_TRUE(mgr->StackedToasts().empty());
}

TEST_F(Toasts, ShownWhileClosedReportsTheOpeningTwice) {
    ASSERT_NE(LoadedToast(), nullptr);
    // Leaves just the reports made by the show itself, so the list can be compared whole.
    events.clear();
    mgr->ShowToast(ToastType::Tips1, "x");
    EXPECT_EQ(events, (std::vector<std::string>{"OpenUI_MenuToast", "OpenUI_MenuToast"}));
}

TEST(GoldOffer, TableAndFormula) {
    struct Case {
        int stored, level, gold;
    };
    // The stored level is set first, then the level is passed as argument. With nothing stored the
    // gold goes from 30 at 0 to 635 at 27, 684 at 28 and 782 at 30, which is 49 a level at that
    // end. The last case stores 5 and passes 0, giving 47 where an empty store gives 30.
    for (const Case& c : std::vector<Case>{{0, 0, 30}, {0, 1, 32}, {0, 27, 635}, {0, 28, 684}, {0, 30, 782}, {5, 0, 47}}) {
        UIServices::Get().SetBuyGoldsLevel(c.stored);
        EXPECT_EQ(UIManagers::GetCurBuyGold(c.level), c.gold) << c.stored << " " << c.level;
    }
}

TEST_F(Toasts, GoldOfferAdvancesALevelWhenMuchIsMissing) {
    struct Case {
        int missing;
        int offered;
        int levelAfter;
    };
    // Both cases start at level 0, where the offer is 30. Missing 10 moves to level 1 and its
    // offer of 32, and the new level is stored; missing 9 keeps level 0 and offers 30.
    for (const Case& c : std::vector<Case>{{10, 32, 1}, {9, 30, 0}}) {
        UIServices::Get().SetBuyGoldsLevel(0);
        int golds = 0, oks = 0;
        std::vector<int> steps;
        auto& s = UIServices::Get();
        s.UpdateGolds = [&](int amount) { golds += amount; };
        // Records the step numbers in the order they arrive, to be compared with 1, 2, 3, 4 once
        // the offer is done.
        s.ReporterRewardAd = [&](const std::string& name, int step, const std::string&) {
            EXPECT_EQ(name, "购买金币");
            steps.push_back(step);
        };
        // This ad plays out inside the call: it reports being shown, then succeeds, and returns
        // true for started. The reward is therefore due without waiting for any ad.
        s.ShowAD = [](int style, std::function<void()> success, std::function<void()>, std::function<void()> shown) {
            EXPECT_EQ(style, 3);
            if (shown) shown();
            if (success) success();
            return true;
        };
        // A lock left over from the previous case would make the manager drop this offer.
        EXPECT_FALSE(mgr->CreateToastLock);
        mgr->ShowGoldNotEnough(c.missing, [&] { ++oks; });
        for (int i = 0; i < 5 && !mgr->IsOverlayMenu(MenuType::MenuAdTips); ++i) Engine::Step();
        auto* tips = mgr->GetMenu<UIMenuAdTips>(MenuType::MenuAdTips);
        ASSERT_NE(tips, nullptr);
        EXPECT_EQ(tips->PanelText(0), "x" + std::to_string(c.offered));
        Press(tips, "Gold/BtnOk");
        Engine::StepSeconds(0.5);
        EXPECT_EQ(golds, c.offered);
        EXPECT_EQ(oks, 1);
        EXPECT_EQ(s.GetBuyGoldsLevel(), c.levelAfter);
        EXPECT_EQ(steps, (std::vector<int>{1, 2, 3, 4}));
        EXPECT_FALSE(mgr->IsOverlayMenu(tips));
        // The reward is announced by a stacked copy, whose text must contain the amount that was
        // offered.
        auto copies = mgr->StackedToasts();
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_NE(copies[0]->ShownText().find(std::to_string(c.offered)), std::string::npos);
        // Lets the announcement run out, so the next case does not find two copies where it
        // expects one.
        Engine::StepSeconds(4);
    }
}

TEST_F(Toasts, AdDialogStaysOpenOnOkAndClosesOnceOnClose) {
    int oks = 0, cancels = 0;
    mgr->ShowAdToast(AdType::Speed2, {"a"}, [&] { ++oks; }, [&] { ++cancels; });
    for (int i = 0; i < 5; ++i) Engine::Step();
    auto* tips = mgr->GetMenu<UIMenuAdTips>(MenuType::MenuAdTips);
    ASSERT_NE(tips, nullptr);
    // Unlike the confirmation toast, this dialog passes on both presses and stays open, so the
    // count reaches 2.
    Press(tips, "Speed2/BtnOk");
    Press(tips, "Speed2/BtnOk");
    Engine::StepSeconds(1);
    EXPECT_EQ(oks, 2);
    EXPECT_TRUE(mgr->IsOverlayMenu(tips));
    // Closing acts once: the second press falls in the closing time and must not cancel again.
    Press(tips, "Speed2/BtnClose");
    Press(tips, "Speed2/BtnClose");
    Engine::StepSeconds(0.5);
    EXPECT_EQ(cancels, 1);
    EXPECT_FALSE(mgr->IsOverlayMenu(tips));
}

TEST_F(Toasts, TeachLinesAlternateSpeakersAndCallBackOnceAfterTheLast) {
    // The dialog has to accept presses while the game is paused, so its delay must not depend on
    // scaled time.
    Time::SetTimeScale(0);
    int done = 0;
    // The Prop line set has two lines, BossAppear two, Success two: use a set and count.
    mgr->ShowTeach(TeachDialogType::Prop, 0, [&] { ++done; });
    for (int i = 0; i < 5; ++i) Engine::Step();
    auto* dialog = mgr->GetMenu<UIMenuTeachDialog>(MenuType::MenuDialog);
    ASSERT_NE(dialog, nullptr);
    // The count is read from the dialog, so the loop follows the line set if lines are added. At
    // least two are needed to see the speaker change.
    const int lines = dialog->LineCount(TeachDialogType::Prop);
    ASSERT_GE(lines, 2);
    std::vector<int> speakers;
    for (int line = 0; line < lines; ++line) {
        ASSERT_TRUE(mgr->IsOverlayMenu(dialog)) << line;
        speakers.push_back(dialog->ShownSpeaker());
        EXPECT_EQ(dialog->ShownLine(), line);
        Press(dialog, "BtnOk");  // too early: ignored
        // Waits until the line accepts a press. The first press below moves on; the one right
        // after it hits the new line too early, otherwise the next pass would find a line skipped.
        Engine::StepSeconds(0.3);
        Press(dialog, "BtnOk");
        Press(dialog, "BtnOk");
        Engine::StepSeconds(0.3);
    }
    std::vector<int> expected;
    // Speaker 0 begins and the two take turns: 0, 1, 0, 1.
    for (int i = 0; i < lines; ++i) expected.push_back(i % 2);
    EXPECT_EQ(speakers, expected);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(mgr->IsOverlayMenu(dialog));
}
