#pragma once
// The lobby's part of the app: the "Menu" scene's builder (its start-up controller) and
// the names of the lobby's view components, and the list of the lobby's own hooks that the
// task, event and shop screens fill in.

namespace bagfire::platform {
class SeamList;
}

namespace bagfire {

class LobbyScene {
public:
    static constexpr const char* CONTROLLER_OBJECT = "InitGame";

    /// Registers the "Menu" scene; call before AppFlow::RegisterScenes.
    static void Register();
    /// The lobby's hooks (LobbyHooks) and whether each is filled in.
    static void ListSeams(platform::SeamList& list);
};

} // namespace bagfire
