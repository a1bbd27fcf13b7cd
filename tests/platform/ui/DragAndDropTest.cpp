#include <gtest/gtest.h>

#include "UITestSupport.h"
#include "platform/engine/Engine.h"
#include "platform/ui/EventSystem.h"

namespace bagfire::platform::ui {
namespace {

using namespace test;

// The toolkit steps a board of cells and draggable pieces goes through: a piece
// leaves its row for the row's parent (drawn above the row), follows the finger
// without taking hits, finds the cells under its squares by a raycast of all
// hits, and at the drop sees what the finger is over.
struct Piece : Component, IPointerDownHandler, IPointerUpHandler, IBeginDragHandler, IDragHandler, IEndDragHandler {
    Transform* dragLayer = nullptr;
    CanvasGroup* group = nullptr;
    Vector2 offset;
    std::vector<std::string> log;
    std::vector<std::string> cellsUnderSquare;
    std::string overAtDrop;

    void OnPointerDown(PointerEventData&) override { log.push_back("down"); }
    void OnPointerUp(PointerEventData& e) override { log.push_back(e.dragging ? "up(dragging)" : "up"); }
    void OnBeginDrag(PointerEventData& e) override {
        log.push_back("begin");
        transform()->SetParent(dragLayer, true);
        Vector3 p = transform()->position();
        offset = Vector2{p.x, p.y} - e.position;
        group->blocksRaycasts = false;
    }
    void OnDrag(PointerEventData& e) override {
        Vector2 p = e.position + offset;
        transform()->SetPosition({p.x, p.y, 0});
        cellsUnderSquare.clear();
        Vector3 square = transform()->position();  // the one footprint square is the piece itself
        for (const auto& hit : EventSystem::RaycastAll({square.x, square.y}))
            if (hit.gameObject->name().rfind("Cell", 0) == 0) cellsUnderSquare.push_back(hit.gameObject->name());
    }
    void OnEndDrag(PointerEventData& e) override {
        log.push_back("end");
        GameObject* over = e.pointerCurrentRaycast.gameObject.get();
        overAtDrop = over ? over->name() : "";
        group->blocksRaycasts = true;
    }
};

TEST(DragAndDrop, APieceLeavesItsRowFollowsTheFingerAndSeesTheCellsBelow) {
    Engine::Init({});
    Screen::SetResolution(640, 1136);
    GameObject* canvas = MakeCanvas();
    RectTransform* board = MakeRect(canvas, "Board", {320, 700}, {180, 90});
    MakeImage(board->gameObject(), "Cell1", {45, 45}, {90, 90});   // screen x 230..320
    MakeImage(board->gameObject(), "Cell2", {135, 45}, {90, 90});  // screen x 320..410
    RectTransform* rowParent = MakeRect(canvas, "RowParent", {320, 300}, {640, 200});
    RectTransform* row = MakeRect(rowParent->gameObject(), "Row", {320, 100}, {640, 200});
    Image* pieceImg = MakeImage(row->gameObject(), "Piece", {100, 100}, {80, 80});  // screen (100, 300)
    auto* piece = pieceImg->gameObject()->AddComponent<Piece>();
    piece->dragLayer = rowParent->transform();
    piece->group = pieceImg->gameObject()->AddComponent<CanvasGroup>();
    // A second piece already on the board, over Cell2: cells under it still count.
    MakeImage(board->gameObject(), "Other", {135, 45}, {80, 80});

    EventSystem::PointerDown({110, 310});
    EventSystem::PointerMove({120, 310});  // just past the drag threshold: the drag begins here
    for (int i = 1; i <= 10; ++i) EventSystem::PointerMove(Vector2{120, 310} + Vector2{26.0f, 40.0f} * static_cast<float>(i));
    // The finger is at (380, 710); the piece keeps the offset it had from the
    // finger when the drag began (not at the press): centred at (360, 700).
    EXPECT_EQ(pieceImg->transform()->parent(), rowParent->transform());
    Vector3 p = pieceImg->transform()->position();
    EXPECT_NEAR(p.x, 360, 1e-3f);
    EXPECT_NEAR(p.y, 700, 1e-3f);
    EXPECT_EQ(piece->cellsUnderSquare, (std::vector<std::string>{"Cell2"}));
    EXPECT_EQ(EventSystem::Raycast({360, 700})->name(), "Other") << "the dragged piece takes no hits";

    EventSystem::PointerUp({380, 710});
    EXPECT_EQ(piece->overAtDrop, "Other");
    EXPECT_EQ(piece->log, (std::vector<std::string>{"down", "begin", "up(dragging)", "end"}));
    EXPECT_TRUE(piece->group->blocksRaycasts);

    // A press held still and released is a tap: no drag events at all.
    piece->log.clear();
    EventSystem::Tap({360, 700});
    EXPECT_EQ(piece->log, (std::vector<std::string>{"down", "up"}));
}

} // namespace
} // namespace bagfire::platform::ui
