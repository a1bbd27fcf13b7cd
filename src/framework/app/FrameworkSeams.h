#pragma once
// The framework's hooks that later layers fill in, listed for the check of the start-up
// wiring. A hook added to the framework is listed here.

namespace bagfire::platform {
class SeamList;
}

namespace bagfire {

class FrameworkSeams {
public:
    static void List(platform::SeamList& list);
};

} // namespace bagfire
