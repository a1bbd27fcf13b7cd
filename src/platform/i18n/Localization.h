#pragma once
// The localisation service: terms (text keys such as "Txt_GameUI_Wave") with a
// translation per language, and the current language.
//
// Tables live in content/i18n/*.json, each an object of
//   { "Txt_Some_Key": { "zh": "…", "en": "…" }, ... }
// Every file of the folder is read, in file-name order, and merged; a key found
// in two files is reported as a warning and the later file wins. The tables are
// read on first use.
//
// Language codes: the tables hold "zh" and "en". The current language may be
// any code the settings use ("zh-CN", "zh-TW", "en", "ja", ...); its table
// column is the code itself when some term has it, else its base language
// ("zh" for "zh-CN" and "zh-TW"), else "en", the game's fallback language.
// The default language is Chinese ("zh").

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bagfire::platform {

class Localization {
public:
    /// Keeps a language-change callback registered while it lives.
    class Subscription {
    public:
        Subscription() = default;
        ~Subscription() { Reset(); }
        Subscription(Subscription&& other) noexcept : m_id(other.m_id) { other.m_id = 0; }
        Subscription& operator=(Subscription&& other) noexcept;
        Subscription(const Subscription&) = delete;
        Subscription& operator=(const Subscription&) = delete;
        /// Unsubscribes now.
        void Reset();
        bool Active() const { return m_id != 0; }

    private:
        friend class Localization;
        explicit Subscription(uint64_t id) : m_id(id) {}
        uint64_t m_id = 0;
    };

    static constexpr const char* DEFAULT_LANGUAGE = "zh";
    static constexpr const char* FALLBACK_LANGUAGE = "en";

    /// The translation of `key` in the current language, or `key` itself when it
    /// has none.
    static std::string Get(std::string_view key);
    /// The translation of `key` in the current language, or nothing.
    static std::optional<std::string> TryGet(std::string_view key);
    /// The translation of `key` in the table column `language` ("zh", "en"), or nothing.
    static std::optional<std::string> TryGet(std::string_view key, std::string_view language);
    /// True when `key` is a term (whatever languages it has).
    static bool HasTerm(std::string_view key);

    /// The current language code as last set.
    static const std::string& CurrentLanguage();
    /// The table column the current language reads ("zh" or "en" with our tables).
    static const std::string& CurrentColumn();
    /// Makes `code` the current language; subscribers are told when it changed.
    /// An empty code is ignored.
    static void SetCurrentLanguage(std::string_view code);
    /// Runs `callback` after every change of the current language.
    [[nodiscard]] static Subscription OnLanguageChanged(std::function<void()> callback);

    /// Adds or replaces one translation (tests, generated texts).
    static void SetTerm(std::string_view key, std::string_view language, std::string_view text);
    /// Reads every *.json table of `folder` and merges it over the terms so far.
    /// Returns the number of files read; bad files are logged and skipped.
    static int LoadFolder(const std::filesystem::path& folder);
    /// Merges one table given as JSON text; `source` names it in log lines.
    static bool LoadTable(std::string_view jsonText, std::string_view source);
    /// Forgets every term and skips the automatic read of content/i18n (tests
    /// that build their own table).
    static void Clear();

    static size_t TermCount();
    /// Table columns found in the loaded terms, sorted.
    static std::vector<std::string> Languages();

    /// Back to no terms (read again on next use), the default language and no
    /// subscribers (part of the global reset).
    static void Reset();

private:
    static void Unsubscribe(uint64_t id);
};

} // namespace bagfire::platform
