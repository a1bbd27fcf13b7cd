/*
 * Turns relative content paths into paths on disk under one root folder. The root comes from an
 * explicit choice or from a search that runs on first use, and both are held in one process-wide
 * state that a registered reset clears. Resolve judges a path by its text alone and then joins it
 * to that root, so it can be the call that starts the search.
 */
#include "platform/assets/Content.h"

#include <optional>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/core/Reset.h"

namespace bagfire::platform {

namespace fs = std::filesystem;

namespace {

struct State {
    std::optional<fs::path> explicitRoot;
    std::optional<fs::path> found;
};

State& TheState() {
    static State state;
    static const bool registered = (RegisterReset("platform.assets.content", [] { Content::Reset(); }), true);
    (void)registered;
    return state;
}

bool IsDirectory(const fs::path& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

fs::path Search() {
    fs::path exeDir = Content::ExecutableDir();
    // Without the empty check, an unknown binary folder would turn this into a test for `content`
    // in the working directory.
    if (!exeDir.empty() && IsDirectory(exeDir / "content")) return exeDir / "content";
#ifdef BAGFIRE_SOURCE_CONTENT_DIR
    return fs::path(BAGFIRE_SOURCE_CONTENT_DIR);
#else
    return fs::current_path() / "content";
#endif
}

} // namespace

void Content::SetRoot(const fs::path& root) {
    State& state = TheState();
    if (root.empty()) {
        state.explicitRoot.reset();
        state.found.reset();
        return;
    }
    std::error_code ec;
    fs::path absolute = fs::absolute(root, ec);
    if (ec) absolute = root;
    if (!IsDirectory(absolute)) Log::ErrorF("Content folder {} does not exist", absolute.string());
    state.explicitRoot = absolute.lexically_normal();
    state.found = state.explicitRoot;
}

const fs::path& Content::Root() {
    State& state = TheState();
    // The reference handed out points into the shared state, so a later SetRoot or Reset changes
    // or ends it.
    if (!state.found) state.found = Search().lexically_normal();
    return *state.found;
}

bool Content::HasExplicitRoot() { return TheState().explicitRoot.has_value(); }

fs::path Content::Resolve(std::string_view relative) {
    fs::path path(relative);
    if (path.is_absolute() || path.has_root_name()) {
        Log::ErrorF("Content path {} is absolute; content paths are relative to the content folder", relative);
        return {};
    }
    fs::path normal = path.lexically_normal();
    // In normal form a climbing `..` stands first, so one look is enough: `a/../b` becomes `b` and
    // passes, `a/../../b` becomes `../b` and is refused.
    if (!normal.empty() && *normal.begin() == "..") {
        Log::ErrorF("Content path {} leaves the content folder", relative);
        return {};
    }
    return Root() / normal;
}

fs::path Content::ExecutableDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    return exe.parent_path();
}

void Content::Reset() {
    State& state = TheState();
    state.explicitRoot.reset();
    state.found.reset();
}

} // namespace bagfire::platform
