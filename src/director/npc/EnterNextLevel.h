#pragma once
// The portal on the map that leads to the next wave: hidden when made; shown between
// waves, its go button appears while the player stands in it, and the button leads on
// through a fade to black (the battle controller lifts the player out, resets the arena
// and starts the next wave).
//
// Parts: "BoneContainer" (the portal's figure) and a trigger collider on the object; the
// go button "GoButton" and the full-screen "BlackBG" sit on the portal's own screen canvas.
// Build makes whichever parts a map's portal node lacks.

#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/physics/Collider2D.h"
#include "platform/tween/Timer.h"
#include "platform/tween/Tween.h"

namespace bagfire {

namespace platform {
class ArmatureComponent;
class GameObject;
}
namespace platform::ui {
class Button;
class Image;
}

class EnterNextLevel : public platform::Component, public platform::ITriggerListener2D {
public:
    static constexpr const char* PORTAL = "Portal";
    static constexpr float FADE_SECONDS = 0.5f;
    static constexpr float HOLD_SECONDS = 0.8f;
    static constexpr float TRIGGER_RADIUS = 70.0f;

    platform::Ref<platform::Transform> BoneContainer;
    platform::Ref<platform::ui::Button> GoButton;
    platform::Ref<platform::ui::Image> BlackBG;

    /// Adds the portal to a map's portal node, making its missing parts.
    static EnterNextLevel* Build(platform::GameObject& node);
    /// The loaded map's portal (its node "EnterNextLevel"), made when missing; none without a map.
    static EnterNextLevel* OfLoadedMap();

    /// The portal appears; the go button waits for the player.
    void Show();
    /// The go button's click: the fade, the arena's reset and the next wave.
    void GoNextLevel();

    bool Busy() const { return m_busy; }
    int CollidersInside() const { return m_inside; }
    platform::ArmatureComponent* Armature() const { return m_Armature.get(); }

    void OnTriggerEnter2D(platform::Collider2D* other) override;
    void OnTriggerExit2D(platform::Collider2D* other) override;

    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<EnterNextLevel>(); }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void SetGoShown(bool shown);
    void SetBlack(float alpha, bool catchTouches);
    void FadeIn();
    void FadeOut();

    platform::Ref<platform::ArmatureComponent> m_Armature;
    platform::Ref<platform::GameObject> m_canvas;
    platform::Tween m_fade;
    platform::TimerHandle m_hold;
    int m_inside = 0;
    bool m_busy = false;
    bool m_shown = false;
};

} // namespace bagfire
