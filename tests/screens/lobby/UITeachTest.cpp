// The tutorial overlay's pages: which page a situation shows, and the one-at-a-time
// frames, texts and fingers of a page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/ui/UIServices.h"
#include "platform/core/Reset.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "screens/lobby/teach/UITeach.h"
#include "screens/lobby/teach/UITeachItem.h"

namespace bagfire {
namespace {

using platform::GameObject;
namespace ui = platform::ui;

GameObject* RectNode(const std::string& name, GameObject* parent) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<ui::RectTransform>();
    return go;
}

// The overlay is built here node by node instead of from a shipped view, so the number of pages
// and the length of their lists are known exactly.
class UITeachTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::ResetAll();
        UIServices::Get().ReportEvent = [this](const std::string& name, const std::string&) { reported.push_back(name); };
        GameObject* root = RectNode("MenuTeach", nullptr);
        overlay = root->AddComponent<UITeach>();
        // Pages of types 3, 5, 5 (two of the same), 7 (no lists at all).
        AddPage(root, 3, 2, 3, 1);
        AddPage(root, 5, 1, 1, 0);
        AddPage(root, 5, 1, 1, 2);
        AddPage(root, 7, 0, 0, 0);
        // Comes after the pages are in place, since the list of steps is expected to hold all four
        // of them.
        overlay->Setup();
    }
    void TearDown() override { platform::ResetAll(); }

    // The number of children before the page is added gives its name, Page0 to Page3. A count of 0
    // makes no holder node at all, so the page of type 7 tests missing lists, not empty holders.
    void AddPage(GameObject* root, int type, int clips, int texts, int fingers) {
        GameObject* page = RectNode("Page" + std::to_string(root->transform()->children().size()), root);
        page->AddComponent<UITeachItem>()->Type = type;
        auto list = [page](const char* name, int n) {
            if (n == 0) return;
            GameObject* holder = RectNode(name, page);
            for (int i = 0; i < n; ++i) RectNode(std::string(name) + std::to_string(i), holder);
        };
        list("Clips", clips);
        list("Texts", texts);
        list("Fingers", fingers);
    }
    // Gives the index when exactly one entry is active. Otherwise the result is negative and tells
    // how many were: -1 for none, -3 for two.
    static int Shown(const std::vector<UITeachItem::RectRef>& list) {
        int shown = -1, count = 0;
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i]->gameObject()->activeSelf()) {
                shown = static_cast<int>(i);
                ++count;
            }
        return count == 1 ? shown : -1 - count;
    }
    int ShownPages() const {
        int n = 0;
        for (const auto& p : overlay->Steps) n += p->gameObject()->activeSelf() ? 1 : 0;
        return n;
    }

    UITeach* overlay = nullptr;
    std::vector<std::string> reported;
};

TEST_F(UITeachTest, ASituationShowsTheLastPageOfItsTypeAloneAndUnknownOnesKeepTheCurrentPage) {
    ASSERT_EQ(overlay->Steps.size(), 4u);
    // The rows build on each other. Type 5 fits pages 1 and 2 and takes the later one; type 9 fits
    // none, so it must stay on page 2, and would prove less if it came first.
    struct Case {
        int type;
        int page;
    } cases[] = {{3, 0}, {5, 2}, {9, 2}, {7, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        overlay->SetStep(c.type);
        EXPECT_EQ(overlay->curStep, c.page);
        EXPECT_EQ(ShownPages(), 1);
        EXPECT_TRUE(overlay->CurTeachItem()->gameObject()->activeSelf());
        // The report carries the page's index, not the type asked for: type 5 is reported as
        // TeachStep2.
        EXPECT_EQ(reported.back(), "TeachStep" + std::to_string(c.page));
    }
}

TEST_F(UITeachTest, APageShowsOneFrameTextAndFingerAtATimeAndIgnoresIndicesOutsideItsLists) {
    overlay->SetStep(3);
    UITeachItem* page = overlay->CurTeachItem();
    EXPECT_EQ(Shown(page->Clips), 0);
    EXPECT_EQ(Shown(page->Texts), 0);
    EXPECT_EQ(Shown(page->Fingers), 0);
    // The page has three texts, so 2 is the last valid index and 5 lies outside. The text shown
    // must then stay at 2, not be hidden.
    overlay->SetChangeText(2);
    EXPECT_EQ(Shown(page->Texts), 2);
    overlay->SetChangeText(5);
    EXPECT_EQ(Shown(page->Texts), 2) << "no such text: nothing changes";
    overlay->SetFingerPos(0, {40, -60});
    EXPECT_EQ(page->Fingers[0]->anchoredPosition(), (platform::Vector2{40, -60}));

    overlay->SetStep(7);  // a page with no lists still shows, with nothing to pop in
    // Index 0 is already outside a list without entries, so all three calls have to return without
    // touching anything.
    overlay->SetChangeText(0);
    overlay->SetChangeClip(0);
    overlay->SetFingerPos(0, {1, 1});
    EXPECT_TRUE(overlay->CurTeachItem()->Fingers.empty());
    EXPECT_EQ(ShownPages(), 1);
}

} // namespace
} // namespace bagfire
