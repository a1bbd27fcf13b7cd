#pragma once
// The season-pass settlement a result view may hold: the run's seconds in combat become
// pass experience when the panel is made (the account is saved at once, whether or not
// the bar is watched), and the bar then fills level by level, a tip showing when a level
// was gained. With the configuration's pass switch off the panel takes itself away.
//
// View parts by name: "Content" (the body), "Background" (a backdrop kept off-screen while
// hidden), "LvTextLeft", "LvTextRight", "SliderValue" (a filled Image), "LevelUpTip" (an
// Image) and "TipObject" (a Text).

#include <memory>

#include "platform/core/Math.h"
#include "platform/engine/Component.h"
#include "platform/tween/Tween.h"
#include "platform/tween/Timer.h"

namespace bagfire {

namespace platform::ui {
class Image;
class RectTransform;
class Text;
}

class UISettlement : public platform::Component {
public:
    static constexpr float FILL_SECONDS = 1.0f;
    static constexpr float CLOSE_WAIT_SECONDS = 2.5f;
    static constexpr platform::Vector2 OFF_SCREEN{10000, 0};

    platform::ui::RectTransform* Content = nullptr;
    platform::ui::RectTransform* Background = nullptr;
    platform::ui::Text* LvTextLeft = nullptr;
    platform::ui::Text* LvTextRight = nullptr;
    platform::ui::Image* SliderValue = nullptr;
    platform::ui::Image* LevelUpTip = nullptr;
    platform::ui::Text* TipObject = nullptr;
    int m_Level = 0;
    /// The fill target in levels, the progress within the current level included.
    float m_LevelAdd = 0;
    float m_ExSliderValue = 0;
    bool m_IsMaxLevel = false;

    /// Turns the run's combat time into pass experience and levels; saves the account.
    void ScoreSettle();
    /// Fills the bar towards `target` levels (above 1: to the end, a level up, then on).
    void SetSliderValue(float target);
    void ClosePage();

    bool Settled() const { return m_settled; }

    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<UISettlement>(); }

protected:
    void Awake() override;
    void Start() override;

private:
    void Bind();
    void SetLevelTexts();
    void ShowTip();
    void WaitThenClose();
    platform::Tween m_fill;
    platform::TimerHandle m_closeWait;
    bool m_settled = false;
};

} // namespace bagfire
