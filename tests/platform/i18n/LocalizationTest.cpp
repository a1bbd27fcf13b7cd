/*
 * Checks how text is looked up by key and language, using small JSON tables in a temporary folder
 * set as the content root. The tables are read on the first lookup, not when the root is set, so a
 * test can still add files or start a log capture beforehand. Language, terms and subscribers are
 * reached through static calls, so each change is seen by the lookups that follow. The last tests
 * work without the fixture, on terms set by hand and on the default content folder.
 */
#include <gtest/gtest.h>

#include "platform/assets/Content.h"
#include "platform/core/Log.h"
#include "platform/i18n/Localization.h"
#include "support/fs/TempDir.h"

using namespace bagfire::platform;
using bagfire::test::TempDir;

namespace {

class LocalizationTest : public testing::Test {
protected:
    void SetUp() override {
        Content::SetRoot(dir.Path());
        // Both tables define Txt_UI_Shared with different texts, and the a_ and b_ prefixes settle
        // which is read later.
        dir.Write("i18n/a_ui.json", R"({
            "Txt_GameUI_Wave": { "zh": "第{0}波", "en": "Wave {0}" },
            "Txt_UI_OnlyChinese": { "zh": "只有中文" },
            "Txt_UI_Shared": { "zh": "甲", "en": "A" }
        })");
        dir.Write("i18n/b_shop.json", R"({
            "Txt_UI_Shared": { "zh": "乙", "en": "B" },
            "Txt_Shop_Title": { "zh": "商店", "en": "Shop" }
        })");
    }
    TempDir dir;
};

TEST_F(LocalizationTest, ReadsEveryTableOfTheFolderOnFirstUse) {
    LogCapture log;
    EXPECT_EQ(Localization::CurrentLanguage(), "zh");
    EXPECT_EQ(Localization::Get("Txt_GameUI_Wave"), "第{0}波");
    EXPECT_EQ(Localization::Get("Txt_Shop_Title"), "商店");
    // Three terms and two terms, with the shared one counted once.
    EXPECT_EQ(Localization::TermCount(), 4u);
    EXPECT_EQ(Localization::Languages(), (std::vector<std::string>{"en", "zh"}));
    EXPECT_EQ(Localization::Get("Txt_UI_Shared"), "乙") << "the later file wins";
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Txt_UI_Shared"));
}

// Get falls back to the key itself and never to another language: under "en" a term with only
// Chinese text reads as its key, though HasTerm still finds it. TryGet tells a missing text apart,
// and can be asked for a given language.
TEST_F(LocalizationTest, KeyWithoutTranslationReadsAsItself) {
    EXPECT_EQ(Localization::Get("Txt_Not_A_Term"), "Txt_Not_A_Term");
    EXPECT_FALSE(Localization::TryGet("Txt_Not_A_Term"));
    EXPECT_FALSE(Localization::HasTerm("Txt_Not_A_Term"));
    Localization::SetCurrentLanguage("en");
    EXPECT_EQ(Localization::Get("Txt_UI_OnlyChinese"), "Txt_UI_OnlyChinese");
    EXPECT_TRUE(Localization::HasTerm("Txt_UI_OnlyChinese"));
    EXPECT_EQ(Localization::TryGet("Txt_UI_OnlyChinese", "zh").value_or(""), "只有中文");
}

// The language code is kept as it was set, while the column says where texts come from. A regional
// code such as "zh-TW" uses "zh", and a code without a column of its own, such as "ko", uses "en".
TEST_F(LocalizationTest, LanguageCodesMapOntoTableColumns) {
    struct Case {
        const char* code;
        const char* column;
        const char* wave;
    };
    const Case cases[] = {
        {"zh-CN", "zh", "第{0}波"}, {"zh-TW", "zh", "第{0}波"}, {"en", "en", "Wave {0}"},
        {"ja", "en", "Wave {0}"},   {"zh", "zh", "第{0}波"},    {"ko", "en", "Wave {0}"},
    };
    for (const auto& c : cases) {
        Localization::SetCurrentLanguage(c.code);
        EXPECT_EQ(Localization::CurrentLanguage(), c.code);
        EXPECT_EQ(Localization::CurrentColumn(), c.column) << c.code;
        EXPECT_EQ(Localization::Get("Txt_GameUI_Wave"), c.wave) << c.code;
    }
    // Adding one "ja" text is enough to create that column, so the code that read "Wave {0}" in
    // the loop now finds its own.
    Localization::SetTerm("Txt_GameUI_Wave", "ja", "第{0}ウェーブ");
    Localization::SetCurrentLanguage("ja");
    EXPECT_EQ(Localization::Get("Txt_GameUI_Wave"), "第{0}ウェーブ") << "a column of the code itself is used when present";
}

