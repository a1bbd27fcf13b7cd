#pragma once
// Start-up of the run director: the names of its components for template and view files
// (the arena parts of the maps, the birth marker, the wave clock), the birth marker's
// template, and the hooks of the layers below that the director answers: the run
// state's (living enemies, match state, the run service's queues, combat time, the
// structures' cooldown), the bodies' (the spawner, the local player's holder, the live
// mode's circle) and the battle geometry of the static helpers (the arena's random
// points and the camera's view).

namespace bagfire::platform {
class SeamList;
}

namespace bagfire {

class DirectorServices {
public:
    static constexpr const char* BIRTH_TEMPLATE = "director/EntityBirth";

    /// Component names and the marker template. Run at start-up and after each reset
    /// (resets forget component types and templates); cheap to repeat.
    static void RegisterTypes();
    /// Fills in the hooks of the run state, the bodies and the static helpers.
    static void Install();
    /// The director's own hooks (DirectorHooks), with whether each is filled in.
    static void ListSeams(platform::SeamList& list);
};

} // namespace bagfire
