#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../BridgesTestSupport.h"
#include "bridges/identity/RealName.h"
#include "bridges/identity/UIFeedBack.h"
#include "bridges/minigame/WeChatRank.h"
#include "framework/ui/UILocalize.h"
#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/render/Graphics.h"
#include "platform/render/Image.h"
#include "platform/render/PointerInput.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIView.h"

using namespace bagfire;
using namespace bagfire::platform;
using namespace bagfire::test;

namespace {

constexpr int WIDTH = 1280;
constexpr int HEIGHT = 720;

class BridgeScreens : public MenuScene {
protected:
    void SetUp() override {
        Screen::SetResolution(WIDTH, HEIGHT);
        OpenScene("Menu");
        // A white page behind the menus, so the dimming of their backdrop shows.
        ui::ViewAssets::Register("WhitePage", R"({"components": [{"type": "Canvas", "fields": {"sortingOrder": 10}},
            {"type": "CanvasScaler", "fields": {"referenceResolution": [640, 1136]}}],
            "children": [{"name": "Back", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                          "components": [{"type": "Image", "fields": {"color": [1, 1, 1, 1]}}]}]})");
        ui::ViewAssets::Instantiate("WhitePage");
    }

    /// Draws the screen after its entrance; written to $BAGFIRE_SCREENSHOT_DIR/<name>.png when set.
    std::shared_ptr<Image> Shot(const std::string& name) {
        Engine::StepSeconds(0.5);
        auto image = Graphics::Capture(WIDTH, HEIGHT);
        if (const char* dir = std::getenv("BAGFIRE_SCREENSHOT_DIR"); dir && image)
            image->SavePng((std::filesystem::path(dir) / (name + ".png")).string());
        return image;
    }

    /// A click at the centre of the named button, through the window's pointer events.
    static void Click(Component* menu, const char* button) {
        auto* b = ui::UIView::Of(menu)->Find<ui::Button>(button);
        ASSERT_NE(b, nullptr) << button;
        ui::Canvas::ForceUpdateCanvases();
        Vector2 at = ui::RectTransform::Of(b)->worldRect().center();
        PointerInput::Inject({PointerEvent::Type::Down, 0, at});
        PointerInput::Inject({PointerEvent::Type::Up, 0, at});
    }

    /// The panel is drawn where it stands: inside its margin it is light, outside it the
    /// backdrop dims the page behind (UI space counts up from the bottom, images down from the top).
    static void ExpectPanelDrawn(const std::shared_ptr<Image>& image, Component* menu) {
        ASSERT_NE(image, nullptr);
        auto* wrapper = ui::RectTransform::Of(ui::UIView::Of(menu)->FindChild("Wrapper")->gameObject());
        ASSERT_NE(wrapper, nullptr);
        const Rect panel = wrapper->worldRect();
        Color32 edge = image->GetPixel(8, 8);
        Color32 margin = image->GetPixel(static_cast<int>(panel.xMin() + 16),
                                         HEIGHT - static_cast<int>(panel.center().y));
        EXPECT_LT(edge.r + edge.g + edge.b, 400) << "the backdrop dims the page behind";
        EXPECT_GT(edge.r + edge.g + edge.b, 150) << "the page behind still shows through";
        EXPECT_GT(margin.r + margin.g + margin.b, 600) << "the light panel stands in the middle";
    }
};

} // namespace

TEST_F(BridgeScreens, EveryViewHasTheNamesItsMenuBinds) {
    struct Case {
        const char* view;
        MenuType type;
        std::vector<std::string> names;
    };
    const std::vector<Case> cases = {
        {"MenuRealName", MenuType::MenuRealName, RealName::BoundNames()},
        {"MenuFeedBack", MenuType::MenuFeedBack, UIFeedBack::BoundNames()},
        {"MenuWeChatRank", MenuType::MenuWeChatRank, {"Wrapper", "RankBody", "BtnClose"}},
    };
    UILocalize::RegisterViewTypes();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view);
        LogCapture log;
        GameObject* go = ui::ViewAssets::Instantiate(c.view);
        ASSERT_NE(go, nullptr);
        EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
        EXPECT_FALSE(log.Contains(LogLevel::Warning, ""));
        auto* menu = go->GetComponent<UIMenuBase>();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->MenuID, c.type);
        for (const auto& name : c.names)
            EXPECT_NE(ui::UIView::Of(go)->TryFindChild(name), nullptr) << "lacks " << name;
    }
}

TEST_F(BridgeScreens, TheRealNameDialogDrawsAndAnswersTheMouse) {
    auto* dialog = Overlay<RealName>(MenuType::MenuRealName);
    ASSERT_NE(dialog, nullptr);
    dialog->CorrectNameInput("李");
    dialog->CorrectIDInput("1101");
    ExpectPanelDrawn(Shot("MenuRealName"), dialog);
    // A click on the verify button while the entries are incomplete does nothing.
    Click(dialog, "Confirm");
    EXPECT_FALSE(dialog->Verifying());

    dialog->OverTime->SetActive(true);
    auto image = Shot("MenuRealName_OverTime");
    ASSERT_NE(image, nullptr);
    Color32 edge = image->GetPixel(8, 8);
    EXPECT_LT(edge.r + edge.g + edge.b, 100) << "the time panel hides everything else";
    Click(dialog, "BtnQuit");
    EXPECT_TRUE(Application::isQuitRequested());
}

TEST_F(BridgeScreens, TheFeedbackFormDrawsAndAnswersTheMouse) {
    auto* form = Overlay<UIFeedBack>(MenuType::MenuFeedBack);
    ASSERT_NE(form, nullptr);
    Engine::StepSeconds(0.5);  // the entrance
    Click(form, "BtnSend");
    EXPECT_TRUE(form->Tips1->activeSelf()) << "the click reached the send button";
    ExpectPanelDrawn(Shot("MenuFeedBack"), form);
    Click(form, "BtnClose");
    EXPECT_FALSE(mgr->IsOverlayMenu(form));
}

TEST_F(BridgeScreens, TheRankPanelDraws) {
    auto* rank = Overlay<WeChatRank>(MenuType::MenuWeChatRank);
    ASSERT_NE(rank, nullptr);
    ExpectPanelDrawn(Shot("MenuWeChatRank"), rank);
}
