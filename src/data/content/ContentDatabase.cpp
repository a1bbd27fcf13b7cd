/*
 * Keeps the process-wide state behind the typed asset slots: the current folder, one reader made
 * on demand and a list of callbacks that empty the slots. A slot adds its callback when its type
 * is first used, and Clear() runs them all and then drops the reader, so the next access reads the
 * folder afresh. SetContentDir() changes the folder and clears. LoadAll() goes through the slots,
 * while Check() uses a reader of its own and leaves this state alone.
 */
#include "data/content/ContentDatabase.h"


#include "data/content/ContentValidator.h"
#include "data/content/GameData.h"
#include "data/content/ItemServiceContent.h"
#include "data/content/LobbyContent.h"
#include "data/content/MissionData_SO.h"
#include "data/content/RunContent.h"
#include "platform/assets/Content.h"
#include "platform/core/Reset.h"

namespace bagfire {

namespace {

struct DatabaseState {
    std::string dir;
    std::unique_ptr<ContentReader> reader;
    // One callback per asset type used so far. They stay registered through Clear(), because each
    // slot registers just once.
    std::vector<std::function<void()>> clears;
    bool resetRegistered = false;
};

// The first call fills in the default folder and registers the reset. The flag is set before that
// work, so a nested call would not register a second time.
DatabaseState& State() {
    static DatabaseState state;
    if (!state.resetRegistered) {
        state.resetRegistered = true;
        state.dir = ContentDatabase::DefaultContentDir();
        platform::RegisterReset("ContentDatabase", [] {
            DatabaseState& s = State();
            // Content is read-only, so tests share one load; only a changed
            // folder or the run-time values must not leak into the next test.
            if (s.dir != ContentDatabase::DefaultContentDir()) {
                // SetContentDir() already clears everything, the run-time values with it, so
                // nothing more is needed.
                ContentDatabase::SetContentDir(ContentDatabase::DefaultContentDir());
                return;
            }
            // Errors pile up in the reader; dropping it together with the assets gives the next
            // test an empty error list.
            if (s.reader && s.reader->HasErrors()) {
                ContentDatabase::Clear();
                return;
            }
            // Loaded() is used instead of Get() so that a reset never starts a load.
            if (auto game = ContentDatabase::Loaded<GameData>()) game->ResetRunValues();
        });
    }
    return state;
}

} // namespace

// The closing line depends on errors alone: two errors and no warnings end in "2 content
// error(s)", while warnings without errors still end in "content OK".
std::string ContentReport::ToText() const {
    std::string text;
    for (const auto& line : errors) text += "error: " + line + "\n";
    for (const auto& line : warnings) text += "warning: " + line + "\n";
    for (const auto& line : counts) text += line + "\n";
    text += errors.empty() ? "content OK\n" : std::to_string(errors.size()) + " content error(s)\n";
    return text;
}

std::string ContentDatabase::DefaultContentDir() {
    return platform::Content::Root().string();
}

void ContentDatabase::SetContentDir(const std::string& dir) {
    State().dir = dir;
    Clear();
}

const std::string& ContentDatabase::ContentDir() { return State().dir; }

// The reader takes the folder as it is at the first call. Clear() destroys it, so do not keep the
// returned reference across a Clear() or SetContentDir().
ContentReader& ContentDatabase::Reader() {
    DatabaseState& s = State();
    if (!s.reader) s.reader = std::make_unique<ContentReader>(s.dir);
    return *s.reader;
}

// Returns a value only so that Slot() can call it as the initialiser of a static, which runs once
// per type.
bool ContentDatabase::RegisterSlot(std::function<void()> clear) {
    State().clears.push_back(std::move(clear));
    return true;
}

void ContentDatabase::Clear() {
    DatabaseState& s = State();
    for (auto& clear : s.clears) clear();
    s.reader.reset();
}

// Reads straight from the given reader and bypasses the slots, so nothing loaded here becomes the
// shared copy. A new top-level asset must be added both here and in LoadAll().
ContentSet ContentSet::Load(ContentReader& reader) {
    ContentSet set;
    set.game = reader.LoadSingleton<GameData>(GameData::TypeName);
    set.items = reader.LoadSingleton<ItemServiceContent>(ItemServiceContent::TypeName);
    set.missions = reader.LoadSingleton<MissionData_SO>(MissionData_SO::TypeName);
    set.progress = reader.LoadSingleton<ProgressData>(ProgressData::TypeName);
    set.activities = reader.LoadSingleton<ActivityData>(ActivityData::TypeName);
    set.funds = reader.LoadSingleton<FundData>(FundData::TypeName);
    set.gifts = reader.LoadSingleton<GiftPackData>(GiftPackData::TypeName);
    set.monthlyCards = reader.LoadSingleton<MonthlyCardData>(MonthlyCardData::TypeName);
    set.passLevels = reader.LoadSingleton<PassLevelData>(PassLevelData::TypeName);
    set.shop = reader.LoadSingleton<ShopData>(ShopData::TypeName);
    set.sign = reader.LoadSingleton<SignData>(SignData::TypeName);
    set.store = reader.LoadSingleton<GameStoreData>(GameStoreData::TypeName);
    return set;
}

ContentReport ContentDatabase::LoadAll() {
    ContentSet set;
    set.game = Get<GameData>();
    set.items = Get<ItemServiceContent>();
    set.missions = Get<MissionData_SO>();
    set.progress = Get<ProgressData>();
    set.activities = Get<ActivityData>();
    set.funds = Get<FundData>();
    set.gifts = Get<GiftPackData>();
    set.monthlyCards = Get<MonthlyCardData>();
    set.passLevels = Get<PassLevelData>();
    set.shop = Get<ShopData>();
    set.sign = Get<SignData>();
    set.store = Get<GameStoreData>();
    ContentReport report;
    // Taken after all the Get() calls, so that it includes their load errors; the validator then
    // adds its own findings to the same report.
    report.errors = Reader().Errors();
    ContentValidator::Validate(set, ContentDir(), report);
    return report;
}

ContentReport ContentDatabase::Check(const std::string& contentDir) {
    ContentReader reader(contentDir);
    ContentSet set = ContentSet::Load(reader);
    ContentReport report;
    report.errors = reader.Errors();
    ContentValidator::Validate(set, contentDir, report);
    return report;
}

} // namespace bagfire
