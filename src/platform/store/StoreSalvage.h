#pragma once
// Reads back what a damaged preference store file still holds. SQLite stops a plain scan
// at the first damaged page; this one seeks past damage by row id and scans back over
// what the seek jumped, so rows on either side of a bad page are found.

#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace bagfire::platform {

class StoreSalvage {
public:
    struct Result {
        /// Every row read, in row order; values of a kind the store never writes are left out.
        std::vector<std::pair<std::string, std::variant<int, float, std::string>>> rows;
        /// Some rows could not be read.
        bool unreadable = false;
    };
    /// Upper bound of statement steps, so that a file damaged everywhere still ends soon.
    static constexpr int MAX_STEPS = 200000;

    /// Opens `path` read-only and reads its "prefs" table. Nothing (unreadable) when the
    /// file is no store at all.
    static Result Rows(const std::string& path);
};

} // namespace bagfire::platform
