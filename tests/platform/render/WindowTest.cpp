#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/Image.h"
#include "platform/render/PointerInput.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Window.h"

using namespace bagfire::platform;

namespace {

// Without a display server the tests use SDL's dummy video driver, which
// makes real windows that are never shown; under Xvfb they use the display.
bool OpenTestWindow(int w, int h) {
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "dummy", 1);
    return Window::Open("bagfire test", w, h);
}

TEST(Window, DrawsTheSceneEachFrameAndClosesWhenAsked) {
    if (!OpenTestWindow(320, 200)) GTEST_SKIP() << "no video driver for a window here";
    EngineOptions o;
    o.headless = false;
    Engine::Init(o);
    EXPECT_EQ(Screen::width(), 320);
    EXPECT_EQ(Screen::height(), 200);

    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->transform()->SetPosition({0, 0, -10});
    auto* cam = camGo->AddComponent<Camera>();
    cam->SetOrthographicSize(100);  // one unit per pixel
    cam->SetBackgroundColor(Color::black());
    auto* dot = GameObject::Create("dot")->AddComponent<ShapeRenderer2D>();
    dot->kind = ShapeKind2D::Circle;
    dot->size = {40, 40};
    dot->color = Color::green();

    Engine::Step();  // pumps events and draws into the window
    auto px = Graphics::renderer().ReadPixels();
    ASSERT_TRUE(px);
    EXPECT_EQ(px->width(), 320);
    EXPECT_GT(px->GetPixel(160, 100).g, 200);
    EXPECT_LT(px->GetPixel(10, 10).g, 20);

    Window::RequestClose();
    Engine::Step();
    EXPECT_TRUE(Application::isQuitRequested());
    Window::Close();
    EXPECT_FALSE(Window::isOpen());
    Window::Close();  // twice is harmless
    EXPECT_EQ(Graphics::renderer().ReadPixels(), nullptr);  // back on the null renderer
    Engine::Init({});
}

TEST(PointerInput, InjectedTouchesReachSubscribersAndTheTouchList) {
    std::vector<PointerEvent::Type> seen;
    Subscription sub = PointerInput::Subscribe([&](const PointerEvent& e) { seen.push_back(e.type); });
    PointerInput::Inject({PointerEvent::Type::Down, 0, {10, 20}});
    EXPECT_EQ(PointerInput::touchCount(), 1);
    EXPECT_TRUE(PointerInput::GetMouseButton(0));
    PointerInput::Inject({PointerEvent::Type::Move, 0, {15, 25}});
    EXPECT_EQ(PointerInput::GetTouch(0).deltaPosition, (Vector2{5, 5}));
    PointerInput::Inject({PointerEvent::Type::Up, 0, {15, 25}});
    EXPECT_EQ(PointerInput::touchCount(), 0);
    EXPECT_EQ(PointerInput::mousePosition(), (Vector2{15, 25}));
    sub.Reset();
    PointerInput::Inject({PointerEvent::Type::Down, 0, {1, 1}});
    EXPECT_EQ(seen.size(), 3u);
}

