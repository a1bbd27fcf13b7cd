#pragma once
// The battle's camera rig: reset, follow (only when the run lets the role move, which no
// mode of this game does) and the unit-focus sequence with its timed information page.

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Math.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Timer.h"
#include "platform/tween/Tween.h"

namespace bagfire {

namespace platform {
class VirtualCamera;
namespace ui {
class CanvasGroup;
class Text;
} // namespace ui
} // namespace platform

class CameraController : public platform::Component {
public:
    platform::Ref<platform::VirtualCamera> VirtualCamera;
    int MinOrthographicSize = 400;
    platform::Ref<platform::ui::CanvasGroup> infoPage;
    platform::Ref<platform::Transform> Content;
    platform::Ref<platform::ui::Text> Infor;
    platform::Ref<platform::ui::Text> CountDown;
    float m_FirstOrthographicSize = 0;
    float m_OrthographicSizeOffset = 0;
    platform::Ref<platform::Transform> m_FollowTrans;
    platform::Tween m_Tweener;
    platform::TimerHandle m_Timer;

    /// `ServerGameConfig::RoleCanMove` (the match settings plug in); never true in this game.
    static std::function<bool()> RoleCanMove;
    /// The stand-in until then.
    static bool RoleNeverMoves();

    static CameraController* Instance();
    void ResetPosiont();
    void SetFollow(platform::Transform* target);
    /// Unit focus (nothing in the game starts it): `infoKey` is the unit's information text key.
    void FocusNewUnit(platform::Vector2 position, const std::string& infoKey);
    void ShowStatsPage(const std::string& infoKey);
    void HideStatsPage();
    void CancleCameraFocus();

    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<CameraController>(*this); }

protected:
    void Start() override { HideStatsPage(); }
};

} // namespace bagfire
