/*
 * Keeps the loaded terms, the current language and its subscribers in one process-wide state.
 * Lookups fill that state from the content folder on first use, then read a single table column,
 * which is worked out from the language code and the set of known columns. Whatever changes the
 * language or adds columns must work that column out again, or lookups would keep reading the old
 * one. A language change then calls the subscribers one by one. There is no locking around the
 * state.
 */
#include "platform/i18n/Localization.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <system_error>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "platform/assets/Content.h"
#include "platform/core/Log.h"
#include "platform/core/Reset.h"

namespace bagfire::platform {

namespace fs = std::filesystem;

namespace {

struct Term {
    // The transparent comparison lets a string_view be looked up without building a string first.
    std::map<std::string, std::string, std::less<>> texts;
    std::string source;
};

// column is derived from language and columns, so it has to be refreshed through ColumnFor when
// either changes. nextId starts at 1 because an id of 0 marks a Subscription that holds nothing.
struct State {
    bool loaded = false;
    std::unordered_map<std::string, Term> terms;
    std::set<std::string, std::less<>> columns;
    std::string language = Localization::DEFAULT_LANGUAGE;
    std::string column = Localization::DEFAULT_LANGUAGE;
    uint64_t nextId = 1;
    std::vector<std::pair<uint64_t, std::function<void()>>> subscribers;
};

// The reset hook is registered once, on the first call, so a process that never touches
// localisation registers nothing.
State& TheState() {
    static State state;
    static const bool registered = (RegisterReset("platform.i18n", [] { Localization::Reset(); }), true);
    (void)registered;
    return state;
}

// Tries the full code, then the part before the first "-" or "_". With columns "en" and "zh",
// "zh-TW" gives "zh", "en_US" gives "en" and "ja" falls through to "en". Chinese codes give "zh"
// even when no such column is loaded.
std::string ColumnFor(const State& state, std::string_view code) {
    if (state.columns.count(code)) return std::string(code);
    std::string_view base = code.substr(0, code.find_first_of("-_"));
    if (state.columns.count(base)) return std::string(base);
    if (base == "zh") return "zh";
    return Localization::FALLBACK_LANGUAGE;
}

void EnsureLoaded(State& state) {
    if (state.loaded) return;
    // Set before reading, and kept when the folder is missing, so the disk is tried once and not
    // on every lookup.
    state.loaded = true;
    fs::path folder = Content::Root() / "i18n";
    std::error_code ec;
    if (fs::is_directory(folder, ec)) Localization::LoadFolder(folder);
    state.column = ColumnFor(state, state.language);
}

// The pointer leads into the term map and is good only until the terms change, so callers copy the
// text at once. An empty translation counts as none.
const std::string* Find(State& state, std::string_view key, std::string_view column) {
    EnsureLoaded(state);
    auto term = state.terms.find(std::string(key));
    if (term == state.terms.end()) return nullptr;
    auto text = term->second.texts.find(column);
    if (text == term->second.texts.end() || text->second.empty()) return nullptr;
    return &text->second;
}

} // namespace

Localization::Subscription& Localization::Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        // Drops the callback held so far before taking over the other id; otherwise it would stay
        // registered with nothing left to remove it.
        Reset();
        m_id = other.m_id;
        other.m_id = 0;
    }
    return *this;
}

void Localization::Subscription::Reset() {
    if (m_id) Localization::Unsubscribe(m_id);
    m_id = 0;
}

std::string Localization::Get(std::string_view key) {
    State& state = TheState();
    const std::string* text = Find(state, key, state.column);
    return text ? *text : std::string(key);
}

std::optional<std::string> Localization::TryGet(std::string_view key) {
    State& state = TheState();
    EnsureLoaded(state);
    const std::string* text = Find(state, key, state.column);
    if (!text) return std::nullopt;
    return *text;
}

// The column is matched exactly, without the fallback of ColumnFor: "zh-CN" finds nothing when the
// tables only hold "zh".
std::optional<std::string> Localization::TryGet(std::string_view key, std::string_view language) {
    const std::string* text = Find(TheState(), key, language);
    if (!text) return std::nullopt;
    return *text;
}

bool Localization::HasTerm(std::string_view key) {
    State& state = TheState();
    EnsureLoaded(state);
    return state.terms.count(std::string(key)) > 0;
}

// Does not trigger the table read, since the code is known without it; CurrentColumn needs the
// tables first.
const std::string& Localization::CurrentLanguage() { return TheState().language; }

const std::string& Localization::CurrentColumn() {
    State& state = TheState();
    EnsureLoaded(state);
    return state.column;
}

