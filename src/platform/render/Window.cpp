#include "platform/render/Window.h"

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/render/Graphics.h"
#include "platform/render/KeyInput.h"
#include "platform/render/PointerInput.h"
#include "platform/render/Screen.h"
#include "platform/render/SdlRenderer.h"
#include "platform/ui/TextInput.h"

namespace bagfire::platform {
namespace {

struct WindowState {
    SDL_Window* window = nullptr;
    Subscription pump, draw;
    bool mouseDown = false;
};
WindowState& St() {
    static WindowState* s = new WindowState();
    return *s;
}

void UpdateScreenSize() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(SDL_GetRenderer(St().window), &w, &h);
    if (w <= 0 || h <= 0) SDL_GetWindowSize(St().window, &w, &h);
    Screen::SetResolution(w, h);
}

// SDL counts window pixels from the top; screen points count from the bottom.
Vector2 ToScreen(int x, int y) {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(St().window, &ww, &wh);
    float sx = ww > 0 ? static_cast<float>(Screen::width()) / static_cast<float>(ww) : 1.0f;
    float sy = wh > 0 ? static_cast<float>(Screen::height()) / static_cast<float>(wh) : 1.0f;
    return {x * sx, Screen::height() - y * sy};
}

} // namespace

bool Window::Open(const std::string& title, int width, int height) {
    auto& st = St();
    if (st.window) return true;
    // Only X is there to try without a Wayland display (the Wayland library would complain on
    // the console); an SDL_VIDEODRIVER of the user's own still wins over this hint.
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (!wayland || !*wayland) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::WarningF("Window: no video driver ({}); running headless", SDL_GetError());
        return false;
    }
    // With no display to reach (a stale DISPLAY, no X server) SDL falls back to drivers that
    // draw nowhere: an invisible window that would still spin at full speed.
    // (Asked for by name in SDL_VIDEODRIVER, they are what the user wants.)
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    const bool chosen = asked && driver && std::string_view(asked) == driver;
    if (driver && !chosen && (std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy")) {
        Log::WarningF("Window: the display cannot be opened (only SDL's \"{}\" driver answered); running headless",
                      driver);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    st.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                 SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!st.window) {
        Log::WarningF("Window: cannot open a window ({}); running headless", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    auto renderer = SdlRenderer::CreateForWindow(st.window);
    if (!renderer) {
        SDL_DestroyWindow(st.window);
        st.window = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    Graphics::SetRenderer(std::move(renderer));
    UpdateScreenSize();
    st.pump = Engine::AddHook(EnginePhase::FrameStart, [] { Window::PumpEvents(); }, -100);
    st.draw = Engine::AddHook(EnginePhase::Draw, [] { Graphics::RenderFrame(Graphics::renderer()); });
    Log::MessageF("Window: {}x{} open", Screen::width(), Screen::height());
    return true;
}

void Window::Close() {
    auto& st = St();
    if (!st.window) return;
    st.pump.Reset();
    st.draw.Reset();
    Graphics::SetRenderer(nullptr);  // the renderer goes before its window
    SDL_DestroyWindow(st.window);
    st.window = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // The video layer starts helpers (the desktop bus) that only a full quit stops.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

bool Window::isOpen() { return St().window != nullptr; }

void Window::RequestClose() {
    if (!St().window) return;
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
}

namespace {

bool ToKeyCode(SDL_Keycode sym, KeyCode& out) {
    switch (sym) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: out = KeyCode::Escape; return true;
    case SDLK_RETURN: out = KeyCode::Return; return true;
    case SDLK_SPACE: out = KeyCode::Space; return true;
    case SDLK_BACKSPACE: out = KeyCode::Backspace; return true;
    case SDLK_TAB: out = KeyCode::Tab; return true;
    case SDLK_LEFT: out = KeyCode::LeftArrow; return true;
    case SDLK_RIGHT: out = KeyCode::RightArrow; return true;
    case SDLK_UP: out = KeyCode::UpArrow; return true;
    case SDLK_DOWN: out = KeyCode::DownArrow; return true;
    case SDLK_w: out = KeyCode::W; return true;
    case SDLK_a: out = KeyCode::A; return true;
    case SDLK_s: out = KeyCode::S; return true;
    case SDLK_d: out = KeyCode::D; return true;
    default: return false;
    }
}

bool ToEditKey(SDL_Keycode sym, ui::EditKey& out) {
    switch (sym) {
    case SDLK_BACKSPACE: out = ui::EditKey::Backspace; return true;
    case SDLK_DELETE: out = ui::EditKey::Delete; return true;
    case SDLK_LEFT: out = ui::EditKey::Left; return true;
    case SDLK_RIGHT: out = ui::EditKey::Right; return true;
    case SDLK_HOME: out = ui::EditKey::Home; return true;
    case SDLK_END: out = ui::EditKey::End; return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: out = ui::EditKey::Return; return true;
    default: return false;
    }
}

} // namespace

void Window::PumpEvents() {
    auto& st = St();
    if (!st.window) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT: Application::Quit(); break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateScreenSize();
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) Application::Quit();
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) KeyInput::ReleaseAll();
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            KeyCode key;
            if (ToKeyCode(e.key.keysym.sym, key)) KeyInput::Inject(key, e.type == SDL_KEYDOWN);
            // Text fields edit on every press, the keyboard's repeats included.
            ui::EditKey edit;
            if (e.type == SDL_KEYDOWN && ToEditKey(e.key.keysym.sym, edit)) ui::TextInput::InjectKey(edit);
            break;
        }
        case SDL_TEXTINPUT: ui::TextInput::InjectText(e.text.text); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touch screens also send synthetic mouse events; the finger events carry them.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            st.mouseDown = e.type == SDL_MOUSEBUTTONDOWN;
            PointerInput::Inject({st.mouseDown ? PointerEvent::Type::Down : PointerEvent::Type::Up, 0,
                                  ToScreen(e.button.x, e.button.y)});
            break;
        case SDL_MOUSEMOTION:
            // The mouse is a finger only while its button is held.
            if (e.motion.which == SDL_TOUCH_MOUSEID || !st.mouseDown) break;
            PointerInput::Inject({PointerEvent::Type::Move, 0, ToScreen(e.motion.x, e.motion.y)});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            Vector2 p{e.tfinger.x * Screen::width(), (1.0f - e.tfinger.y) * Screen::height()};
            auto type = e.type == SDL_FINGERDOWN ? PointerEvent::Type::Down
                        : e.type == SDL_FINGERUP ? PointerEvent::Type::Up
                                                 : PointerEvent::Type::Move;
            // Finger ids after the mouse's 0.
            PointerInput::Inject({type, 1 + static_cast<int>(e.tfinger.fingerId & 0xffff), p});
            break;
        }
        default: break;
        }
    }
}

} // namespace bagfire::platform

// The desktop bus library that SDL's video layer starts keeps one buffer for the
// life of the process (this SDL never shuts the bus down). It is not ours to free,
// so the leak checker of sanitizer builds is told to let it be.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
