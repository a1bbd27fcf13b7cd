#pragma once
// Authenticated encryption for the little personal data the game keeps (AES-256-GCM).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bagfire::platform {

using Bytes = std::vector<uint8_t>;

inline constexpr std::size_t AES_KEY_BYTES = 32;
inline constexpr std::size_t GCM_NONCE_BYTES = 12;
inline constexpr std::size_t GCM_TAG_BYTES = 16;

/// `count` bytes from the system's secure random source; nullopt when it fails.
std::optional<Bytes> SecureRandomBytes(std::size_t count);

/// Seals `plain` under a 32-byte key with a fresh random nonce. The result is
/// nonce | ciphertext | tag. `context` is authenticated but not stored: the same text
/// must be given to open it (binds a sealed value to its name). Nullopt on a bad key.
std::optional<Bytes> EncryptAesGcm(const Bytes& key, std::string_view plain, std::string_view context = {});

/// Opens what EncryptAesGcm sealed. Nullopt when the key, context or data do not match
/// (tampered, truncated or foreign data), never a partial text.
std::optional<std::string> DecryptAesGcm(const Bytes& key, const Bytes& sealed, std::string_view context = {});

} // namespace bagfire::platform
