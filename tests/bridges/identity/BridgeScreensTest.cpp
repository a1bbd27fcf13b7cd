/*
 * Opens the real name, feedback and rank menus in a 1280 by 720 window and checks them as a player
 * meets them: clicks go in as pointer events, typing as keys, and the result is read partly from
 * the menu's state and partly from the pixels of a captured frame. The fixture puts a white page
 * behind the menus so that backdrop, panel and text can be told apart by brightness and colour.
 * Clicks and pixel checks depend on where things stand, so the entrance has to be over before a
 * picture is judged. Two tests skip the menu manager and instantiate the views directly to check
 * their names and fields.
 */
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
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIView.h"

using namespace bagfire;
using namespace bagfire::platform;
using namespace bagfire::test;

namespace {

// The window and the captured image share this size, so UI positions can be used as pixel
// positions once the vertical axis is flipped.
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
        // Lets the menu's entrance finish, so the panel is at its final place and brightness.
        Engine::StepSeconds(0.5);
        auto image = Graphics::Capture(WIDTH, HEIGHT);
        // The picture is saved only on request; the checks work on the image in memory either way.
        if (const char* dir = std::getenv("BAGFIRE_SCREENSHOT_DIR"); dir && image)
            image->SavePng((std::filesystem::path(dir) / (name + ".png")).string());
        return image;
    }

    /// A click at the centre of the named button, through the window's pointer events.
    static void Click(Component* menu, const char* button) {
        // A missing button ends only this function, not the calling test, which goes on after the
        // recorded failure.
        auto* b = ui::UIView::Of(menu)->Find<ui::Button>(button);
        ASSERT_NE(b, nullptr) << button;
        ClickOn(b);
    }

    /// The colours of typed text and of a field's hint (the views' text colours).
    static bool TypedInk(Color32 c) { return c.r < 130 && c.b < 90 && c.r > c.b + 20; }
    // Both inks are warm, with red well above blue, and differ mainly in brightness. A pixel of
    // (100, 70, 50) counts as typed text but is too dark for a hint; white counts as neither. The
    // red ranges overlap from 111 to 129.
    static bool HintInk(Color32 c) { return c.r > 110 && c.r < 190 && c.r > c.b + 20 && c.g > c.b; }

    /// Some pixels inside the text's box are drawn in its colour.
    static void ExpectInk(const std::shared_ptr<Image>& image, const ui::Text* text, bool (*ink)(Color32),
                          const char* what) {
        ASSERT_NE(image, nullptr);
        ASSERT_NE(text, nullptr) << what;
        const Rect box = ui::RectTransform::Of(text)->worldRect();
        int inked = 0;
        // Flips the box into image rows: a box from 300 to 340 in UI space covers rows 380 to 419,
        // as its top edge becomes the smaller row number.
        for (int y = HEIGHT - static_cast<int>(box.yMax()); y < HEIGHT - static_cast<int>(box.yMin()); ++y)
            for (int x = static_cast<int>(box.xMin()); x < static_cast<int>(box.xMax()); ++x)
                inked += ink(image->GetPixel(x, y)) ? 1 : 0;
        // Asks for more than a few matching pixels, so a stray blended edge does not pass for
        // text.
        EXPECT_GT(inked, 20) << what << " is drawn in its box";
    }

    /// The panel is drawn where it stands: inside its margin it is light, outside it the
    /// backdrop dims the page behind (UI space counts up from the bottom, images down from the top).
    static void ExpectPanelDrawn(const std::shared_ptr<Image>& image, Component* menu) {
        ASSERT_NE(image, nullptr);
        auto* wrapper = ui::RectTransform::Of(ui::UIView::Of(menu)->FindChild("Wrapper")->gameObject());
        ASSERT_NE(wrapper, nullptr);
        const Rect panel = wrapper->worldRect();
        // Close to the image's top left corner, well away from the panel in the middle.
        Color32 edge = image->GetPixel(8, 8);
        // Halfway up the panel and 16 pixels in from its left edge, where its own background shows
        // and not its contents.
        Color32 margin = image->GetPixel(static_cast<int>(panel.xMin() + 16),
                                         HEIGHT - static_cast<int>(panel.center().y));
        // The sums run from 0 to 765 for white. The white page behind has to come out between 151
        // and 399, dimmed but not hidden, while the panel needs more than 600.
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
    // These views are instantiated straight from their assets, so their component types have to be
    // registered first.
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
        // A missing name is reported without stopping the loop, so one run lists all the names a
        // view lacks.
        for (const auto& name : c.names)
            EXPECT_NE(ui::UIView::Of(go)->TryFindChild(name), nullptr) << "lacks " << name;
    }
}

