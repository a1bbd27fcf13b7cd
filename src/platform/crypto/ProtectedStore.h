#pragma once
// A tiny store for personal data, kept apart from the plain preference store: each
// value is sealed with AES-256-GCM under a key file readable only by the user, made
// on first use. Without a directory (tests) values live in memory only.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace bagfire::platform {

class ProtectedStore {
public:
    /// Where the key file and the sealed values live; empty keeps everything in memory.
    /// The folder is created on first write.
    static void SetDirectory(const std::filesystem::path& dir);
    static const std::filesystem::path& Directory();

    /// Names are short identifiers (letters, digits, '_', '-', '.'); others are refused.
    /// False when the value could not be sealed or written (the old value stays).
    static bool SetString(std::string_view name, std::string_view value);
    /// Nullopt when absent, or when it cannot be opened (logged without the value).
    static std::optional<std::string> GetString(std::string_view name);
    static bool HasKey(std::string_view name);
    static void DeleteKey(std::string_view name);

    /// Forgets the directory and the in-memory values (part of the global reset).
    static void Reset();
};

} // namespace bagfire::platform
