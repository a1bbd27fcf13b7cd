/*
 * Tests AES-GCM sealing and a store that keeps named values sealed on disk beside its key file.
 * Sealed data must open only with the same key and context, and damage to a value or to the key
 * must read as a failure, not as wrong text. The store is static, so tests that use files first
 * point it at their own folder, and point it there again to act as a later process. The last test
 * needs the store to have no folder set.
 */
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/core/Log.h"
#include "platform/crypto/Crypto.h"
#include "platform/crypto/ProtectedStore.h"

using namespace bagfire::platform;
namespace fs = std::filesystem;

namespace {

// Two random numbers in the name keep test runs at the same time from sharing a folder.
fs::path MakeTempDir() {
    std::random_device rd;
    fs::path dir = fs::temp_directory_path() / ("bagfire-protected-" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(dir);
    return dir;
}

// Cleans up when the test leaves its scope, also after a failed ASSERT. The error code form of
// remove_all reports failure without throwing, and an exception leaving a destructor would end the
// program.
struct TempDir {
    fs::path path = MakeTempDir();
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// Reads raw bytes, so key and sealed files can be searched too. A file that cannot be opened gives
// an empty string.
std::string ReadAllText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

} // namespace

TEST(CryptoTest, SealedTextOpensOnlyWithItsKeyAndContext) {
    Bytes key = *SecureRandomBytes(AES_KEY_BYTES);
    Bytes other = *SecureRandomBytes(AES_KEY_BYTES);
    auto sealed = EncryptAesGcm(key, "110105200806150012", "IdentityCard");
    ASSERT_TRUE(sealed);
    // GCM adds no padding, so the 18 characters stay 18 bytes, with the nonce and the tag on top.
    EXPECT_EQ(sealed->size(), GCM_NONCE_BYTES + 18 + GCM_TAG_BYTES);
    EXPECT_EQ(DecryptAesGcm(key, *sealed, "IdentityCard"), "110105200806150012");
    EXPECT_FALSE(DecryptAesGcm(other, *sealed, "IdentityCard"));
    // The context is not secret, but it is covered by the tag. A value sealed under one name
    // therefore cannot be opened under another.
    EXPECT_FALSE(DecryptAesGcm(key, *sealed, "PlayerName"));

    Bytes flipped = *sealed;
    // The index lies past the nonce, so a bit of the encrypted text changes. The tag no longer
    // matches and the whole text is refused, not just one character.
    flipped[GCM_NONCE_BYTES + 3] ^= 0x01;
    EXPECT_FALSE(DecryptAesGcm(key, flipped, "IdentityCard"));
    Bytes cut(sealed->begin(), sealed->end() - 1);
    EXPECT_FALSE(DecryptAesGcm(key, cut, "IdentityCard"));
    // 16 bytes is a size AES itself knows, but a key of any length other than AES_KEY_BYTES is
    // refused here.
    EXPECT_FALSE(EncryptAesGcm(Bytes(16), "x"));
}

TEST(CryptoTest, TwoSealsOfOneTextDifferAndEmptyTextRoundTrips) {
    Bytes key = *SecureRandomBytes(AES_KEY_BYTES);
    // Each call must use a new nonce, which makes equal texts look different. Using a nonce twice
    // with one key would break GCM's protection.
    EXPECT_NE(*EncryptAesGcm(key, "same"), *EncryptAesGcm(key, "same"));
    EXPECT_EQ(DecryptAesGcm(key, *EncryptAesGcm(key, "")), "");
}

TEST(ProtectedStoreTest, ValuesAreSealedOnDiskWithAPrivateKeyFile) {
    TempDir dir;
    ProtectedStore::SetDirectory(dir.path);
    EXPECT_FALSE(ProtectedStore::HasKey("IdentityCard"));
    ASSERT_TRUE(ProtectedStore::SetString("IdentityCard", "110105200806150012"));
    EXPECT_EQ(ProtectedStore::GetString("IdentityCard"), "110105200806150012");

    struct stat st {};
    ASSERT_EQ(::stat((dir.path / "protected.key").c_str(), &st), 0);
    // Only the owner may read and write the key file. The mask drops the file type bits that
    // st_mode also holds.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(st.st_size, static_cast<off_t>(AES_KEY_BYTES));

    for (const auto& entry : fs::recursive_directory_iterator(dir.path)) {
        if (entry.is_regular_file()) {
            // Searches for a piece from the middle of the value, so text written only in part
            // would be found as well.
            EXPECT_EQ(ReadAllText(entry.path()).find("200806"), std::string::npos) << entry.path();
        }
    }

    // A later process reads the same key back.
    ProtectedStore::SetDirectory(dir.path);
    EXPECT_EQ(ProtectedStore::GetString("IdentityCard"), "110105200806150012");
    ProtectedStore::DeleteKey("IdentityCard");
    EXPECT_FALSE(ProtectedStore::HasKey("IdentityCard"));
    EXPECT_FALSE(ProtectedStore::GetString("IdentityCard"));
}

TEST(ProtectedStoreTest, DamagedValueOrKeyReadsAsAbsentWithoutLeakingIt) {
    TempDir dir;
    ProtectedStore::SetDirectory(dir.path);
    ASSERT_TRUE(ProtectedStore::SetString("IdentityCard", "110105200806150012"));
    const fs::path value = dir.path / "protected" / "IdentityCard.sealed";
    {
        // Flip one bit of the sealed text (writing a fixed byte could match it by chance).
        std::fstream f(value, std::ios::in | std::ios::out | std::ios::binary);
        f.seekg(14);
        const char c = static_cast<char>(f.get());
        // Reading moved the position on by one, so it has to go back to overwrite the same byte. A
        // file stream also needs a seek between reading and writing.
        f.seekp(14);
        f.put(static_cast<char>(c ^ 0x01));
    }
    LogCapture log;
    EXPECT_FALSE(ProtectedStore::GetString("IdentityCard"));
    EXPECT_GE(log.Count(LogLevel::Error), 1);
    // The error has to be logged without repeating any of the protected digits.
    EXPECT_FALSE(log.Contains("200806"));

    // A damaged key file is never replaced: the value written under it would be lost.
    { std::ofstream(dir.path / "protected.key", std::ios::binary | std::ios::trunc) << "short"; }
    // Setting the folder again makes the store use the short key file instead of the key it
    // already had. Writing must then fail and leave the file as it is.
    ProtectedStore::SetDirectory(dir.path);
    EXPECT_FALSE(ProtectedStore::SetString("IdentityCard", "x"));
    EXPECT_EQ(ReadAllText(dir.path / "protected.key"), "short");
}

TEST(ProtectedStoreTest, RefusesNamesThatCouldLeaveItsFolder) {
    TempDir dir;
    ProtectedStore::SetDirectory(dir.path);
    // A name becomes part of a file name, as in IdentityCard.sealed, so path separators, an empty
    // name, a leading dot and spaces are refused for writing and for lookup alike.
    for (const char* name : {"../escape", "a/b", "", ".hidden", "with space"}) {
        EXPECT_FALSE(ProtectedStore::SetString(name, "v")) << name;
        EXPECT_FALSE(ProtectedStore::HasKey(name)) << name;
    }
    EXPECT_FALSE(fs::exists(dir.path.parent_path() / "escape.sealed"));
}

TEST(ProtectedStoreTest, WithoutADirectoryValuesStayInMemory) {
    ASSERT_TRUE(ProtectedStore::Directory().empty());
    ASSERT_TRUE(ProtectedStore::SetString("IdentityCard", "abc"));
    EXPECT_EQ(ProtectedStore::GetString("IdentityCard"), "abc");
    // With no folder set nothing was written to disk, so Reset loses the value for good.
    ProtectedStore::Reset();
    EXPECT_FALSE(ProtectedStore::HasKey("IdentityCard"));
}
