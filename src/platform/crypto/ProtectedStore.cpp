/*
 * Keeps named strings either in a map in memory, when no directory is set, or as one sealed file
 * per name under the directory. A write checks the name, gets or creates the key, seals the value
 * with its name as context and replaces the file in one step; a read goes the other way and never
 * creates a key. The directory, the cached key and the map sit in one static state, which
 * registers itself with the global reset when first touched.
 */
#include "platform/crypto/ProtectedStore.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <map>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/Log.h"
#include "platform/core/Reset.h"
#include "platform/crypto/Crypto.h"

namespace bagfire::platform {

namespace fs = std::filesystem;

namespace {

constexpr const char* KEY_FILE = "protected.key";
constexpr const char* VALUE_DIR = "protected";
constexpr const char* VALUE_EXT = ".sealed";

struct State {
    fs::path dir;
    // The transparent comparison lets a string_view be looked up without building a string.
    std::map<std::string, std::string, std::less<>> memory;
    // Cached after the first successful read or creation; it belongs to the current directory.
    std::optional<Bytes> key;
};

// Allocated once and not deleted, so it stays usable while other statics are torn down.
State& S() {
    static State* state = [] {
        RegisterReset("ProtectedStore", [] { ProtectedStore::Reset(); });
        return new State();
    }();
    return *state;
}

// Names become file names, so '/' is refused and a value can't land outside its folder. The
// leading dot rule shuts out "..", while "a.b" passes.
bool ValidName(std::string_view name) {
    if (name.empty() || name.size() > 64 || name.front() == '.') return false;
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                  c == '-' || c == '.';
        if (!ok) return false;
    }
    return true;
}

fs::path ValuePath(std::string_view name) {
    return S().dir / VALUE_DIR / (std::string(name) + VALUE_EXT);
}

// write may take fewer bytes than asked, so the loop goes on from where it stopped; a call
// interrupted by a signal is repeated.
bool WriteAll(int fd, const uint8_t* data, std::size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

std::optional<Bytes> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    Bytes data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Reaching the end of the file is normal; only a real read error sets the bad bit.
    if (in.bad()) return std::nullopt;
    return data;
}

/// Writes `data` to `path` through a temporary file and a rename, so a crash leaves
/// either the old file or the new one, never half of one.
bool WriteFileAtomic(const fs::path& path, const Bytes& data, mode_t mode) {
    // The temporary file sits beside its target, because a rename is atomic only within one file
    // system.
    fs::path tmp = path;
    tmp += ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0) return false;
    // The mode given to open is cut by the umask and ignored for a leftover file, so it is set
    // again. The data is flushed before the rename, or the new name could point at unwritten
    // content after a crash.
    bool ok = ::fchmod(fd, mode) == 0 && WriteAll(fd, data.data(), data.size()) && ::fsync(fd) == 0;
    // close comes first in the expression so that it runs even when an earlier step failed.
    ok = (::close(fd) == 0) && ok;
    if (!ok || ::rename(tmp.c_str(), path.c_str()) != 0) {
        ::unlink(tmp.c_str());
        return false;
    }
    // Flushing the folder makes the rename itself last through a crash. The new file is already in
    // place, so a failure here doesn't fail the write.
    int dirFd = ::open(path.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

bool EnsureDir(const fs::path& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        Log::ErrorF("Protected store: cannot create {}: {}", dir.string(), ec.message());
        return false;
    }
    ::chmod(dir.c_str(), 0700);
    return true;
}

/// The key of the store, read from its file or made on first use.
const Bytes* Key(bool create) {
    // With create false, a missing key file gives null and nothing is written.
    State& s = S();
    if (s.key) return &*s.key;
    const fs::path path = s.dir / KEY_FILE;

    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        // Tests for any group or other permission: 0644 & 077 is 044, so it is tightened, while
        // 0600 gives 0.
        if ((st.st_mode & 077) != 0) {
            Log::WarningF("Protected store: key file {} was readable by others; restricting it", path.string());
            ::chmod(path.c_str(), 0600);
        }
        auto data = ReadFile(path);
        if (!data || data->size() != AES_KEY_BYTES) {
            // Never replace a key we cannot read: values sealed under it would be lost for good.
            Log::ErrorF("Protected store: key file {} is unreadable or damaged", path.string());
            return nullptr;
        }
        s.key = std::move(*data);
        return &*s.key;
    }
    if (!create) return nullptr;
    if (!EnsureDir(s.dir)) return nullptr;
    auto key = SecureRandomBytes(AES_KEY_BYTES);
    if (!key) {
        Log::Error("Protected store: no secure random source for a new key");
        return nullptr;
    }
    // O_EXCL: a key made by someone else in the meantime wins over ours.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        // Reads the key that won. Passing false means this second call can't try to create one
        // again, so it goes one level deep at most.
        if (errno == EEXIST) return Key(false);
        Log::ErrorF("Protected store: cannot create key file {}: {}", path.string(), std::strerror(errno));
        return nullptr;
    }
    bool ok = ::fchmod(fd, 0600) == 0 && WriteAll(fd, key->data(), key->size()) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    // A partly written key must not stay: later calls would take it for a damaged key and refuse
    // to work.
    if (!ok) {
        ::unlink(path.c_str());
        Log::ErrorF("Protected store: cannot write key file {}", path.string());
        return nullptr;
    }
    // Cached only once it is on disk, so no value is sealed under a key that was never saved.
    s.key = std::move(*key);
    return &*s.key;
}

} // namespace

