/*
 * Checks how records and loose nodes pass to and from JSON text. A record lists its members in a
 * Fields template, which ToJson and FromJson walk by name; JsonNode gives direct access to a
 * parsed document, and PolyRegistry picks a derived type from a tag member. The tests separate two
 * levels of failure: an unusable document makes the status false, while a bad field is logged,
 * counted in fieldErrors and leaves the status true. LogCapture is set up before the read whose
 * messages are checked.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/serial/Json.h"
#include "platform/serial/SampleRecords.h"

using namespace bagfire::platform;
using namespace bagfire::test;

// The text is written a second time because a field lost in reading can show up there even if
// SameSample does not compare it.
TEST(JsonRecord, RoundTripKeepsEveryFieldKind) {
    Sample original = FilledSample();
    std::string text = ToJson(original);
    Sample back;
    ReadStatus status = FromJson(text, back);
    ASSERT_TRUE(status) << status.error;
    EXPECT_EQ(status.fieldErrors, 0);
    EXPECT_TRUE(SameSample(original, back)) << text;
    EXPECT_EQ(ToJson(back), text);
}

TEST(JsonRecord, WriterFormsOfValues) {
    Sample s = FilledSample();
    JsonNode doc = JsonNode::Parse(ToJson(s));
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc["Grade"].AsString(), "Epic");  // named enum as its name
    EXPECT_EQ(doc["Where"].AsInt(-1), 2);        // unnamed enum as its number
    // Widened to a double, 0.1f would print as 0.10000000149011612, so the writer has to format it
    // as a float.
    EXPECT_EQ(doc["Speed"].Dump(), "0.1");       // the float's shortest text, not the double's
    // This is 2^53 + 1, the first whole number a double cannot hold; passing through one would
    // turn it into ...992.
    EXPECT_EQ(doc["BigNumber"].AsInt64(), 9007199254740993LL);
    EXPECT_EQ(doc["Pairs"][0].Dump(), R"(["stat_max_hp",10])");
    EXPECT_EQ(doc.Keys().front(), "Level");  // field order kept
    EXPECT_EQ(doc.Keys().back(), "Weights");

    Sample empty;
    JsonNode plain = JsonNode::Parse(ToJson(empty));
    EXPECT_FALSE(plain.Has("LanguageCode"));  // null members are left out
    EXPECT_FALSE(plain.Has("Pending"));
    EXPECT_FALSE(plain.Has("Bonus"));
    // An empty list is still written, as an empty array, unlike a null member.
    EXPECT_TRUE(plain["Tags"].IsArray());
}

TEST(JsonRecord, MissingAndNullMembersKeepDefaults) {
    Sample s;
    s.LanguageCode = "en";
    // Null means different things by member type: Name and Locks keep their defaults, while the
    // optional LanguageCode, set to "en" beforehand, is emptied. The unknown member is passed over
    // without counting as an error.
    ReadStatus status = FromJson(R"({"Level": 7, "Name": null, "Locks": null, "LanguageCode": null, "Unknown": [1]})", s);
    ASSERT_TRUE(status);
    EXPECT_EQ(status.fieldErrors, 0);
    EXPECT_EQ(s.Level, 7);
    EXPECT_EQ(s.Name, "none");
    EXPECT_EQ(s.Locks, std::vector<int>(3, 0));
    EXPECT_FALSE(s.LanguageCode.has_value());  // an explicit null clears a nullable member
    EXPECT_FLOAT_EQ(s.Speed, 1.5f);
    EXPECT_TRUE(s.Enabled);
    EXPECT_EQ(s.Main, Affix("atk", 1));
}

TEST(JsonRecord, TypeMismatchesAreLoggedAndKeepDefaults) {
    struct Case {
        const char* json;
        const char* path;
    };
    // The paths show how deep an error is located: a member, a member of a nested record, or an
    // element by index. 1.5 fails for having a fraction, and 3000000000 for exceeding the int
    // limit of 2147483647.
    const Case cases[] = {
        {R"({"Level": "high"})", "Level"},
        {R"({"Level": 1.5})", "Level"},
        {R"({"Level": 3000000000})", "Level"},
        {R"({"Enabled": 1})", "Enabled"},
        {R"({"Speed": "fast"})", "Speed"},
        {R"({"Name": 12})", "Name"},
        {R"({"Grade": "Legendary"})", "Grade"},
        {R"({"Locks": {"a": 1}})", "Locks"},
        {R"({"Main": [1, 2]})", "Main"},
        {R"({"Main": {"Value": "x"}})", "Main.Value"},
        {R"({"Pairs": [["a", 1, 2]]})", "Pairs[0]"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        // A fresh record and a fresh log per case keep one case's values and messages from
        // satisfying the next one's checks.
        Sample s;
        ReadStatus status = FromJson(c.json, s, "sample.json");
        EXPECT_TRUE(status) << c.json;
        EXPECT_EQ(status.fieldErrors, 1) << c.json;
        EXPECT_TRUE(log.Contains(LogLevel::Error, std::string("sample.json: ") + c.path + ":")) << c.json;
        Sample expected;
        if (std::string_view(c.path) == "Pairs[0]") expected.Pairs.emplace_back();  // the element stays, as a default
        EXPECT_TRUE(SameSample(s, expected)) << c.json;
    }
}

// A bad element holds its place instead of being dropped, so the 3 after "x" stays at index 2 and
// indexes still match the source text.
TEST(JsonRecord, BadElementsBecomeDefaultsInPlace) {
    LogCapture log;
    Sample s;
    ReadStatus status = FromJson(R"({"Locks": [1, "x", 3], "Affixes": [{"Key": "a", "Value": 1}, 5]})", s);
    EXPECT_EQ(status.fieldErrors, 2);
    EXPECT_EQ(s.Locks, (std::vector<int>{1, 0, 3}));
    ASSERT_EQ(s.Affixes.size(), 2u);
    EXPECT_EQ(s.Affixes[1], Affix());
    EXPECT_TRUE(log.Contains("Locks[1]"));
}

TEST(JsonRecord, LenientForms) {
    Sample s;
    // 4.0 has no fraction and so fits an int, where 1.5 is refused. A pair may also come as an
    // object with Item1 and Item2 in place of a two-element array.
    ASSERT_TRUE(FromJson(R"({"Level": 4.0, "Grade": 1, "Where": 2, "Pairs": [{"Item1": "k", "Item2": 3}]})", s));
    EXPECT_EQ(s.Level, 4);
    EXPECT_EQ(s.Grade, Rarity::Rare);  // a named enum still takes its number
    EXPECT_EQ(s.Where, Slot::Feet);
    ASSERT_EQ(s.Pairs.size(), 1u);
    EXPECT_EQ(s.Pairs[0], std::make_tuple(std::string("k"), 3));
}

TEST(JsonRecord, MalformedDocumentsFailAndLeaveTheRecord) {
    // The list mixes broken syntax, valid JSON whose root is not an object, and a byte that is not
    // valid UTF-8. Level 99 proves nothing was stored before the failure: the trailing-comma
    // document holds a readable Level of 2.
    const char* docs[] = {"", "{", R"({"Level": 2,})", "[1, 2]", "42", "\"text\"", "{\"Name\": \"\xff\"}", "nul"};
    for (const char* doc : docs) {
        LogCapture log;
        Sample s;
        s.Level = 99;
        ReadStatus status = FromJson(doc, s, "bad.json");
        EXPECT_FALSE(status) << doc;
        EXPECT_FALSE(status.error.empty());
        EXPECT_EQ(s.Level, 99);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "bad.json")) << doc;
    }
}

TEST(JsonRecord, TablesWithAnArrayAtTheRoot) {
    std::vector<Affix> table;
    // The second entry lacks Value, which is no error and gives 0; "junk" is the one counted error
    // and becomes a default Affix.
    ReadStatus status = FromJson(R"([{"Key": "a", "Value": 1}, {"Key": "b"}, "junk"])", table, "affixes.json");
    ASSERT_TRUE(status);
    EXPECT_EQ(status.fieldErrors, 1);
    EXPECT_EQ(table, (std::vector<Affix>{{"a", 1}, {"b", 0}, {}}));
    LogCapture log;
    // The refused read must leave the three earlier entries in the table.
    EXPECT_FALSE(FromJson(R"({"Key": "a"})", table, "affixes.json"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "affixes.json: cannot be read: expected an array at the root"));
    EXPECT_EQ(table.size(), 3u);
}

// Both inputs must be refused with a normal return, without running out of stack: the first is
// never closed, the second is balanced but 5000 levels deep.
TEST(JsonRecord, DeepNestingDoesNotCrash) {
    std::string deep(100000, '[');
    Sample s;
    EXPECT_FALSE(FromJson(deep, s));
    std::string nested = std::string(5000, '[') + std::string(5000, ']');
    EXPECT_FALSE(FromJson(nested, s));  // an array at the root is not a record
}

struct Settings {
    std::map<std::string, int> Limits;
    std::map<std::string, Affix> Named;
    JsonNode Extra;
    AssetRef Icon;
    std::vector<std::vector<int>> Grid;
    // One list of names serves reading and writing, so a member left out here would be neither
    // saved nor loaded.
    template <class V> void Fields(V& v) {
        v("Limits", Limits);
        v("Named", Named);
        v("Extra", Extra);
        v("Icon", Icon);
        v("Grid", Grid);
    }
};

TEST(JsonRecord, MapsRawNodesReferencesAndNestedArrays) {
    Settings s;
    ASSERT_TRUE(FromJson(R"({"Limits": {"b": 2, "a": 1}, "Named": {"x": {"Key": "k", "Value": 9}},
                            "Extra": {"z": true, "y": [1]}, "Icon": "icons/sword", "Grid": [[1], [2, 3]]})",
                         s));
    // The map sorts its keys, so "b" before "a" in the text does not matter, while the raw node
    // must keep the document's order of z, then y.
    EXPECT_EQ(s.Limits, (std::map<std::string, int>{{"a", 1}, {"b", 2}}));
    EXPECT_EQ(s.Named.at("x"), Affix("k", 9));
    EXPECT_EQ(s.Extra.Keys(), (std::vector<std::string>{"z", "y"}));
    EXPECT_EQ(s.Icon.Key, "icons/sword");
    EXPECT_EQ(s.Grid, (std::vector<std::vector<int>>{{1}, {2, 3}}));

    Settings back;
    ASSERT_TRUE(FromJson(ToJson(s), back));
    EXPECT_EQ(back.Limits, s.Limits);
    EXPECT_EQ(back.Extra.Dump(), R"({"z":true,"y":[1]})");
    EXPECT_EQ(back.Icon, s.Icon);
}

TEST(JsonNode, WalksObjectsKeyByKeyInDocumentOrder) {
    JsonNode doc = JsonNode::Parse(R"({"unity": {"appId": "u1", "weight": 3},
                                       "admob": {"appId": "a1", "enabled": false},
                                       "applovin": {}})");
    ASSERT_TRUE(doc.IsObject());
    std::vector<std::string> names;
    for (const auto& [name, settings] : doc.Members()) {
        names.push_back(name);
        EXPECT_TRUE(settings.IsObject());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"unity", "admob", "applovin"}));
    EXPECT_EQ(doc["unity"]["weight"].AsInt(), 3);
    EXPECT_EQ(doc["admob"]["enabled"].AsBool(true), false);
    EXPECT_EQ(doc["admob"]["missing"]["deeper"].AsString("dflt"), "dflt");  // chained misses are safe
    EXPECT_EQ(doc["unity"]["appId"].AsInt(-1), -1);                         // wrong kind reads the default
    EXPECT_EQ(doc["applovin"].Size(), 0u);
    // Indexing an object by position yields a Missing node, not its fourth member or a failure.
    EXPECT_EQ(doc[3].Type(), JsonType::Missing);
}

// The default applies per component: [4] gives (4, 8, 7), and in [5, "x", 6] only the middle one
// falls back, the 6 after it still being read. A value that is not an array gives the whole
// default.
TEST(JsonNode, VectorsKeepTheDefaultWhereTheArrayIsShortOrWrong) {
    JsonNode doc = JsonNode::Parse(R"({"full": [1, 2, 3], "short": [4], "odd": [5, "x", 6], "scalar": 7})");
    const Vector3 def{9, 8, 7};
    struct Row { const char* key; Vector3 want; };
    for (const Row& r : {Row{"full", {1, 2, 3}}, Row{"short", {4, 8, 7}}, Row{"odd", {5, 8, 6}},
                         Row{"scalar", def}, Row{"missing", def}}) {
        Vector3 v = doc[r.key].AsVector3(def);
        EXPECT_EQ(v.x, r.want.x) << r.key;
        EXPECT_EQ(v.y, r.want.y) << r.key;
        EXPECT_EQ(v.z, r.want.z) << r.key;
    }
}

// The document variable is destroyed at the end of the inner block, so the node taken from it has
// to keep the parsed data alive by itself.
TEST(JsonNode, OutlivesItsDocument) {
    JsonNode inner;
    {
        JsonNode doc = JsonNode::Parse(R"({"a": {"b": [10, 20]}})");
        inner = doc["a"]["b"];
    }
    ASSERT_TRUE(inner.IsArray());
    EXPECT_EQ(inner[1].AsInt(), 20);
    EXPECT_EQ(inner.Elements().size(), 2u);
}

TEST(JsonNode, ParseFailureNamesTheProblem) {
    std::string error;
    JsonNode doc = JsonNode::Parse("{\"a\": }", &error);
    EXPECT_FALSE(doc);
    EXPECT_NE(error.find("parse error"), std::string::npos) << error;
    // The node from a failed parse can still be indexed and gives the caller's default.
    EXPECT_EQ(doc["a"].AsInt(5), 5);
}

// Polymorphic records built by kind.
struct Effect {
    // Needed because derived effects are destroyed through unique_ptr<Effect>.
    virtual ~Effect() = default;
    virtual int Apply(int x) const = 0;
};
struct AddEffect : Effect {
    int Amount = 1;
    int Apply(int x) const override { return x + Amount; }
    template <class V> void Fields(V& v) { v("Amount", Amount); }
};
struct ScaleEffect : Effect {
    float Factor = 2;
    std::string Stat;
    // The cast cuts the product toward zero, so 3 with a factor of 1.5 gives 4.
    int Apply(int x) const override { return static_cast<int>(x * Factor); }
    template <class V> void Fields(V& v) {
        v("Factor", Factor);
        v("Stat", Stat);
    }
};

const PolyRegistry<Effect>& Effects() {
    // Built on the first call and shared afterwards, so it is ready whenever a Card is read or
    // written, whatever the order of static initialisation.
    static PolyRegistry<Effect> registry = [] {
        PolyRegistry<Effect> r("kind");
        r.Register<AddEffect>("add");
        r.Register<ScaleEffect>("scale");
        return r;
    }();
    return registry;
}

struct Card {
    std::string Name;
    std::vector<std::unique_ptr<Effect>> Effects;
    std::unique_ptr<Effect> OnPick;
    template <class V> void Fields(V& v) {
        v("Name", Name);
        // The leading :: is required: inside Card the plain name Effects means the member, which
        // hides the registry function.
        v.Poly("Effects", Effects, ::Effects());
        v.Poly("OnPick", OnPick, ::Effects());
    }
};

TEST(JsonPoly, BuildsEachElementByItsKind) {
    LogCapture log;
    Card card;
    // Elements 2, 3 and 4 are bad and make the three errors. Here bad elements are dropped, as
    // there is no default object of an abstract type, so source element 5 ends up at index 2; the
    // log still names source positions.
    ReadStatus status = FromJson(R"({"Name": "c", "Effects": [
        {"kind": "add", "Amount": 5}, {"kind": "scale", "Factor": 3, "Stat": "hp"},
        {"kind": "teleport"}, {"Amount": 1}, 7, {"kind": "add"}],
        "OnPick": {"kind": "scale"}})",
                                 card, "cards.json");
    ASSERT_TRUE(status);
    EXPECT_EQ(status.fieldErrors, 3);
    ASSERT_EQ(card.Effects.size(), 3u);  // unknown, untagged and non-object elements are skipped
    EXPECT_EQ(card.Effects[0]->Apply(1), 6);
    EXPECT_EQ(card.Effects[1]->Apply(2), 6);
    EXPECT_EQ(dynamic_cast<ScaleEffect&>(*card.Effects[1]).Stat, "hp");
    EXPECT_EQ(card.Effects[2]->Apply(1), 2);  // constructor default Amount
    ASSERT_TRUE(card.OnPick);
    // No Factor is given, so the initial 2 applies and 5 becomes 10.
    EXPECT_EQ(card.OnPick->Apply(5), 10);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cards.json: Effects[2]: unknown kind \"teleport\""));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Effects[3]: missing or non-text \"kind\""));

    // An indent of -1 puts the text on one line without spaces, which the exact search below
    // depends on. The tag is written ahead of the fields, so the text can be read back by kind.
    std::string text = ToJson(card, -1);
    EXPECT_NE(text.find(R"({"kind":"scale","Factor":3.0,"Stat":"hp"})"), std::string::npos) << text;
    Card back;
    ASSERT_TRUE(FromJson(text, back));
    ASSERT_EQ(back.Effects.size(), 3u);
    EXPECT_EQ(back.Effects[1]->Apply(2), 6);
    EXPECT_EQ(ToJson(back), ToJson(card));
}

TEST(JsonPoly, FactoryFunctionsSeeTheNode) {
    // A separate registry with its own tag name, which is why "add" is unknown to it.
    PolyRegistry<Effect> registry("type");
    // A factory receives the raw node and can map members that Fields does not list: "times"
    // becomes Factor, so 3 * 4 = 12.
    registry.RegisterFactory("double", [](const JsonNode& node, JsonReader&) -> std::unique_ptr<Effect> {
        auto e = std::make_unique<ScaleEffect>();
        e->Factor = node["times"].AsFloat(2);
        return e;
    });
    JsonNode doc = JsonNode::Parse(R"({"type": "double", "times": 4})");
    JsonReader reader(doc);
    auto made = registry.Create(doc, reader);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->Apply(3), 12);
    EXPECT_TRUE(registry.Has("double"));
    EXPECT_FALSE(registry.Has("add"));
}