TEST(Window, BinaryRunsInWindowModeAndWritesItsScreenshot) {
    auto dir = std::filesystem::temp_directory_path() / ("bagfire_window_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::string shot = (dir / "window.png").string();
    // A display server when there is one; otherwise SDL's dummy driver with a
    // stand-in DISPLAY so that the game picks window mode.
    std::string env = std::getenv("DISPLAY") ? "" : "DISPLAY=:0 SDL_VIDEODRIVER=dummy ";
    std::string cmd = env + "\"" BAGFIRE_BINARY "\" --frames 5 --data-dir \"" + dir.string() + "\" --screenshot \"" + shot +
                      "\" > \"" + (dir / "out.txt").string() + "\" 2>&1";
    int rc = std::system(cmd.c_str());
    std::string out;
    if (FILE* f = std::fopen((dir / "out.txt").c_str(), "r")) {
        char buf[4096];
        size_t n = std::fread(buf, 1, sizeof buf, f);
        out.assign(buf, n);
        std::fclose(f);
    }
    EXPECT_EQ(rc, 0) << out;
    EXPECT_NE(out.find("starting (window)"), std::string::npos) << out;
    EXPECT_TRUE(std::filesystem::exists(shot)) << out;
    std::filesystem::remove_all(dir);
}

std::string ReadText(const std::filesystem::path& p) {
    std::string out;
    if (FILE* f = std::fopen(p.c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
        std::fclose(f);
    }
    return out;
}

// The game on a real X server: it must pick window mode, run its frames, close
// cleanly and leave a screenshot that shows a drawn scene, not a blank image.
TEST(Window, BinaryRunsUnderXvfbAndItsScreenshotShowsTheScene) {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "xvfb-run is not installed (Debian package xvfb); window mode under X not tested";
    auto dir = std::filesystem::temp_directory_path() / ("bagfire_xvfb_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::string shot = (dir / "xvfb.png").string();
    // -a picks a free display number, so parallel test programs do not collide;
    // SDL_VIDEODRIVER is cleared so that SDL really talks to the X server. Mesa's GLX
    // keeps one allocation to the end of the process; in sanitizer builds that is not
    // ours to report, so the child runs without leak checking.
    std::string cmd = "env -u SDL_VIDEODRIVER ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s \"-screen 0 1280x720x24\" \"" BAGFIRE_BINARY
                      "\" --frames 30 --data-dir \"" + (dir / "data").string() + "\" --screenshot \"" + shot + "\" > \"" +
                      (dir / "out.txt").string() + "\" 2>&1";
    int rc = std::system(cmd.c_str());
    std::string out = ReadText(dir / "out.txt");
    EXPECT_EQ(rc, 0) << out;
    EXPECT_NE(out.find("starting (window)"), std::string::npos) << out;
    EXPECT_NE(out.find("Window: 1280x720 open"), std::string::npos) << out;
    auto img = Image::Load(shot);
    ASSERT_TRUE(img) << out;
    EXPECT_EQ(img->width(), 1280);
    EXPECT_EQ(img->height(), 720);
    std::set<uint32_t> colours;
    for (int y = 0; y < img->height(); y += 8)
        for (int x = 0; x < img->width(); x += 8) {
            Color32 c = img->GetPixel(x, y);
            colours.insert((uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b);
        }
    std::filesystem::remove_all(dir);
    // A fresh data folder opens on the consent page, and a window run does not answer it.
    EXPECT_NE(out.find("Privacy: asking for consent"), std::string::npos) << out;
    EXPECT_EQ(out.find("Privacy: agreed"), std::string::npos) << out;
    EXPECT_GT(colours.size(), 8u) << "the page's panel, texts and buttons, not a blank frame";

    // The agree button is green where the page's layout puts it (the game logs its
    // screen rectangle, y up from the lower edge): the renderer and the pointer agree
    // on where a player has to click.
    float bx = 0, by = 0, bw = 0, bh = 0;
    const char* marker = "agree button at screen rect (";
    size_t at = out.find(marker);
    ASSERT_NE(at, std::string::npos) << out;
    ASSERT_EQ(std::sscanf(out.c_str() + at + std::strlen(marker), "%f, %f, %f, %f", &bx, &by, &bw, &bh), 4) << out;
    ASSERT_GT(bw, 20);
    ASSERT_GT(bh, 20);
    auto green = [](Color32 c) { return c.g > 140 && c.r < 110 && c.b < 130; };
    int inside = 0, greenInside = 0;
    for (int y = int(img->height() - (by + bh)) + 2; y < int(img->height() - by) - 2; y += 2)
        for (int x = int(bx) + 2; x < int(bx + bw) - 2; x += 2) {
            ++inside;
            greenInside += green(img->GetPixel(x, y)) ? 1 : 0;
        }
    ASSERT_GT(inside, 0);
    EXPECT_GT(greenInside, inside / 2) << greenInside << " of " << inside << " pixels at the agree button are green";
    int greenElsewhere = 0;
    for (int x = 0; x < img->width(); x += 8) greenElsewhere += green(img->GetPixel(x, 4)) ? 1 : 0;
    EXPECT_EQ(greenElsewhere, 0) << "the top row is the page's background";
}

} // namespace
