/*
 * Tests the XML form of records through ToXml and FromXml. Golden texts fix the written bytes, and
 * reading is then tried with partial, lenient, nil, damaged and very deep documents. FromXml
 * reports at two levels: a malformed document gives a false status and leaves the record
 * untouched, while an unreadable value is logged, counted in fieldErrors and passed over. Members
 * the document lacks keep what the record already held, so the tests set or rely on known values
 * before reading.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/serial/SampleRecords.h"
#include "platform/serial/Xml.h"

using namespace bagfire::platform;
using namespace bagfire::test;

namespace {

// The text ToXml must give for FilledSample, byte for byte, including the two-space indents and
// the missing newline at the end. In element text <, & and > are escaped but double quotes are
// not. The declaration says utf-16 although this is a narrow string; reading it back succeeds, so
// the reader does not go by that name.
const char* const FILLED_XML = R"(<?xml version="1.0" encoding="utf-16"?>
<Sample xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns:xsd="http://www.w3.org/2001/XMLSchema">
  <Level>-42</Level>
  <BigNumber>9007199254740993</BigNumber>
  <Speed>0.1</Speed>
  <Ratio>0.3333333333333333</Ratio>
  <Enabled>false</Enabled>
  <Name>Dragon &lt;&amp;&gt; "fire" 火</Name>
  <Grade>Epic</Grade>
  <Where>2</Where>
  <Locks>
    <int>1</int>
    <int>0</int>
    <int>1</int>
    <int>1</int>
  </Locks>
  <Tags>
    <string>a</string>
    <string />
    <string>c d</string>
  </Tags>
  <Affixes>
    <Affix>
      <Key>hp</Key>
      <Value>5</Value>
    </Affix>
    <Affix>
      <Key>crit</Key>
      <Value>-3</Value>
    </Affix>
  </Affixes>
  <Main>
    <Key>def</Key>
    <Value>7</Value>
  </Main>
  <LanguageCode>zh</LanguageCode>
  <Pending>
    <int>4</int>
    <int>5</int>
  </Pending>
  <Bonus>
    <Key>speed</Key>
    <Value>2</Value>
  </Bonus>
  <Pairs>
    <ValueTupleOfStringInt32>
      <Item1>stat_max_hp</Item1>
      <Item2>10</Item2>
    </ValueTupleOfStringInt32>
    <ValueTupleOfStringInt32>
      <Item1>stat_armor</Item1>
      <Item2>-1</Item2>
    </ValueTupleOfStringInt32>
  </Pairs>
  <Triples>
    <ValueTupleOfInt32Int32Int32>
      <Item1>1</Item1>
      <Item2>2</Item2>
      <Item3>3</Item3>
    </ValueTupleOfInt32Int32Int32>
    <ValueTupleOfInt32Int32Int32>
      <Item1>4</Item1>
      <Item2>5</Item2>
      <Item3>6</Item3>
    </ValueTupleOfInt32Int32Int32>
  </Triples>
  <Weights>
    <float>0.5</float>
    <float>1E-05</float>
    <float>123456.7</float>
  </Weights>
</Sample>)";

// LanguageCode, Pending and Bonus are null in a new record and have no element here, whereas empty
// lists are written as empty elements.
const char* const DEFAULT_XML = R"(<?xml version="1.0" encoding="utf-16"?>
<Sample xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns:xsd="http://www.w3.org/2001/XMLSchema">
  <Level>1</Level>
  <BigNumber>0</BigNumber>
  <Speed>1.5</Speed>
  <Ratio>0.25</Ratio>
  <Enabled>true</Enabled>
  <Name>none</Name>
  <Grade>Common</Grade>
  <Where>0</Where>
  <Locks>
    <int>0</int>
    <int>0</int>
    <int>0</int>
  </Locks>
  <Tags />
  <Affixes />
  <Main>
    <Key>atk</Key>
    <Value>1</Value>
  </Main>
  <Pairs />
  <Triples />
  <Weights />
</Sample>)";

// The newline is a separate ordinary literal because a raw string would keep the backslash and n
// as two characters. The xsi prefix declared here is what lets a body use xsi:nil.
const char* const HEAD =
    R"(<?xml version="1.0" encoding="utf-16"?>)"
    "\n"
    R"(<Sample xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns:xsd="http://www.w3.org/2001/XMLSchema">)";

// The body goes in as it is, so it must already be escaped XML.
std::string Doc(const std::string& body) { return std::string(HEAD) + body + "</Sample>"; }

} // namespace

// Writing the record again after reading catches a loss that SameSample does not compare.
TEST(XmlRecord, GoldenTextWriteReadWrite) {
    EXPECT_EQ(ToXml(FilledSample()), FILLED_XML);
    Sample back;
    ReadStatus status = FromXml(FILLED_XML, back);
    ASSERT_TRUE(status) << status.error;
    EXPECT_EQ(status.fieldErrors, 0);
    EXPECT_TRUE(SameSample(back, FilledSample()));
    EXPECT_EQ(ToXml(back), FILLED_XML);
}

TEST(XmlRecord, NewRecordLeavesNullMembersOutAndWritesEmptyLists) {
    EXPECT_EQ(ToXml(Sample{}), DEFAULT_XML);
    Sample back;
    back.LanguageCode = "x";  // proves reading does not touch what the document lacks
    ASSERT_TRUE(FromXml(DEFAULT_XML, back));
    EXPECT_EQ(back.LanguageCode, "x");
    EXPECT_FALSE(back.Pending.has_value());
    EXPECT_FALSE(back.Bonus);
}

// An empty string must stay apart from null: it is written as an empty element, while null leaves
// the element out.
TEST(XmlRecord, EmptyTextIsNotNull) {
    Sample s;
    s.LanguageCode = "";
    std::string text = ToXml(s);
    EXPECT_NE(text.find("  <LanguageCode />\n"), std::string::npos);
    Sample back;
    ASSERT_TRUE(FromXml(text, back));
    ASSERT_TRUE(back.LanguageCode.has_value());
    EXPECT_EQ(*back.LanguageCode, "");
}

TEST(XmlRecord, MissingElementsKeepDefaultsAndArraysTakeWhatIsStored) {
    Sample s;
    // The Unknown element holds an int entry of its own, which must neither reach a list nor count
    // as a field error.
    ReadStatus status = FromXml(Doc("<Unknown><int>3</int></Unknown><Locks><int>7</int></Locks>"
                                    "<Level>5</Level><Tags><string>x</string><bogus>1</bogus></Tags>"),
                                s);
    ASSERT_TRUE(status) << status.error;
    EXPECT_EQ(status.fieldErrors, 0);
    EXPECT_EQ(s.Level, 5);                         // order in the document does not matter
    EXPECT_EQ(s.Locks, std::vector<int>{7});       // shorter than the constructor's array
    EXPECT_EQ(s.Tags, std::vector<std::string>{"x"});  // entries of other names are ignored
    EXPECT_FLOAT_EQ(s.Speed, 1.5f);
    EXPECT_EQ(s.Name, "none");
    EXPECT_EQ(s.Main, Affix("atk", 1));

    // Five stored entries replace the three default ones, so the list grows as well as shrinks.
    Sample longer;
    ASSERT_TRUE(FromXml(Doc("<Locks><int>1</int><int>2</int><int>3</int><int>4</int><int>5</int></Locks>"), longer));
    EXPECT_EQ(longer.Locks, (std::vector<int>{1, 2, 3, 4, 5}));

    Sample partial;
    ASSERT_TRUE(FromXml(Doc("<Main><Value>9</Value></Main><Pairs><ValueTupleOfStringInt32><Item2>4</Item2>"
                            "</ValueTupleOfStringInt32></Pairs>"),
                        partial));
    EXPECT_EQ(partial.Main, Affix("atk", 9));  // a nested record keeps its own defaults too
    ASSERT_EQ(partial.Pairs.size(), 1u);
    // The entry has no Item1, so that part is an empty string while Item2 is read as 4.
    EXPECT_EQ(partial.Pairs[0], std::make_tuple(std::string(), 4));
}

// One bad value does not fail the document: the status stays true, fieldErrors is 1 and the log
// names the member by its dotted path, as in "XML save: Main.Value: cannot read".
TEST(XmlRecord, UnreadableValuesAreLoggedAndKeepDefaults) {
    struct Case {
        const char* body;
        const char* path;
    };
    // 2147483648 and 9223372036854775808 are each one above the largest value of their type, so
    // overflow must be refused, not wrapped or clamped.
    const Case cases[] = {
        {"<Level>ten</Level>", "Level"},
        {"<Level>1.5</Level>", "Level"},
        {"<Level>2147483648</Level>", "Level"},
        {"<BigNumber>9223372036854775808</BigNumber>", "BigNumber"},
        {"<Speed>1,5</Speed>", "Speed"},
        {"<Enabled>yes</Enabled>", "Enabled"},
        {"<Grade>Legendary</Grade>", "Grade"},
        {"<Main><Value>x</Value></Main>", "Main.Value"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        Sample s;
        ReadStatus status = FromXml(Doc(c.body), s, "save");
        EXPECT_TRUE(status) << c.body;
        EXPECT_EQ(status.fieldErrors, 1) << c.body;
        EXPECT_TRUE(log.Contains(LogLevel::Error, std::string("XML save: ") + c.path + ": cannot read")) << c.body;
        // The whole record is compared, so a bad value must not disturb its neighbours either.
        EXPECT_TRUE(SameSample(s, Sample{})) << c.body;
    }
    LogCapture log;
    Sample s;
    ReadStatus status = FromXml(Doc("<Locks><int>1</int><int>?</int><int>3</int></Locks>"), s);
    EXPECT_EQ(status.fieldErrors, 1);
    // An unreadable entry keeps its place as 0, so later entries do not shift: 3 stays at index 2.
    // The logged index counts from zero.
    EXPECT_EQ(s.Locks, (std::vector<int>{1, 0, 3}));
    EXPECT_TRUE(log.Contains("Locks[1]"));
}

// Accepted on reading though ToXml writes other forms: blanks and a plus sign around a number, 0
// for false, and the number 2 for an enum that has names.
TEST(XmlRecord, LenientValueForms) {
    Sample s;
    ASSERT_TRUE(FromXml(Doc("<Level> +12 </Level><Enabled>0</Enabled><Grade>2</Grade><Where>1</Where>"
                            "<Speed>INF</Speed><Ratio>-1.25E+02</Ratio>"),
                        s));
    EXPECT_EQ(s.Level, 12);
    EXPECT_FALSE(s.Enabled);
    EXPECT_EQ(s.Grade, Rarity::Epic);
    EXPECT_EQ(s.Where, Slot::Body);
    EXPECT_TRUE(std::isinf(s.Speed));
    EXPECT_EQ(s.Ratio, -125.0);
}

TEST(XmlRecord, MalformedDocumentsFailAndLeaveTheRecord) {
    // The cut at 150 characters falls inside a tag: the head is 147 long, so only "<Le" of the
    // body remains. The Other document is well formed but has the wrong root name. The two long
    // texts check that size alone does not upset the reader.
    const std::string docs[] = {
        "",
        "   ",
        "not xml at all",
        "<Sample>",
        "<Sample><Level>1</Sample>",
        "<Other><Level>3</Level></Other>",
        "<?xml version=\"1.0\"?>",
        Doc("<Level>3</Level>").substr(0, 150),
        std::string(200000, '<'),
        "<Sample>" + std::string(20000, 'x') + "</Sampl>",
    };
    for (const std::string& doc : docs) {
        LogCapture log;
        Sample s;
        // 77 differs from the default and from the levels in the documents, so a partial read or a
        // reset would show.
        s.Level = 77;
        ReadStatus status = FromXml(doc, s, "GameSave");
        EXPECT_FALSE(status) << doc.substr(0, 60);
        EXPECT_FALSE(status.error.empty());
        EXPECT_EQ(s.Level, 77);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "XML GameSave: cannot be read")) << doc.substr(0, 60);
    }
}

// The depth of 50000 would need as many nested calls in a reader that recursed once per level. The
// Level element comes last, so the reader must get past the whole nest to find it.
TEST(XmlRecord, DeeplyNestedUnknownElementsAreHarmless) {
    std::string deep;
    for (int i = 0; i < 50000; ++i) deep += "<a>";
    for (int i = 0; i < 50000; ++i) deep += "</a>";
    Sample s;
    ReadStatus status = FromXml(Doc(deep + "<Level>4</Level>"), s);
    ASSERT_TRUE(status) << status.error;
    EXPECT_EQ(s.Level, 4);
}

// A nil root is a successful read with the nil flag set, and the caller must check that flag
// because the record itself is not changed.
TEST(XmlRecord, NilRootReadsAsNullRecord) {
    Sample s;
    s.Level = 3;
    ReadStatus status = FromXml(
        R"(<?xml version="1.0" encoding="utf-16"?><Sample xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xsi:nil="true" />)",
        s);
    ASSERT_TRUE(status);
    EXPECT_TRUE(status.nil);
    EXPECT_EQ(s.Level, 3);
}

// Nil clears a member that can be null, unlike a missing element, which leaves it alone. An int
// cannot be null, so Level keeps its 1 and the read still succeeds.
TEST(XmlRecord, NilMembersReadAsNull) {
    Sample s;
    s.LanguageCode = "en";
    s.Bonus = std::make_unique<Affix>("a", 1);
    ASSERT_TRUE(FromXml(Doc(R"(<LanguageCode xsi:nil="true" /><Bonus xsi:nil="true" /><Level xsi:nil="true" />)"), s));
    EXPECT_FALSE(s.LanguageCode.has_value());
    EXPECT_FALSE(s.Bonus);
    EXPECT_EQ(s.Level, 1);
}

TEST(XmlRecord, TextsRoundTripExactly) {
    // XML readers turn CR LF into a single LF, so a carriage return survives only if it is written
    // as a character reference. Texts made of blanks must be kept although the blanks used for
    // indentation are skipped.
    const std::string texts[] = {"  ", " lead and trail ", "two\nlines", "cr\r\nlf", "tab\there",
                                 "]]> and <![CDATA[", "&amp; literal", "\x01\x1f control", "日本語 😀"};
    for (const std::string& text : texts) {
        Sample s;
        s.Name = text;
        // The same text is tried as a member and as a list entry.
        s.Tags = {text};
        Sample back;
        ASSERT_TRUE(FromXml(ToXml(s), back)) << text;
        EXPECT_EQ(back.Name, text);
        EXPECT_EQ(back.Tags, std::vector<std::string>{text});
    }
}

TEST(XmlRecord, ReadsDocumentsWrittenWithOtherLineEndsAndMarks) {
    // Starts with the UTF-8 byte order mark and uses CR LF between elements. The &#xD; in Name is
    // a character reference, which line-end handling must leave as a real carriage return.
    std::string crlf = "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-16\"?>\r\n"
                       "<Sample xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                       "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">\r\n"
                       "  <Level>8</Level>\r\n  <Locks>\r\n    <int>2</int>\r\n  </Locks>\r\n"
                       "  <Name>a&#xD;b</Name>\r\n</Sample>";
    Sample s;
    ReadStatus status = FromXml(crlf, s);
    ASSERT_TRUE(status) << status.error;
    EXPECT_EQ(s.Level, 8);
    EXPECT_EQ(s.Locks, std::vector<int>{2});
    EXPECT_EQ(s.Name, "a\rb");
}

// List entries and tuple parts use different names for the same type: int64_t is "long" as an
// entry but Int64 inside a tuple name, and float is Single there.
TEST(XmlRecord, EntryNamesFollowTheEntryType) {
    using serial_detail::XmlEntryName;
    EXPECT_EQ(XmlEntryName<int>(), "int");
    EXPECT_EQ(XmlEntryName<int64_t>(), "long");
    EXPECT_EQ(XmlEntryName<bool>(), "boolean");
    EXPECT_EQ(XmlEntryName<double>(), "double");
    EXPECT_EQ(XmlEntryName<std::string>(), "string");
    EXPECT_EQ(XmlEntryName<Affix>(), "Affix");
    EXPECT_EQ(XmlEntryName<std::vector<int>>(), "ArrayOfInt");
    // The extra parentheses keep the commas between the template arguments from splitting the
    // macro's arguments.
    EXPECT_EQ((XmlEntryName<std::tuple<std::string, int64_t, float, bool>>()), "ValueTupleOfStringInt64SingleBoolean");
}

// List kinds that Sample lacks. vector<bool> hands out proxy objects instead of bool references,
// so a visitor cannot treat it like other vectors.
struct Flags {
    static constexpr const char* TypeName = "Flags";
    std::vector<bool> Bits;
    std::vector<std::vector<int>> Rows;
    std::vector<int64_t> Times;
    std::vector<double> Values;
    template <class V> void Fields(V& v) {
        v("Bits", Bits);
        v("Rows", Rows);
        v("Times", Times);
        v("Values", Values);
    }
};

TEST(XmlRecord, VectorsOfOtherKinds) {
    Flags f;
    f.Bits = {true, false, true};
    // The second row is empty and must come back as an empty row, so Rows keeps its size of two.
    f.Rows = {{1, 2}, {}};
    f.Times = {INT64_MIN, 0, INT64_MAX};
    f.Values = {0.1, 1e300, -2.5};
    std::string text = ToXml(f);
    EXPECT_NE(text.find("<ArrayOfInt>\n      <int>1</int>"), std::string::npos) << text;
    EXPECT_NE(text.find("<long>-9223372036854775808</long>"), std::string::npos);
    EXPECT_NE(text.find("<double>1E+300</double>"), std::string::npos);
    Flags back;
    ASSERT_TRUE(FromXml(text, back));
    EXPECT_EQ(back.Bits, f.Bits);
    EXPECT_EQ(back.Rows, f.Rows);
    EXPECT_EQ(back.Times, f.Times);
    EXPECT_EQ(back.Values, f.Values);
}

namespace {

// The documents are written without building the XML library's tree; they must come out
// byte for byte as the library prints the same tree, whatever the text holds.
TEST(XmlText, WrittenDocumentsAreWhatTheXmlLibraryPrints) {
    std::string every;
    // Covers each ASCII character except NUL, control characters included.
    for (int c = 1; c < 128; ++c) every += static_cast<char>(c);
    // The last text is not valid UTF-8, yet its bytes must come out alike from both writers and
    // read back unchanged.
    const std::vector<std::string> texts = {every, "火 \xF0\x9F\x94\xA5 é", "a\0b", "  ", "\r\n\t", "]]>", "&amp;", "\xff\xfe"};
    for (const std::string& text : texts) {
        SCOPED_TRACE(testing::PrintToString(text));
        Sample s;
        s.Name = text;
        s.Tags = {text, "", text};
        // The text also goes into a nested record, where the element is indented one level deeper.
        s.Bonus = std::make_unique<Affix>(Affix{text, 2});
        const std::string written = ToXml(s);
        XmlDocument parsed;
        ASSERT_TRUE(parsed.Parse(written)) << written;
        // The library's reader drops the declaration line; everything below it must match.
        const std::string body = written.substr(written.find('\n') + 1);
        const std::string printed = parsed.Text();
        EXPECT_EQ(printed.substr(printed.find('\n') + 1), body) << "the library prints the same tree the same";
        Sample back;
        ASSERT_TRUE(FromXml(written, back));
        const std::string kept = text.substr(0, text.find('\0'));
        EXPECT_EQ(back.Name, kept) << "a text stops at a NUL, as the library's does";
    }
}

} // namespace
