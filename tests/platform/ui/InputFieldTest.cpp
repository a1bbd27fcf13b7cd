/*
 * Takes a text field through focus, typing, submission and the end of an edit, and checks both the
 * text it holds and the events it raises. Injected text and keys take effect in the next engine
 * step, so the helpers pair each injection with a step. The field has to be focused by a press
 * first, since typing without focus is dropped. Listeners record changes, submits and ended edits
 * in separate lists, which shows when one event comes without another.
 */
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UITestSupport.h"
#include "platform/engine/Engine.h"
#include "platform/render/Graphics.h"
#include "platform/render/Image.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/ViewAssets.h"

namespace bagfire::platform::ui {
namespace {

using namespace test;

class InputFieldTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Init();
        Screen::SetResolution(640, 1136);
        canvas = MakeCanvas();
        Image* box = MakeImage(canvas, "Field", {320, 568}, {300, 60});
        field = box->gameObject()->AddComponent<InputField>();
        text = GameObject::Create("Text", box->gameObject())->AddComponent<Text>();
        hint = GameObject::Create("Placeholder", box->gameObject());
        field->SetTextComponent(text);
        field->SetPlaceholder(hint);
        field->onValueChanged.AddListener([this](const std::string& t) { changes.push_back(t); });
        field->onSubmit.AddListener([this](const std::string& t) { submits.push_back(t); });
        field->onEndEdit.AddListener([this](const std::string& t) { ends.push_back(t); });
        Engine::Step();
    }
    void TearDown() override { Engine::Shutdown(); }

    /// What the player types, handled in the next frame.
    void Type(const std::string& utf8) {
        TextInput::InjectText(utf8);
        Engine::Step();
    }
    void Press(EditKey key) {
        TextInput::InjectKey(key);
        Engine::Step();
    }
    // Taps the centre of the field and steps a frame so that the focus takes hold. A failed ASSERT
    // leaves only this helper, and the calling test runs on with the failure recorded.
    void Focus() {
        EventSystem::Tap({320, 568});
        Engine::Step();
        ASSERT_TRUE(field->isFocused());
    }

    GameObject* canvas = nullptr;
    InputField* field = nullptr;
    Text* text = nullptr;
    GameObject* hint = nullptr;
    std::vector<std::string> changes, submits, ends;
};

TEST_F(InputFieldTest, APressFocusesItAndTypingEditsAtTheCaret) {
    Type("lost");  // nothing is focused: nobody takes it
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(hint->activeSelf()) << "empty and unfocused: the placeholder shows";
    Focus();
    EXPECT_FALSE(hint->activeSelf());
    EXPECT_EQ(EventSystem::currentSelectedGameObject(), field->gameObject());
    Type("héllo");
    Type(" 世界");
    EXPECT_EQ(field->text(), "héllo 世界");
    // Five letters, a space and two ideographs make 8, where the UTF-8 bytes would number 13.
    EXPECT_EQ(field->caretPosition(), 8) << "characters, not bytes";
    Press(EditKey::Left);
    Press(EditKey::Left);
    // Two steps left put the caret at 6, just after the space, so Backspace removes the space and
    // no part of a multi-byte character.
    Press(EditKey::Backspace);
    EXPECT_EQ(field->text(), "héllo世界");
    Press(EditKey::Home);
    // Delete takes the character after the caret. With the caret at 0 that is the "h".
    Press(EditKey::Delete);
    EXPECT_EQ(field->text(), "éllo世界");
    Press(EditKey::End);
    Type("!");
    EXPECT_EQ(field->text(), "éllo世界!");
    // One entry per edit. Moving the caret adds none, and neither does the text typed before the
    // focus.
    EXPECT_EQ(changes, (std::vector<std::string>{"héllo", "héllo 世界", "héllo世界", "éllo世界", "éllo世界!"}));
    EXPECT_NE(text->text().find('|'), std::string::npos) << "the caret shows while focused";
    EXPECT_FALSE(text->supportRichText) << "tags are shown as typed";

    // Return submits the text and also ends the edit, so both lists receive it.
    Press(EditKey::Return);
    EXPECT_EQ(submits, std::vector<std::string>{"éllo世界!"});
    EXPECT_EQ(ends, std::vector<std::string>{"éllo世界!"});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(text->text(), "éllo世界!") << "no caret once the edit is over";
    Type("more");
    EXPECT_EQ(field->text(), "éllo世界!");
}

TEST_F(InputFieldTest, ContentTypeAndLimitHoldForTypingAndForCode) {
    struct Case {
        InputField::ContentType type;
        int limit;
        std::vector<std::string> typed;
        std::string result;
    };
    using C = InputField::ContentType;
    // Each string is typed in a frame of its own. In the first case "12a3" loses its letter, the
    // lone "-" is refused because it is not in front, and "4.5" loses its point: 12345. With a
    // limit of 4, "ab" leaves room for the two ideographs, so "x" and "y" are dropped. The last
    // case drops control characters, bytes that are not UTF-8, and a character cut short.
    for (const Case& c : std::vector<Case>{{C::IntegerNumber, 0, {"12a3", "-", "4.5"}, "12345"},
                                           {C::IntegerNumber, 0, {"-7", "-", "0"}, "-70"},
                                           {C::IntegerNumber, 3, {"98765"}, "987"},
                                           {C::Standard, 4, {"ab", "世界x", "y"}, "ab世界"},
                                           {C::Standard, 0, {"a\nb\tc\x7f", "\xff\xfe", "\xe4\xb8"}, "abc"}}) {
        SCOPED_TRACE(c.result);
        // Clears what the case before left, without adding to the recorded changes.
        field->SetTextWithoutNotify("");
        field->contentType = c.type;
        field->characterLimit = c.limit;
        Focus();
        for (const std::string& t : c.typed) Type(t);
        EXPECT_EQ(field->text(), c.result);
        field->SetText(c.typed.front() + c.typed.back());  // code passes the same rules
        // A limit of 0 means no limit, and 1000 is then just a bound that these short strings
        // cannot reach.
        EXPECT_LE(static_cast<int>(utf8::Length(field->text())), c.limit > 0 ? c.limit : 1000);
        if (c.type == C::IntegerNumber) {
            EXPECT_EQ(field->text().find_first_not_of("-0123456789"), std::string::npos) << field->text();
        }
        // Ends the edit so that the next case gains its focus from a new press.
        field->DeactivateInputField();
        Engine::Step();
    }
}

