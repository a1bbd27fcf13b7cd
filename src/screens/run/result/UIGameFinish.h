#pragma once
// An end-of-run panel a view may hold: the character cheering or hanging its head, the
// run's title (won, or lost at which wave), the run's stats, and buttons to leave, to
// leave for a new game, to try the same run again and to share. It fills itself when it
// first runs; nothing of the run's flow opens it (the run ends on the result page).
//
// View parts by name: "TitleText", "BtnReTry", "ShowPlayer" (where the figure stands),
// "AttributesPage" (a UIPlayerAttributes), "DYShareBtn", and the buttons "BtnBack",
// "BtnNewGame" and "BtnShare".

#include <memory>

#include "platform/engine/Component.h"

namespace bagfire {

class UIPlayerAttributes;
namespace platform {
class ArmatureComponent;
class GameObject;
class Transform;
}
namespace platform::ui {
class Button;
class Text;
}

class UIGameFinish : public platform::Component {
public:
    static constexpr const char* CHARACTER_ARMATURE = "Character_001";

    platform::ui::Text* TitleText = nullptr;
    platform::ui::Button* BtnReTry = nullptr;
    platform::Transform* ShowPlayer = nullptr;
    int ScaleFactor = 50;
    UIPlayerAttributes* AttributesPage = nullptr;
    platform::GameObject* DYShareBtn = nullptr;

    /// Fills the panel (it runs by itself when the panel first runs).
    void ShowPage();
    void BackMenu();
    void NewGame();
    void ReTry();
    void UIResponse_Share();

    platform::ArmatureComponent* Figure() const { return m_figure; }

    template <class V>
    void Fields(V& v) {
        v("ScaleFactor", ScaleFactor);
    }
    std::unique_ptr<platform::Component> Clone() const override;

protected:
    void Awake() override;
    void Start() override;

private:
    platform::ArmatureComponent* m_figure = nullptr;
};

} // namespace bagfire
