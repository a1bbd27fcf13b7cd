#pragma once
// The one way every analytics event leaves the game: sent to each analytics service
// whose host is present (service A), or present and started (service B). Callers build
// the names and labels; events sent while no host exists are dropped.

#include <string>

namespace bagfire {

class Reporter {
public:
    static void Event(const std::string& ev, const std::string& label);
};

} // namespace bagfire
