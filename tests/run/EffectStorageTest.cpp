/*
 * Exercises how an Effect writes itself into a run's effect table and takes itself out again under
 * the SUM, KEY_VALUE and REPLACE storage methods. Those cases reset a RunData, apply and remove
 * effects, and compare the integer or list under the key after the steps. Later cases check the
 * sign and text helpers, where GetText passes a key, arguments and signs to a captured request,
 * and the merging of BurningData. The last ones link effects to cards and file them in the lists
 * of a GameData supplied through RunHooks.
 */
#include <algorithm>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "data/content/GameData.h"
#include "data/content/PropCard.h"
#include "data/content/WeaponCard.h"

#include "platform/core/Log.h"
#include "run/RunData.h"
#include "run/RunHooks.h"
#include "run/effects/Effect.h"
#include "RunTestSupport.h"

namespace bagfire {
namespace {

using platform::LogCapture;
using platform::LogLevel;

// The defaults give a summed integer effect. Passing a customKey sends the effect to a named list
// instead, whichever storage method is chosen.
std::shared_ptr<Effect> Plain(const char* key, int value, StorageMethod storage = StorageMethod::SUM,
                              const char* customKey = "") {
    auto e = std::make_shared<Effect>();
    e->Key = key;
    e->value = value;
    e->Storage = storage;
    e->CustomKey = customKey;
    return e;
}

class EffectStorage : public ::testing::Test {
protected:
    // Reset installs the default table, so the expectations below count from stat_armor 0 and
    // weapon_slot 6.
    void SetUp() override { run.Reset(false); }
    RunData run;
};

TEST_F(EffectStorage, SumStacksAndOneRemovalTakesOffOnce) {
    auto e = Plain("stat_armor", 5);
    e->Apply(run);
    e->Apply(run);
    EXPECT_EQ(run.GetInt("stat_armor"), 10);
    e->UnApply(run);
    EXPECT_EQ(run.GetInt("stat_armor"), 5);
    // Two more removals go from 5 to 0 to -5. SUM keeps no record of how often it was applied, so
    // each UnApply needs its own Apply.
    e->UnApply(run);
    e->UnApply(run);
    EXPECT_EQ(run.GetInt("stat_armor"), -5);
}

TEST_F(EffectStorage, ReplaceOverwritesAndRestores) {
    auto e = Plain("weapon_slot", 4, StorageMethod::REPLACE);
    e->Apply(run);
    EXPECT_EQ(run.GetInt("weapon_slot"), 4);
    // BaseValue reports the value that was displaced, the default 6, while the key itself reads 4.
    EXPECT_EQ(e->BaseValue(run), 6);
    e->UnApply(run);
    EXPECT_EQ(run.GetInt("weapon_slot"), 6);
}

TEST_F(EffectStorage, ReplaceAppliedTwiceToOneRunRestoresStepByStep) {
    auto four = Plain("weapon_slot", 4, StorageMethod::REPLACE);
    auto two = Plain("weapon_slot", 2, StorageMethod::REPLACE);
    four->Apply(run);
    two->Apply(run);
    // The key goes 6, 4, 2, 4, and the same effect now has two displaced values to remember for
    // one run: 6 and 2. A single saved field would have lost the 6 needed by the last removal.
    four->Apply(run);
    EXPECT_EQ(run.GetInt("weapon_slot"), 4);
    four->UnApply(run);
    EXPECT_EQ(run.GetInt("weapon_slot"), 2);
    two->UnApply(run);
    EXPECT_EQ(run.GetInt("weapon_slot"), 4);
    four->UnApply(run);
    EXPECT_EQ(run.GetInt("weapon_slot"), 6);
}

TEST_F(EffectStorage, ReplaceSharedByTwoRunsRestoresEachRunsOwnValue) {
    RunData bot;
    bot.Reset(false);
    // The second run starts from 3 instead of 6, so a value saved for one run and restored to the
    // other would show.
    bot.UpdateEffectValue("weapon_slot", 3);
    auto e = Plain("weapon_slot", 4, StorageMethod::REPLACE);
    e->Apply(run);
    e->Apply(bot);
    // This run was applied first and is removed first. One last-in record shared by both runs
    // would hand it the other's 3 instead of 6.
    e->UnApply(run);
    EXPECT_EQ(run.GetInt("weapon_slot"), 6);
    EXPECT_EQ(bot.GetInt("weapon_slot"), 4);
    e->UnApply(bot);
    EXPECT_EQ(bot.GetInt("weapon_slot"), 3);
}

TEST_F(EffectStorage, ReplaceRemovedWithoutApplyLeavesTheKeyAndWarns) {
    auto e = Plain("weapon_slot", 4, StorageMethod::REPLACE);
    LogCapture log;
    // Nothing was displaced, so there is no value to put back. The key keeps its 6 and the warning
    // names it.
    e->UnApply(run);
    EXPECT_EQ(run.GetInt("weapon_slot"), 6);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "weapon_slot"));
}

