#pragma once
// Fixed text keys of the battle screens, the name tables that turn stat, effect and
// card-class keys into text keys, and the rich-text colour formats.

#include <string>
#include <string_view>
#include <unordered_map>

namespace bagfire {

class GameText {
public:
    static std::string PassLevel();
    static std::string GameWin();
    static std::string GameFail();
    /// A format again: its {0} is the price the caller fills in.
    static std::string CoinRefresh();
    /// A format again: its {0} is the recycle value the caller fills in.
    static std::string CardRecycle();
    static std::string ADFunctionText();
    static std::string Tip_GoldCoinShortage();
    static std::string Tip_WeaponSlotIsFull();
    static std::string Tip_UnableToBuy();
    static std::string Tip_FullLock();
    static std::string Tip_NoReward();
    static std::string CharacterChioce();
    static std::string WeaponChioce();
    static std::string DifficultChioce();
    static std::string CurrentWave();
    static std::string NoneyetTip();
    static std::string GetShopWaveText(int wave);
    static std::string GetWeaponNumberText(int count, int slots);
    static std::string GetDangerText(int level);

    /// Text key of a card class, by the card type's value; empty when out of range.
    static std::string_view CardTypeName(int cardType);
    /// The stat/effect key -> text key table.
    static const std::unordered_map<std::string, std::string>& LocalizationEffectName();
    /// The text key of a stat or effect key; the key itself when it is not listed.
    static std::string EffectNameKey(std::string_view key);

    /// "Ⅱ" for 2 ... "Ⅵ" for 6; no text for -1, 0 and 1. Other numbers are not in the
    /// table: no text, and a warning.
    static std::string IntToStringLevelText(int level);
    /// The colour format of a card level 1 to 4 ("<color=white>{0}</color>" for 1). Outside
    /// that range: no text, and a warning.
    static std::string LevelColorText(int level);
    /// `LevelColorText(level)` filled with `text`.
    static std::string ColorByLevel(int level, std::string_view text);

    /// Translation of a text key in the current language; no text when it has none.
    static std::string Translate(std::string_view key);
    /// A "{0}" format filled with one value (the colour constants below).
    static std::string Wrap(std::string_view format, std::string_view value);

    static constexpr const char* SECONDARY_FONT_COLOR = "<color=#FBB20A>{0}</color>";
    static constexpr const char* POS_COLOR_STR = "<color=#00ff00>{0}</color>";
    static constexpr const char* GRAY_COLOR_STR = "<color=#555555>{0}</color>";
    static constexpr const char* YellowColor = "<color=#D3D0AC>{0}</color>";
    static constexpr const char* RedColor = "<color=#A11919>{0}</color>";
    static constexpr const char* GreenColor = "<color=#28D121>{0}</color>";
    static constexpr const char* WhiteColor = "<color=white>{0}</color>";
    static constexpr const char* GOLD_COLOR = "<color=#76FF76>{0}</color>";
    static constexpr const char* NEG_COLOR_STR = "<color=red>{0}</color>";
    /// Every tier maps to the same key; nothing reads it.
    static constexpr const char* TierDataName = "Txt_GameUI_Character";
};

} // namespace bagfire
