#pragma once
// The lobby's part of the app: the "Menu" scene's builder (its start-up controller), the
// names of the lobby's view components, and the lobby's answers to the seams the save
// data leaves to the screens (a refused stamina spend opens the stamina popup).

namespace bagfire {

class LobbyScene {
public:
    static constexpr const char* CONTROLLER_OBJECT = "InitGame";

    /// Registers the "Menu" scene (call before AppFlow::RegisterScenes) and the lobby's seams.
    static void Register();
    /// The seams only (tests that build their own scenes).
    static void InstallSeams();
};

} // namespace bagfire
