/*
 * Drives the backpack screen with simulated pointer drags and checks where pieces land, what they
 * merge into, which cells open and which bonuses neighbours get. Cell ids run row by row from 1 to
 * 36, six to a row, so a square dx columns and dy rows from the anchor lies on anchor + dx + 6 *
 * dy. A typical test deals named cards with Row, drags them by their first square onto a cell,
 * then compares the screen with the run's own data. Screen and run live on between the cases of a
 * table, so loops undo what an earlier case left behind.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <set>

#include "BackpackFixture.h"
#include "data/save/GameSave.h"
#include "platform/core/Log.h"
#include "run/RunHooks.h"
#include "run/backpack/BagGrid.h"
#include "run/effects/LevelUpEffect.h"

namespace bagfire {
namespace {

using platform::Vector2;
using platform::Vector2Int;
using test::BackpackFixture;

using Footprint = std::vector<Vector2Int>;

// Shifts the cells so that the smallest column and row become 0, then drops their order by using a
// set. Two footprints with different anchor squares therefore compare equal when the outline is
// the same: {0,0},{-1,0} becomes {0,0},{1,0}. An empty footprint gives an empty set, and repeated
// cells collapse into one.
std::set<std::pair<int, int>> Normalised(const Footprint& cells) {
    int minX = 1 << 20, minY = 1 << 20;
    for (const auto& c : cells) minX = std::min(minX, c.x), minY = std::min(minY, c.y);
    std::set<std::pair<int, int>> out;
    for (const auto& c : cells) out.insert({c.x - minX, c.y - minY});
    return out;
}
// A quarter turn clockwise, as rows count downwards: the square to the right, {1,0}, goes to
// {0,1}, below. Results can be negative, so they have to pass through Normalised before they are
// compared.
Footprint Rotated90(const Footprint& cells) {
    Footprint out;
    for (const auto& c : cells) out.push_back({-c.y, c.x});
    return out;
}
// Flips left and right about the anchor column, so {1,1} becomes {-1,1}. Like the turn, it needs
// Normalised afterwards.
Footprint Mirrored(const Footprint& cells) {
    Footprint out;
    for (const auto& c : cells) out.push_back({-c.x, c.y});
    return out;
}

class BackpackGrid : public BackpackFixture {
protected:
    void SetUp() override {
        BackpackFixture::SetUp();
        screen->Show(true);
        Settle();
        // Set after the first showing, so it touches just the rows dealt later. With a rate of 0
        // the bag pieces in these tests come from the index a test passes in, not from chance.
        for (auto& bag : screen->BagAppearRate) bag = 0;
    }
    // ShapeType counts from 1 while the template list counts from 0, hence the minus one. Setup
    // runs on the template's own view, without a card, before its footprint is read. The null
    // check is an EXPECT because gtest's ASSERT macros need a function that returns void.
    Footprint TemplateFootprint(ShapeType shape) {
        auto* templ = screen->ShapeTemplates[static_cast<size_t>(shape) - 1];
        EXPECT_NE(templ, nullptr);
        auto* piece = templ->GetComponent<UIDragItemView>();
        piece->Setup(nullptr, nullptr);
        return piece->FootprintCells();
    }
};

// One card takes on each shape in turn, so shape is the one thing that changes between rounds.
// Footprints are compared as ordered lists: the first entry is the anchor square, and the later
// checks pair squares and cells by index.
TEST_F(BackpackGrid, EveryShapeCoversItsFootprintWhereItsAnchorSquareIsDropped) {
    // Footprints as columns and rows from the anchor square (rows count downwards).
    const std::vector<std::pair<ShapeType, Footprint>> shapes = {
        {ShapeType::One, {{0, 0}}},
        {ShapeType::TwoV, {{0, 0}, {0, 1}}},
        {ShapeType::TwoH, {{0, 0}, {1, 0}}},
        {ShapeType::ThreeV, {{0, 0}, {0, 1}, {0, 2}}},
        {ShapeType::ThreeH, {{0, 0}, {1, 0}, {2, 0}}},
        {ShapeType::LShaped, {{0, 0}, {0, 1}, {1, 1}}},
        {ShapeType::TShaped, {{0, 0}, {1, 0}, {2, 0}, {1, 1}}},
        {ShapeType::TwoTwo, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
        {ShapeType::LShapedR, {{0, 0}, {-1, 1}, {0, 1}}},
        {ShapeType::LShapedS, {{0, 0}, {1, 0}, {0, 1}}},
        {ShapeType::GunShaped, {{0, 0}, {1, 0}, {2, 0}, {0, 1}}},
        {ShapeType::LGunShaped, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}}},
        {ShapeType::LShapedRS, {{0, 0}, {1, 0}, {1, 1}}},
    };
    ASSERT_EQ(shapes.size(), 13u);
    auto pistol = Card(20069);
    test::Restore<ShapeType> keep(pistol->ShapeType);
    for (const auto& [shape, footprint] : shapes) {
        // Column 2, row 1 holds every footprint on the unlocked cells but the four-wide one.
        const int anchor = shape == ShapeType::LGunShaped ? 8 : 9;
        SCOPED_TRACE(static_cast<int>(shape));
        // The shape is written to the card itself, which Row then deals by its number. It has to
        // change before Row, or the piece would be built with the previous shape.
        pistol->ShapeType = shape;
        Row({20069});
        UIDragItemView* piece = RowPiece(20069);
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(piece->FootprintCells(), footprint);
        DragToCell(piece, anchor);
        ASSERT_TRUE(screen->Bag->ContainsItem(piece));
        std::vector<int> expected;
        // Turns offsets into cell ids. LShapedR at 9 gives 9, then 9 - 1 + 6 = 14, then 15;
        // LGunShaped at 8 gives 8, 9, 10, 11 and 14.
        for (const auto& c : footprint) expected.push_back(anchor + c.x + c.y * UIBackPack::BagLineNum);
        EXPECT_EQ(Ids(piece->CurBagItems()), expected);
        ASSERT_NE(piece->PlaceBagItem(), nullptr);
        EXPECT_EQ(piece->PlaceBagItem()->Id, anchor);
        // Drawn where it lies: every square over the cell it occupies.
        for (size_t i = 0; i < piece->Items().size(); ++i) {
            const auto* cellRect = platform::ui::RectTransform::Of(piece->CurBagItems()[i]);
            EXPECT_TRUE(cellRect->ContainsScreenPoint(Centre(piece->Items()[i]))) << "square " << i;
        }
        EXPECT_EQ(RunWeapons(), std::vector<int>{20069});
        // The next shape is dropped on the same cells, and the run is again expected to hold
        // exactly one pistol, so this one has to leave first.
        piece->Discard();
        Step();
    }
}

// Checks the templates against each other instead of against a list. LShaped turned twice goes
// from {0,0},{0,1},{1,1} to {0,0},{0,-1},{-1,-1}, which normalises to {0,0},{1,0},{1,1}, the
// outline of LShapedRS.
TEST_F(BackpackGrid, ShapeVariantsAreTurnsAndMirrorsOfEachOther) {
    auto fp = [this](ShapeType s) { return Normalised(TemplateFootprint(s)); };
    EXPECT_EQ(Normalised(Rotated90(TemplateFootprint(ShapeType::TwoV))), fp(ShapeType::TwoH));
    EXPECT_EQ(Normalised(Rotated90(TemplateFootprint(ShapeType::ThreeV))), fp(ShapeType::ThreeH));
    EXPECT_EQ(Normalised(Mirrored(TemplateFootprint(ShapeType::LShaped))), fp(ShapeType::LShapedR));
    EXPECT_EQ(Normalised(Rotated90(Rotated90(TemplateFootprint(ShapeType::LShaped)))), fp(ShapeType::LShapedRS));
    EXPECT_EQ(Normalised(Rotated90(Rotated90(TemplateFootprint(ShapeType::LShapedR)))), fp(ShapeType::LShapedS));
    EXPECT_EQ(fp(ShapeType::GunShaped).size(), 4u);
    EXPECT_EQ(fp(ShapeType::LGunShaped).size(), 5u);
    // The anchor rule: a piece's centre lies Offset cells from its anchor square.
    for (int shape = 1; shape <= 13; ++shape) {
        auto* piece = screen->ShapeTemplates[static_cast<size_t>(shape - 1)]->GetComponent<UIDragItemView>();
        piece->Setup(nullptr, nullptr);
        // The position is measured from the piece's centre, so it is the offset with its sign
        // reversed: an Offset.x of 0.5 puts the anchor square half a BagSize left of the centre.
        const Vector2 square = platform::ui::RectTransform::Of(piece->Items().front())->anchoredPosition();
        EXPECT_NEAR(piece->Offset.x * UIBackPack::BagSize, -square.x, 1e-3) << shape;
        EXPECT_NEAR(piece->Offset.y * UIBackPack::BagSize, -square.y, 1e-3) << shape;
        // Ties a template's place in the list to its own type, which the lookup in
        // TemplateFootprint relies on.
        EXPECT_EQ(static_cast<int>(piece->ShapeType), shape);
    }
}


// Adding or subtracting 1 from an id is not enough to find a side neighbour. Cell 6 comes before 7
// but ends the row above, and 13 follows 12 but starts the row below, so both must count as no
// neighbour. Cells 1 and 36 cover the top and bottom edges, and 15 has neighbours on four sides.
TEST_F(BackpackGrid, CellNeighboursStopAtTheEndsOfTheirRow) {
    struct Case {
        int id;
        std::array<int, 4> near;  // above, below, left, right; 0 for none
    } cases[] = {{7, {1, 13, 0, 8}}, {12, {6, 18, 11, 0}}, {1, {0, 7, 0, 2}}, {36, {30, 0, 35, 0}}, {15, {9, 21, 14, 16}}};
    for (const auto& c : cases) {
        std::array<int, 4> got{};
        const auto& near = Cell(c.id)->GetNearBagItem();
        // A missing neighbour is a null entry; 0 can stand for it because ids start at 1.
        for (size_t i = 0; i < 4; ++i) got[i] = near[i] ? near[i]->Id : 0;
        EXPECT_EQ(got, c.near) << "cell " << c.id;
    }
}

// The pistol needs just cell 15, yet the sword gives up 9 and 21 as well: a displaced piece leaves
// the grid whole. The sword must also be the same object afterwards, back under the row's parent
// and among the offers, not a new copy.
TEST_F(BackpackGrid, APieceDroppedOnAnotherPieceSendsThatPieceBackToTheRowStillOnOffer) {
    Row({20037, 20069});
    UIDragItemView* sword = RowPiece(20037);
    DragToCell(sword, 9);  // a broadsword standing on 9, 15 and 21
    EXPECT_EQ(Ids(sword->CurBagItems()), (std::vector<int>{9, 15, 21}));
    DragToCell(RowPiece(20069), 15);
    EXPECT_FALSE(screen->Bag->ContainsItem(sword));
    EXPECT_TRUE(sword->CurBagItems().empty());
    EXPECT_EQ(sword->transform()->parent(), screen->ShapeParent);
    EXPECT_EQ(Cell(9)->CurItem(), nullptr);
    EXPECT_EQ(Cell(15)->CurItem()->WeaponCard()->CardNumber, 20069);
    EXPECT_EQ(RunWeapons(), std::vector<int>{20069});
    ASSERT_EQ(screen->ShopItems().size(), 1u);
    EXPECT_EQ(screen->ShopItems()[0].get(), sword);
    // It is stored with the row in the next snapshot.
    Press(screen->StartBtn);
    ASSERT_NE(save->GameSaveData, nullptr);
    EXPECT_EQ(save->GameSaveData->ShopItems, std::vector<int>{20037});
    ASSERT_EQ(save->GameSaveData->BagItems.size(), 1u);
    // The saved entry holds the pistol's cell, its card number and the list of cells it covers.
    EXPECT_EQ(save->GameSaveData->BagItems[0], (SaveDragItem{15, 20069, {15}}));
}

TEST_F(BackpackGrid, DropsOutsideTheUnlockedCellsSendThePieceBack) {
    Row({20037});
    UIDragItemView* sword = RowPiece(20037);
    // Read before the first drop, as both cases must bring the sword back to this same place. They
    // run one after the other on one piece, so the second also shows that a refused piece can be
    // dragged again.
    const Vector2 home = sword->HomePosition();
    struct Case {
        const char* what;
        std::function<void()> drop;
    } cases[] = {{"half over locked cells", [&] { DragToCell(sword, 15); }},  // 15, 21 and the locked 27
                 {"beside the grid", [&] { DragAway(sword); }}};
    for (const auto& c : cases) {
        c.drop();
        EXPECT_FALSE(screen->Bag->ContainsItem(sword)) << c.what;
        EXPECT_EQ(sword->transform()->parent(), screen->ShapeParent) << c.what;
        const Vector2 at = platform::ui::RectTransform::Of(sword)->anchoredPosition();
        EXPECT_NEAR(at.x, home.x, 0.01) << c.what << " " << at.x << "," << at.y << " home " << home.x << "," << home.y;
        EXPECT_EQ(screen->ShopItems().size(), 1u) << c.what;
        EXPECT_TRUE(run.Weapons.empty()) << c.what;
    }
}

// A merge needs equal cards, a next level and a drop that covers the other piece completely.
// Shields at 8 and 9 show the partial case: the first covers 8, 9, 14, 15 and the second 9, 10,
// 15, 16, so they share two cells out of four and stay separate. A gridAt of 0 leaves the first
// piece in the row, where merging works too.
TEST_F(BackpackGrid, EqualPiecesMergeIntoTheNextLevelOnlyWhenTheDropCoversTheWholeOtherPiece) {
    struct Case {
        const char* what;
        int card;
        int gridAt;
        int dropAt;  // 0: onto the other piece in the row
        bool merges;
        std::vector<int> gridAfter;
        size_t rowAfter;
    };
    const int pistol = 20069, pistol2 = 21069, lastPistol = 23069, shield = 20049, shield2 = 21049;
    const std::vector<Case> cases = {
        {"on all of its cells", pistol, 8, 8, true, {pistol2}, 0},
        {"on part of it", shield, 8, 9, false, {shield}, 1},
        {"outside the grid onto the row piece", pistol, 0, 0, true, {}, 1},
        {"a card with no next level", lastPistol, 8, 8, false, {lastPistol}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (UIDragItemView* p : screen->Bag->GetAllWeapon()) p->Discard();
        Row({c.card, c.card});
        auto pieces = screen->RowPieces();
        ASSERT_EQ(pieces.size(), 2u);
        UIDragItemView* first = pieces[0];
        UIDragItemView* second = pieces[1];
        // A merge destroys the dragged piece, and a raw pointer cannot tell that. The Ref is taken
        // while the piece still exists and turns false once it is gone.
        const platform::Ref<UIDragItemView> secondAlive(second);
        if (c.gridAt) DragToCell(first, c.gridAt);
        if (c.dropAt) DragToCell(second, c.dropAt);
        else DragTo(second, Centre(first->Items().front()));
        Step();
        EXPECT_EQ(GridCards(), c.gridAfter);
        EXPECT_EQ(RunWeapons(), c.gridAfter);
        EXPECT_EQ(screen->RowPieces().size(), c.rowAfter);
        if (c.merges) {
            EXPECT_FALSE(secondAlive) << "the dragged piece is merged away";
            // The piece that was dropped on survives and changes its card, so pointers to it stay
            // usable after a merge.
            EXPECT_EQ(first->WeaponCard()->CardNumber, c.card == pistol ? pistol2 : shield2);
        }
    }
}

// Three equal cards put one copy on the grid, one under the pointer and one in the row, so the
// hint is checked in each place. The card without a next level must keep the thin outline even
// though its equals are present.
TEST_F(BackpackGrid, DraggingAPieceHintsItsMergePartnersUpToLevelThree) {
    struct Case {
        int card;
        bool hinted;
    } cases[] = {{20069, true}, {23069, false}};
    for (const auto& c : cases) {
        for (UIDragItemView* p : screen->Bag->GetAllWeapon()) p->Discard();
        Row({c.card, c.card, c.card});
        auto pieces = screen->RowPieces();
        DragToCell(pieces[0], 8);
        UIDragItemView* dragged = pieces[1];
        const Vector2 press = Centre(dragged->Items().front());
        platform::ui::EventSystem::PointerDown(press);
        // Moving 12 pixels is enough to turn the press into a drag. The pointer is released at the
        // same spot, away from the grid, and the outlines must then be thin again.
        platform::ui::EventSystem::PointerMove(press + Vector2{12, 0});
        const float hint = c.hinted ? screen->bigLine : screen->smallLine;
        EXPECT_FLOAT_EQ(Outline(pieces[0]), hint) << c.card << " on the grid";
        EXPECT_FLOAT_EQ(Outline(pieces[2]), hint) << c.card << " in the row";
        EXPECT_FLOAT_EQ(Outline(dragged), hint) << c.card << " dragged";
        platform::ui::EventSystem::PointerUp(press + Vector2{12, 0});
        Settle();
        for (UIDragItemView* p : {pieces[0], pieces[1], pieces[2]}) EXPECT_FLOAT_EQ(Outline(p), screen->smallLine);
    }
}

// A bag piece has to lie wholly on locked cells, and it must border an unlocked one. Dropped on 2
// it covers 2 and 3, which sit above the unlocked 8 and 9. Dropped on 12 its second square would
// have id 13, which is in the next row and so not beside it.
TEST_F(BackpackGrid, BagPiecesUnlockOnlyLockedCellsThatTouchAnUnlockedOne) {
    struct Case {
        const char* what;
        int bag;   // bag index (footprint)
        int drop;  // cell under the anchor square
        std::vector<int> unlocked;
    } cases[] = {
        {"two locked cells above unlocked ones", 1, 2, {2, 3}},
        {"partly on unlocked cells", 1, 11, {}},
        {"touching no unlocked cell", 0, 1, {}},
        {"running off the side of the grid", 1, 12, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one run. If cell 2 stayed open after the first case, cell 1 would border
        // an unlocked cell and the third case would no longer test what it says.
        run.BagUnLocks.clear();
        screen->Bag->SetVisible(false);
        Row({20021, 20069}, c.bag);
        UIDragItemView* bag = RowBag();
        ASSERT_NE(bag, nullptr);
        const platform::Ref<UIDragItemView> bagAlive(bag);
        DragToCell(bag, c.drop);
        EXPECT_EQ(run.BagUnLocks, c.unlocked);
        for (int id : c.unlocked) EXPECT_TRUE(Cell(id)->gameObject()->activeSelf()) << id;
        EXPECT_FALSE(Cell(1)->gameObject()->activeSelf()) << "locked cells hide again after the drag";
        // A refused bag stays on offer under its index; a used one is destroyed and the index
        // becomes -1, meaning no bag in the row.
        if (c.unlocked.empty()) {
            EXPECT_EQ(RowBag(), bag);
            EXPECT_EQ(screen->CurBagIndex, c.bag);
        } else {
            EXPECT_FALSE(bagAlive);
            EXPECT_EQ(screen->CurBagIndex, -1);
        }
    }
}

// The same drop on the same cell is made twice, before and after the ad, so the ad state alone
// decides the outcome. The flag and the button are set by hand to keep chance out of it.
TEST_F(BackpackGrid, ABagPieceWaitingForItsAdGoesBackAndOffersTheAdUntilItIsWatched) {
    ASSERT_TRUE(screen->BagTemplateHasAd(3));
    screen->RefreshShopsTeach({20021, 20069}, 3);
    screen->ADBagItem()->ShowAdButton(true);
    screen->CurBagAd = true;
    Settle();
    UIDragItemView* bag = RowBag();
    DragToCell(bag, 2);  // a valid place for its three squares (2, 3, 4)
    EXPECT_TRUE(run.BagUnLocks.empty());
    EXPECT_EQ(bagOffers, std::vector<int>{3});
    EXPECT_EQ(RowBag(), bag);
    // Stands in for a watched ad. The second drop must then open the cells without making another
    // offer, which is why bagOffers stays at one entry.
    screen->SetBagAdUnLock();
    EXPECT_FALSE(bag->AdButtonShown());
    EXPECT_EQ(screen->CurBagAppearState, 1);
    DragToCell(bag, 2);
    EXPECT_EQ(run.BagUnLocks, (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(bagOffers.size(), 1u);
}

// Neighbour bonuses after every change of the grid: a tower shield gives +level armour
// to every piece next to it; a cassock gives +2 x level health to defence pieces only.
TEST_F(BackpackGrid, NeighbourBonusesFollowEveryAddRemovalAndMerge) {
    Row({20049, 20017, 20069, 20049});
    auto pieces = screen->RowPieces();
    UIDragItemView* shield = pieces[0];
    UIDragItemView* cassock = pieces[1];
    UIDragItemView* pistol = pieces[2];
    UIDragItemView* spareShield = pieces[3];
    DragToCell(shield, 8);    // 8, 9, 14, 15
    DragToCell(cassock, 10);  // 10, 11, 16, 17: beside the shield
    DragToCell(pistol, 20);   // below the shield
    struct Expect {
        UIDragItemView* piece;
        int armour, health;
    };
    auto check = [&](const char* when, std::vector<Expect> expected) {
        for (const auto& e : expected) {
            EXPECT_EQ(Bonus(e.piece, "stat_armor"), e.armour) << when << " " << e.piece->name();
            EXPECT_EQ(Bonus(e.piece, "stat_max_hp"), e.health) << when << " " << e.piece->name();
        }
    };
    // The shield meets the cassock along two edges, 9 to 10 and 15 to 16, yet gives it 1 armour
    // and not 2: a bonus counts once per neighbouring piece. The pistol on 20 lies under 14, so it
    // touches the shield but not the cassock. The shield's 2 health is 2 times the cassock's level
    // 1.
    check("added", {{shield, 0, 2}, {cassock, 1, 0}, {pistol, 1, 0}});
    DragAway(shield);
    check("shield taken off", {{cassock, 0, 0}, {pistol, 0, 0}});
    DragToCell(shield, 8);
    check("shield back", {{shield, 0, 2}, {cassock, 1, 0}, {pistol, 1, 0}});
    // A shield from the row merged into the one on the grid: its neighbours get level 2 at once.
    DragToCell(spareShield, 8);
    EXPECT_EQ(shield->WeaponCard()->CardNumber, 21049);
    // Just the armour given by the shield grows, from 1 to 2. The health it receives stays at 2,
    // because the cassock is still level 1.
    check("merged", {{shield, 0, 2}, {cassock, 2, 0}, {pistol, 2, 0}});
    EXPECT_EQ(RunWeapons(), (std::vector<int>{20017, 20069, 21049}));
}

// Both rules are applied before any piece is on the grid, so their effect must come from the
// layout at the time of asking. The minigun on 9 and the pistol on 22 both border the cassock. The
// minigun reads 5, not 10 or 15, so the two rules do not add up.
TEST_F(BackpackGrid, TheRunsNeighbourRulesReadTheBoardAsItLies) {
    auto rule = [this](const char* key, const char* stat, WeaponType neighbour, int value) {
        auto e = std::make_shared<LevelUpEffect>();
        e->Key = key;
        e->CustomKey = stat;
        e->WeaponType = neighbour;
        e->value = value;
        e->Apply(run);
    };
    rule("near_rangeweapon_stat", "stat_percent_damage", WeaponType::Cassock, 10);
    rule("near_cassock_stat", "stat_percent_damage", WeaponType::Cassock, 5);
    Row({20028, 20017, 20069});
    auto pieces = screen->RowPieces();
    UIDragItemView* minigun = pieces[0];
    UIDragItemView* cassock = pieces[1];
    UIDragItemView* pistol = pieces[2];
    DragToCell(minigun, 8);   // 8, 9, 14
    DragToCell(cassock, 10);  // 10, 11, 16, 17
    DragToCell(pistol, 22);   // below the cassock
    auto stat = [&](UIDragItemView* p) { return run.GetLevelUpEffectStat(p->Model(), "stat_percent_damage"); };
    EXPECT_EQ(stat(minigun), 5) << "the cassock rule replaces the ranged one";
    EXPECT_EQ(stat(pistol), 10);
    EXPECT_TRUE(run.CheckNearShow(cassock->Model(), minigun->Model()));
    DragAway(cassock);
    // The rules are still in force here; the value falls to 0 because the neighbour has gone.
    EXPECT_EQ(stat(minigun), 0);
    EXPECT_EQ(stat(pistol), 0);
}

// The shield alone does not count as a weapon to fight with, so the first press must leave the
// screen open and start nothing. Adding the melee piece on 10, beside the shield, is the single
// change before the second press.
TEST_F(BackpackGrid, StartNeedsAMeleeOrRangedWeaponOnTheGrid) {
    Row({20049, 20021});
    DragToCell(RowPiece(20049), 8);
    Press(screen->StartBtn);
    EXPECT_EQ(starts, 0);
    EXPECT_TRUE(screen->IsShown());
    EXPECT_EQ(ToastText(), "请先放入一把近战或远程武器");
    DragToCell(RowPiece(20021), 10);
    Press(screen->StartBtn);
    EXPECT_EQ(starts, 1);
    EXPECT_FALSE(screen->IsShown());
}

// The rule gives 3 armour to melee pieces next to a shield. Gauntlet and pistol both border the
// shield, so the different marks come from the kind of weapon and not from the distance.
TEST_F(BackpackGrid, ATapOpensTheCardALongPressShowsWhoGivesBonuses) {
    auto rule = std::make_shared<LevelUpEffect>();
    rule->Key = "near_meleeweapon_stat";
    rule->CustomKey = "stat_armor";
    rule->WeaponType = WeaponType::Shield;
    rule->value = 3;
    rule->Apply(run);
    Row({20021, 20049, 20069});
    UIDragItemView* gauntlet = RowPiece(20021);
    UIDragItemView* shield = RowPiece(20049);
    UIDragItemView* pistol = RowPiece(20069);
    DragToCell(gauntlet, 8);
    DragToCell(shield, 9);    // 9, 10, 15, 16: next to the gauntlet
    DragToCell(pistol, 14);   // below the gauntlet
    Tap(gauntlet->Items().front());
    EXPECT_EQ(opened, std::vector<int>{20021});

    // A long press on the shield marks the gauntlet, the melee piece its rule gives to;
    // the pistol beside it gets nothing from it.
    const Vector2 at = Centre(shield->Items().front());
    platform::ui::EventSystem::PointerDown(at);
    Step(20);  // a third of a second
    EXPECT_TRUE(gauntlet->NearTipsShown());
    EXPECT_FALSE(pistol->NearTipsShown());
    platform::ui::EventSystem::PointerUp(at);
    EXPECT_FALSE(gauntlet->NearTipsShown());
    EXPECT_EQ(opened.size(), 1u) << "a long press is no tap";

    // Replaces the link's query so that a tutorial step seems to be running; the same tap that
    // opened the card before must now leave the list of opened cards as it was.
    BackpackBattleLink::Get().IsTeachRunning = [] { return true; };
    Tap(gauntlet->Items().front());
    EXPECT_EQ(opened.size(), 1u) << "a waiting tutorial step takes the tap";
}

} // namespace
} // namespace bagfire
