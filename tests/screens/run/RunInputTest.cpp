// The move joystick (its output from a drag, its hint on a first run) and the frame-rate
// display (its rate through the game speed and pauses, its setting).
#include <gtest/gtest.h>

#include <cmath>

#include "RunScreensFixture.h"
#include "data/save/CurrentSettings.h"
#include "data/save/Prefs.h"
#include "framework/core/UpdateManager.h"
#include "framework/events/EventHelper.h"
#include "platform/engine/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/ViewAssets.h"
#include "screens/run/input/FrameRate.h"
#include "screens/run/input/UIJoystick.h"

namespace bagfire {
namespace {

using PlayerUIInput::UIJoystick;
using platform::Vector2;
using test::RunScreensFixture;

class MoveJoystick : public RunScreensFixture {
protected:
    // The frame stepped here lets the view start up before a test reads its resting position or
    // its hint state.
    UIJoystick* Make() {
        platform::GameObject* view = platform::ui::ViewAssets::Instantiate("UIMoveJoystick");
        EXPECT_NE(view, nullptr);
        Step();
        return view ? view->GetComponentInChildren<UIJoystick>() : nullptr;
    }
    // The layout is brought up to date first, as the tests read the position in the same frame as
    // the press.
    static Vector2 Body(const UIJoystick* stick) {
        platform::ui::Canvas::ForceUpdateCanvases();
        const platform::Vector3 p = stick->containerRect->position();
        return {p.x, p.y};
    }
    /// The body's half size on screen.
    static Vector2 Half(const UIJoystick* stick) { return stick->containerRect->worldRect().size() * 0.5f; }
};

TEST_F(MoveJoystick, ItShowsUnderTheFingerAndGivesTheDragUnclampedAndHidesAgainWithNoOutput) {
    UIJoystick* stick = Make();
    ASSERT_NE(stick, nullptr);
    // Kept for the end of the test, where the body must be back at this place after following the
    // finger.
    const Vector2 home = stick->FirstPos();
    EXPECT_EQ(stick->canvasGroup->alpha, 0);
    const Vector2 press{200, 300};
    platform::ui::EventSystem::PointerDown(press);
    EXPECT_EQ(stick->canvasGroup->alpha, 1);
    EXPECT_EQ(Body(stick), press);
    EXPECT_EQ(stick->MoveInput, Vector2::zero());  // a press alone moves nothing

    struct Case {
        Vector2 drag;  // from the press, in halves of the body's size
        Vector2 output;
        float knob;  // degrees
    };
    // The output is the drag divided by the body's size, times 2.5. One half to the right is 0.5 x
    // 2.5 = 1.25, two halves down are 1 x 2.5 = 2.5, and 0.4 of a half is 0.2 x 2.5 = 0.5. The
    // knob's angle counts anticlockwise from straight up, so right is -90, down 180 and up-left
    // 45.
    const Case cases[] = {
        {{1, 0}, {1.25f, 0}, -90},    // the body's right edge: 2.5 per body width
        {{0, -2}, {0, -2.5f}, 180},   // beyond the edge: not clamped
        {{-0.4f, 0.4f}, {-0.5f, 0.5f}, 45},
    };
    const Vector2 half = Half(stick);
    for (const Case& c : cases) {
        const Vector2 to = press + Vector2{c.drag.x * half.x, c.drag.y * half.y};
        platform::ui::EventSystem::PointerMove(to);
        EXPECT_NEAR(stick->MoveInput.x, c.output.x, 1e-3) << c.drag.x << "," << c.drag.y;
        EXPECT_NEAR(stick->MoveInput.y, c.output.y, 1e-3) << c.drag.x << "," << c.drag.y;
        // Angles that differ by whole turns are equal: a rotation of 270 against an expected -90
        // differs by 360, which the remainder turns into 0.
        EXPECT_NEAR(std::remainder(stick->handleRect->transform()->localRotation() - c.knob, 360.0f), 0, 0.05f);
    }
    // The finger lifts away from where it was pressed, so a stick that kept its last drag would
    // still give 1.25 here.
    platform::ui::EventSystem::PointerUp(press + Vector2{half.x, 0});
    EXPECT_EQ(stick->MoveInput, Vector2::zero());
    EXPECT_EQ(stick->canvasGroup->alpha, 0);
    EXPECT_EQ(stick->containerRect->anchoredPosition(), home);
}

TEST_F(MoveJoystick, InvertedOutputPointsTheOtherWayWhileTheKnobFollowsTheFinger) {
    UIJoystick* stick = Make();
    // One half of the body gives 1.25, the multiplier makes it 2.5 and the inversion -2.5. The
    // knob still stands at -90, so the inversion may touch the output only.
    stick->invertXOutputValue = stick->invertYOutputValue = true;
    stick->magnitudeMultiplier = 2;
    const Vector2 press{320, 400};
    platform::ui::EventSystem::PointerDown(press);
    platform::ui::EventSystem::PointerMove(press + Vector2{Half(stick).x, 0});
    EXPECT_NEAR(stick->MoveInput.x, -2.5f, 1e-3);
    EXPECT_NEAR(stick->MoveInput.y, 0, 1e-3);
    EXPECT_NEAR(std::remainder(stick->handleRect->transform()->localRotation() + 90, 360.0f), 0, 0.05f);
    platform::ui::EventSystem::PointerUp(press);
}

TEST_F(MoveJoystick, TheHintShowsOnTheFirstStateChangeUntilTheFirstTouchEver) {
    UIJoystick* stick = Make();
    ASSERT_TRUE(stick->HintArmed());
    EXPECT_EQ(stick->MoveTip->color.a, 0);
    // An armed hint stays invisible until the match state changes. The first change shows it and
    // disarms it.
    EventHelper::DispatchMatchStateChange(MatchState::Playing, false);
    EXPECT_EQ(stick->canvasGroup->alpha, 1);
    EXPECT_EQ(stick->MoveTip->color, (platform::Color{1, 235.0f / 255, 4.0f / 255, 1}));
    // Less than half a second in, the text is well above its normal size. The time is tied to the
    // pulse's tempo, so a slower or faster pulse needs another wait.
    StepSeconds(0.45);
    EXPECT_GT(stick->MoveTip->transform()->localScale().x, 1.1f);  // pulsing
    EXPECT_FALSE(stick->HintArmed());  // once

    platform::ui::EventSystem::PointerDown({300, 300});
    platform::ui::EventSystem::PointerUp({300, 300});
    // The default given here is 1, so a 0 can only come from the value the touch stored.
    EXPECT_EQ(prefs::GetInt(UIJoystick::FIRST_PLAY_KEY, 1), 0);
    EXPECT_EQ(stick->MoveTip->text(), "");

    // A later battle's joystick has no hint to show.
    platform::GameObject* again = platform::ui::ViewAssets::Instantiate("UIMoveJoystick");
    Step();
    auto* next = again->GetComponentInChildren<UIJoystick>();
    // The second joystick finds the stored 0 when it starts, so it is never armed and the state
    // change leaves it hidden.
    EXPECT_FALSE(next->HintArmed());
    EventHelper::DispatchMatchStateChange(MatchState::Playing, false);
    EXPECT_EQ(next->canvasGroup->alpha, 0);
}

class FrameRateDisplay : public RunScreensFixture {
protected:
    // Searches inactive children too, because with the setting off the display may already have
    // been switched off when the first frame ends.
    FrameRate* Make() {
        // The frame-hook dispatcher of the battle, which drives the display.
        if (!UpdateManager::instance()) platform::GameObject::Create("UpdateManager")->AddComponent<UpdateManager>();
        platform::GameObject* view = platform::ui::ViewAssets::Instantiate("FrameRate");
        EXPECT_NE(view, nullptr);
        Step();
        return view ? view->GetComponentInChildren<FrameRate>(true) : nullptr;
    }
};

TEST_F(FrameRateDisplay, TheRateIsFramesARealSecondWhateverTheGameSpeed) {
    FrameRate* fps = Make();
    ASSERT_NE(fps, nullptr);
    // At speed 2 one real second holds two seconds of game time. A rate counted over game time
    // would drop to 30, so 60 in both cases shows that real time is used.
    for (float speed : {1.0f, 2.0f}) {
        SCOPED_TRACE(speed);
        platform::Time::SetTimeScale(speed);
        StepSeconds(1.0);
        EXPECT_EQ(fps->Rate(), 60);
        // The number stands between two markup tags that colour it, hence the angle brackets
        // around it.
        EXPECT_NE(fps->TextUI->text().find(">60<"), std::string::npos) << fps->TextUI->text();
    }
}

TEST_F(FrameRateDisplay, APausedBattleKeepsTheLastRate) {
    FrameRate* fps = Make();
    StepSeconds(1.0);
    const std::string shown = fps->TextUI->text();
    ASSERT_EQ(fps->Rate(), 60);
    // With a time scale of 0 the frames go on but game time stands still. Two seconds of such
    // frames must change neither the number nor the text saved above.
    platform::Time::SetTimeScale(0);
    StepSeconds(2.0);
    EXPECT_EQ(fps->Rate(), 60);
    EXPECT_EQ(fps->TextUI->text(), shown);
}

TEST_F(FrameRateDisplay, TheColourComesFromTheGradientAtTheRate) {
    FrameRate* fps = Make();
    fps->textGradient = platform::Gradient(platform::Color{0, 0, 0, 1}, platform::Color{1, 1, 1, 1});
    // The format receives the colour as {0} and the rate as {1}, so both can be read from the
    // result.
    fps->textFormat = "{0}|{1}";
    // 60 x 0.017 = 1.02 takes the gradient's end colour. 30 x 0.017 = 0.51, and 0.51 x 255 is
    // about 130, which is 82 in hexadecimal.
    EXPECT_EQ(fps->Format(60), "FFFFFF|60");  // 60 x 0.017 reads past the end
    EXPECT_EQ(fps->Format(30), "828282|30");  // about the middle
    EXPECT_EQ(fps->Format(0), "000000|0");
}

TEST_F(FrameRateDisplay, WithTheSettingOffNothingIsShownOrCounted) {
    // Switched off before the view is made, so the display meets the setting on its first frame.
    // The rate of 0 after a second shows that it does not count while hidden.
    CurrentSettings::Instance()->ShowFrameRate = false;
    FrameRate* fps = Make();
    ASSERT_NE(fps, nullptr);
    StepSeconds(1.0);
    EXPECT_FALSE(fps->TextUI->gameObject()->activeSelf());
    EXPECT_EQ(fps->Rate(), 0);
}

} // namespace
} // namespace bagfire
