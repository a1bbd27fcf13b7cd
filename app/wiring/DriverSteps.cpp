/*
 * Gives the driver's walks their means of acting like a player: finding buttons and the top menu,
 * pressing and dragging through the event system, timing steps, saving pictures and drawing seeded
 * choices. A walk typically finds a button with ShownButton or CloseButton and passes it to Tap,
 * which aims at the widget's centre and reports whether the button itself was clicked. Lookups
 * return null when nothing fits, and Tap and Centre accept null.
 */
#include "wiring/DriverSteps.h"

#include <filesystem>

#include "framework/ui/UIManagers.h"
#include "framework/ui/UIMenuBase.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/render/Graphics.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIView.h"

namespace bagfire::driver {

using platform::Log;
using platform::Vector2;
namespace ui = platform::ui;

// Success is measured, not assumed: a temporary onClick listener sets a flag, so a tap that
// another widget takes returns false.
bool Tap(ui::Button* button, std::string_view what) {
    if (!button || !button->isActiveAndEnabled()) {
        Log::ErrorF("Driver: {} is not on screen", what);
        return false;
    }
    const Vector2 point = Centre(button);
    bool clicked = false;
    // The press may close the menu and destroy the button, so it is held through a Ref that is
    // tested before the listener is removed.
    platform::Ref<ui::Button> kept(button);
    // The listener refers to a local variable, so it must be gone before this function returns.
    const int listener = button->onClick.AddListener([&clicked] { clicked = true; });
    Log::MessageF("Driver: pressing {}", what);
    ui::EventSystem::Tap(point);
    if (kept) kept->onClick.RemoveListener(listener);
    if (!clicked) {
        // The raycast runs after the tap, so it names what lies at the point by then.
        platform::GameObject* hit = ui::EventSystem::Raycast(point);
        Log::ErrorF("Driver: the tap at ({:.0f}, {:.0f}) missed {} ({} took it)", point.x, point.y, what,
                    hit ? hit->name() : std::string("nothing"));
    }
    return clicked;
}

void Drag(Vector2 from, Vector2 to) {
    ui::EventSystem::PointerDown(from);
    // Past the drag threshold first, so that the press becomes a drag, then the way there.
    ui::EventSystem::PointerMove(from + Vector2{12, 0});
    ui::EventSystem::PointerMove(from + Vector2{14, 0});
    const Vector2 start = from + Vector2{14, 0};
    // Six equal steps, the last landing on the target: from (0, 0) to (74, 0) the drag starts at
    // (14, 0) and moves to 24, 34 and so on up to 74.
    for (int i = 1; i <= 6; ++i) ui::EventSystem::PointerMove(start + (to - start) * (static_cast<float>(i) / 6));
    ui::EventSystem::PointerUp(to);
}

Vector2 Centre(const platform::Component* widget) { return Centre(widget ? ui::RectTransform::Of(widget) : nullptr); }

Vector2 Centre(const ui::RectTransform* rect) {
    // Brings pending layout up to date first, otherwise a widget just shown or moved could report
    // its old place. A null rect gives the zero point.
    ui::Canvas::ForceUpdateCanvases();
    return rect ? rect->worldRect().center() : Vector2{};
}

ui::Button* ButtonIn(const platform::Component* root, std::string_view path) {
    platform::Transform* t = root ? ui::FindUIChild(root, path, false) : nullptr;
    return t ? t->GetComponent<ui::Button>() : nullptr;
}

ui::Button* ShownButton(const platform::Component* root, std::string_view path) {
    auto shown = [](ui::Button* b) { return b && b->isActiveAndEnabled() && b->interactable(); };
    // A path with a slash names one exact place; a bare name is searched for among all the buttons
    // below the root, and the first usable match wins.
    if (path.find('/') != std::string_view::npos) {
        ui::Button* button = ButtonIn(root, path);
        return shown(button) ? button : nullptr;
    }
    // A view may hold several panels with buttons of one name, only one panel shown.
    if (!root) return nullptr;
    for (ui::Button* button : root->gameObject()->GetComponentsInChildren<ui::Button>(false))
        if (button->gameObject()->name() == path && shown(button)) return button;
    return nullptr;
}

// The order of the names is the policy: a popup showing both BtnNo and BtnGet is answered with
// BtnNo.
ui::Button* CloseButton(const platform::Component* popup) {
    static constexpr const char* NAMES[] = {"BtnClose", "CloseBtn", "Close",  "BtnBack",    "BtnNo",
                                            "BtnOk",    "BtnOK",    "BtnGet", "BtnConfirm", "BtnSure"};
    for (const char* name : NAMES)
        if (ui::Button* button = ShownButton(popup, name)) return button;
    return nullptr;
}

UIMenuBase* TopOverlay() {
    UIManagers* mgr = UIManagers::Instance();
    if (!mgr) return nullptr;
    // Walks from the newest overlay back, skipping empty entries and hidden menus.
    for (auto it = mgr->menuOverlays.rbegin(); it != mgr->menuOverlays.rend(); ++it)
        if (UIMenuBase* menu = it->get();
            menu && menu->MenuID != MenuType::MenuNavigation && menu->MenuID != MenuType::MenuTeach &&
            menu->gameObject()->activeInHierarchy())
            return menu;
    return nullptr;
}

std::string MenuName(const UIMenuBase* menu) {
    return menu ? std::string(MenuTypeName(menu->MenuID)) : std::string("none");
}

void StepClock::Restart() {
    m_start = platform::Time::realtimeSinceStartupAsDouble();
    m_frames = 0;
}

double StepClock::Seconds() const { return platform::Time::realtimeSinceStartupAsDouble() - m_start; }

ScreenShots::ScreenShots(std::string folder) : m_folder(std::move(folder)) {
    if (m_folder.empty()) return;
    // A failure here is not reported; it shows as a warning when a picture cannot be written.
    std::error_code ec;
    std::filesystem::create_directories(m_folder, ec);
}

void ScreenShots::Shot(const std::string& name) {
    // The name is recorded before the write, so a picture that fails is not tried again each time
    // the screen is passed.
    if (m_folder.empty() || !m_written.insert(name).second) return;
    const std::string path = (std::filesystem::path(m_folder) / (name + ".png")).string();
    if (platform::Graphics::SaveScreenshot(path)) Log::MessageF("Driver: screen \"{}\" written to {}", name, path);
    else Log::WarningF("Driver: the screen \"{}\" could not be written to {}", name, path);
}

int Choices::Below(int n) {
    if (n <= 0) return 0;
    // The distribution includes both ends, hence n - 1: for n = 3 the results are 0, 1 and 2.
    return static_cast<int>(std::uniform_int_distribution<int>(0, n - 1)(m_engine));
}

float Choices::Range(float lo, float hi) {
    // Written as a negation so that a NaN bound returns lo too, as an empty or reversed range
    // does; the distribution needs lo below hi to give a useful draw.
    if (!(hi > lo)) return lo;
    return std::uniform_real_distribution<float>(lo, hi)(m_engine);
}

} // namespace bagfire::driver