TEST_F(EffectStorage, CustomKeyStoresTheEffectAndNeverTouchesTheInteger) {
    for (StorageMethod storage : {StorageMethod::SUM, StorageMethod::KEY_VALUE, StorageMethod::REPLACE}) {
        SCOPED_TRACE(static_cast<int>(storage));
        // Puts armor back to 0 and the list back to empty, so each storage method is counted on
        // its own.
        run.Reset(false);
        auto e = Plain("stat_armor", 5, storage, "stats_next_wave");
        e->Apply(run);
        // The same effect is now listed twice, and one removal has to take out a single entry, not
        // every match: 2, then 1.
        e->Apply(run);
        EXPECT_EQ(run.GetInt("stat_armor"), 0);
        EXPECT_EQ(test::ListSize(run, "stats_next_wave"), 2u);
        e->UnApply(run);
        EXPECT_EQ(test::ListSize(run, "stats_next_wave"), 1u);
        e->UnApply(run);
        // Two entries but three removals: the last one finds nothing and the list stays at 0. SUM
        // on an integer would have gone below its start.
        e->UnApply(run);
        EXPECT_EQ(test::ListSize(run, "stats_next_wave"), 0u);
    }
}

TEST_F(EffectStorage, KeyValueWithoutAListNameChangesNothing) {
    auto e = Plain("stat_armor", 5, StorageMethod::KEY_VALUE);
    // The table is compared as a whole, not just under stat_armor, so a value written under
    // another key fails the test too.
    std::string before = test::Snapshot(run.GetEffects());
    LogCapture log;
    e->Apply(run);
    e->UnApply(run);
    EXPECT_EQ(test::Snapshot(run.GetEffects()), before);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "stat_armor"));
}

TEST_F(EffectStorage, AListEffectWhoseListIsMissingMakesTheList) {
    // This list name is not among the default keys, so Apply has to create the list before it can
    // store the effect.
    auto e = Plain("stat_armor", 5, StorageMethod::KEY_VALUE, "brand_new_list");
    e->Apply(run);
    EXPECT_EQ(test::ListSize(run, "brand_new_list"), 1u);
    e->UnApply(run);
    EXPECT_EQ(test::ListSize(run, "brand_new_list"), 0u);
}

TEST_F(EffectStorage, SumOnAMissingKeyLogsAndCreatesIt) {
    // The key is absent from the default table. Apply logs an error yet still writes, counting the
    // missing value as 0, so 0 + 3 leaves 3.
    auto e = Plain("near_defense_stat", 3);
    LogCapture log;
    e->Apply(run);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "near_defense_stat:不存在"));
    EXPECT_EQ(run.GetInt("near_defense_stat"), 3);
}

TEST(EffectValue, WithoutCardOrWithANegativeLevelIsTheAuthoredValue) {
    Effect e;
    e.value = 7;
    EXPECT_EQ(e.GetValue(nullptr, nullptr, 3, 0), 7);
    EXPECT_EQ(e.GetValue(nullptr, nullptr, -1, 0), 7);
}

