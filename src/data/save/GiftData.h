#pragma once
// A timed gift offer the player was shown and may still take.

#include <cstdint>
#include <optional>
#include <string>

namespace bagfire {

struct GiftData {
    static constexpr const char* TypeName = "GiftData";

    int Id = 0;
    /// Unix seconds; the offer is gone at or after this time.
    int64_t ExpireTime = 0;
    int Value = 0;
    std::optional<std::string> Name;

    template <class V>
    void Fields(V& v) {
        v("Id", Id);
        v("ExpireTime", ExpireTime);
        v("Value", Value);
        v("Name", Name);
    }
    bool operator==(const GiftData&) const = default;
};

} // namespace bagfire
