#pragma once
// Where the game's content folder is. In order: the folder given with
// --content (SetRoot), else `content/` next to the binary, else the source
// tree's content folder (BAGFIRE_SOURCE_CONTENT_DIR, for builds run in place).

#include <filesystem>
#include <string_view>

namespace bagfire::platform {

class Content {
public:
    /// Uses `root` from now on (the --content option). An empty path goes back to
    /// the search. A folder that does not exist is logged and used anyway, so
    /// that missing files are reported by name later.
    static void SetRoot(const std::filesystem::path& root);
    /// The content folder, searched for once and then kept.
    static const std::filesystem::path& Root();
    /// True when a root was given with SetRoot.
    static bool HasExplicitRoot();

    /// `relative` below the content folder. Returns an empty path (and logs) when
    /// `relative` is absolute or climbs out of the folder with "..": content paths
    /// may come from data files, and must not reach the rest of the disk.
    static std::filesystem::path Resolve(std::string_view relative);

    /// The folder holding the running binary (from /proc/self/exe), empty if unknown.
    static std::filesystem::path ExecutableDir();

    /// Forgets the chosen root (part of the global reset).
    static void Reset();
};

} // namespace bagfire::platform