TEST_F(LocalizationTest, ChangeNotificationIsScoped) {
    // Declared outside the block because the callback writes to them and they are checked after
    // the subscription has gone.
    int calls = 0;
    std::string seen;
    {
        Localization::Subscription subscription = Localization::OnLanguageChanged([&] {
            ++calls;
            // Looked up inside the callback, which shows that the language has already changed
            // when subscribers are called.
            seen = Localization::Get("Txt_Shop_Title");
        });
        Localization::SetCurrentLanguage("en");
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(seen, "Shop") << "subscribers see the new language";
        Localization::SetCurrentLanguage("en");
        EXPECT_EQ(calls, 1) << "setting the same language is no change";
        Localization::SetCurrentLanguage("");
        EXPECT_EQ(calls, 1);
    }
    Localization::SetCurrentLanguage("zh-CN");
    EXPECT_EQ(calls, 1) << "a destroyed subscription hears nothing";
}

// The first callback removes the second subscription while the notification is under way. The
// second must then be skipped in that same round, not just from the next change on.
TEST_F(LocalizationTest, SubscriberMayUnsubscribeAnotherDuringNotification) {
    int second = 0;
    // Declared before the first subscription so that its callback can refer to it, but filled in
    // afterwards so that it comes second.
    Localization::Subscription b;
    Localization::Subscription a = Localization::OnLanguageChanged([&] { b.Reset(); });
    b = Localization::OnLanguageChanged([&] { ++second; });
    Localization::SetCurrentLanguage("en");
    EXPECT_EQ(second, 0);
    EXPECT_FALSE(b.Active());
}

// Damage is confined to the smallest part: a file that does not parse is skipped whole, a term
// that is not an object is skipped alone, and a text that is not a string costs only its own
// language. The d_ file is still read after the broken c_ file.
TEST_F(LocalizationTest, BadTablesAreSkippedWithALogLine) {
    dir.Write("i18n/c_broken.json", "{ not json");
    dir.Write("i18n/d_odd.json", R"({ "Txt_Odd": "plain", "Txt_Mixed": { "zh": 3, "en": "ok" } })");
    dir.Write("i18n/readme.md", "not a table");
    // Started before the first lookup, since that lookup reads the tables and writes the log
    // lines.
    LogCapture log;
    EXPECT_EQ(Localization::Get("Txt_Shop_Title"), "商店");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "c_broken.json"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Txt_Odd"));
    EXPECT_EQ(Localization::Get("Txt_Odd"), "Txt_Odd");
    EXPECT_EQ(Localization::TryGet("Txt_Mixed", "en").value_or(""), "ok");
    EXPECT_FALSE(Localization::TryGet("Txt_Mixed", "zh"));
}

TEST(Localization, ClearAndSetTermForSelfMadeTables) {
    Localization::Clear();
    EXPECT_EQ(Localization::TermCount(), 0u);
    Localization::SetTerm("Txt_A", "zh", "甲");
    Localization::SetTerm("Txt_A", "en", "A");
    EXPECT_EQ(Localization::Get("Txt_A"), "甲");
    Localization::SetCurrentLanguage("en");
    EXPECT_EQ(Localization::Get("Txt_A"), "A");
    // SetTerm changes one language of a term, but a loaded table replaces the term as a whole, so
    // the Chinese text set above is gone.
    EXPECT_TRUE(Localization::LoadTable(R"({"Txt_A": {"en": "A2"}})", "inline"));
    EXPECT_EQ(Localization::Get("Txt_A"), "A2");
    EXPECT_FALSE(Localization::TryGet("Txt_A", "zh")) << "a term read from a table replaces the whole term";
}

// Moves away from the default first, so that the check can tell a reset from no change.
TEST(Localization, ResetRestoresTheDefaultLanguage) {
    Localization::Clear();
    Localization::SetCurrentLanguage("en");
    Localization::Reset();
    EXPECT_EQ(Localization::CurrentLanguage(), "zh");
}

} // namespace

namespace {

TEST(Localization, SourceContentTablesReadWithoutErrors) {
    LogCapture log;
    size_t terms = Localization::TermCount();  // the first use reads content/i18n
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    // Fails on warnings as well as errors, and puts the text of each offending line in the test
    // output.
    for (const auto& line : log.Lines())
        if (line.level != LogLevel::Message) ADD_FAILURE() << line.text;
    // With no terms found there is nothing to check; otherwise the default language must be among
    // the columns.
    if (terms > 0) {
        auto languages = Localization::Languages();
        EXPECT_NE(std::find(languages.begin(), languages.end(), "zh"), languages.end());
    }
}

} // namespace
