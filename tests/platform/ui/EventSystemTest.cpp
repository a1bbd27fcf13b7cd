/*
 * Feeds synthetic pointer input to the UI event system and checks which objects receive which
 * events, and in what order. The fixture builds a canvas on a 640 x 1136 screen, and probes placed
 * on it append entries such as "A.Down" to one shared log. Tests compare the whole log, so a
 * missing, extra or reordered event fails them. Where a result depends on a hold or on frames, the
 * test steps the engine between pointer calls. Positions count from the lower left corner, except
 * those converted with FromWindow.
 */
#include <gtest/gtest.h>

#include "UITestSupport.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "platform/render/PointerInput.h"


namespace bagfire::platform::ui {
namespace {

using namespace test;

class EventSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetResolution(640, 1136);
        canvas = MakeCanvas();
    }
    // The image gives raycasts something to hit, and the probe on the same object writes to the
    // fixture's log through a pointer. The centre is measured from the lower left corner of the
    // parent, or of the canvas when no parent is given.
    template <class Probe = PointerProbe>
    Probe* ProbeAt(const std::string& name, Vector2 centre, Vector2 size = {100, 100}, GameObject* parent = nullptr) {
        Image* img = MakeImage(parent ? parent : canvas, name, centre, size);
        return img->gameObject()->AddComponent<Probe>(&log);
    }
    GameObject* canvas = nullptr;
    std::vector<std::string> log;
};

TEST_F(EventSystemTest, TapDeliversDownUpAndClick) {
    ProbeAt("A", {320, 568});
    EventSystem::Tap({320, 568});
    EXPECT_EQ(log, (std::vector<std::string>{"A.Down", "A.Up", "A.Click"}));
}

// The up goes to the object that took the press, not to the one under the pointer, so B logs
// nothing. A click needs the release to land on the pressed object as well.
TEST_F(EventSystemTest, ReleasingOverSomethingElseIsNoClick) {
    ProbeAt("A", {100, 100});
    ProbeAt("B", {400, 400});
    EventSystem::PointerDown({100, 100});
    EventSystem::PointerUp({400, 400});
    EXPECT_EQ(log, (std::vector<std::string>{"A.Down", "A.Up"}));
}

TEST_F(EventSystemTest, EventsBubbleToTheNearestHandlerAbove) {
    auto* parent = ProbeAt("Parent", {320, 568}, {300, 300});
    // The centre (150, 150) of a 300 x 300 parent is the screen point (320, 568), so the tap hits
    // the icon and not its parent.
    MakeImage(parent->gameObject(), "Icon", {150, 150}, {50, 50});  // handles nothing itself
    EventSystem::Tap({320, 568});
    EXPECT_EQ(log, (std::vector<std::string>{"Parent.Down", "Parent.Up", "Parent.Click"}));
    const PointerEventData* p = EventSystem::GetPointer();
    ASSERT_NE(p, nullptr);
    // The pointer data still names the object the ray hit, although the parent handled the events,
    // and it can be read after the tap is over.
    EXPECT_EQ(p->pointerPressRaycast.gameObject->name(), "Icon");
}

TEST_F(EventSystemTest, DragBeginsPastTheThresholdAndEndsWithADrop) {
    // Drops are counted here and not logged, so the log holds the dragged piece's events alone.
    struct Dropzone : Component, IDropHandler {
        int drops = 0;
        void OnDrop(PointerEventData&) override { ++drops; }
    };
    auto* piece = ProbeAt<DragProbe>("Piece", {100, 100});
    auto* zone = MakeImage(canvas, "Zone", {400, 400}, {100, 100})->gameObject()->AddComponent<Dropzone>();
    EventSystem::PointerDown({100, 100});
    EventSystem::PointerMove({105, 100});  // under the 10 px threshold
    EXPECT_EQ(piece->drags, 0);
    // Now 20 px from the press, so the drag begins. The delta is 15, measured from the last move
    // at x = 105 and not from the press at x = 100.
    EventSystem::PointerMove({120, 100});
    EXPECT_EQ(piece->drags, 1);
    EXPECT_EQ(piece->lastDelta, (Vector2{15, 0}));
    EventSystem::PointerMove({400, 400});
    // One release gives the zone its drop and the piece its Up, then its EndDrag. No Click
    // follows.
    EventSystem::PointerUp({400, 400});
    EXPECT_EQ(zone->drops, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"Piece.Down", "Piece.BeginDrag", "Piece.Up", "Piece.EndDrag"}));
}

