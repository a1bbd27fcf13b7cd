// The run's weapons are the weapon pieces of the grid: weapons the run gains outside
// the row become pieces, and the bag gifts open their cells once.
#include <gtest/gtest.h>

#include "BackpackFixture.h"
#include "data/content/LobbyContent.h"
#include "platform/core/Log.h"
#include "platform/store/PlayerPrefs.h"

namespace bagfire {
namespace {

using test::BackpackFixture;

class BackpackWeapons : public BackpackFixture {};

TEST_F(BackpackWeapons, StartingWeaponsBecomePiecesThatLaterGridChangesKeep) {
    run.AddWeapon(Card(20069), true);
    run.AddWeapon(Card(20069), false);  // a second copy, as the prop that repeats the starting weapon gives
    screen->Show(true);
    Settle();
    EXPECT_EQ(GridCards(), (std::vector<int>{20069, 20069}));
    Row({20021});
    DragToCell(RowPiece(20021), 20);
    EXPECT_EQ(RunWeapons(), (std::vector<int>{20021, 20069, 20069})) << "the next grid change keeps them";
}

TEST_F(BackpackWeapons, AGainedWeaponTakesTheFirstFreeSpotElseWaitsInTheRowElseIsRefused) {
    screen->Show(true);
    Settle();
    Row({});
    // The 4 x 3 unlocked cells take two tower shields (2 x 2), and no third.
    for (int expectedAnchor : {8, 10}) {
        ASSERT_TRUE(screen->AddWeaponPiece(Card(20049)));
        auto grid = screen->Bag->GetAllWeapon();
        EXPECT_EQ(grid.back()->PlaceBagItem()->Id, expectedAnchor);
    }
    EXPECT_EQ(RunWeapons(), (std::vector<int>{20049, 20049}));
    // No room on the grid: into the row, free, kept through refreshes until there is room.
    ASSERT_TRUE(screen->AddWeaponPiece(Card(20049)));
    UIDragItemView* waiting = RowPiece(20049);
    ASSERT_NE(waiting, nullptr);
    EXPECT_TRUE(waiting->KeepInRow);
    EXPECT_EQ(screen->ShopItems().size(), 1u);
    Press(screen->RefreshBtn);
    Step();
    EXPECT_FALSE(waiting->Gone());
    EXPECT_EQ(RowPiece(20049), waiting);
    // A full row refuses, and nothing changes.
    while (static_cast<int>(screen->RowPieces().size()) < UIBackPack::ROW_CAPACITY) screen->AddWeaponPiece(Card(20049));
    const size_t row = screen->RowPieces().size();
    platform::LogCapture log;
    EXPECT_FALSE(screen->AddWeaponPiece(Card(20037)));  // three squares tall: the grid has no room either
    Step();
    EXPECT_EQ(screen->RowPieces().size(), row);
    EXPECT_EQ(RunWeapons(), (std::vector<int>{20049, 20049}));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "no room"));
}

TEST_F(BackpackWeapons, BagGiftsOpenTheirCellsOnceAndABrokenListOpensNone) {
    auto gifts = GiftPackData::Instance();
    ASSERT_NE(gifts, nullptr);
    ASSERT_EQ(gifts->BagGifts.size(), 2u);
    test::Restore<std::string> keep(gifts->BagGifts[0].Description);
    gifts->BagGifts[0].Description = "26,x,27";
    for (const auto& pack : gifts->BagGifts) platform::PlayerPrefs::SetInt("BuyBagGift" + std::to_string(pack.Id), 1);
    platform::LogCapture log;
    screen->Show(true);
    EXPECT_EQ(run.BagUnLocks, (std::vector<int>{2, 3, 4, 5, 26, 27, 28, 29})) << "only the readable pack's cells";
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "26,x,27"));
    screen->InitBagGift();  // bought again from the backpack: nothing twice
    EXPECT_EQ(run.BagUnLocks.size(), 8u);
    for (int id : {2, 26, 29}) EXPECT_TRUE(Cell(id)->gameObject()->activeSelf()) << id;
    EXPECT_FALSE(Cell(1)->gameObject()->activeSelf());
}

TEST_F(BackpackWeapons, TheShippedBagGiftsNameCellsOfTheBoard) {
    auto gifts = GiftPackData::Instance();
    ASSERT_NE(gifts, nullptr);
    for (const auto& pack : gifts->BagGifts) {
        size_t start = 0;
        const std::string& d = pack.Description;
        while (start <= d.size()) {
            const size_t comma = std::min(d.find(',', start), d.size());
            const int id = std::stoi(d.substr(start, comma - start));
            EXPECT_NE(Cell(id), nullptr) << pack.Id << " names " << id;
            EXPECT_FALSE(Cell(id)->IsActive) << pack.Id << " opens " << id << ", which is open anyway";
            start = comma + 1;
        }
    }
}

TEST_F(BackpackWeapons, TheViewHasEveryBagSizeClassAndEveryShape) {
    int large = 0, two = 0, one = 0;
    for (int i = 0; i < static_cast<int>(screen->BagTemplates.size()); ++i) {
        const int n = screen->BagTemplateSquares(i);
        large += n > 2;
        two += n == 2;
        one += n == 1;
    }
    EXPECT_GT(large, 0);
    EXPECT_GT(two, 0);
    EXPECT_GT(one, 0);
    for (int shape = 1; shape <= 13; ++shape) EXPECT_NE(screen->ShapeTemplates[static_cast<size_t>(shape - 1)], nullptr);
}

} // namespace
} // namespace bagfire
