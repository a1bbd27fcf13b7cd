#pragma once
// The save code's view of the preference store: typed single keys with the read
// rules the account has always had (an absent key reads its default).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace bagfire::prefs {

// Every write is made durable at once (the store commits it before the setter
// returns), except inside a Batch, which commits its writes together when it ends,
// and inside a Deferred, which leaves them to the end-of-frame save.
class Batch {
public:
    Batch();
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
    /// Commits now; false when the store refused.
    bool Commit();
};

/// Writes made while one is open are left pending for the next save of the store
/// instead of being committed one by one: the game saves at the end of every frame
/// (and on quitting), so such a write is on disk by the end of its frame. For records
/// a battle writes many times a frame (mission progress on every kill).
class Deferred {
public:
    Deferred();
    ~Deferred();
    Deferred(const Deferred&) = delete;
    Deferred& operator=(const Deferred&) = delete;
};

/// Commits pending writes unless a Batch or a Deferred is open; false when the store refused.
bool Flush();

bool HasKey(std::string_view key);
int GetInt(std::string_view key, int defaultValue = 0);
void SetInt(std::string_view key, int value);
float GetFloat(std::string_view key, float defaultValue = 0.0f);
void SetFloat(std::string_view key, float value);
std::optional<std::string> GetString(std::string_view key);
std::string GetString(std::string_view key, std::string_view defaultValue);
/// False when the store could not take the value (the old one stays).
bool SetString(std::string_view key, std::string_view value);
void DeleteKey(std::string_view key);

/// A flag: true only when the stored integer is 1.
inline bool GetFlag(std::string_view key) { return GetInt(key, 0) == 1; }
inline void SetFlag(std::string_view key, bool value) { SetInt(key, value ? 1 : 0); }

/// A long kept as decimal text. A text that is not a number reads as the default,
/// with a warning naming the key (never the value's owner data).
int64_t GetLong(std::string_view key, int64_t defaultValue = 0);
void SetLong(std::string_view key, int64_t value);

} // namespace bagfire::prefs