TEST_F(EventSystemTest, DraggingAScrollViewCancelsTheButtonPressedInIt) {
    RectTransform* view = MakeRect(canvas, "Scroll", {320, 568}, {300, 300});
    view->gameObject()->AddComponent<Image>();
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    // The content's lower left corner lies at (170, 118) on screen, so the button at (150, 450)
    // inside it is centred on (320, 568), where the test taps and starts its drag.
    RectTransform* content = MakeRect(view->gameObject(), "Content", {150, 150}, {300, 900});
    scroll->SetContent(content);
    scroll->horizontal = false;
    // Without limits on the movement the content follows the pointer exactly, so the test can
    // expect the full 100 px.
    scroll->movementType = ScrollRect::MovementType::Unrestricted;
    auto* button = MakeImage(content->gameObject(), "Button", {150, 450}, {100, 50})->gameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });

    // A plain tap first proves that the button inside the scroll view can be clicked at all.
    // Otherwise the unchanged count after the drag would prove nothing.
    EventSystem::Tap({320, 568});
    EXPECT_EQ(clicks, 1);

    Vector2 before = content->anchoredPosition();
    // The content moves up with the pointer, so the button is still under it at the release. The
    // missing click therefore comes from the drag and not from letting go elsewhere.
    EventSystem::DragPath({320, 568}, {320, 668}, 4);
    EXPECT_EQ(clicks, 1);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, before.y + 100);
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, before.x);
    EXPECT_FALSE(button->isPressed());
}

TEST_F(EventSystemTest, LongPressFiresOnceAfterTheHoldAndSuppressesTheClick) {
    // Deriving from the probe keeps the usual down, up and click entries, and the long press lands
    // in the same log, so their order can be compared.
    struct Holder : PointerProbe, IPointerLongPressHandler {
        using PointerProbe::PointerProbe;
        void OnPointerLongPress(PointerEventData&) override { Note("LongPress"); }
    };
    ProbeAt<Holder>("H", {320, 568});
    EventSystem::SetLongPressSeconds(0.2f);
    EventSystem::PointerDown({320, 568});
    // Held for 0.1 s of the 0.2 s needed: no long press yet.
    Engine::StepSeconds(0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"H.Down"}));
    Engine::StepSeconds(0.2);
    // The hold reaches 0.3 s in the step before and 0.8 s here, four times the limit, and must
    // still have fired once only.
    Engine::StepSeconds(0.5);
    EventSystem::PointerUp({320, 568});
    EXPECT_EQ(log, (std::vector<std::string>{"H.Down", "H.LongPress", "H.Up"}));

    // A short press still clicks.
    log.clear();
    EventSystem::PointerDown({320, 568});
    Engine::StepSeconds(0.05);
    EventSystem::PointerUp({320, 568});
    EXPECT_EQ(log, (std::vector<std::string>{"H.Down", "H.Up", "H.Click"}));
}

TEST_F(EventSystemTest, LongPressWaitsForRealTimeNotGameTime) {
    struct Holder : PointerProbe, IPointerLongPressHandler {
        using PointerProbe::PointerProbe;
        void OnPointerLongPress(PointerEventData&) override { Note("LongPress"); }
    };
    ProbeAt<Holder>("H", {320, 568});
    Time::SetTimeScale(0);  // paused game: menus still take long presses
    EventSystem::PointerDown({320, 568});
    // The engine steps a full second while the time scale is 0, so a timer fed by scaled time
    // would never fire.
    Engine::StepSeconds(1.0);
    EXPECT_EQ(log, (std::vector<std::string>{"H.Down", "H.LongPress"}));
    // The time scale is global and would stay at 0 for later tests. A failed EXPECT does not leave
    // the test, so this line still runs.
    Time::SetTimeScale(1);
}

TEST_F(EventSystemTest, ButtonsIgnoreTapsWhenNotInteractable) {
    auto* button = MakeImage(canvas, "Btn", {320, 568}, {100, 100})->gameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    button->SetInteractable(false);
    EventSystem::Tap({320, 568});
    EXPECT_EQ(clicks, 0);
    button->SetInteractable(true);
    // The group sits on the canvas, above the button, so it blocks the button even though the
    // button's own flag is true again.
    auto* group = canvas->AddComponent<CanvasGroup>();
    group->interactable = false;
    EventSystem::Tap({320, 568});
    // Pressing from code obeys the same rule as a tap and reports the refusal by returning false.
    EXPECT_FALSE(button->Press());
    EXPECT_EQ(clicks, 0);
    group->interactable = true;
    EventSystem::Tap({320, 568});
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, AHandlerDestroyingItsObjectMidEventIsSafe) {
    auto* button = MakeImage(canvas, "Btn", {320, 568}, {100, 100})->gameObject()->AddComponent<Button>();
    GameObject* go = button->gameObject();
    // The listener destroys the object whose click is being delivered, so the tap has to finish
    // without it. Neither go nor button may be used after that tap.
    button->onClick.AddListener([go] { Object::DestroyImmediate(go); });
    EventSystem::Tap({320, 568});
    EXPECT_EQ(EventSystem::Raycast({320, 568}), nullptr);
    EventSystem::Tap({320, 568});  // nothing left to hit
}