TEST_F(InputFieldTest, CodeSetsTheTextHeadlessAndAPressElsewhereEndsTheEdit) {
    field->SetText("42");
    EXPECT_EQ(text->text(), "42");
    EXPECT_FALSE(hint->activeSelf());
    EXPECT_EQ(changes, std::vector<std::string>{"42"});
    field->SetText("42");  // no change, no event
    // The text does change to "7" here, but silently, so the list of changes stays as it was.
    field->SetTextWithoutNotify("7");
    EXPECT_EQ(changes, std::vector<std::string>{"42"});
    Focus();
    // A press puts the caret behind the existing text, which is one character long.
    EXPECT_EQ(field->caretPosition(), 1);
    EventSystem::Tap({10, 10});  // nothing there: the selection goes
    Engine::Step();
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, std::vector<std::string>{"7"});
    // Leaving the field ends the edit with its text but does not count as submitting it.
    EXPECT_TRUE(submits.empty());

    field->SetInteractable(false);
    EventSystem::Tap({320, 568});
    Engine::Step();
    EXPECT_FALSE(field->isFocused()) << "a field that does not take input never focuses";
}

TEST_F(InputFieldTest, ViewsNameItsSettingsAndParts) {
    // The label and the hint are named before the children they refer to are declared, and the
    // text stands before its own rules. Neither order may matter: "12x3" loses its letter and is
    // then cut to two characters.
    auto asset = ViewAssets::Register("InputProbe", R"({ "rect": { "sizeDelta": [200, 40] },
        "components": [ { "type": "Image" },
                        { "type": "InputField", "fields": { "text": "12x3", "contentType": "IntegerNumber",
                          "characterLimit": 2, "textComponent": "Label", "placeholder": "Hint" } } ],
        "children": [ { "name": "Label", "components": [ { "type": "Text" } ] }, { "name": "Hint" } ] })");
    ASSERT_TRUE(asset);
    auto* loaded = asset->Instantiate(canvas->transform())->GetComponent<InputField>();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->contentType, InputField::ContentType::IntegerNumber);
    EXPECT_EQ(loaded->text(), "12") << "the authored text passes the rules too";
    ASSERT_NE(loaded->textComponent(), nullptr);
    EXPECT_EQ(loaded->textComponent()->text(), "12");
    ASSERT_NE(loaded->placeholder(), nullptr);
    EXPECT_FALSE(loaded->placeholder()->activeSelf());
}

TEST_F(InputFieldTest, ACapturedFrameShowsTheTypedTextAndTheCaret) {
    text->fontSize = 32;
    text->color = Color::black();
    text->alignment = TextAnchor::MiddleLeft;
    RectTransform::Of(text)->SetAnchors({0, 0}, {1, 1});
    // With the anchors stretched over the field, the negative width makes the text 20 px narrower
    // than the box.
    RectTransform::Of(text)->SetSizeDelta({-20, 0});
    Focus();
    Type("Hello 42");
    auto shot = Graphics::Capture(640, 1136);
    ASSERT_NE(shot, nullptr);
    // Saves the picture for a look by eye when the variable is set. The checks do not depend on
    // it.
    if (const char* dir = std::getenv("BAGFIRE_SHOT_DIR")) shot->SavePng(std::string(dir) + "/input_field.png");
    // Inside the white field (x 170..470, y 538..598 from the bottom) the text is drawn dark.
    int dark = 0;
    // Rows are counted from the top here, hence the subtraction from 1136. The scan stays a few
    // pixels inside the field, so that its border cannot add to the count.
    for (int x = 175; x < 465; ++x)
        for (int y = 1136 - 595; y < 1136 - 540; ++y)
            if (shot->GetPixel(x, y).r < 100) ++dark;
    EXPECT_GT(dark, 100) << "the typed text is drawn";
    field->DeactivateInputField();
    field->SetTextWithoutNotify("");
    // Lets a frame pass with the edit ended and the text cleared before the second capture.
    Engine::Step();
    auto empty = Graphics::Capture(640, 1136);
    int darkEmpty = 0;
    for (int x = 175; x < 465; ++x)
        for (int y = 1136 - 595; y < 1136 - 540; ++y)
            if (empty->GetPixel(x, y).r < 100) ++darkEmpty;
    // The placeholder was created without a graphic, so showing it again adds no dark pixels
    // either.
    EXPECT_EQ(darkEmpty, 0) << "nothing typed, no caret: a blank field";
}

} // namespace
} // namespace bagfire::platform::ui
