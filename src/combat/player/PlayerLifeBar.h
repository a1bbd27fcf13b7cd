#pragma once
// The small health bar over a character, drawn in the world: a dark back and a green
// fill that shrinks with the health left and flashes white for a frame on a drop.

#include "combat/player/PlayerDisplays.h"
#include "platform/core/Math.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace bagfire {

namespace platform {
class ShapeRenderer2D;
}

class PlayerLifeBar : public platform::Component, public IPlayerLifeBar {
public:
    static constexpr float WIDTH = 60;
    static constexpr float HEIGHT = 7;
    static constexpr float FLASH_SECONDS = 0.1f;

    std::unique_ptr<platform::Component> Clone() const override { return nullptr; }

    /// Adds the back and the fill under `root` and the bar itself; the bar's object.
    static PlayerLifeBar* Build(platform::GameObject& root);

    void SetShowState(bool show) override;
    void UpdateValue(float current, float maximum) override;
    void FlashTime(float deltaTime) override;

    float Fill() const { return m_Fill; }
    bool Flashing() const { return m_FlashTime > 0; }
    bool Shown() const { return m_Shown; }

protected:
    void Awake() override;

private:
    void Layout();

    platform::Ref<platform::ShapeRenderer2D> m_Back, m_Bar;
    float m_Fill = 1;
    float m_FlashTime = 0;
    bool m_First = true;
    bool m_Shown = true;
    platform::Color m_Color{0.3f, 0.85f, 0.3f, 1};
};

} // namespace bagfire
