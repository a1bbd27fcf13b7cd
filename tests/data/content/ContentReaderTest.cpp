/*
 * Checks how JSON content becomes typed objects, from single fields up to cards and effects that
 * refer to each other. ContentReader fills a type through its Fields method, follows "path:key"
 * references relative to a content directory, and collects problems in Errors() instead of
 * stopping at the first. Tests write small JSON files into a temporary directory, read them, then
 * inspect both the objects and the errors. The last tests cover the registry of effect kinds and
 * the loading of the GameData singleton.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ContentTestSupport.h"
#include "data/content/ContentDatabase.h"
#include "data/content/GameData.h"
#include "platform/core/Log.h"

namespace bagfire {
namespace {

using nlohmann::json;
using testing::FakeEffectKinds;
using testing::TempContentDir;

// The defaults differ from what zero-initialisation would give for the plain values, so a test can
// tell an untouched field from one that was cleared.
struct Plain {
    int Count = 7;
    float Scale = 1.5f;
    bool Flag = true;
    std::string Name = "default";
    std::vector<int> Numbers;
    platform::Vector2 Point;
    platform::Color Tint;
    CardType Kind = CardType::Character;

    // The reader passes in a visitor, and the strings given here are the JSON keys. A member left
    // out could not be loaded, and its key would be reported as an unknown field.
    template <class V>
    void Fields(V& v) {
        v("Count", Count);
        v("Scale", Scale);
        v("Flag", Flag);
        v("Name", Name);
        v("Numbers", Numbers);
        v("Point", Point);
        v("Tint", Tint);
        v("Kind", Kind);
    }
};

TEST(ContentReader, ReadsFieldsAndKeepsDefaultsForMissingOnes) {
    TempContentDir dir;
    ContentReader reader(dir.Path());
    Plain p;
    // A point is written as an array, a colour as hex digits with alpha last, and an enum as its
    // number. The alpha 80 is 128 of 255, about 0.502.
    reader.ReadFields(p, json{{"Count", 3}, {"Numbers", {1, 2}}, {"Point", {4, 5}}, {"Tint", "#FF000080"}, {"Kind", 16}});
    EXPECT_FALSE(reader.HasErrors());
    EXPECT_EQ(p.Count, 3);
    EXPECT_FLOAT_EQ(p.Scale, 1.5f);
    EXPECT_TRUE(p.Flag);
    EXPECT_EQ(p.Name, "default");
    EXPECT_EQ(p.Numbers, (std::vector<int>{1, 2}));
    EXPECT_FLOAT_EQ(p.Point.y, 5);
    EXPECT_FLOAT_EQ(p.Tint.r, 1);
    EXPECT_NEAR(p.Tint.a, 128 / 255.0, 1e-6);
    EXPECT_EQ(p.Kind, CardType::Blade);
}

TEST(ContentReader, WrongTypesAndUnknownFieldsAreErrorsWithTheirPath) {
    TempContentDir dir;
    ContentReader reader(dir.Path());
    Plain p;
    // Capture starts before the read because errors are logged as they are found as well as
    // collected.
    platform::LogCapture log;
    // Three separate mistakes: text for an integer, a number for a bool, and a key that Plain does
    // not declare. All are reported in one pass.
    reader.ReadFields(p, json{{"Count", "three"}, {"Flag", 1}, {"Colour", 2}});
    ASSERT_EQ(reader.Errors().size(), 3u);
    Plain q;
    ContentReader other(dir.Path());
    // This is 2 to the power 32, one past the largest 32-bit unsigned value. Cutting it down to an
    // int would give 0, so the untouched default 7 shows it was rejected.
    other.ReadFields(q, json{{"Count", 4294967296LL}});
    EXPECT_EQ(q.Count, 7);
    EXPECT_TRUE(other.HasErrors());
    // A floating-point number with no fraction is accepted for an integer field.
    other.ReadFields(q, json{{"Count", 2.0}});
    EXPECT_EQ(q.Count, 2);
    EXPECT_EQ(p.Count, 7);
    EXPECT_TRUE(p.Flag);
    EXPECT_NE(reader.Errors()[0].find("Count"), std::string::npos);
    // The unknown key comes last although "Colour" sorts before "Count", so declared fields are
    // handled before leftover keys are looked for.
    EXPECT_NE(reader.Errors()[2].find("unknown field \"Colour\""), std::string::npos);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "unknown field"));
}

// The test framework builds a new fixture for each test, so files written by one test are not seen
// by another.
class ContentReaderFiles : public ::testing::Test {
protected:
    TempContentDir dir;
    FakeEffectKinds effects;
};

TEST_F(ContentReaderFiles, ReferencesResolveToOneSharedObjectAcrossFiles) {
    dir.Write("stats/units.json", json{{"Slime", {{"Health", 12}, {"TemplatePath", "units/Slime"}}}});
    // The key "Nubmer" has to match the declared field name letter for letter; corrected only
    // here, it would count as an unknown field and fail the error check below.
    dir.Write("units/monsters.json", json{{"Slime", {{"ID", 0}, {"Nubmer", 5001}, {"Settings", "stats/units:Slime"}}},
                                          {"Slime2", {{"ID", 1}, {"Settings", "stats/units:Slime"}}}});
    ContentReader reader(dir.Path());
    auto a = reader.ReadRef<MonsterSettings>(json("units/monsters:Slime"));
    auto b = reader.ReadRef<MonsterSettings>(json("units/monsters:Slime2"));
    auto again = reader.ReadRef<MonsterSettings>(json("units/monsters:Slime"));
    // The streamed message is evaluated only when the assertion fails, so Errors()[0] is not
    // touched while the list is empty.
    ASSERT_FALSE(reader.HasErrors()) << reader.Errors()[0];
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a, again);
    // Both monsters name the same settings, so they share one object; a change made through one is
    // visible through the other.
    EXPECT_EQ(a->Settings, b->Settings);
    EXPECT_EQ(a->Settings->Health, 12);
    // The JSON gives no speed, so this is the default of the settings type.
    EXPECT_EQ(a->Settings->Speed, 250);
}

TEST_F(ContentReaderFiles, ReferenceErrorsNameWhatIsMissing) {
    dir.Write("units/monsters.json", json{{"Slime", {{"Settings", "stats/nowhere:Slime"}}}});
    // The cases cover a missing key, a missing file, a reference without a colon and a path that
    // climbs out of the directory. In the last one the monster itself exists, and the error comes
    // from the Settings reference inside it.
    struct Case {
        const char* ref;
        const char* message;
    } cases[] = {
        {"units/monsters:Ghost", "no asset \"Ghost\" in units/monsters.json"},
        {"units/missing:Slime", "missing asset file \"units/missing.json\""},
        {"no-colon", "malformed reference"},
        {"../secrets:key", "not a plain path"},
        {"units/monsters:Slime", "missing asset file \"stats/nowhere.json\""},
    };
    for (const Case& c : cases) {
        // A new reader for each case keeps earlier errors from satisfying the search below.
        ContentReader reader(dir.Path());
        reader.ReadRef<MonsterSettings>(json(c.ref));
        ASSERT_TRUE(reader.HasErrors()) << c.ref;
        bool found = false;
        for (const auto& e : reader.Errors()) found |= e.find(c.message) != std::string::npos;
        EXPECT_TRUE(found) << c.ref << ": " << reader.Errors()[0];
    }
}

TEST_F(ContentReaderFiles, CardFamilyChoosesTheClassByKindAndChecksTheFieldType) {
    dir.Write("cards/weapons.json",
              json{{"Bow_1", {{"kind", "WeaponCard"}, {"CardNumber", 20001}, {"ItemName", "Bow"}, {"EquipLevel", 1},
                              {"Stats", {{"kind", "RangedWeaponStats"}, {"damage", 4}, {"Bounce", 2}}},
                              {"HigherLevelCard", "cards/weapons:Bow_2"}}},
                   {"Bow_2", {{"kind", "WeaponCard"}, {"CardNumber", 21001}, {"ItemName", "Bow"}, {"EquipLevel", 2}}},
                   {"Apple", {{"kind", "PropCard"}, {"CardNumber", 100001}}}});
    ContentReader reader(dir.Path());
    auto bow = reader.ReadRef<WeaponCard>(json("cards/weapons:Bow_1"));
    ASSERT_FALSE(reader.HasErrors()) << reader.Errors()[0];
    ASSERT_TRUE(bow && bow->HigherLevelCard);
    // Asking for Bow_2 directly yields the object already linked from Bow_1, so cards can be
    // compared by pointer within one reader.
    EXPECT_EQ(bow->HigherLevelCard, reader.ReadRef<WeaponCard>(json("cards/weapons:Bow_2")));
    // The "kind" inside Stats selects the derived class, which is why the cast succeeds and Bounce
    // can be read.
    auto ranged = std::dynamic_pointer_cast<RangedWeaponStats>(bow->Stats);
    ASSERT_TRUE(ranged);
    EXPECT_EQ(ranged->Bounce, 2);
    EXPECT_EQ(ranged->coolDown, 60);

    // Apple is a valid entry but a PropCard, so a request for a WeaponCard yields null and an
    // error, not a pointer of the wrong type.
    auto wrong = reader.ReadRef<WeaponCard>(json("cards/weapons:Apple"));
    EXPECT_EQ(wrong, nullptr);
    ASSERT_TRUE(reader.HasErrors());
    EXPECT_NE(reader.Errors().back().find("not of the kind"), std::string::npos);
}

TEST_F(ContentReaderFiles, AReferenceCycleIsAnErrorWithItsPathAndLeaksNothing) {
    auto card = [](int number, const char* next) {
        json c{{"kind", "WeaponCard"}, {"CardNumber", number}, {"ItemName", "Bow"}};
        if (next) c["HigherLevelCard"] = next;
        return c;
    };
    dir.Write("cards/loops.json", json{{"Self", card(1, "cards/loops:Self")},
                                       {"A", card(2, "cards/loops:B")},
                                       {"B", card(3, "cards/loops:A")},
                                       {"X", card(4, "cards/loops:Y")},
                                       {"Y", card(5, "cards/loops:Z")},
                                       {"Z", card(6, "cards/loops:X")}});
    struct Case {
        const char* ref;
        const char* cycle;
    };
    // Cycles of one, two and three cards. For X the reader goes on to Y and Z, and Z's reference
    // back to X is reported and left empty, so the chain is X, Y, Z, null.
    for (const Case& c : std::vector<Case>{{"cards/loops:Self", "cards/loops:Self -> cards/loops:Self"},
                                           {"cards/loops:A", "cards/loops:A -> cards/loops:B -> cards/loops:A"},
                                           {"cards/loops:X", "cards/loops:X -> cards/loops:Y -> cards/loops:Z -> cards/loops:X"}}) {
        SCOPED_TRACE(c.ref);
        // A weak pointer declared outside the inner scope can observe the card's lifetime without
        // extending it.
        std::weak_ptr<WeaponCard> first;
        {
            ContentReader reader(dir.Path());
            auto head = reader.ReadRef<WeaponCard>(json(c.ref));
            // A cycle does not void the whole read: the head card is still returned, next to the
            // error.
            ASSERT_TRUE(head);
            ASSERT_TRUE(reader.HasErrors());
            EXPECT_NE(reader.Errors().back().find("reference cycle: " + std::string(c.cycle)), std::string::npos)
                << reader.Errors().back();
            EXPECT_NE(reader.Errors().back().find("> HigherLevelCard: "), std::string::npos) << "the path of the reference";
            first = head;
            // The chain stops where it would have closed the cycle.
            auto last = head;
            // The limit of five steps keeps the test from looping forever if a cycle were really
            // closed; the longest chain here needs only two.
            for (int i = 0; i < 5 && last->HigherLevelCard; ++i) last = last->HigherLevelCard;
            EXPECT_EQ(last->HigherLevelCard, nullptr);
        }
        // By now the reader, head and last are gone. Shared pointers in a closed ring would keep
        // each other alive, and this check would fail.
        EXPECT_TRUE(first.expired()) << "the cards of the cycle (and so their effects) are freed with their last user";
    }
}

TEST_F(ContentReaderFiles, EffectsAreBuiltByTheirRegisteredKind) {
    ContentReader reader(dir.Path());
    // ReadRef also takes an object written in place; a string is needed only to point at another
    // entry.
    auto effect = reader.ReadRef<Effect>(json{{"kind", "StatEffect"}, {"Key", "stat_armor"}, {"value", 3}});
    ASSERT_TRUE(effect);
    EXPECT_EQ(EffectFactory::Describe(effect.get()).Key, "stat_armor");
    EXPECT_EQ(EffectFactory::Describe(effect.get()).value, 3);

    auto unknown = reader.ReadRef<Effect>(json{{"kind", "TeleportEffect"}});
    EXPECT_EQ(unknown, nullptr);
    ASSERT_TRUE(reader.HasErrors());
    EXPECT_NE(reader.Errors().back().find("unknown effect kind \"TeleportEffect\""), std::string::npos);

    // Errors pile up in the same reader, so back() picks out the one this call has just added.
    reader.ReadRef<Effect>(json{{"Key", "stat_armor"}});
    EXPECT_NE(reader.Errors().back().find("without a \"kind\""), std::string::npos);
}

TEST(EffectFactoryTest, ScopedKindRestoresThePreviousBuilder) {
    EXPECT_FALSE(EffectFactory::IsRegistered("FakeOnlyKind"));
    {
        // The builder returns null because only the registration is tested; the kind disappears
        // again when this object leaves the block.
        ScopedEffectKind kind("FakeOnlyKind", [](const json&, ContentReader&) { return std::shared_ptr<Effect>(); });
        EXPECT_TRUE(EffectFactory::IsRegistered("FakeOnlyKind"));
    }
    EXPECT_FALSE(EffectFactory::IsRegistered("FakeOnlyKind"));
    // An exact count, so adding or removing a known effect kind means changing this number too.
    EXPECT_EQ(KnownEffectKinds().size(), 43u);
    EXPECT_TRUE(IsWeaponEffectKind("WeaponStarEffect"));
    EXPECT_FALSE(IsWeaponEffectKind("StatEffect"));
}

TEST(ContentDatabaseTest, MissingSingletonIsAnErrorNamingTheFileAndRetries) {
    TempContentDir dir;
    ContentDatabase::SetContentDir(dir.Path());
    platform::LogCapture log;
    // The failed load must not be remembered: once the file is written, the second call to
    // Instance() has to look for it again and succeed.
    EXPECT_EQ(GameData::Instance(), nullptr);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Singletons/GameData.json"));
    dir.Write("Singletons/GameData.json", json{{"LimitPropIds", "1,2"}});
    auto game = GameData::Instance();
    ASSERT_TRUE(game);
    EXPECT_EQ(game->LimitPropIds, "1,2");
    // A default that survives loading, since the file sets only LimitPropIds.
    EXPECT_FLOAT_EQ(game->ArmatureOffset.y, -7);
}

} // namespace
} // namespace bagfire
