/*
 * Checks how effect and stat descriptions are put together from a key, its arguments and their
 * signs. A key is turned into a template, the arguments are translated, given a plus, percent or
 * colour where the key's index lists ask for it, and then inserted. The Texts fixture feeds
 * templates from an in-memory table, while the last test removes that translator and reads the
 * shipped strings.
 */
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/helpers/ExtensionsStatic.h"
#include "framework/text/GameText.h"
#include "framework/text/TextService.h"
#include "platform/core/Log.h"
#include "platform/i18n/Localization.h"

using namespace bagfire;

namespace {

class Texts : public testing::Test {
protected:
    std::map<std::string, std::string> table;
    void SetUp() override {
        // The lambda looks in the fixture's table at call time, so a test can add or replace
        // entries between two lookups.
        ExtensionsStatic::SetTranslator([this](std::string_view key) -> std::optional<std::string> {
            auto it = table.find(std::string(key));
            if (it == table.end()) return std::nullopt;
            return it->second;
        });
    }
    std::string Get(std::string_view key, std::vector<std::string> args, std::vector<TextSign> signs = {},
                    TextService::EffectTextInfo info = {}) {
        return TextService::GetText(info, key, args, signs);
    }
};

} // namespace

TEST_F(Texts, TablesHoldEveryKey) {
    // These sizes are exact, so adding or removing a table key means changing the number here too.
    EXPECT_EQ(TextService::OperatorKeyCount(), 95u);
    EXPECT_EQ(TextService::PercentKeyCount(), 85u);
    EXPECT_EQ(GameText::LocalizationEffectName().size(), 42u);
    // The lists hold placeholder indexes: {0, 2} asks for a plus on the first and third arguments.
    EXPECT_EQ(TextService::GetNeedingOperator("Txt_Effect_MaxMoving"), (std::vector<int>{0, 2}));
    EXPECT_EQ(TextService::GetNeedingPercent("Txt_Effect_GiantCritDamage"), (std::vector<int>{0, 1}));
    EXPECT_TRUE(TextService::GetNeedingOperator("nothing").empty());
}

TEST_F(Texts, DescriptionExamples) {
    table["Txt_Stats_Name_MaxHP"] = "{0} Max HP";
    table["Txt_GameUI_XPGain"] = "{0} XP";
    table["Txt_Effect_EveryKilledEnemies"] = "{0} {1} {2} {3}";
    table["plain_key"] = "{0} and {1}";
    EXPECT_EQ(Get("stat_max_hp", {"5"}, {TextSign::POSITIVE}), "<color=#28D121>+5</color> Max HP");
    EXPECT_EQ(Get("stat_max_hp", {"-3"}, {TextSign::NEGATIVE}), "<color=red>-3</color> Max HP");
    EXPECT_EQ(Get("xp_gain", {"10"}), "+10% XP");
    // Index 0 gets a plus, index 3 a plus and a percent, and the two in between stay bare.
    EXPECT_EQ(Get("Txt_Effect_EveryKilledEnemies", {"1", "2", "3", "4"}), "+1 2 3 +4%");
    EXPECT_EQ(Get("plain_key", {"7", "-2"}), "7 and -2");
    EXPECT_EQ(Get("[EMPTY]", {"1"}), "");
    // A key without a translation gives empty text here, not the key itself.
    EXPECT_EQ(Get("no_translation_key", {"1"}), "");
    table["Txt_Stats_Name_MaxHP"] = "Max HP";
    EXPECT_EQ(Get("stat_max_hp", {"5"}), "+5 Max HP") << "a template without {0} gets it in front";
}

TEST_F(Texts, ArgumentsTranslateAndOnlyNumbersGetAPlus) {
    table["Txt_Stats_Name_MaxHP"] = "{0}";
    table["Txt_Stats_Name_Armor"] = "Armor";
    table["k"] = "{0} for {1}, {5} stays";
    EXPECT_EQ(Get("stat_max_hp", {"abc"}), "abc");
    // Arguments 2 to 4 have no placeholder and vanish, while {5} has no argument and stays. The
    // two {0} lists add the plus and the percent to "3".
    EXPECT_EQ(Get("k", {"3", "stat_armor", "dropped", "x", "y"}, {}, {{0}, {0}}), "+3% for Armor, {5} stays")
        << "the effect's own lists apply when the key has none";
    EXPECT_EQ(TextService::GetValue("0", true, false), "+0");
    // The whole text must be a number to get a plus, so "12abc" gets none; "-1" already carries
    // its sign.
    EXPECT_EQ(TextService::GetOperator("1.5"), "+");
    EXPECT_EQ(TextService::GetOperator("-1"), "");
    EXPECT_EQ(TextService::GetOperator("12abc"), "");
}

TEST_F(Texts, LevelTextsAndColours) {
    EXPECT_EQ(GameText::IntToStringLevelText(1), "");
    EXPECT_EQ(GameText::IntToStringLevelText(3), "Ⅲ");
    EXPECT_EQ(GameText::IntToStringLevelText(6), "Ⅵ");
    EXPECT_EQ(GameText::LevelColorText(2), "<color=#0080FF>{0}</color>");
    platform::LogCapture log;
    // Levels outside the tables give empty text instead of an out-of-range read.
    EXPECT_EQ(GameText::IntToStringLevelText(7), "");
    EXPECT_EQ(GameText::LevelColorText(0), "");
    EXPECT_EQ(GameText::LevelColorText(5), "");
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "level"));
    EXPECT_EQ(GameText::CardTypeName(14), "Txt_Stats_Name_Elemental");
    EXPECT_EQ(GameText::CardTypeName(21), "Txt_GameUI_Item");
}

TEST_F(Texts, FormatsBuiltFromTranslations) {
    table["Txt_GameUI_Reroll"] = "Reroll";
    table["Txt_GameUI_Shop"] = "Shop";
    table["Txt_GameUI_Wave"] = "Wave {0}";
    table["Txt_GameUI_Weapons"] = "Weapons";
    // {0} is left in the result for the caller to fill with the price.
    EXPECT_EQ(GameText::CoinRefresh(), "Reroll - {0}");
    EXPECT_EQ(GameText::GetShopWaveText(3), "Shop(Wave 3)");
    EXPECT_EQ(GameText::GetWeaponNumberText(2, 6), "Weapons(2/6)");
    EXPECT_EQ(GameText::Wrap(GameText::SECONDARY_FONT_COLOR, "Atk"), "<color=#FBB20A>Atk</color>");
}

TEST(TextTranslations, ShippedChineseIsTheDefault) {
    // With no translator installed, lookups go to the shipped strings.
    ExtensionsStatic::SetTranslator(nullptr);
    EXPECT_EQ(GameText::Translate("Txt_Warehouse_GoldTip"), "金币不足");
    EXPECT_EQ(GameText::PassLevel(), "本波完成！");
    // Requires an English entry for each effect text key, so a new effect name needs its
    // translation too.
    for (const auto& [key, textKey] : GameText::LocalizationEffectName())
        EXPECT_TRUE(platform::Localization::TryGet(textKey, "en").has_value()) << textKey;
}
