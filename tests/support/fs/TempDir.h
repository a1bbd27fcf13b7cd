#pragma once
// A unique temporary folder for one test, removed with everything in it when
// the object goes away.

#include <filesystem>
#include <string>
#include <string_view>

namespace bagfire::test {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    /// Writes `text` to `relative` below the folder, making parent folders.
    std::filesystem::path Write(std::string_view relative, std::string_view text) const;

private:
    std::filesystem::path m_path;
};

/// The whole file as bytes; empty when it cannot be read.
std::string ReadText(const std::filesystem::path& path);

} // namespace bagfire::test
