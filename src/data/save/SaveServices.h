#pragma once
// Start-up of the surviving save services: the save manager (which loads the account
// save and the run snapshot) and the currency service beside it.

#include <string>

namespace bagfire {

class SaveManager;
class CurrentSettings;

class SaveServices {
public:
    /// Creates and wakes both services once per process; later calls return at once.
    /// The preference store must already be open.
    static void Start();
    static SaveManager* Manager();
    static CurrentSettings* Currency();
    /// Drops both services (part of the global reset).
    static void Stop();
};

} // namespace bagfire