TEST(EffectSign, ResolvesFromArgAndFromValue) {
    // FROM_ARG takes the sign of fromValue and FROM_VALUE the sign of value, with zero giving
    // NEUTRAL. In the first row 3 decides, so the result is POSITIVE although value is -1. A fixed
    // sign ignores both numbers.
    struct Case {
        Sign from;
        int fromValue;
        int value;
        Sign expected;
    } cases[] = {
        {Sign::FROM_ARG, 3, -1, Sign::POSITIVE},  {Sign::FROM_ARG, 0, 5, Sign::NEUTRAL},
        {Sign::FROM_ARG, -2, 5, Sign::NEGATIVE},  {Sign::FROM_VALUE, 5, -1, Sign::NEGATIVE},
        {Sign::FROM_VALUE, -5, 0, Sign::NEUTRAL}, {Sign::FROM_VALUE, -5, 2, Sign::POSITIVE},
        {Sign::NEGATIVE, 5, 5, Sign::NEGATIVE},   {Sign::NEUTRAL, -5, -5, Sign::NEUTRAL},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Effect::GetSign(c.from, c.fromValue, c.value), c.expected)
            << static_cast<int>(c.from) << " " << c.fromValue << " " << c.value;
}

TEST(EffectFormat, CustomArgumentForms) {
    // PERCENT reads the text as a number and divides by 100, so 25 becomes 0.25 and -150 becomes
    // -1.5.
    EXPECT_EQ(Effect::GetFormatted(ArgFormat::PERCENT, "25", 0), "0.25");
    EXPECT_EQ(Effect::GetFormatted(ArgFormat::PERCENT, "-150", 0), "-1.5");
    EXPECT_EQ(Effect::GetFormatted(ArgFormat::PERCENT, "abc", 0), "abc");
    EXPECT_EQ(Effect::GetFormatted(ArgFormat::PERCENT, "", 0), "");
    // A leading number is not enough: unless the whole text parses, it comes back unchanged.
    EXPECT_EQ(Effect::GetFormatted(ArgFormat::PERCENT, "12x", 0), "12x");
    // The text is ignored and the third argument is printed. The expected 4 is the enumerator's
    // numeric value, so reordering ArgValue changes this result.
    EXPECT_EQ(Effect::GetFormatted(ArgFormat::ARG_VALUE_AS_NUMBER, "whatever",
                                   static_cast<int>(ArgValue::ADDITIONAL_WEAPONS)),
              "4");
    EXPECT_EQ(Effect::GetFormatted(ArgFormat::USUAL, "+3", 9), "+3");
    EXPECT_FLOAT_EQ(std::stof(Effect::FloatText(0.1f)), 0.1f);
}

TEST(EffectArgValue, CustomArgumentTexts) {
    RunData run;
    run.Reset(false);
    run.UniqueEffects = {{"stat_armor", 1}, {"stat_luck", 2}};
    // A static member, so the 30 outlives this run and stays until something else sets it.
    RunData::NumberofWaves = 30;
    Effect e;
    e.Key = "stat_luck";
    e.value = 5;
    // USUAL and TIER hand back the given text on a plain Effect, while the kinds below work out
    // their own and drop the x.
    EXPECT_EQ(e.GetArgValue(&run, ArgValue::USUAL, "x"), "x");
    EXPECT_EQ(e.GetArgValue(&run, ArgValue::TIER, "x"), "x");
    EXPECT_EQ(e.GetArgValue(&run, ArgValue::VALUE, "x"), "5");
    EXPECT_EQ(e.GetArgValue(&run, ArgValue::KEY, "x"), "stat_luck");
    EXPECT_EQ(e.GetArgValue(&run, ArgValue::UNIQUE_WEAPONS, "x"), "10");
    EXPECT_EQ(e.GetArgValue(&run, ArgValue::ADDITIONAL_WEAPONS, "x"), "0");
    EXPECT_EQ(e.GetArgValue(&run, ArgValue::MAX_NB_OF_WAVES, "x"), "30");
}

class EffectText : public ::testing::Test {
protected:
    void SetUp() override {
        run.Reset(false);
        e = Plain("stat_max_hp", 5);
    }
    RunData run;
    std::shared_ptr<Effect> e;
};

TEST_F(EffectText, BaseDescriptionIsValueAndKeyColouredByTheValue) {
    // Capture has to start before GetText, which fills the request that this reference reads
    // afterwards.
    auto& request = test::CaptureText();
    e->GetText(&run, nullptr, -1, 0, true);
    EXPECT_EQ(request.key, "stat_max_hp");
    EXPECT_EQ(request.args, (std::vector<std::string>{"5", "stat_max_hp"}));
    EXPECT_EQ(request.signs, (std::vector<Sign>{Sign::POSITIVE, Sign::POSITIVE}));
}

