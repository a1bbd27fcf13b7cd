#pragma once
// What the headless driver's walks (the lobby, the battle) share: taps and drags at a
// widget's place on screen as a player's finger makes them, a clock for the time limit
// of each step, the pictures of the screens passed, and the seeded choices of the
// driver's own (its draws never touch the game's random source, so a policy change
// leaves the game's draws alone).

#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <string_view>

#include "platform/core/Math.h"

namespace bagfire {

class UIMenuBase;
namespace platform {
class Component;
}
namespace platform::ui {
class Button;
class RectTransform;
}

namespace driver {

/// A tap where a player would press the button; true when the button took it. A button
/// off screen, or a tap some other widget took, is logged as an error.
bool Tap(platform::ui::Button* button, std::string_view what);
/// A press, a few moves and a release, from one screen point to another.
void Drag(platform::Vector2 from, platform::Vector2 to);
/// The centre of a widget on screen.
platform::Vector2 Centre(const platform::Component* widget);
platform::Vector2 Centre(const platform::ui::RectTransform* rect);
/// The button at `path` below a menu or widget; none when it is not there.
platform::ui::Button* ButtonIn(const platform::Component* root, std::string_view path);
/// The button at `path` when it is on screen and takes presses; none otherwise.
platform::ui::Button* ShownButton(const platform::Component* root, std::string_view path);
/// The shown button that closes or accepts a popup, by the names the views give such
/// buttons (close first, so that an offer is declined rather than taken); none.
platform::ui::Button* CloseButton(const platform::Component* popup);
/// The overlay menu on top (the last one opened that is still open), apart from the
/// lobby's page bar, which stays over every page, and the tutorial's overlay, which only
/// points at the screen below it (it takes no touches); none.
UIMenuBase* TopOverlay();
/// The menu type's name of a menu, for messages.
std::string MenuName(const UIMenuBase* menu);

/// The time limit of one step of a walk, on the virtual real-time clock.
class StepClock {
public:
    void Restart();
    /// Virtual real seconds since the step began.
    double Seconds() const;
    bool Over(double seconds) const { return Seconds() > seconds; }
    int Frames() const { return m_frames; }
    void Tick() { ++m_frames; }

private:
    double m_start = 0;
    int m_frames = 0;
};

/// The pictures of the screens a walk passes, one per screen name (the first time it
/// is passed), into a folder; nothing without one.
class ScreenShots {
public:
    explicit ScreenShots(std::string folder);
    /// Writes `<folder>/<name>.png` unless that screen was written already.
    void Shot(const std::string& name);
    bool Enabled() const { return !m_folder.empty(); }

private:
    std::string m_folder;
    std::set<std::string> m_written;
};

/// The driver's own seeded choices.
class Choices {
public:
    explicit Choices(uint64_t seed) : m_engine(seed ^ 0x9E3779B97F4A7C15ull) {}
    /// A whole number in [0, n) (0 for n <= 0).
    int Below(int n);
    /// A number in [lo, hi).
    float Range(float lo, float hi);

private:
    std::mt19937_64 m_engine;
};

} // namespace driver
} // namespace bagfire
