// The backpack drawn offscreen: what a player sees lies where the screen's logic put it.
// With BAGFIRE_SCREENSHOT_DIR set, each case also writes its picture there as a PNG.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "BackpackFixture.h"
#include "platform/render/Graphics.h"
#include "platform/render/Image.h"
#include "screens/run/ItemStatsPanel.h"

namespace bagfire {
namespace {

using platform::Color32;
using platform::Vector2;
using test::BackpackFixture;

class BackpackScreenshot : public BackpackFixture {
protected:
    std::shared_ptr<platform::Image> Shoot(const std::string& name) {
        platform::ui::Canvas::ForceUpdateCanvases();
        auto image = platform::Graphics::Capture(640, 1136);
        if (const char* dir = std::getenv("BAGFIRE_SCREENSHOT_DIR")) {
            std::filesystem::create_directories(dir);
            EXPECT_TRUE(platform::Graphics::SaveScreenshot(std::string(dir) + "/" + name + ".png", 640, 1136));
        }
        return image;
    }
    /// The pixel at a screen point (y up) of a 640 x 1136 capture.
    static Color32 At(const platform::Image& image, Vector2 p) {
        return image.GetPixel(static_cast<int>(p.x), 1136 - 1 - static_cast<int>(p.y));
    }
    static int Brightness(Color32 c) { return (c.r + c.g + c.b) / 3; }
};

TEST_F(BackpackScreenshot, TheGridTheRowAndTheButtonsAreDrawnWhereTheyAct) {
    run.AddWeapon(Card(20069), true);  // a starting pistol, placed by the first showing
    run.GameGold = 40;
    screen->Show(true);
    Settle();
    UIDragItemView* pistol = screen->Bag->GetAllWeapon().empty() ? nullptr : screen->Bag->GetAllWeapon().front();
    ASSERT_NE(pistol, nullptr);
    Row({20021, 20037, 20049}, -1);
    DragToCell(RowPiece(20049), 16);  // a tower shield next to nothing yet
    auto image = Shoot("backpack");
    ASSERT_NE(image, nullptr);

    // An unlocked empty cell is a brown cell; where a cell is locked the light frame shows.
    const Color32 open = At(*image, Centre(Cell(20)));
    EXPECT_GT(open.r, open.b + 20);
    EXPECT_LT(Brightness(open), 150);
    EXPECT_GT(Brightness(At(*image, Centre(Cell(1)))), 180);
    // A piece on the grid is drawn as its golden shape over its cell.
    const Color32 gold = At(*image, Centre(pistol->Items().front()) + Vector2{20, -20});
    EXPECT_GT(gold.r, 200);
    EXPECT_LT(gold.b, 120);
    // The buttons take colour where they are pressed.
    const Color32 start = At(*image, Centre(screen->StartBtn) + Vector2{0, 30});
    EXPECT_GT(start.g, start.r);
    const Color32 refresh = At(*image, Centre(screen->RefreshBtn) + Vector2{0, 30});
    EXPECT_GT(refresh.b, refresh.r);
    // Row pieces are drawn in the row strip, below the grid.
    for (UIDragItemView* p : screen->RowPieces()) EXPECT_LT(Centre(p).y, Centre(Cell(31)).y) << p->name();
}

TEST_F(BackpackScreenshot, DraggingABagPieceShowsTheLockedCellsAndTheCardPanelOpensOnATap) {
    screen->Show(true);
    Settle();
    Row({20021, 20037}, 5);
    UIDragItemView* bag = RowBag();
    ASSERT_NE(bag, nullptr);
    const Vector2 press = Centre(bag->Items().front());
    platform::ui::EventSystem::PointerDown(press);
    platform::ui::EventSystem::PointerMove(press + Vector2{12, 0});
    platform::ui::EventSystem::PointerMove(Centre(Cell(26)));
    auto dragging = Shoot("backpack_bag_drag");
    // Locked cells show (grey) while a bag piece is dragged.
    EXPECT_TRUE(Cell(1)->gameObject()->activeSelf());
    platform::ui::EventSystem::PointerUp(Centre(Cell(26)));
    Settle();
    EXPECT_FALSE(Cell(1)->gameObject()->activeSelf());

    BackpackBattleLink::Get() = BackpackBattleLink::Defaults();  // the screen's own card panel
    Tap(RowPiece(20021)->Items().front());
    ASSERT_NE(screen->GoodsDescPanel, nullptr);
    EXPECT_TRUE(screen->GoodsDescPanel->gameObject()->activeInHierarchy());
    auto panel = Shoot("backpack_card_panel");
    EXPECT_FALSE(screen->GoodsDescPanel->BodyText().empty());
}

} // namespace
} // namespace bagfire
