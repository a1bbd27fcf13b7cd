// The backpack's tutorial: fixed rows the tutorial steps ask for by name, the events the
// tutorial waits on, and the finger that shows the first merge.
#include <gtest/gtest.h>

#include "BackpackFixture.h"
#include "platform/engine/Time.h"
#include "run/backpack/BagGrid.h"

namespace bagfire {
namespace {

using platform::Vector2;
using test::BackpackFixture;

// Makes the screen believe a tutorial is running and records the events it reports, each as its
// wait type and name in one string. The recorder points into this fixture, so it must not be
// called after the fixture is gone.
class BackpackTutorial : public BackpackFixture {
protected:
    void SetUp() override {
        BackpackFixture::SetUp();
        BackpackBattleLink& link = BackpackBattleLink::Get();
        link.HasTeachManager = [] { return true; };
        link.TeachEvent = [this](int waitType, const std::string& name) { heard.push_back(std::to_string(waitType) + " " + name); };
    }
    // Lists the row as numbers, with bag pieces made negative so they cannot be mistaken for
    // cards: bag index 2 becomes -3, and index 0 becomes -1 instead of a plain 0.
    std::vector<int> RowCards() const {
        std::vector<int> out;
        for (UIDragItemView* p : screen->RowPieces())
            out.push_back(p->WeaponCard() ? p->WeaponCard()->CardNumber : -p->BagIndex - 1);
        return out;
    }
    std::vector<std::string> heard;
};

TEST_F(BackpackTutorial, StepsCallTheFixedRowsByName) {
    screen->SetBackPackTeach();
    EXPECT_TRUE(screen->IsShown());
    EXPECT_EQ(RowCards(), (std::vector<int>{20005, 20037, -3})) << "two weapons and bag piece 2";
    EXPECT_FALSE(RowBag()->AdButtonShown());
    EXPECT_EQ(screen->CurBagIndex, 2);

    struct Case {
        const char* method;
        std::vector<int> row;
    } cases[] = {{"RefreshShopsTeach2", {20005, 20021, 20037}}, {"RefreshShopsTeach1", {20005, 20009, 20001}}};
    // Puts a weapon on the grid and empties the free refreshes, so that clearing the grid and
    // granting one refresh can be seen as effects of the steps.
    ASSERT_TRUE(screen->AddWeaponPiece(Card(20069)));
    run.FreeRefreshTime = 0;
    for (const auto& c : cases) {
        // The tutorial reaches these methods by their text name, so renaming one would compile and
        // still break it; a false result shows that nobody answered.
        EXPECT_TRUE(screen->gameObject()->SendMessage(c.method)) << c.method;
        EXPECT_EQ(RowCards(), c.row) << c.method;
    }
    EXPECT_TRUE(screen->Bag->GetAllWeapon().empty()) << "the first step clears the grid";
    EXPECT_TRUE(run.Weapons.empty());
    EXPECT_EQ(run.FreeRefreshTime, 1);
    EXPECT_TRUE(screen->gameObject()->SendMessage("RefreshShopsTeach3"));
    EXPECT_FALSE(screen->IsShown());
}

TEST_F(BackpackTutorial, TheTutorialHearsClicksPlacementsMergesAndAnEmptyRow) {
    screen->Show(true);
    // The bag piece takes the place of the third card, so merging the two pistols leaves no weapon
    // in the row.
    Row({20069, 20069, 20021}, 1);  // two pistols and bag piece 1 in the last place
    DragToCell(RowPiece(20069), 8);
    DragToCell(RowPiece(20069), 8);  // a merge, and the row is out of weapons
    DragToCell(RowBag(), 2);
    Press(screen->RefreshBtn);
    Press(screen->StartBtn);
    // The whole list is compared, so order counts and nothing extra may be heard: the first
    // placement on an empty cell reports nothing, and the merge reports the level-up before the
    // emptied row.
    EXPECT_EQ(heard, (std::vector<std::string>{"0 WeaponLevelUp", "0 EquipWeaponOver", "0 EquipBag", "7 RefreshBtn",
                                               "7 StartGame"}));
}

TEST_F(BackpackTutorial, TheFingerShowsTheMergeUntilTheStepEnds) {
    // Stands in for the tutorial's own canvas, since the finger's position is measured in that
    // canvas's coordinates.
    auto* canvas = platform::GameObject::Create("TeachCanvas");
    canvas->AddComponent<platform::ui::RectTransform>()->Stretch();
    canvas->AddComponent<platform::ui::Canvas>()->sortingOrder = 49;
    auto* fingerObject = platform::GameObject::Create("Finger", canvas);
    auto* finger = fingerObject->AddComponent<platform::ui::RectTransform>();
    BackpackBattleLink::Get().TeachFinger = [finger] { return finger; };

    screen->Show(true);
    Row({20005, 20005});
    // One copy goes to the grid and its twin stays in the row, which gives the finger a merge to
    // show.
    DragToCell(screen->RowPieces().front(), 8);
    UIDragItemView* onGrid = screen->Bag->GetAllWeapon().front();
    UIDragItemView* inRow = RowPiece(20005);
    screen->SetTeachFingerAnim();
    ASSERT_TRUE(screen->TeachFingerActive());
    EXPECT_FLOAT_EQ(Outline(onGrid), screen->bigLine);
    EXPECT_FLOAT_EQ(Outline(inRow), screen->bigLine);

    // Converts a piece's position into the canvas's coordinates and adds the offset of (45, -45)
    // at which the finger is held beside it.
    auto local = [&](UIDragItemView* p) {
        const platform::Vector3 w = p->transform()->position();
        return platform::ui::RectTransform::Of(canvas)->ScreenPointToLocal({w.x, w.y}) + Vector2{45, -45};
    };
    const Vector2 start = local(inRow), end = local(onGrid);
    EXPECT_NEAR(finger->anchoredPosition().x, start.x, 0.5f);
    EXPECT_NEAR(finger->anchoredPosition().y, start.y, 0.5f);
    platform::Engine::StepSeconds(0.1);
    const Vector2 early = finger->anchoredPosition();
    // After 0.1 s between half and 95 percent of the way must remain, so the finger has set off
    // but has not jumped.
    EXPECT_LT((early - end).magnitude(), (start - end).magnitude() * 0.95f) << "on its way to the grid piece";
    EXPECT_GT((early - end).magnitude(), (start - end).magnitude() * 0.5f);
    platform::Engine::StepSeconds(1.35);
    EXPECT_LT((finger->anchoredPosition() - end).magnitude(), 1.0f) << "there by the end of its 1.5 s";

    // While the finger shows the way no other hints are drawn.
    const Vector2 press = Centre(inRow->Items().front());
    platform::ui::EventSystem::PointerDown(press);
    platform::ui::EventSystem::PointerMove(press + Vector2{12, 0});
    platform::ui::EventSystem::PointerUp(press + Vector2{12, 0});
    Settle();
    EXPECT_FLOAT_EQ(Outline(onGrid), screen->bigLine);

    screen->EndTeachFingerAnim();
    EXPECT_FALSE(screen->TeachFingerActive());
    EXPECT_FLOAT_EQ(Outline(onGrid), screen->smallLine);
    // The end must stop the movement itself and not just reset the outlines, so the position is
    // compared again half a second later.
    const Vector2 stopped = finger->anchoredPosition();
    platform::Engine::StepSeconds(0.5);
    EXPECT_EQ(finger->anchoredPosition(), stopped);
}

} // namespace
} // namespace bagfire
