#pragma once
// The frames-per-second text of a battle view, shown when the account's display setting
// asks for it. It samples frames for updateInterval seconds and shows their mean rate,
// coloured from textGradient (60 frames a second reads at about the gradient's end).
// Time scale is taken out of each frame's delta, so a faster game speed does not inflate
// it; frames of a paused battle (no time passes) are skipped and the last rate stays.

#include <string>

#include "framework/core/UpdateHookBase.h"
#include "platform/fx/Gradient.h"

namespace bagfire {

namespace platform::ui {
class Text;
}

class FrameRate : public UpdateHook<FrameRate> {
public:
    static constexpr float GRADIENT_PER_FRAME = 0.017f;

    float updateInterval = 0.4f;
    std::string textFormat = "<b>FPS:</b> <color=#{0}>{1}</color>";
    platform::Gradient textGradient{platform::Color{1, 0, 0, 1}, platform::Color{0, 1, 0, 1}};
    /// The text the rate is written to: a Text on this object, else the child "Text".
    platform::ui::Text* TextUI = nullptr;
    bool countFPS = true;

    void OnUpdate() override;
    /// Reads the display setting: counting on or off, the text shown exactly when counting.
    void OnSettingsChanged();

    int Rate() const { return rate; }
    const std::string& RateText() const { return m_lastText; }
    /// The text of a rate: the format with the gradient's colour as six hex digits and the rate.
    std::string Format(int shownRate) const;

    template <class V>
    void Fields(V& v) {
        v("updateInterval", updateInterval);
        v("textFormat", textFormat);
        v("textGradient", textGradient);
    }
    std::unique_ptr<platform::Component> Clone() const override;

protected:
    void Awake() override;
    void Start() override;

private:
    std::string m_lastText;
    float timeleft = 0;
    int rate = 0;
    float accum = 0;
    int frames = 0;
};

} // namespace bagfire
