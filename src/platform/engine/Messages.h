#pragma once
// Messages to scene objects by object name and method name, as the platform
// bridges deliver their callbacks. Queued, then delivered on the main thread at
// the start of the next frame.

#include <string>
#include <string_view>

namespace bagfire::platform {

/// Queues `method(text)` for the active game object named `objectName`. Unknown
/// objects and methods are logged when the message is delivered.
void SendMessage(std::string_view objectName, std::string_view method, std::string_view text = {});

class Messages {
public:
    /// Delivers every queued message now (the engine does this once per frame).
    static void DeliverPending();
    static int pendingCount();
};

} // namespace bagfire::platform
