/*
 * Collects rows from a SQLite file by alternating scans over rowid. Rows drives a Reader: Forward
 * gathers rows until something stops it, FirstAtOrAfter probes higher rowids for a place to
 * resume, and Backward gathers what lies in between. The rows sit in a map keyed by rowid, so one
 * met twice is stored once, and the result is ascending although parts were read descending. Scans
 * and probes share one step budget, which ends the salvage when it runs out.
 */
#include "platform/store/StoreSalvage.h"

#include <cstdint>
#include <limits>
#include <map>

#include <sqlite3.h>

namespace bagfire::platform {

namespace {

using Value = std::variant<int, float, std::string>;

class Reader {
public:
    explicit Reader(sqlite3* db) : m_db(db) {}
    ~Reader() {
        sqlite3_finalize(m_forward);
        sqlite3_finalize(m_backward);
    }

    bool Prepare() {
        return sqlite3_prepare_v2(m_db, "SELECT rowid, key, value FROM prefs WHERE rowid > ?1 ORDER BY rowid", -1,
                                  &m_forward, nullptr) == SQLITE_OK &&
               sqlite3_prepare_v2(m_db, "SELECT rowid, key, value FROM prefs WHERE rowid < ?1 ORDER BY rowid DESC", -1,
                                  &m_backward, nullptr) == SQLITE_OK;
    }

    /// Rows after `after` in order until damage or the end. Returns false on damage;
    /// `after` ends at the last rowid read.
    bool Forward(int64_t& after, bool& atEnd) {
        sqlite3_reset(m_forward);
        sqlite3_bind_int64(m_forward, 1, after);
        atEnd = false;
        while (Budget()) {
            const int rc = sqlite3_step(m_forward);
            if (rc == SQLITE_DONE) {
                atEnd = true;
                return true;
            }
            if (rc != SQLITE_ROW) return false;
            after = sqlite3_column_int64(m_forward, 0);
            Keep(m_forward);
        }
        // The budget ran out. This looks like damage to the caller, with `atEnd` still false, so
        // the result is marked unreadable.
        return false;
    }

    /// Rows before `before` going down, while above `floor`, until damage.
    void Backward(int64_t before, int64_t floor) {
        sqlite3_reset(m_backward);
        sqlite3_bind_int64(m_backward, 1, before);
        while (Budget()) {
            if (sqlite3_step(m_backward) != SQLITE_ROW) return;
            if (sqlite3_column_int64(m_backward, 0) <= floor) return;
            Keep(m_backward);
        }
    }

    /// The first rowid at or after `from`: found, none, or damage in the way.
    enum class Seek { Found, None, Damaged };
    Seek FirstAtOrAfter(int64_t from, int64_t& found) {
        sqlite3_reset(m_forward);
        sqlite3_bind_int64(m_forward, 1, from - 1);
        // An empty budget answers None, which makes the caller stop; Damaged would send it on to
        // longer jumps.
        if (!Budget()) return Seek::None;
        const int rc = sqlite3_step(m_forward);
        if (rc == SQLITE_DONE) return Seek::None;
        if (rc != SQLITE_ROW) return Seek::Damaged;
        found = sqlite3_column_int64(m_forward, 0);
        return Seek::Found;
    }

    std::map<int64_t, std::pair<std::string, Value>> rows;

private:
    bool Budget() { return ++m_steps <= StoreSalvage::MAX_STEPS; }

    void Keep(sqlite3_stmt* stmt) {
        const unsigned char* key = sqlite3_column_text(stmt, 1);
        if (!key) return;
        // The text is fetched before its byte count because fetching may convert the column, and
        // the count must describe the converted form.
        std::string name(reinterpret_cast<const char*>(key), static_cast<size_t>(sqlite3_column_bytes(stmt, 1)));
        Value value;
        switch (sqlite3_column_type(stmt, 2)) {
            case SQLITE_INTEGER: value = static_cast<int>(sqlite3_column_int64(stmt, 2)); break;
            case SQLITE_FLOAT: value = static_cast<float>(sqlite3_column_double(stmt, 2)); break;
            case SQLITE_TEXT: {
                const char* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2));
                value = std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, 2)));
                break;
            }
            default: return;  // a NULL or a blob: nothing the store reads
        }
        rows[sqlite3_column_int64(stmt, 0)] = {std::move(name), std::move(value)};
    }

    sqlite3* m_db;
    sqlite3_stmt* m_forward = nullptr;
    sqlite3_stmt* m_backward = nullptr;
    int m_steps = 0;
};

} // namespace

StoreSalvage::Result StoreSalvage::Rows(const std::string& path) {
    Result result;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails, and it still has to be
        // closed; closing null does nothing.
        sqlite3_close_v2(db);
        result.unreadable = true;
        return result;
    }
    {
        // The inner scope finalizes the reader's statements before the connection is closed.
        Reader reader(db);
        // Opening does not read the schema yet, so a file that is no database, or has no prefs
        // table, shows up here.
        if (!reader.Prepare()) {
            result.unreadable = true;
        } else {
            int64_t after = std::numeric_limits<int64_t>::min();
            bool atEnd = false;
            while (!reader.Forward(after, atEnd) && !atEnd) {
                result.unreadable = true;
                // Seek past the damage in growing steps; scan back over what the seek jumped.
                bool resumed = false;
                // With 100 as the last rowid read, the probes start at 101, 102, 104, 108 and so
                // on. If those up to 104 hit damage and 108 finds row 110, Backward reads from 109
                // down towards 101, and Forward resumes at 110.
                for (int64_t jump = 1; jump > 0 && jump < (int64_t{1} << 62); jump *= 2) {
                    // Keeps `after + jump` from overflowing near the largest rowid.
                    if (after > std::numeric_limits<int64_t>::max() - jump) break;
                    int64_t found = 0;
                    const auto seek = reader.FirstAtOrAfter(after + jump, found);
                    if (seek == Reader::Seek::None) break;
                    if (seek == Reader::Seek::Found) {
                        reader.Backward(found, after);
                        // The seek only looked at the found row without keeping it. Forward reads
                        // above `after`, so one less makes it collect that row.
                        after = found - 1;
                        resumed = true;
                        break;
                    }
                }
                if (!resumed) break;
            }
            for (auto& [rowid, row] : reader.rows) result.rows.push_back(std::move(row));
        }
    }
    sqlite3_close_v2(db);
    return result;
}

} // namespace bagfire::platform
