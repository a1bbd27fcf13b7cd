/*
 * Keeps int, float and string preferences in an SQLite table, holding writes in memory until Save.
 * Open runs Init, which sets up the connection, the table and an integrity check, then Prepare,
 * which compiles the statements; a damaged file is set aside and its readable rows go into a new
 * one. Setters and deletes change only m_pending and m_pendingDeleteAll, reads consult those
 * before the file, and Save replays them in one transaction. After a failed Save they stay
 * pending, and the destructor makes a last attempt.
 */
#include "platform/store/PreferenceStore.h"

#include <ctime>
#include <filesystem>
#include <system_error>

#include <sqlite3.h>

#include "platform/core/Log.h"
#include "platform/store/StoreSalvage.h"

namespace bagfire::platform {
namespace {

constexpr const char* MEMORY_PATH = ":memory:";

bool IsCorruption(int code) {
    // Extended result codes carry the primary code in the low byte: SQLITE_CORRUPT_INDEX is 779,
    // and 779 & 0xff is 11, which is SQLITE_CORRUPT.
    code &= 0xff;
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
}

// Keeps an unreadable store (and its journal) next to where it was, so whatever it
// held can still be looked at or recovered by hand. Returns where it went.
std::string MoveAside(const std::string& path) {
    std::string aside = path + ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::filesystem::path from = path + suffix;
        // The suffix goes after the new name, giving "x.db.corrupt-100-wal" beside
        // "x.db.corrupt-100", because SQLite looks for a journal under the database's own name
        // plus "-wal".
        if (std::filesystem::exists(from, ec)) std::filesystem::rename(from, aside + suffix, ec);
    }
    return aside;
}

int Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// Statements are stepped right after binding, while the caller's key still lives.
void BindKey(sqlite3_stmt* stmt, std::string_view key) {
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
}

} // namespace

std::unique_ptr<PreferenceStore> PreferenceStore::Open(const std::string& path) {
    std::unique_ptr<PreferenceStore> store(new PreferenceStore());
    if (store->Init(path)) return store;
    // Damage shows up in two ways: the integrity check sets m_corrupt, or an SQLite call fails
    // with a corruption code. The code must be read before Close, which drops the connection.
    bool corrupt = store->m_corrupt || (store->m_db && IsCorruption(sqlite3_extended_errcode(store->m_db)));
    store->Close();
    if (!corrupt) {
        Log::ErrorF("Preference store {} cannot be used", path);
        return nullptr;
    }
    const std::string aside = MoveAside(path);
    // A new object starts with its members in their initial state, so the m_corrupt flag of the
    // first attempt does not carry over.
    store.reset(new PreferenceStore());
    if (!store->Init(path)) {
        store->Close();
        return nullptr;
    }
    // One damaged page must not lose the whole account: every row that still reads
    // goes into the fresh store, and the damaged file stays aside.
    const StoreSalvage::Result salvaged = StoreSalvage::Rows(aside);
    // Write only buffers the rows; the Save below puts them into the file in one transaction. If
    // that fails they stay pending, and the store is still returned and usable.
    for (const auto& [key, value] : salvaged.rows) store->Write(key, value);
    const bool saved = store->Save();
    Log::ErrorF("Preference store {} was damaged; kept aside as {}; {} of its keys were read back{}{}", path, aside,
                salvaged.rows.size(), salvaged.unreadable ? " (some rows could not be read)" : "",
                saved ? "" : ", but could not be saved yet");
    return store;
}

std::unique_ptr<PreferenceStore> PreferenceStore::OpenMemory() {
    std::unique_ptr<PreferenceStore> store(new PreferenceStore());
    if (!store->Init(MEMORY_PATH)) return nullptr;  // only when out of memory
    return store;
}

