#pragma once
// The content check of the command line (`bagfire --check-content`).

#include <string>

namespace bagfire {

/// The content folder to use: `explicitDir` when given, else the platform's
/// content folder (next to the program, or the source tree's).
std::string FindContentDir(const std::string& explicitDir);

/// Loads and checks every content asset of a folder and prints the report.
/// Returns the process exit code: 0 when the content has no error.
int RunContentCheck(const std::string& contentDir);

} // namespace bagfire
