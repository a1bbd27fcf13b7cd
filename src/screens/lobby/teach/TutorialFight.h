#pragma once
// The tutorial of the first launch's fight: the battle the cutscene prepares (the match
// setting IsTeachLevel) carries a tutorial manager with two scripts. When the battle has
// started and the backpack is up ("GameStart") the backpack gets its scripted row and the
// tutorial overlay says to drag the weapons in, until the backpack's start is pressed; when
// the first wave is over, cleared or lost ("PassFirstLevel"), the tutorial reports its
// end and the fight gives way to the cutscene again, whose later visit ends in the lobby.
// The scripts reach the game by SendMessage to the object "TeachLevel", which carries
// this component.

#include <memory>

#include "platform/engine/Component.h"

namespace bagfire {

class TutorialFight : public platform::Component {
public:
    static constexpr const char* OBJECT = "TeachLevel";
    static constexpr const char* MANAGER_OBJECT = "TeachManager";
    /// The backpack's scripted row of three weapons, asked for by the backpack's name.
    static constexpr const char* BACKPACK_OBJECT = "UIBackPack";
    static constexpr const char* BACKPACK_ROW = "RefreshShopsTeach2";
    static constexpr const char* ENTER_CUTSCENE = "EnterCutscene";
    static constexpr const char* START_SCRIPT = "TeachFightStart";
    /// The overlay's page that asks for the weapons to be dragged into the backpack.
    static constexpr int DRAG_PAGE = 0;
    static constexpr const char* OVER_SCRIPT = "TeachFightOver";

    /// Called by the battle scene's builder: when the match is the tutorial fight, adds the
    /// manager, its scripts and this component, and takes the mark off the match settings
    /// (the next battle is an ordinary one, however this one ends). True when added.
    static bool AddToBattle();

    /// Leaves the fight for the cutscene (once); a missing cutscene scene goes to the lobby.
    void EnterCutscene();
    bool Left() const { return m_left; }

    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<TutorialFight>(); }

protected:
    void Awake() override;
    /// The wave's end may store a snapshot while the wipe closes: it goes with the fight.
    void OnDestroy() override;

private:
    bool m_left = false;
};

} // namespace bagfire
