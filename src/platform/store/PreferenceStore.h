#pragma once
// A key-value preference store kept in one SQLite file per profile.
//
// Values keep their kind: a key holds an int, a float or a text, whichever was set
// last. Reading a key with another kind, or a missing key, returns the default.
//
// Durability: writes are batched. Sets and deletes are held by the store until
// Save, which writes them all in one transaction; once Save returns they are on
// disk (WAL with full sync). A crash before Save loses the writes since the last
// Save, never part of one: a Save is all or nothing, so values written together
// (a document and its checksum) always match. Closing the store saves it, as
// quitting the game does. Reads always see the latest writes, saved or not. The
// file is locked only while a Save runs, so a second process can share it.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace bagfire::platform {

class PreferenceStore {
public:
    /// Opens (or creates) the store at `path`. A file that is not a readable
    /// store is moved aside to `<path>.corrupt-<time>` (logged) and a fresh one is
    /// started in its place. Null only when no file can be created there.
    static std::unique_ptr<PreferenceStore> Open(const std::string& path);
    /// A store that lives in memory only (tests, and the fallback when no file works).
    static std::unique_ptr<PreferenceStore> OpenMemory();

    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    /// Writes return false only for a store that failed to open; disk trouble
    /// shows at Save.
    int GetInt(std::string_view key, int defaultValue = 0);
    float GetFloat(std::string_view key, float defaultValue = 0.0f);
    std::string GetString(std::string_view key, std::string_view defaultValue = {});
    bool SetInt(std::string_view key, int value);
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key);
    bool DeleteKey(std::string_view key);
    bool DeleteAll();

    /// Commits the writes made since the last Save; true also when nothing was
    /// pending. False (logged) when the disk refused them: they stay pending and
    /// the next Save tries again.
    bool Save();
    bool HasUnsavedChanges() const;

    /// The file behind the store (":memory:" for a memory store).
    const std::string& Path() const { return m_path; }

private:
    PreferenceStore() = default;
    bool Init(const std::string& path);
    void Close();
    using Value = std::variant<int, float, std::string>;
    /// The latest value of `key`: pending first, then the file. Null when absent.
    const Value* Find(std::string_view key);
    bool Prepare();
    bool Write(std::string_view key, Value value);
    /// Steps a bound statement and resets it; false (logged) on an error.
    bool Run(sqlite3_stmt* stmt, const char* what);

    std::string m_path;
    sqlite3* m_db = nullptr;
    bool m_corrupt = false;
    sqlite3_stmt* m_get = nullptr;
    sqlite3_stmt* m_put = nullptr;
    sqlite3_stmt* m_delete = nullptr;
    sqlite3_stmt* m_deleteAll = nullptr;
    sqlite3_stmt* m_begin = nullptr;
    sqlite3_stmt* m_commit = nullptr;
    sqlite3_stmt* m_rollback = nullptr;
    // Writes since the last Save; an empty optional is a deletion.
    using Pending = std::map<std::string, std::optional<Value>, std::less<>>;
    Pending m_pending;
    // Entries of saved writes, kept for the next ones: a battle writes its records
    // as it goes, and reusing the entries (and their keys' buffers) keeps that from
    // allocating on every write.
    std::vector<Pending::node_type> m_spare;
    bool m_pendingDeleteAll = false;
    Value m_read;  // the value Find last loaded from the file
};

} // namespace bagfire::platform
