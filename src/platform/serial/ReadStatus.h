#pragma once
// Outcome of reading a document into a record. A document that cannot be parsed
// at all fails (error text set, the record untouched); a field whose value has the
// wrong type is logged, keeps its default and is only counted.

#include <string>

namespace bagfire::platform {

struct ReadStatus {
    std::string error;    ///< empty when the document was read
    int fieldErrors = 0;  ///< fields that were present but unreadable (each logged)
    bool nil = false;     ///< XML root marked xsi:nil: the document holds a null record

    bool Ok() const { return error.empty(); }
    explicit operator bool() const { return Ok(); }

    static ReadStatus Fail(std::string text) {
        ReadStatus s;
        s.error = std::move(text);
        return s;
    }
};

} // namespace bagfire::platform
