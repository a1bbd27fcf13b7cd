#pragma once
// The content check of the command line (`bagfire --check-content`).

#include <string>

namespace bagfire {

/// The content folder to use: `explicitDir` when given, else BAGFIRE_CONTENT_DIR,
/// else a "content" folder next to the program or in the source tree above it.
std::string FindContentDir(const std::string& explicitDir, const std::string& programPath);

/// Loads and checks every content asset of a folder and prints the report.
/// Returns the process exit code: 0 when the content has no error.
int RunContentCheck(const std::string& contentDir);

} // namespace bagfire