TEST_F(BridgeScreens, TheRealNameDialogDrawsAndAnswersTheMouse) {
    auto* dialog = Overlay<RealName>(MenuType::MenuRealName);
    ASSERT_NE(dialog, nullptr);
    // A click focuses a field, typing fills it; a click on the other moves the focus.
    ClickOn(dialog->NameInputFied);
    ASSERT_TRUE(dialog->NameInputFied->isFocused());
    // One character is too short for a name, which is why the name length tip is expected below.
    Type("李");
    ClickOn(dialog->IDInputFied);
    EXPECT_FALSE(dialog->NameInputFied->isFocused());
    ASSERT_TRUE(dialog->IDInputFied->isFocused());
    Type("1101");
    dialog->IDInputFied->caretBlinkRate = 0;  // the caret stays on for the picture
    auto image = Shot("MenuRealName");
    ExpectPanelDrawn(image, dialog);
    ExpectInk(image, dialog->NameInputFied->textComponent(), TypedInk, "the typed name");
    ExpectInk(image, dialog->IDInputFied->textComponent(), TypedInk, "the typed number");
    // The text component holds what is drawn, caret included, so it reads one character longer
    // than the entry.
    EXPECT_EQ(dialog->IDInputFied->textComponent()->text(), "1101|") << "the caret at the end of the number";
    EXPECT_TRUE(dialog->ErrorTips[RealName::TIP_NAME_LENGTH]->activeSelf());
    // A click on the verify button while the entries are incomplete does nothing.
    Click(dialog, "Confirm");
    EXPECT_FALSE(dialog->Verifying());

    // Switched on directly, without waiting for play time to run out.
    dialog->OverTime->SetActive(true);
    image = Shot("MenuRealName_OverTime");
    ASSERT_NE(image, nullptr);
    Color32 edge = image->GetPixel(8, 8);
    // Compare the ordinary backdrop, which must stay above 150 at this same pixel.
    EXPECT_LT(edge.r + edge.g + edge.b, 100) << "the time panel hides everything else";
    Click(dialog, "BtnQuit");
    EXPECT_TRUE(Application::isQuitRequested());
}

