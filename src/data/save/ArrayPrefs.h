#pragma once
// An integer array kept under one key as "1|0|12", with a companion key K + "MD5"
// holding the upper-case MD5 of that text. A value whose digest does not match
// (tampered, half-written, companion missing) reads as the one-entry array (0).

#include <string>
#include <vector>

namespace bagfire {

class ArrayPrefs {
public:
    /// False, storing nothing, for an empty array or when the store refuses a value.
    static bool SetIntArray(const std::string& key, const std::vector<int>& values);
    /// Empty when the key was never stored.
    static std::vector<int> GetIntArray(const std::string& key);
    /// The companion digest of a stored text.
    static std::string Digest(const std::string& text);
};

} // namespace bagfire