TEST_F(EventSystemTest, DisablingInputCancelsAPressWithoutAClick) {
    ProbeAt("A", {320, 568});
    EventSystem::PointerDown({320, 568});
    EventSystem::SetEnabled(false);
    EventSystem::PointerUp({320, 568});
    // Input is enabled again before the checks, both to leave the global switch on and to show
    // that the cancelled press does not come back.
    EventSystem::SetEnabled(true);
    EXPECT_EQ(log, (std::vector<std::string>{"A.Down", "A.Up"}));
    EXPECT_FALSE(EventSystem::IsPointerDown());
}

TEST_F(EventSystemTest, PointerOverUIAndWindowCoordinates) {
    ProbeAt("A", {320, 1036});
    // On a screen 1136 high this becomes y = 1036, the centre of the probe. The later window y of
    // 1000 becomes 136, well below it.
    EventSystem::PointerMove(EventSystem::FromWindow(320, 100));  // 100 px from the top
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
    EventSystem::PointerMove(EventSystem::FromWindow(320, 1000));
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
}

// "The UI object selected now": the last interactable widget pressed; a press
// on anything else, a disabled button included, clears it.
TEST_F(EventSystemTest, PressingAWidgetSelectsItAndPressingElsewhereClearsIt) {
    auto* levelUp = MakeImage(canvas, "BtnLevelUp", {100, 100}, {80, 80})->gameObject()->AddComponent<Button>();
    auto* other = MakeImage(canvas, "BtnOther", {300, 100}, {80, 80})->gameObject()->AddComponent<Button>();
    MakeImage(canvas, "Backdrop", {500, 500}, {100, 100});
    struct Step {
        Vector2 tap;
        const char* selected;  // null: none
    } steps[] = {
        {{100, 100}, "BtnLevelUp"},
        {{300, 100}, "BtnOther"},
        {{500, 500}, nullptr},  // a plain image
        {{300, 100}, "BtnOther"},
        {{10, 1000}, nullptr},  // nothing at all
    };
    // The order of the steps matters: each starts from the selection the last one left, so both
    // clearing taps come right after a selected button.
    for (const auto& st : steps) {
        EventSystem::Tap(st.tap);
        GameObject* sel = EventSystem::currentSelectedGameObject();
        if (st.selected) {
            ASSERT_NE(sel, nullptr) << st.selected;
            EXPECT_EQ(sel->name(), st.selected);
        } else {
            EXPECT_EQ(sel, nullptr) << st.tap.x;
        }
    }
    EventSystem::Tap({100, 100});
    // No tap comes between this and the check, so switching the widget off must clear the
    // selection by itself.
    levelUp->SetInteractable(false);
    EXPECT_EQ(EventSystem::currentSelectedGameObject(), nullptr) << "a widget switched off gives up the selection";
    // Selects the other button first, so that the tap on the disabled one has something to clear.
    EventSystem::Tap({300, 100});
    EventSystem::Tap({100, 100});
    EXPECT_EQ(EventSystem::currentSelectedGameObject(), nullptr) << "a disabled widget takes no selection";
    EventSystem::Tap({300, 100});
    GameObject::Destroy(other->gameObject());
    // Destroy takes effect with the frame, so one is stepped before the selection is read.
    Engine::StepFrames(1);
    EXPECT_EQ(EventSystem::currentSelectedGameObject(), nullptr) << "a destroyed selection reads as none";
}

// "When the primary pointer button goes down this frame": taps between frames
// count for the next frame, and only for it.
TEST_F(EventSystemTest, ButtonDownAndUpHoldForTheFrameOfThePress) {
    Engine::Init({});
    struct Seen {
        bool down, up, held;
    };
    std::vector<Seen> frames;
    // Takes one sample per frame before the updates run. The steps below add up to 1 + 2 + 2 + 1 =
    // 6 samples.
    auto hook = Engine::AddHook(EnginePhase::BeforeUpdate, [&] {
        frames.push_back({PointerInput::GetMouseButtonDown(0), PointerInput::GetMouseButtonUp(0), PointerInput::GetMouseButton(0)});
    });
    Engine::StepFrames(1);
    EventSystem::PointerDown({320, 568});
    EXPECT_FALSE(PointerInput::GetMouseButtonDown(0)) << "outside a frame the press belongs to the next one";
    // Two frames: the first sees the down edge, the second only that the button is still held.
    Engine::StepFrames(2);
    EventSystem::PointerUp({320, 568});
    Engine::StepFrames(2);
    EventSystem::Tap({320, 568});
    Engine::StepFrames(1);
    // Has to stop the test on a mismatch, because the helper below indexes the samples without a
    // bounds check.
    ASSERT_EQ(frames.size(), 6u);
    auto expect = [&](size_t i, bool down, bool up, bool held) {
        EXPECT_EQ(frames[i].down, down) << "frame " << i;
        EXPECT_EQ(frames[i].up, up) << "frame " << i;
        EXPECT_EQ(frames[i].held, held) << "frame " << i;
    };
    expect(0, false, false, false);
    expect(1, true, false, true);
    expect(2, false, false, true);
    expect(3, false, true, false);
    expect(4, false, false, false);
    expect(5, true, true, false);  // a whole tap between two frames
}

} // namespace
} // namespace bagfire::platform::ui