void Localization::SetCurrentLanguage(std::string_view code) {
    State& state = TheState();
    // Compares codes, not columns: going from "zh-CN" to "zh-TW" still notifies, though both may
    // read "zh".
    if (code.empty() || code == state.language) return;
    EnsureLoaded(state);
    state.language = std::string(code);
    state.column = ColumnFor(state, code);
    // A callback may subscribe or unsubscribe others: call the ones registered
    // now and still registered when their turn comes.
    std::vector<uint64_t> ids;
    for (const auto& subscriber : state.subscribers) ids.push_back(subscriber.first);
    for (uint64_t id : ids) {
        auto it = std::find_if(state.subscribers.begin(), state.subscribers.end(),
                               [id](const auto& subscriber) { return subscriber.first == id; });
        if (it == state.subscribers.end()) continue;
        // Called through a copy, because a callback that unsubscribes itself would otherwise
        // destroy the function while it runs.
        auto callback = it->second;
        callback();
    }
}

Localization::Subscription Localization::OnLanguageChanged(std::function<void()> callback) {
    State& state = TheState();
    // An empty function gets an inactive Subscription, so the notification loop never calls an
    // empty one.
    if (!callback) return Subscription();
    uint64_t id = state.nextId++;
    state.subscribers.emplace_back(id, std::move(callback));
    return Subscription(id);
}

void Localization::Unsubscribe(uint64_t id) {
    std::erase_if(TheState().subscribers, [id](const auto& subscriber) { return subscriber.first == id; });
}

void Localization::SetTerm(std::string_view key, std::string_view language, std::string_view text) {
    State& state = TheState();
    EnsureLoaded(state);
    Term& term = state.terms[std::string(key)];
    term.texts[std::string(language)] = std::string(text);
    // A new column can change what the current language reads: with "ja" set and "en" in use, the
    // first "ja" text moves the column to "ja".
    if (state.columns.insert(std::string(language)).second) state.column = ColumnFor(state, state.language);
}

// Bad JSON or a top level that is not an object fails the whole table before any term is touched;
// a bad term or translation is only skipped, and the result is still true. This does not mark the
// tables as loaded, so the automatic read may still follow and merge over it.
bool Localization::LoadTable(std::string_view jsonText, std::string_view source) {
    State& state = TheState();
    nlohmann::json table;
    try {
        table = nlohmann::json::parse(jsonText);
    } catch (const nlohmann::json::exception& e) {
        Log::ErrorF("Localization table {} is not valid JSON: {}", source, e.what());
        return false;
    }
    if (!table.is_object()) {
        Log::ErrorF("Localization table {} is not a JSON object of terms", source);
        return false;
    }
    for (const auto& [key, translations] : table.items()) {
        if (!translations.is_object()) {
            Log::WarningF("Localization term {} in {} is not an object of translations; skipped", key, source);
            continue;
        }
        Term term;
        term.source = std::string(source);
        for (const auto& [language, text] : translations.items()) {
            if (!text.is_string()) {
                Log::WarningF("Localization term {} in {} has a non-text {} translation; skipped", key, source,
                              language);
                continue;
            }
            term.texts[language] = text.get<std::string>();
            state.columns.insert(language);
        }
        auto existing = state.terms.find(key);
        // Loading the same source again replaces its terms without a warning.
        if (existing != state.terms.end() && existing->second.source != term.source)
            Log::WarningF("Localization term {} of {} replaces the one of {}", key, source, existing->second.source);
        // The whole term is replaced, not merged by language: if the later table has only "en" for
        // a key, the earlier "zh" text is gone.
        state.terms[key] = std::move(term);
    }
    state.column = ColumnFor(state, state.language);
    return true;
}

int Localization::LoadFolder(const fs::path& folder) {
    State& state = TheState();
    state.loaded = true;  // an explicit load stands in for the automatic one
    std::error_code ec;
    std::vector<fs::path> files;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && it->path().extension() == ".json") files.push_back(it->path());
    if (ec) {
        Log::ErrorF("Localization folder {} cannot be read: {}", folder.string(), ec.message());
        return 0;
    }
    // Directory iteration has no fixed order; sorting makes the winner of a duplicate key the same
    // on every machine.
    std::sort(files.begin(), files.end());
    int read = 0;
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        if (!in.is_open()) {
            Log::ErrorF("Localization table {} cannot be read", file.string());
            continue;
        }
        if (LoadTable(text.str(), file.filename().string())) ++read;
    }
    return read;
}

// Language and subscribers stay. Marking the state as loaded is what keeps the next lookup from
// reading the folder.
void Localization::Clear() {
    State& state = TheState();
    state.loaded = true;
    state.terms.clear();
    state.columns.clear();
    state.column = ColumnFor(state, state.language);
}

size_t Localization::TermCount() {
    State& state = TheState();
    EnsureLoaded(state);
    return state.terms.size();
}

std::vector<std::string> Localization::Languages() {
    State& state = TheState();
    EnsureLoaded(state);
    return {state.columns.begin(), state.columns.end()};
}

// nextId keeps counting, so a Subscription that outlives the reset cannot remove a newer callback
// that was given the same id.
void Localization::Reset() {
    State& state = TheState();
    state.loaded = false;
    state.terms.clear();
    state.columns.clear();
    state.language = DEFAULT_LANGUAGE;
    state.column = DEFAULT_LANGUAGE;
    state.subscribers.clear();
}

} // namespace bagfire::platform
