/*
 * Fills a translated effect description with its arguments. GetText fetches the template, asks two
 * index tables which arguments take a plus sign or a percent mark, and swaps each numbered
 * placeholder for the decorated argument. The tables sit in one static slot that is read from JSON
 * on first use and kept until Reset, so the first lookup after a Reset reads the file again. Load
 * failures are logged and leave the tables empty instead of stopping the caller.
 */
#include "framework/text/TextService.h"

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <unordered_map>

#include "framework/helpers/ExtensionsStatic.h"
#include "framework/text/GameText.h"
#include "platform/assets/Content.h"
#include "platform/core/Log.h"
#include "platform/core/Reset.h"
#include "platform/serial/JsonNode.h"

namespace bagfire {

namespace {

using IndexTable = std::unordered_map<std::string, std::vector<int>>;

// Both tables map a text key to zero-based argument positions, the same numbers the placeholders
// use.
struct Tables {
    IndexTable operators;
    IndexTable percents;
};

// A bad element is logged and skipped while the rest of its list is kept, so [0, -1, 2] becomes
// {0, 2}.
IndexTable ReadTable(const platform::JsonNode& node, const char* name) {
    IndexTable table;
    if (!node.IsObject()) {
        platform::Log::ErrorF("TextService: table {} is missing from content/text/TextService.json", name);
        return table;
    }
    for (const auto& [key, list] : node.Members()) {
        std::vector<int> indices;
        for (const auto& e : list.Elements()) {
            int64_t v = 0;
            if (e.TryInt64(v) && v >= 0) indices.push_back(static_cast<int>(v));
            else platform::Log::WarningF("TextService: bad argument index under {} in table {}", key, name);
        }
        table.emplace(key, std::move(indices));
    }
    return table;
}

// An empty optional means not loaded yet, which is different from loaded with empty tables. The
// static flag's initializer runs once, so the reset hook is registered on the first access only.
std::optional<Tables>& Slot() {
    static std::optional<Tables> tables;
    static const bool registered = [] {
        platform::RegisterReset("framework.TextService", [] { TextService::Reset(); });
        return true;
    }();
    (void)registered;
    return tables;
}

const Tables& Get() {
    auto& slot = Slot();
    if (slot) return *slot;
    // The slot is filled before the file is opened, so a failed read counts as loaded: later calls
    // get the empty tables without another attempt or log line until Reset.
    slot.emplace();
    const auto path = platform::Content::Resolve("text/TextService.json");
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        platform::Log::ErrorF("TextService: cannot read {}; descriptions get no signs or percent marks",
                              path.string());
        return *slot;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    std::string error;
    platform::JsonNode root = platform::JsonNode::Parse(ss.str(), &error);
    if (!root.IsObject()) {
        platform::Log::ErrorF("TextService: {} is not a JSON object ({})", path.string(), error);
        return *slot;
    }
    slot->operators = ReadTable(root["keys_needing_operator"], "keys_needing_operator");
    slot->percents = ReadTable(root["keys_needing_percent"], "keys_needing_percent");
    return *slot;
}

// Returns a copy, so GetText may replace the list with the effect's own without touching the
// table.
std::vector<int> Lookup(const IndexTable& table, std::string_view key) {
    auto it = table.find(std::string(key));
    return it != table.end() ? it->second : std::vector<int>{};
}

// The number must take up the whole text apart from trailing spaces: "12 " reads as 12, while
// "12%" and "abc" give nothing.
std::optional<double> ReadNumber(std::string_view text) {
    if (text.empty()) return std::nullopt;
    // strtod needs a terminating zero, which a string_view does not promise.
    std::string s(text);
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    if (end == s.c_str()) return std::nullopt;
    while (*end == ' ') ++end;
    if (*end != '\0') return std::nullopt;
    return v;
}

// The search resumes behind the inserted value, so a value that contains the mark is not replaced
// again and the loop ends.
void ReplaceAll(std::string& text, const std::string& mark, const std::string& value) {
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
        text.replace(at, mark.size(), value);
}

} // namespace

std::vector<int> TextService::GetNeedingOperator(std::string_view key) { return Lookup(Get().operators, key); }
std::vector<int> TextService::GetNeedingPercent(std::string_view key) { return Lookup(Get().percents, key); }
size_t TextService::OperatorKeyCount() { return Get().operators.size(); }
size_t TextService::PercentKeyCount() { return Get().percents.size(); }
void TextService::Reset() { Slot().reset(); }

bool TextService::ContainsKey(const std::vector<int>& list, int index) {
    for (int i : list)
        if (i == index) return true;
    return false;
}

std::string TextService::GetOperator(std::string_view value) {
    auto number = ReadNumber(value);
    return number && *number >= 0 ? "+" : "";
}

// With both flags set, "15" becomes "+15%" and "-15" becomes "-15%".
std::string TextService::GetValue(std::string_view value, bool addOperator, bool addPercent) {
    std::string out = addOperator ? GetOperator(value) : std::string{};
    out += value;
    if (addPercent) out += "%";
    return out;
}

std::string TextService::GetText(const EffectTextInfo& effect, std::string_view key,
                                 const std::vector<std::string>& args, const std::vector<TextSign>& signs) {
    if (key == "[EMPTY]") return {};
    auto translated = ExtensionsStatic::FindTranslation(GameText::EffectNameKey(key));
    if (!translated) return {};
    std::string text = *translated;

    std::vector<int> operators = GetNeedingOperator(key);
    std::vector<int> percents = GetNeedingPercent(key);
    // The key's table entry wins over the effect's own list. Only a table entry adds a missing
    // first placeholder: "Attack" becomes "{0} Attack".
    if (!operators.empty()) {
        if (text.find("{0}") == std::string::npos) text = "{0} " + text;
    } else if (!effect.NeedingOperator.empty()) {
        operators = effect.NeedingOperator;
    }
    if (percents.empty() && !effect.NeedingPercent.empty()) percents = effect.NeedingPercent;

    for (size_t i = 0; i < args.size(); ++i) {
        const int index = static_cast<int>(i);
        // An argument may itself be a translation key; one without a translation is shown as it
        // stands.
        std::string shown = ExtensionsStatic::FindTranslation(GameText::EffectNameKey(args[i])).value_or(args[i]);
        std::string value = GetValue(shown, ContainsKey(operators, index), ContainsKey(percents, index));
        // The colour tags enclose the plus sign and percent mark too. Arguments beyond the end of
        // signs, and signs other than NEGATIVE and POSITIVE, stay uncoloured.
        if (i < signs.size()) {
            if (signs[i] == TextSign::NEGATIVE) value = "<color=red>" + value + "</color>";
            else if (signs[i] == TextSign::POSITIVE) value = "<color=#28D121>" + value + "</color>";
        }
        ReplaceAll(text, "{" + std::to_string(i) + "}", value);
    }
    return text;
}

} // namespace bagfire
