#pragma once
// The content check of the command line (`bagfire --check-content`).

#include <string>

namespace bagfire {

/// The content folder to use: `explicitDir` when given, else the platform's
/// content folder (next to the program, or the source tree's).
std::string FindContentDir(const std::string& explicitDir);

/// What the game cannot start without, checked before anything else: the folder
/// exists and holds the built-in configuration, the translations, the views of the
/// consent page and the toasts, and the twelve content assets, each of which loads
/// (they stay loaded). Empty when all is there; otherwise one message naming the
/// folder and everything that is missing or does not load.
std::string CheckStartContent(const std::string& contentDir);

/// Loads and checks every content asset of a folder and prints the report.
/// Returns the process exit code: 0 when the content has no error.
int RunContentCheck(const std::string& contentDir);

} // namespace bagfire
