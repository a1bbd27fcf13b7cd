/*
 * Each record lists its members once in Fields, which hands a visitor the name and a reference to
 * the member, so one list can serve both writing and reading. FilledSample supplies a record to
 * write and SameSample compares the one read back. A member added to Sample has to be added to
 * Fields, FilledSample and SameSample too, or the round trip does not cover it.
 */
#pragma once
// Small records covering every field kind the visitors handle, shared by the JSON
// and XML tests.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/serial/Fields.h"

namespace bagfire::test {

using platform::AssetRef;
using platform::EnumName;

enum class Rarity { Common = 0, Rare = 1, Epic = 2 };
// The unnamed parameter only selects this overload by enum type. The table is what lets Epic be
// stored as the text "Epic" instead of 2.
constexpr auto SerialEnumNames(Rarity) {
    return std::array{EnumName<Rarity>{Rarity::Common, "Common"}, EnumName<Rarity>{Rarity::Rare, "Rare"},
                      EnumName<Rarity>{Rarity::Epic, "Epic"}};
}

enum class Slot { Head = 0, Body = 1, Feet = 2 };  // no names: stored as integers

struct Affix {
    static constexpr const char* TypeName = "Affix";
    std::string Key;
    int Value = 0;
    // Declaring the two-argument constructor suppresses the implicit default one, so it is asked
    // for here.
    Affix() = default;
    Affix(std::string k, int v) : Key(std::move(k)), Value(v) {}
    bool operator==(const Affix&) const = default;
    template <class V> void Fields(V& v) {
        v("Key", Key);
        v("Value", Value);
    }
};

struct Sample {
    static constexpr const char* TypeName = "Sample";
    int Level = 1;
    int64_t BigNumber = 0;
    float Speed = 1.5f;
    double Ratio = 0.25;
    bool Enabled = true;
    std::string Name = "none";
    Rarity Grade = Rarity::Common;
    Slot Where = Slot::Head;
    // Parentheses matter: this is three zeros, while braces would make the two entries 3 and 0.
    std::vector<int> Locks = std::vector<int>(3, 0);
    std::vector<std::string> Tags;
    std::vector<Affix> Affixes;
    Affix Main{"atk", 1};
    std::optional<std::string> LanguageCode;
    std::optional<std::vector<int>> Pending;
    // The unique_ptr makes Sample movable but not copyable.
    std::unique_ptr<Affix> Bonus;
    std::vector<std::tuple<std::string, int>> Pairs;
    std::vector<std::tuple<int, int, int>> Triples;
    std::vector<float> Weights;

    // The order of these calls is the order of the elements in the written document.
    template <class V> void Fields(V& v) {
        v("Level", Level);
        v("BigNumber", BigNumber);
        v("Speed", Speed);
        v("Ratio", Ratio);
        v("Enabled", Enabled);
        v("Name", Name);
        v("Grade", Grade);
        v("Where", Where);
        v("Locks", Locks);
        v("Tags", Tags);
        v("Affixes", Affixes);
        v("Main", Main);
        v("LanguageCode", LanguageCode);
        v("Pending", Pending);
        v("Bonus", Bonus);
        v("Pairs", Pairs);
        v("Triples", Triples);
        v("Weights", Weights);
    }
};

/// A sample with every member away from its default.
inline Sample FilledSample() {
    Sample s;
    s.Level = -42;
    s.BigNumber = 9007199254740993LL;  // not representable as a double
    s.Speed = 0.1f;
    s.Ratio = 1.0 / 3.0;
    s.Enabled = false;
    s.Name = "Dragon <&> \"fire\" 火";
    s.Grade = Rarity::Epic;
    s.Where = Slot::Feet;
    // Four entries against the default three, so reading must replace the default list, not fill
    // it in place.
    s.Locks = {1, 0, 1, 1};
    s.Tags = {"a", "", "c d"};
    s.Affixes = {{"hp", 5}, {"crit", -3}};
    s.Main = {"def", 7};
    s.LanguageCode = "zh";
    s.Pending = std::vector<int>{4, 5};
    s.Bonus = std::make_unique<Affix>("speed", 2);
    s.Pairs = {{"stat_max_hp", 10}, {"stat_armor", -1}};
    s.Triples = {{1, 2, 3}, {4, 5, 6}};
    s.Weights = {0.5f, 1e-5f, 123456.7f};
    return s;
}

// Floats are compared exactly, since the text forms must lose nothing. Bonus is compared by what
// it points to, because two equal records own different objects; one null and one set counts as
// different.
inline bool SameSample(const Sample& a, const Sample& b) {
    bool bonus = (!a.Bonus && !b.Bonus) || (a.Bonus && b.Bonus && *a.Bonus == *b.Bonus);
    return a.Level == b.Level && a.BigNumber == b.BigNumber && a.Speed == b.Speed && a.Ratio == b.Ratio &&
           a.Enabled == b.Enabled && a.Name == b.Name && a.Grade == b.Grade && a.Where == b.Where &&
           a.Locks == b.Locks && a.Tags == b.Tags && a.Affixes == b.Affixes && a.Main == b.Main &&
           a.LanguageCode == b.LanguageCode && a.Pending == b.Pending && bonus && a.Pairs == b.Pairs &&
           a.Triples == b.Triples && a.Weights == b.Weights;
}

} // namespace bagfire::test
