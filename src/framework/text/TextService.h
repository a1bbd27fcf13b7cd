#pragma once
// Builds an effect's description from a translated template: numbered placeholders are
// filled with the effect's arguments, chosen arguments get a plus sign or a percent
// mark, and arguments are coloured by their sign.
//
// The two argument tables are long and live as data in content/text/TextService.json.

#include <string>
#include <string_view>
#include <vector>

namespace bagfire {

/// How an argument is coloured; the values match the effects' `Sign`.
enum class TextSign { POSITIVE = 0, NEGATIVE = 1, NEUTRAL = 2, FROM_VALUE = 3, FROM_ARG = 4 };

class TextService {
public:
    /// What the description needs of the effect itself: its own operator and percent
    /// lists, used when the key has none in the tables.
    struct EffectTextInfo {
        std::vector<int> NeedingOperator;
        std::vector<int> NeedingPercent;
    };

    /// The description of an effect under `key`; no text for "[EMPTY]" or a key without
    /// a translation. `signs` may be shorter than `args`, or empty.
    static std::string GetText(const EffectTextInfo& effect, std::string_view key,
                               const std::vector<std::string>& args, const std::vector<TextSign>& signs);
    static std::vector<int> GetNeedingOperator(std::string_view key);
    static std::vector<int> GetNeedingPercent(std::string_view key);
    static bool ContainsKey(const std::vector<int>& list, int index);
    /// The operator first (when asked and the value reads as a number >= 0), then the
    /// value, then "%" when asked.
    static std::string GetValue(std::string_view value, bool addOperator, bool addPercent);
    /// "+" when the text reads as a number that is 0 or more; no text otherwise.
    static std::string GetOperator(std::string_view value);

    /// How many keys each table holds (content checks).
    static size_t OperatorKeyCount();
    static size_t PercentKeyCount();
    /// Forgets the loaded tables (part of the global reset).
    static void Reset();
};

} // namespace bagfire