TEST_F(EffectText, TextKeyWinsOverKeyAndUncolouredTextsHaveNoSigns) {
    auto& request = test::CaptureText();
    e->TextKey = "Txt_Effect_Stat";
    e->GetText(&run, nullptr, -1, 0, false);
    EXPECT_EQ(request.key, "Txt_Effect_Stat");
    EXPECT_TRUE(request.signs.empty());
}

TEST_F(EffectText, ACustomArgumentBeyondTheArgumentsPadsWithEmptyNeutralOnes) {
    auto& request = test::CaptureText();
    // Index 3 lies past the two standard arguments, value and key at 0 and 1. Slot 2 is therefore
    // filled with an empty neutral one, and slot 3 gets 5 / 100 = 0.05.
    e->CustomArgs.push_back({3, Sign::FROM_ARG, ArgValue::VALUE, ArgFormat::PERCENT});
    e->GetText(&run, nullptr, -1, 0, true);
    ASSERT_EQ(request.args.size(), 4u);
    EXPECT_EQ(request.args[2], "");
    EXPECT_EQ(request.signs[2], Sign::NEUTRAL);
    EXPECT_EQ(request.args[3], "0.05");
    EXPECT_EQ(request.signs[3], Sign::POSITIVE);
}

TEST_F(EffectText, EffectSignFromArgUsesTheAuthoredValue) {
    auto& request = test::CaptureText();
    e->value = -2;
    e->EffectSign = Sign::FROM_ARG;
    // Entry 0 gives the value argument its own sign rule, and the key argument still follows
    // EffectSign. Both resolve from -2, hence two NEGATIVE signs, and USUAL keeps the text as it
    // was.
    e->CustomArgs.push_back({0, Sign::FROM_VALUE, ArgValue::USUAL, ArgFormat::USUAL});
    e->GetText(&run, nullptr, -1, 0, true);
    EXPECT_EQ(request.signs, (std::vector<Sign>{Sign::NEGATIVE, Sign::NEGATIVE}));
    EXPECT_EQ(request.args[0], "-2");
}

TEST(BurningDataRecord, MergeThenRemoveRestoresAndNeverTouchesTheStack) {
    BurningData a(0.1f, 2, 3, 1, BurningType::Bleeding);
    BurningData other(0.15f, 4, 5, 2, BurningType::Burning);
    other.Stack = 7;
    // A separate copy taken before Merge, which changes a in place.
    BurningData before = a.Clone();
    // Chance and duration add up: 0.1 + 0.15 = 0.25 and 3 + 5 = 8. Stack stays 1 although the
    // other record holds 7, and the type stays Bleeding.
    a.Merge(other);
    EXPECT_FLOAT_EQ(a.Chance, 0.25f);
    EXPECT_EQ(a.Duration, 8);
    EXPECT_EQ(a.Stack, 1);
    a.Remove(other);
    // Adding and then subtracting a float need not give back the exact bits, so the comparison
    // allows for rounding.
    EXPECT_FLOAT_EQ(a.Chance, before.Chance);
    EXPECT_FLOAT_EQ(a.Damage, before.Damage);
    EXPECT_EQ(a.Duration, before.Duration);
    EXPECT_EQ(a.Spread, before.Spread);
    EXPECT_EQ(a.Stack, 1);
    EXPECT_EQ(a.BurningType, BurningType::Bleeding);
}

TEST(BurningDataRecord, DamageFactorByKind) {
    // Indexed by the numeric value of BurningType, so reordering that enum means reordering these
    // factors.
    const float expected[] = {0.5f, 0.3f, 0, 0, 0};
    for (int k = 0; k < 5; ++k) {
        BurningData b(0, 0, 0, 0, static_cast<BurningType>(k));
        EXPECT_FLOAT_EQ(b.GetDamageFactor(), expected[k]) << k;
    }
}


