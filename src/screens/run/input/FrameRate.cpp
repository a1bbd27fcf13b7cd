/*
 * Measures and prints the frame rate. Awake finds the text and opens the first window, Start
 * applies the display setting, and OnUpdate then adds each frame to accum and frames until
 * timeleft runs out, writes the mean through Format and opens the next window.
 */
#include "screens/run/input/FrameRate.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "data/save/CurrentSettings.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIView.h"

namespace bagfire {

namespace ui = platform::ui;

// Only the tuning values are copied; the copy finds its own text in Awake and counts from zero.
std::unique_ptr<platform::Component> FrameRate::Clone() const {
    auto c = std::make_unique<FrameRate>();
    c->updateInterval = updateInterval;
    c->textFormat = textFormat;
    c->textGradient = textGradient;
    return c;
}

void FrameRate::Awake() {
    UpdateHookBase::Awake();
    TextUI = GetComponent<ui::Text>();
    if (!TextUI) TextUI = ui::FindUIChild<ui::Text>(this, "Text");
    timeleft = updateInterval;
}

void FrameRate::Start() { OnSettingsChanged(); }

void FrameRate::OnSettingsChanged() {
    const CurrentSettings* settings = CurrentSettings::Instance();
    countFPS = settings ? settings->ShowFrameRate : true;
    if (TextUI) TextUI->gameObject()->SetActive(countFPS);
}

std::string FrameRate::Format(int shownRate) const {
    // A rate of 30 reads the gradient at 0.51, about its middle.
    const platform::Color c = textGradient.Evaluate(static_cast<float>(shownRate) * GRADIENT_PER_FRAME);
    auto channel = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    const std::string hex = fmt::format("{:02X}{:02X}{:02X}", channel(c.r), channel(c.g), channel(c.b));
    std::string text = textFormat;
    // The search goes on behind the inserted value, so a value is never itself scanned for the
    // slot.
    auto put = [&text](std::string_view slot, const std::string& value) {
        for (size_t at = text.find(slot); at != std::string::npos; at = text.find(slot, at + value.size()))
            text.replace(at, slot.size(), value);
    };
    put("{0}", hex);
    put("{1}", std::to_string(shownRate));
    return text;
}

void FrameRate::OnUpdate() {
    if (!TextUI || !countFPS) return;
    const float dt = platform::Time::deltaTime();
    // A paused battle passes no time: the frame says nothing about the rate.
    if (dt <= 0) return;
    timeleft -= dt;
    // At double speed a real 1/60 s frame has a delta of 1/30 s, and 2 / (1/30) is again 60. The
    // window itself is counted in game time.
    accum += platform::Time::timeScale() / dt;
    ++frames;
    if (timeleft > 0) return;
    // The small margin keeps a steady 60 a second at 60: each 1 / delta of a 1/60 s float
    // frame is a hair below 60, and the floor would show 59.
    rate = static_cast<int>(std::floor(accum / static_cast<float>(frames) + 1e-3f));
    m_lastText = Format(rate);
    TextUI->SetText(m_lastText);
    accum = 0;
    frames = 0;
    timeleft = updateInterval;
}

} // namespace bagfire