bool PreferenceStore::Init(const std::string& path) {
    m_path = path;
    int rc = sqlite3_open_v2(path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    if (rc != SQLITE_OK) {
        Log::ErrorF("Preference store {} cannot be opened: {}", path, m_db ? sqlite3_errmsg(m_db) : "out of memory");
        return false;
    }
    sqlite3_extended_result_codes(m_db, 1);
    sqlite3_busy_timeout(m_db, 2000);
    // Full sync makes each commit durable, not just safe against a crash of the process.
    if (Exec(m_db, "PRAGMA synchronous=FULL") != SQLITE_OK) return false;
    // A memory database cannot use WAL, so asking for it would only produce the warning below.
    if (path != MEMORY_PATH) {
        sqlite3_stmt* wal = nullptr;
        if (sqlite3_prepare_v2(m_db, "PRAGMA journal_mode=WAL", -1, &wal, nullptr) != SQLITE_OK) return false;
        int step = sqlite3_step(wal);
        std::string mode = step == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(wal, 0)) : "";
        sqlite3_finalize(wal);
        if (step != SQLITE_ROW) return false;
        if (mode != "wal") Log::WarningF("Preference store {} runs without WAL (journal mode {})", path, mode);
    }
    // The value column has no declared type, so SQLite stores integers, floats and text as they
    // were bound. Find relies on this to tell the kinds apart. The table must also exist before
    // Prepare, as compiling a statement on a missing table fails.
    if (Exec(m_db, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value)") != SQLITE_OK)
        return false;
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(m_db, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK) return false;
    // An undamaged database gives a single row reading "ok". The column may be read only once a
    // row has arrived, hence the order of the two tests.
    bool healthy = sqlite3_step(check) == SQLITE_ROW &&
                   std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
    sqlite3_finalize(check);
    if (!healthy) {
        // quick_check reports damage as rows rather than an error code.
        Log::ErrorF("Preference store {} fails its integrity check", path);
        m_corrupt = true;
        return false;
    }
    return Prepare();
}

bool PreferenceStore::Prepare() {
    struct {
        sqlite3_stmt** stmt;
        const char* sql;
    } statements[] = {
        {&m_get, "SELECT value FROM prefs WHERE key = ?1"},
        {&m_put, "INSERT INTO prefs (key, value) VALUES (?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value"},
        {&m_delete, "DELETE FROM prefs WHERE key = ?1"},
        {&m_deleteAll, "DELETE FROM prefs"},
        {&m_begin, "BEGIN IMMEDIATE"},
        {&m_commit, "COMMIT"},
        {&m_rollback, "ROLLBACK"},
    };
    for (auto& s : statements) {
        if (sqlite3_prepare_v3(m_db, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.stmt, nullptr) != SQLITE_OK) {
            Log::ErrorF("Preference store {}: {}", m_path, sqlite3_errmsg(m_db));
            return false;
        }
    }
    return true;
}

PreferenceStore::~PreferenceStore() {
    if (m_db && HasUnsavedChanges()) Save();
    Close();
}

void PreferenceStore::Close() {
    // Finalizing a null statement does nothing, so this also works after an Init that stopped
    // halfway. Clearing the pointers afterwards lets Close run again from the destructor.
    for (sqlite3_stmt* s : {m_get, m_put, m_delete, m_deleteAll, m_begin, m_commit, m_rollback}) sqlite3_finalize(s);
    m_get = m_put = m_delete = m_deleteAll = m_begin = m_commit = m_rollback = nullptr;
    if (m_db) sqlite3_close_v2(m_db);
    m_db = nullptr;
}

bool PreferenceStore::HasUnsavedChanges() const { return m_pendingDeleteAll || !m_pending.empty(); }

bool PreferenceStore::Run(sqlite3_stmt* stmt, const char* what) {
    int rc = sqlite3_step(stmt);
    // The reset makes the statement reusable even after a failure, and clearing the bindings drops
    // pointers to caller memory that SQLite did not copy.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    if (rc == SQLITE_DONE || rc == SQLITE_ROW) return true;
    Log::ErrorF("Preference store {}: {} failed: {}", m_path, what, sqlite3_errstr(rc));
    return false;
}

// The result points into m_pending or at m_read, which the next read from the file overwrites, so
// callers copy the value out at once. Null means there is no usable value.
const PreferenceStore::Value* PreferenceStore::Find(std::string_view key) {
    // A pending entry hides the file's row; an entry without a value marks a deleted key.
    if (auto it = m_pending.find(key); it != m_pending.end()) return it->second ? &*it->second : nullptr;
    // After DeleteAll the file still holds its old rows until Save, so they must not be looked up.
    if (m_pendingDeleteAll || !m_db) return nullptr;
    BindKey(m_get, key);
    int rc = sqlite3_step(m_get);
    const Value* found = nullptr;
    if (rc == SQLITE_ROW) {
        switch (sqlite3_column_type(m_get, 0)) {
        case SQLITE_INTEGER: m_read = static_cast<int>(sqlite3_column_int64(m_get, 0)); found = &m_read; break;
        case SQLITE_FLOAT: m_read = static_cast<float>(sqlite3_column_double(m_get, 0)); found = &m_read; break;
        case SQLITE_TEXT: {
            const char* text = reinterpret_cast<const char*>(sqlite3_column_text(m_get, 0));
            // Taking the length from SQLite keeps any NUL characters inside the text.
            m_read = std::string(text, static_cast<size_t>(sqlite3_column_bytes(m_get, 0)));
            found = &m_read;
            break;
        }
        default:
            // A NULL (what SQLite makes of a NaN float) or a blob we never write:
            // the key exists but holds no value of a kind we read.
            break;
        }
    } else if (rc != SQLITE_DONE) {
        Log::ErrorF("Preference store {}: read failed: {}", m_path, sqlite3_errstr(rc));
    }
    sqlite3_reset(m_get);
    sqlite3_clear_bindings(m_get);
    return found;
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) {
    const Value* v = Find(key);
    // The stored kind must match the one asked for; nothing is converted. After SetInt("a", 3),
    // GetFloat("a", 1.5f) returns 1.5.
    const int* i = v ? std::get_if<int>(v) : nullptr;
    return i ? *i : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) {
    const Value* v = Find(key);
    const float* f = v ? std::get_if<float>(v) : nullptr;
    return f ? *f : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) {
    const Value* v = Find(key);
    const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
    return s ? *s : std::string(defaultValue);
}

bool PreferenceStore::HasKey(std::string_view key) {
    if (auto it = m_pending.find(key); it != m_pending.end()) return it->second.has_value();
    if (m_pendingDeleteAll || !m_db) return false;
    BindKey(m_get, key);
    int rc = sqlite3_step(m_get);
    sqlite3_reset(m_get);
    sqlite3_clear_bindings(m_get);
    // The row alone counts here, so a key stored with a NULL value exists even though the getters
    // return their default for it.
    return rc == SQLITE_ROW;
}

bool PreferenceStore::Write(std::string_view key, Value value) {
    if (!m_db) return false;
    auto it = m_pending.find(key);
    if (it != m_pending.end()) {
        it->second = std::move(value);
    } else if (!m_spare.empty()) {
        // Reuses a map node kept by an earlier Save, so rewriting keys frame after frame can avoid
        // allocating nodes. Changing the key is allowed only while the node is outside the map.
        Pending::node_type node = std::move(m_spare.back());
        m_spare.pop_back();
        node.key().assign(key);
        node.mapped() = std::move(value);
        m_pending.insert(std::move(node));
    } else {
        m_pending.emplace(std::string(key), std::move(value));
    }
    return true;
}

bool PreferenceStore::SetInt(std::string_view key, int value) { return Write(key, value); }
bool PreferenceStore::SetFloat(std::string_view key, float value) { return Write(key, value); }
bool PreferenceStore::SetString(std::string_view key, std::string_view value) {
    return Write(key, std::string(value));
}

bool PreferenceStore::DeleteKey(std::string_view key) {
    if (!m_db) return false;
    if (m_pendingDeleteAll) {
        m_pending.erase(std::string(key));  // already gone from the file's point of view
        return true;
    }
    auto it = m_pending.find(key);
    // The empty entry is needed because the file may hold the key: it hides the row from reads and
    // tells Save to delete it.
    if (it == m_pending.end()) m_pending.emplace(std::string(key), std::nullopt);
    else it->second.reset();
    return true;
}

bool PreferenceStore::DeleteAll() {
    if (!m_db) return false;
    // Earlier writes are dropped because the delete overrides them; writes made from now on are
    // pending on top of it.
    m_pending.clear();
    m_pendingDeleteAll = true;
    return true;
}

bool PreferenceStore::Save() {
    if (!m_db) return false;
    if (!HasUnsavedChanges()) return true;
    if (!Run(m_begin, "starting a save")) return false;
    // The full delete must run before the entries. After DeleteAll and then SetInt("a", 1), the
    // table is emptied first and "a" inserted next, so only "a" remains; the other order would
    // lose it.
    bool ok = !m_pendingDeleteAll || Run(m_deleteAll, "deleting all keys");
    for (auto it = m_pending.begin(); ok && it != m_pending.end(); ++it) {
        const std::string& key = it->first;
        if (!it->second) {
            BindKey(m_delete, key);
            ok = Run(m_delete, "deleting a key");
            continue;
        }
        BindKey(m_put, key);
        const Value& v = *it->second;
        if (const int* i = std::get_if<int>(&v)) sqlite3_bind_int(m_put, 2, *i);
        else if (const float* f = std::get_if<float>(&v)) sqlite3_bind_double(m_put, 2, static_cast<double>(*f));
        else {
            const std::string& text = std::get<std::string>(v);
            sqlite3_bind_text(m_put, 2, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
        }
        ok = Run(m_put, "writing a value");
    }
    if (ok) ok = Run(m_commit, "saving");
    if (!ok) {
        // Some errors, such as a full disk, can make SQLite roll back by itself. Autocommit is
        // then on again, and a second rollback would fail with an error of its own.
        if (!sqlite3_get_autocommit(m_db)) Run(m_rollback, "undoing a failed save");
        return false;  // everything stays pending for the next try
    }
    while (!m_pending.empty()) m_spare.push_back(m_pending.extract(m_pending.begin()));
    m_pendingDeleteAll = false;
    return true;
}

} // namespace bagfire::platform