// The cached key is dropped because another directory has its own. Files in the old directory
// stay.
void ProtectedStore::SetDirectory(const fs::path& dir) {
    State& s = S();
    s.dir = dir;
    s.key.reset();
    s.memory.clear();
}

const fs::path& ProtectedStore::Directory() { return S().dir; }

bool ProtectedStore::SetString(std::string_view name, std::string_view value) {
    if (!ValidName(name)) {
        Log::ErrorF("Protected store: refused the name '{}'", name);
        return false;
    }
    State& s = S();
    // Without a directory the value is kept unsealed and no key is needed.
    if (s.dir.empty()) {
        s.memory[std::string(name)] = std::string(value);
        return true;
    }
    const Bytes* key = Key(true);
    if (!key) return false;
    // The name serves as context, so a sealed file moved to another name does not open.
    auto sealed = EncryptAesGcm(*key, value, name);
    if (!sealed) {
        Log::ErrorF("Protected store: cannot seal '{}'", name);
        return false;
    }
    if (!EnsureDir(s.dir / VALUE_DIR) || !WriteFileAtomic(ValuePath(name), *sealed, 0600)) {
        Log::ErrorF("Protected store: cannot write '{}'", name);
        return false;
    }
    return true;
}

std::optional<std::string> ProtectedStore::GetString(std::string_view name) {
    if (!ValidName(name)) return std::nullopt;
    State& s = S();
    if (s.dir.empty()) {
        auto it = s.memory.find(name);
        if (it == s.memory.end()) return std::nullopt;
        return it->second;
    }
    const fs::path path = ValuePath(name);
    std::error_code ec;
    // An absent value is an ordinary answer and isn't logged, unlike the failures below.
    if (!fs::exists(path, ec)) return std::nullopt;
    auto sealed = ReadFile(path);
    // A key made now could not open an existing value, so none is created.
    const Bytes* key = Key(false);
    if (!sealed || !key) {
        Log::ErrorF("Protected store: cannot read '{}'", name);
        return std::nullopt;
    }
    auto plain = DecryptAesGcm(*key, *sealed, name);
    if (!plain) Log::ErrorF("Protected store: '{}' does not open with the store's key (damaged or foreign)", name);
    return plain;
}

// Looks only for the file or map entry; GetString can still fail to open the value.
bool ProtectedStore::HasKey(std::string_view name) {
    if (!ValidName(name)) return false;
    State& s = S();
    if (s.dir.empty()) return s.memory.find(name) != s.memory.end();
    std::error_code ec;
    return fs::exists(ValuePath(name), ec);
}

void ProtectedStore::DeleteKey(std::string_view name) {
    if (!ValidName(name)) return;
    State& s = S();
    if (s.dir.empty()) {
        auto it = s.memory.find(name);
        if (it != s.memory.end()) s.memory.erase(it);
        return;
    }
    // The error code keeps remove from throwing; a name with no file is simply nothing to delete.
    std::error_code ec;
    fs::remove(ValuePath(name), ec);
}

// Clears only what is in memory: sealed values and the key file stay on disk.
void ProtectedStore::Reset() {
    State& s = S();
    s.dir.clear();
    s.key.reset();
    s.memory.clear();
}

} // namespace bagfire::platform
