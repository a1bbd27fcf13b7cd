/*
 * Feeds marked-up strings to the rich text parser and checks the plain text and the styled spans
 * that come out, then checks how text is measured and wrapped into lines. Text components sit on
 * top of both: they parse their string into spans and break it by measured width. The inline icon
 * list and the measuring backend are static, so a value set in one place affects every later call.
 */
#include <gtest/gtest.h>

#include "UITestSupport.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMeasure.h"


namespace bagfire::platform::ui {
namespace {

using namespace test;

struct PlainCase {
    const char* input;
    const char* plain;
};

// A tag is taken out only if its name is known, its value can be read and its partner is there.
// Anything else is left exactly as typed, so a stray "<" or an unfinished tag in ordinary text
// loses no characters.
TEST(RichTextTest, TagsThatPairUpAreTakenOutTheRestStays) {
    const PlainCase cases[] = {
        {"plain", "plain"},
        {"<color=#FF0000>red</color> text", "red text"},
        {"<color=red>a</color><color=#00FF0080>b</color>", "ab"},
        {"<b>bold <i>both</i></b>", "bold both"},
        {"<size=40>big</size>", "big"},
        {"<color=#FF0000>never closed", "<color=#FF0000>never closed"},
        {"closed only</color>", "closed only</color>"},
        {"<color=notacolour>x</color>", "<color=notacolour>x</color>"},
        {"a < b > c", "a < b > c"},
        {"<unknown>x</unknown>", "<unknown>x</unknown>"},
        {"<color=#F00>short</color>", "short"},
        {"<color=\"#00FF00\">quoted</color>", "quoted"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(RichText::StripTags(c.input), c.plain) << c.input;
}

TEST(RichTextTest, SpansCarryColourAndStyleAndNestingUnwinds) {
    // A new span starts wherever the style changes. The bold part lies inside the colour, so "15"
    // carries both, and the text after the last closing tag carries neither.
    auto spans = RichText::Parse("Hit <color=#FFD700>+<b>15</b></color> now");
    ASSERT_EQ(spans.size(), 4u);
    EXPECT_EQ(spans[0].text, "Hit ");
    EXPECT_FALSE(spans[0].hasColor);
    EXPECT_EQ(spans[1].text, "+");
    EXPECT_TRUE(spans[1].hasColor);
    EXPECT_EQ(Color32::From(spans[1].color), (Color32{255, 215, 0, 255}));
    EXPECT_FALSE(spans[1].bold);
    EXPECT_EQ(spans[2].text, "15");
    EXPECT_TRUE(spans[2].bold);
    EXPECT_TRUE(spans[2].hasColor);
    EXPECT_EQ(spans[3].text, " now");
    EXPECT_FALSE(spans[3].hasColor);

    // Closing the inner colour goes back to the enclosing red and not to no colour, so open tags
    // have to be remembered as a stack.
    auto nested = RichText::Parse("<color=red>a<color=blue>b</color>c</color>");
    ASSERT_EQ(nested.size(), 3u);
    EXPECT_EQ(nested[1].color, Color::blue());
    EXPECT_EQ(nested[2].color, Color::red());
    EXPECT_EQ(nested[2].text, "c");

    auto sized = RichText::Parse("<size=40>x</size>y");
    ASSERT_EQ(sized.size(), 2u);
    EXPECT_EQ(sized[0].size, 40);
    // A size of 0 means that no size tag applies to the span.
    EXPECT_EQ(sized[1].size, 0);
}

struct IconCase {
    const char* input;
    const char* plain;
    std::vector<int> icons;  // the icon numbers of the spans that are icons, in order
};

// "[N]" is an inline icon only when the game has icon N: it takes one full-width space
// and is a span of its own, with the colour around it; anything else stays text.
TEST(RichTextTest, NumberedBracketsAreInlineIconsOnlyWhenTheGameHasThem) {
    // Clears the static icon list when the test ends, even when a failed ASSERT returns early, so
    // that other tests still see brackets as text.
    struct Icons {
        Icons() { RichText::SetInlineIcons({"ui/a", "ui/b", ""}); }
        ~Icons() { RichText::SetInlineIcons({}); }
    } installed;
    const std::string sp(RichText::ICON_SPACE);
    // Icon numbers count from 0 in list order. A number past the end, a sign, leading zeros or a
    // missing bracket all leave the text alone, and in "[[1]]" only the inner pair is replaced.
    const IconCase cases[] = {
        {"x[1]y", "x\u3000y", {1}},
        {"[0][0]", "\u3000\u3000", {0, 0}},
        {"50%[1])", "50%\u3000)", {1}},
        {"<color=red>[0]</color>", "\u3000", {0}},
        {"[2] is listed without a picture", "[2] is listed without a picture", {}},
        {"[3] [EMPTY] [] [1 [-1] [0001]", "[3] [EMPTY] [] [1 [-1] [0001]", {}},
        {"[[1]]", "[\u3000]", {1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(RichText::StripTags(c.input), c.plain);
        std::vector<int> icons;
        // Icon 0 is a valid icon, so spans of ordinary text are told apart by a negative number.
        for (const TextSpan& span : RichText::Parse(c.input))
            if (span.icon >= 0) {
                icons.push_back(span.icon);
                EXPECT_EQ(span.text, sp);
            }
        EXPECT_EQ(icons, c.icons);
    }
    auto coloured = RichText::Parse("<color=red>[0]</color>");
    ASSERT_EQ(coloured.size(), 1u);
    EXPECT_TRUE(coloured[0].hasColor);

    // With the list empty the same string as in the first case keeps its brackets.
    RichText::SetInlineIcons({});
    EXPECT_EQ(RichText::StripTags("x[1]y"), "x[1]y");
}

TEST(RichTextTest, TextsWithRichTextOffShowTagsAsWritten) {
    GameObject* canvas = MakeCanvas();
    auto* text = MakeRect(canvas, "T", {100, 100}, {100, 40})->gameObject()->AddComponent<Text>();
    text->SetText("<b>x</b>");
    EXPECT_EQ(text->PlainText(), "x");
    // The flag is read when the text is queried, so switching it needs no new SetText. The whole
    // string then forms a single span.
    text->supportRichText = false;
    EXPECT_EQ(text->PlainText(), "<b>x</b>");
    ASSERT_EQ(text->Spans().size(), 1u);
}

TEST(TextMeasureTest, EstimateIsDeterministicAndWiderForCjk) {
    // A narrow glyph counts as half the font size and a CJK glyph as all of it, so 4 * 10 and 2 *
    // 20 both come to 40.
    EXPECT_FLOAT_EQ(TextMeasure::EstimateWidth("abcd", 20), 40);
    EXPECT_FLOAT_EQ(TextMeasure::EstimateWidth("\xE4\xBD\xA0\xE5\xA5\xBD", 20), 40);  // two CJK glyphs
    // The literal is split before "b" because a hex escape takes in every hex digit that follows,
    // and b is one.
    EXPECT_EQ(TextMeasure::Glyphs("a\xE4\xBD\xA0" "b").size(), 3u);
    EXPECT_EQ(TextMeasure::Glyphs("\xFF\xFE").size(), 2u);  // broken bytes count one each
}

TEST(TextMeasureTest, TextsWrapAtTheirWidthAndMeasureTheirLines) {
    GameObject* canvas = MakeCanvas();
    auto* rt = MakeRect(canvas, "T", {300, 300}, {100, 40});
    auto* text = rt->gameObject()->AddComponent<Text>();
    text->fontSize = 20;  // 10 px per narrow glyph: ten to a 100 px line
    text->SetText("one two three four");
    // "one two three" would need 130 px, so the line breaks after "two". "three four" is exactly
    // 100 px and still fits.
    EXPECT_EQ(text->Lines(), (std::vector<std::string>{"one two", "three four"}));
    EXPECT_FLOAT_EQ(text->preferredHeight(), 2 * 24.0f);
    // The preferred width ignores wrapping: 18 glyphs * 10 px = 180.
    EXPECT_FLOAT_EQ(text->preferredWidth(), 180);
    text->SetText("abcdefghijklmnop");  // one long word breaks inside
    EXPECT_EQ(text->Lines(), (std::vector<std::string>{"abcdefghij", "klmnop"}));
    text->SetText("\xE4\xB8\x80\xE4\xBA\x8C\xE4\xB8\x89\xE5\x9B\x9B\xE4\xBA\x94\xE5\x85\xAD");  // six CJK glyphs, 20 px each
    // Six glyphs need 120 px, so five fit on the first line and one moves to the second.
    EXPECT_EQ(text->Lines().size(), 2u);
    text->horizontalOverflow = Text::HorizontalWrapMode::Overflow;
    EXPECT_EQ(text->Lines().size(), 1u);
    // Overflow turns off wrapping only; written line breaks still split the text into three lines.
    text->SetText("a\nb\nc");
    EXPECT_FLOAT_EQ(text->preferredHeight(), 3 * 24.0f);

    // A backend's measure replaces the estimate.
    TextMeasure::SetBackend([](std::string_view s, const std::string&, int) { return 1.0f * static_cast<float>(s.size()); },
                            [](const std::string&, int) { return 7.0f; });
    // The backend returns one unit per byte, and the width is that of the widest line, "a", not of
    // the whole five-byte string.
    EXPECT_FLOAT_EQ(text->preferredWidth(), 1);
    EXPECT_FLOAT_EQ(text->lineHeight(), 7);
}

} // namespace
} // namespace bagfire::platform::ui