TEST(EffectAuthoring, OwnersGainTheEffectOnceAndLoseTheirEmptyEntries) {
    auto effect = std::make_shared<Effect>();
    auto other = std::make_shared<Effect>();
    PropCard prop;
    prop.Effects = {nullptr, other, nullptr};
    effect->SetOwner(&prop);
    // The second call must not add a duplicate. From null, other, null the list becomes other,
    // effect: empty entries dropped, the new one at the end.
    effect->SetOwner(&prop);
    EXPECT_EQ(prop.Effects, (std::vector<std::shared_ptr<Effect>>{other, effect}));
    effect->SetOwner(nullptr);  // no card: nothing to link

    WeaponCard weapon;
    weapon.WeaponEffects = {nullptr};
    effect->SetWeaponSkillOwner(&weapon);
    EXPECT_EQ(weapon.WeaponEffects, (std::vector<std::shared_ptr<Effect>>{effect}));
    EXPECT_TRUE(weapon.Effects.empty()) << "the skill list, not the card's own";

    Effect loose;  // not a shared asset: refused, and said so
    platform::LogCapture log;
    loose.SetOwner(&prop);
    EXPECT_EQ(prop.Effects.size(), 2u);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "not a shared content asset"));
}

TEST(EffectAuthoring, TheCheckFilesTheEffectByOwnerTypeAndCleansTheMasterLists) {
    auto content = std::make_shared<GameData>();
    // CheckAuthoring reaches the content through this hook. The lambda holds its own shared_ptr,
    // so the content lives as long as the hook stays installed.
    RunHooks::Get().Content = [content] { return content; };
    auto make = [](EffectOwnerType type) {
        auto e = std::make_shared<Effect>();
        e->EffectOwnerType = type;
        return e;
    };
    auto stray = make(EffectOwnerType::PROP);  // filed under characters by mistake
    auto skill = make(EffectOwnerType::PROP);  // the skills' list is not cleaned
    content->CharacterEffects = {nullptr, stray};
    content->WeaponSkillEffects = {skill, nullptr};
    struct Case {
        EffectOwnerType type;
        std::vector<std::shared_ptr<Effect>> GameData::*list;  // where it is filed; null for none
    };
    for (const Case& c : std::vector<Case>{{EffectOwnerType::CHARACTER, &GameData::CharacterEffects},
                                           {EffectOwnerType::WEAPON, &GameData::WeaponEffects},
                                           {EffectOwnerType::WEAPONSKILL, &GameData::WeaponSkillEffects},
                                           {EffectOwnerType::PROP, &GameData::PropEffects},
                                           {EffectOwnerType::UPGRADE, &GameData::UpgradeEffects},
                                           {EffectOwnerType::LEVELUP, &GameData::LevelUpEffects},
                                           {EffectOwnerType::TALENT, nullptr},
                                           {EffectOwnerType::NONE, nullptr}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        auto effect = make(c.type);
        effect->CheckAuthoring();
        // Repeated on purpose: filing has to leave exactly one entry however often the check runs.
        effect->CheckAuthoring();
        if (c.list) {
            EXPECT_EQ(std::count((*content.*c.list).begin(), (*content.*c.list).end(), effect), 1);
        }
        for (auto* list : {&content->CharacterEffects, &content->WeaponEffects, &content->PropEffects,
                           &content->UpgradeEffects, &content->LevelUpEffects}) {
            // Skips the list the effect belongs in. TALENT and NONE have no list, so for them all
            // five lists must be without it.
            if (list != (c.list ? &(*content.*c.list) : nullptr)) {
                EXPECT_EQ(std::count(list->begin(), list->end(), effect), 0);
            }
        }
    }
    EXPECT_EQ(std::count(content->CharacterEffects.begin(), content->CharacterEffects.end(), stray), 0);
    EXPECT_EQ(std::count(content->CharacterEffects.begin(), content->CharacterEffects.end(), nullptr), 0);
    EXPECT_EQ(content->WeaponSkillEffects.front(), skill);
    // The three are skill, the empty entry and the WEAPONSKILL effect filed by the loop.
    EXPECT_EQ(content->WeaponSkillEffects.size(), 3u) << "the empty entry and the stray stay there";
}

} // namespace
} // namespace bagfire
