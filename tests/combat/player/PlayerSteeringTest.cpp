// The local player's steering and walk: the keyboard's arrows and WASD, the move
// joystick when no key is held, a walk only while the wave is fought, the camera's
// view as the edge, and a player that stands still once the wave or its life ends.
#include "PlayerFixture.h"

#include <cmath>
#include <optional>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "framework/helpers/ExtensionsStatic.h"
#include "platform/anim/ArmatureComponent.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/Image.h"
#include "platform/render/KeyInput.h"
#include "platform/render/Screen.h"

namespace bagfire::test {
namespace {

using platform::KeyCode;
using platform::KeyInput;
using platform::Vector2;

class PlayerSteeringTest : public PlayerFixture {
protected:
    void TearDown() override {
        KeyInput::ReleaseAll();
        ExtensionsStatic::SetBattleGeometry({});
        PlayerFixture::TearDown();
    }
    static void Hold(std::initializer_list<KeyCode> keys) {
        KeyInput::ReleaseAll();
        for (KeyCode k : keys) KeyInput::Inject(k, true);
    }
    static PlayerInput* Steering(FirstPlayerController* p) {
        return p->gameObject()->GetComponentInChildren<PlayerInput>(true);
    }
    static float Along(Vector2 d, Vector2 expected) { return (d - expected).magnitude(); }
};

TEST_F(PlayerSteeringTest, TheKeysSteerTheWayTheyPointAndTheJoystickOnlyWhenNoKeyIsHeld) {
    FirstPlayerController* p = StartedPlayer();
    PlayerInput* steering = Steering(p);
    ASSERT_NE(steering, nullptr);
    const float h = std::sqrt(0.5f);
    struct Case {
        std::initializer_list<KeyCode> keys;
        std::optional<Vector2> joystick;
        Vector2 expected;
    };
    const Case cases[] = {
        {{}, std::nullopt, {0, 0}},
        {{KeyCode::D}, std::nullopt, {1, 0}},
        {{KeyCode::LeftArrow}, std::nullopt, {-1, 0}},
        {{KeyCode::W, KeyCode::D}, std::nullopt, {h, h}},
        {{KeyCode::DownArrow, KeyCode::A}, std::nullopt, {-h, -h}},
        {{KeyCode::A, KeyCode::D}, std::nullopt, {0, 0}},          // opposite keys cancel
        {{KeyCode::UpArrow, KeyCode::S, KeyCode::D}, std::nullopt, {1, 0}},
        {{}, Vector2{0, -30}, {0, -1}},                            // the joystick's direction
        {{}, Vector2{3e-6f, 0}, {0, 0}},                           // a knob at rest
        {{KeyCode::W}, Vector2{1, 0}, {0, 1}},                     // a key wins over the joystick
    };
    for (const Case& c : cases) {
        Hold(c.keys);
        PlayerHooks::Get().MoveJoystickInput = [j = c.joystick] { return j; };
        EXPECT_LT(Along(steering->GetMovement(), c.expected), 1e-5f)
            << "keys " << c.keys.size() << " joystick " << c.joystick.has_value();
    }
}

TEST_F(PlayerSteeringTest, ThePlayerWalksAtItsSpeedOnlyWhileTheWaveIsFoughtAndTurnsToItsWay) {
    FirstPlayerController* p = StartedPlayer();
    const float speed = static_cast<float>(p->CurrentStats.speed);
    ASSERT_GT(speed, 0);
    Hold({KeyCode::A});
    Frames(10);
    const Vector2 walked(p->transform()->position());
    EXPECT_NEAR(walked.x, -speed * 10 * FRAME, speed * 2 * FRAME);
    EXPECT_NEAR(walked.y, 0, 1e-3f);
    EXPECT_FALSE(p->FaceRight);
    EXPECT_EQ(p->CurrentMoveState, MoveState::Move);
    if (platform::ArmatureAnimation* anim = p->ArmatureAnimation()) {
        EXPECT_EQ(anim->lastAnimationName(), "Walk2");
    }

    // Paused between waves: the keys do nothing.
    SetMatch(MatchState::Wait);
    Frames(10);
    EXPECT_NEAR(p->transform()->position().x, walked.x, speed * FRAME);

    // The wave's end stops a walk in progress, whatever the keys say after it.
    SetMatch(MatchState::Playing);
    Frames(3);
    p->CleanUp();
    const float atCleanUp = p->transform()->position().x;
    Frames(5);
    EXPECT_NEAR(p->transform()->position().x, atCleanUp, 1e-3f);
}

TEST_F(PlayerSteeringTest, TheCamerasViewAndTheArenaAreTheEdgeAndADeadPlayerStaysWhereItFell) {
    constexpr float VIEW = 200;
    ExtensionsStatic::SetBattleGeometry(
        {[](Vector2 at) { return std::abs(at.x) > VIEW || std::abs(at.y) > VIEW; }, {}, {}});
    FirstPlayerController* p = StartedPlayer();
    Hold({KeyCode::D, KeyCode::W});
    Frames(120);
    const Vector2 corner(p->transform()->position());
    EXPECT_LE(corner.x, VIEW);
    EXPECT_LE(corner.y, VIEW);
    EXPECT_GT(corner.x, VIEW - 2 * PlayerInput::EDGE_MARGIN);
    EXPECT_GT(corner.y, VIEW - 2 * PlayerInput::EDGE_MARGIN);

    // Along the edge the player still slides.
    Hold({KeyCode::S, KeyCode::D});
    Frames(10);
    EXPECT_LT(p->transform()->position().y, corner.y - 10);
    EXPECT_LE(p->transform()->position().x, VIEW);

    // The arena's outline bounds the walk as the view does (here a smaller circle).
    p->transform()->SetPosition({0, 0, 0});
    if (platform::Rigidbody2D* rb = p->Rigidbody()) rb->SetPosition({0, 0});
    PlayerHooks::Get().InsideArena = [](Vector2 at) { return at.magnitude() <= 100; };
    Hold({KeyCode::A});
    Frames(60);
    EXPECT_GE(p->transform()->position().x, -100);
    EXPECT_LT(p->transform()->position().x, -100 + 2 * PlayerInput::EDGE_MARGIN);
    // Placed outside the arena, the player is not held there.
    p->transform()->SetPosition({-300, 0, 0});
    if (platform::Rigidbody2D* rb = p->Rigidbody()) rb->SetPosition({-300, 0});
    Hold({KeyCode::D});
    Frames(10);
    EXPECT_GT(p->transform()->position().x, -300 + 40);

    p->CurrentStats.health = 1;
    p->TakeDamage(50, nullptr, false, false, nullptr, 1.0f, true, false);
    ASSERT_TRUE(p->IsDead);
    const Vector2 fell(p->transform()->position());
    Hold({KeyCode::A});
    Frames(10);
    EXPECT_LT((Vector2(p->transform()->position()) - fell).magnitude(), 1e-3f);
}

/// Where the figure's coloured pixels lie in a capture: their count and mean column.
struct Drawn {
    int pixels = 0;
    float meanX = 0, meanY = 0;  ///< pixels, y down
};
Drawn FigurePixels(const platform::Image& image, platform::Color32 background, int fromRow) {
    Drawn d;
    double sumX = 0, sumY = 0;
    for (int y = fromRow; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const platform::Color32 c = image.GetPixel(x, y);
            if (std::abs(c.r - background.r) + std::abs(c.g - background.g) + std::abs(c.b - background.b) < 30) continue;
            ++d.pixels;
            sumX += x;
            sumY += y;
        }
    if (d.pixels > 0) {
        d.meanX = static_cast<float>(sumX / d.pixels);
        d.meanY = static_cast<float>(sumY / d.pixels);
    }
    return d;
}

TEST_F(PlayerSteeringTest, TheFigureStandsAndWalksFacingItsWay) {
    constexpr int SIZE = 240;
    platform::Screen::SetResolution(SIZE, SIZE);
    platform::GameObject* camGo = platform::GameObject::Create("Main Camera");
    camGo->transform()->SetPosition({0, 0, -10});
    auto* cam = camGo->AddComponent<platform::Camera>();
    cam->SetOrthographicSize(80);
    cam->SetBackgroundColor({0.1f, 0.1f, 0.12f, 1});
    FirstPlayerController* p = StartedPlayer();
    ASSERT_NE(p->ArmatureAnimation(), nullptr) << "the local player carries the shipped figure";
    const char* dir = std::getenv("BAGFIRE_SCREENSHOT_DIR");
    auto shot = [&](const std::string& name) {
        if (dir) {
            std::filesystem::create_directories(dir);
            platform::Graphics::SaveScreenshot(std::string(dir) + "/player_" + name + ".png", SIZE, SIZE);
        }
        return platform::Graphics::Capture(SIZE, SIZE);
    };
    const std::shared_ptr<platform::Image> standing = shot("idle");
    const platform::Color32 background = standing->GetPixel(0, 0);
    // The life bar's band at the top (70 units up) is left out: only the figure counts.
    constexpr int BELOW_BAR = 30;
    const Drawn idle = FigurePixels(*standing, background, BELOW_BAR);
    EXPECT_GT(idle.pixels, 300) << "the figure is drawn where the player stands";
    // The figure stands over the player's body circle (the life bar a little above it),
    // not a figure's height below where it is hit.
    EXPECT_NEAR(idle.meanX, SIZE / 2.0f, SIZE / 6.0f);
    EXPECT_NEAR(idle.meanY, SIZE / 2.0f, SIZE / 6.0f);

    // Walking left: the walk plays and the figure turns; the camera follows it here so
    // that only its facing changes the picture.
    Hold({KeyCode::A});
    Frames(4);
    camGo->transform()->SetPosition({p->transform()->position().x, p->transform()->position().y, -10});
    const Drawn left = FigurePixels(*shot("walk_left"), background, BELOW_BAR);
    EXPECT_EQ(p->ArmatureAnimation()->lastAnimationName(), "Walk2");
    EXPECT_FALSE(p->FaceRight);
    EXPECT_GT(left.pixels, 300);
    // The figure is not symmetric: mirrored, its weight shifts to the other side.
    EXPECT_GT(std::abs(left.meanX - idle.meanX), 0.5f);
}

} // namespace
} // namespace bagfire::test