TEST_F(BridgeScreens, TheFeedbackFormDrawsAndAnswersTheMouse) {
    auto* form = Overlay<UIFeedBack>(MenuType::MenuFeedBack);
    ASSERT_NE(form, nullptr);
    // The click lands at the button's position on screen, so the form has to have stopped moving.
    Engine::StepSeconds(0.5);  // the entrance
    // Both entries are still empty, so sending only brings up the first hint.
    Click(form, "BtnSend");
    EXPECT_TRUE(form->Tips1->activeSelf()) << "the click reached the send button";
    ClickOn(form->phoneInput);
    ASSERT_TRUE(form->phoneInput->isFocused());
    Type("13800");
    EXPECT_FALSE(form->Tips1->activeSelf()) << "typing hides the hint";
    form->phoneInput->caretBlinkRate = 0;
    auto image = Shot("MenuFeedBack");
    ExpectPanelDrawn(image, form);
    ExpectInk(image, form->phoneInput->textComponent(), TypedInk, "the typed number");
    // The suggestion has not been touched yet, so its hint must still be drawn while the number is
    // already typed.
    ExpectInk(image, form->contentInput->placeholder()->GetComponent<ui::Text>(), HintInk, "the suggestion's hint");

    // A long suggestion wraps inside its box.
    ClickOn(form->contentInput);
    EXPECT_FALSE(form->phoneInput->isFocused());
    ASSERT_TRUE(form->contentInput->isFocused());
    Type("The backpack fills up too fast in the later waves; 背包在后面的波次里太快就满了，希望能扩大。");
    form->contentInput->caretBlinkRate = 0;
    EXPECT_FALSE(form->contentInput->placeholder()->activeSelf());
    image = Shot("MenuFeedBack_Typed");
    ExpectInk(image, form->contentInput->textComponent(), TypedInk, "the typed suggestion");
    // The text holds no line breaks, so three or more lines can only come from wrapping at the
    // box's width.
    EXPECT_GE(form->contentInput->textComponent()->Lines().size(), 3u);
    Click(form, "BtnClose");
    EXPECT_FALSE(mgr->IsOverlayMenu(form));
}

TEST_F(BridgeScreens, EveryFieldTakesWhatItShouldAndItsLongestEntryFitsItsBox) {
    using C = ui::InputField::ContentType;
    struct Case {
        const char* view;
        const char* field;
        C type;
        int limit;
        bool oneLine;
    };
    // Limits are in characters. The suggestion is the one entry allowed to wrap; the others must
    // stay on a single line.
    const std::vector<Case> cases = {
        {"MenuRealName", "NameInputFied", C::Standard, 18, true},
        {"MenuRealName", "IDInputFied", C::Standard, static_cast<int>(RealName::ID_LENGTH), true},
        {"MenuFeedBack", "phoneInput", C::IntegerNumber, 15, true},
        {"MenuFeedBack", "contentInput", C::Standard, 150, false},
    };
    UILocalize::RegisterViewTypes();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        LogCapture log;
        GameObject* go = ui::ViewAssets::Instantiate(c.view);
        ASSERT_NE(go, nullptr);
        auto* field = ui::UIView::Of(go)->Find<ui::InputField>(c.field);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->contentType, c.type);
        EXPECT_EQ(field->characterLimit, c.limit);
        ASSERT_NE(field->textComponent(), nullptr);
        ASSERT_NE(field->placeholder(), nullptr);
        EXPECT_TRUE(field->placeholder()->activeSelf()) << "an empty field shows its hint";
        EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
        // The widest characters, as many as it takes, with the caret: inside the box.
        field->ActivateInputField();
        // Keeps the caret shown, so its width counts towards the fit.
        field->caretBlinkRate = 0;
        for (const char* glyph : {"国", "W", "8", "@"}) {
            std::string longest;
            // Offers five characters more than the limit, for example 23 for the name's 18, so the
            // text shown is the longest the field will accept.
            for (int i = 0; i < c.limit + 5; ++i) longest += glyph;
            field->SetText(longest);
            ui::Text* shown = field->textComponent();
            const size_t lines = shown->Lines().size();
            const float height = ui::RectTransform::Of(shown)->rect().height;
            // The lines have to fit by height as well: their number times the line height may not
            // exceed the box.
            EXPECT_LE(static_cast<float>(lines) * shown->lineHeight(), height) << glyph << ": " << lines << " lines";
            if (c.oneLine) {
                EXPECT_EQ(lines, 1u) << glyph;
            }
        }
        // Removes the view and steps once, so the next row does not share the scene with it.
        Object::Destroy(go);
        Engine::Step();
    }
}

TEST_F(BridgeScreens, TheRankPanelDraws) {
    auto* rank = Overlay<WeChatRank>(MenuType::MenuWeChatRank);
    ASSERT_NE(rank, nullptr);
    // Only the panel and its backdrop are checked here, not any ranking inside it.
    ExpectPanelDrawn(Shot("MenuWeChatRank"), rank);
}
