#pragma once
// The nickname table: names for players who chose none, and for every bot.

#include <cstdint>
#include <string>
#include <vector>

namespace bagfire {

class RandomNames {
public:
    /// The fixed table (3140 entries, some repeated), built on first use.
    static const std::vector<std::string>& RandomNameArray();
    /// A uniformly random entry; empty text when the table is empty.
    static std::string GetRandomName();
    /// The entry at a position modulo the table's length.
    static std::string GetRandomName(int64_t position);
};

} // namespace bagfire
