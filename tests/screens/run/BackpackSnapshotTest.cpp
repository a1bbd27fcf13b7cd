/*
 * Checks that a run saved from the backpack screen comes back as it was, and which actions write
 * that save. The cases arrange a screen, read the text stored under "GameSave", and rebuild a
 * second run and screen from it through Resume. Layout turns what is visible and counted into
 * text, so the states before and after can be compared in one go. Resume replaces the fixture's
 * screen and the current RunData, so after it the run's counters must be read from resumed, not
 * from run.
 */
#include <gtest/gtest.h>

#include "BackpackFixture.h"
#include "data/save/GameSave.h"
#include "data/save/SaveHooks.h"
#include "platform/core/Log.h"
#include "platform/store/PlayerPrefs.h"

namespace bagfire {
namespace {

using test::BackpackFixture;

/// What the backpack shows, as text: grid pieces with their cells, the row, the
/// offered bag pieces and the run's backpack counters.
std::string Layout(UIBackPack& screen, RunData& run) {
    std::string out;
    std::vector<std::string> grid;
    // Each line holds the card, its anchor cell and the cells covered, so a card 20021 lying on
    // cell 8 alone reads "20021@8: 8".
    for (UIDragItemView* p : screen.Bag->GetAllWeapon()) {
        std::string line = std::to_string(p->WeaponCard()->CardNumber) + "@" + std::to_string(p->PlaceBagItem()->Id) + ":";
        for (auto* c : p->CurBagItems()) line += " " + std::to_string(c->Id);
        grid.push_back(line);
    }
    // The grid may list its pieces in another order after a resume. Sorting keeps that from
    // counting as a difference, while the row below keeps its order because there it matters.
    std::sort(grid.begin(), grid.end());
    for (const auto& g : grid) out += g + "\n";
    out += "row:";
    for (const auto& ref : screen.ShopItems()) out += " " + std::to_string(ref->WeaponCard()->CardNumber);
    // The extra piece is written as -1 when there is none, and " ad" appears while the offered
    // piece waits for its ad.
    out += "\nbag " + std::to_string(screen.CurBagIndex) + (screen.CurBagAd ? " ad" : "") + " extra " +
           std::to_string(screen.ExtraBagItem() ? screen.ExtraBagItem()->BagIndex : -1) + "\nunlocked:";
    for (int id : run.BagUnLocks) out += " " + std::to_string(id);
    out += "\nfree " + std::to_string(run.FreeRefreshTime) + " silverAds " + std::to_string(run.BuySliverTimes) +
           " wave " + std::to_string(RunData::GameWave) + " refresh " + std::to_string(RunData::RefreshTimes[1]) +
           " adRefresh " + std::to_string(RunData::AdRefreshTimes[1]) + "\n";
    return out;
}

// Adds a resume to the backpack fixture: the second run it creates is owned here and takes over as
// the current one.
class BackpackSnapshot : public BackpackFixture {
protected:
    std::string Stored() const { return platform::PlayerPrefs::GetString("GameSave"); }

    /// The battle scene again with the stored run, as the lobby's resume offer does it.
    void Resume() {
        auto stored = SaveManager::DeserializeGameSave(Stored());
        ASSERT_NE(stored, nullptr);
        // Destroyed at once rather than at the end of the frame, so the old screen is gone before
        // the current run is swapped.
        platform::Object::DestroyImmediate(screen->gameObject());
        resumed = std::make_unique<RunData>();
        RunData::SetIns(resumed.get());
        save->GameSaveData = std::shared_ptr<GameSave>(stored.release());
        // The state is loaded before the screen is created and shown, because that first showing
        // lays out the stored pieces.
        resumed->ResumeFromState(*save->GameSaveData);
        screen = UIBackPack::Create();
        ASSERT_NE(screen, nullptr);
        // The new screen has rates of its own, so the fixture's usual zeroes have to be set again
        // for later rolls.
        for (auto& rate : screen->BagAppearRate) rate = 0;
        const std::string before = Stored();
        screen->Show(true);
        Settle();
        EXPECT_EQ(Stored(), before) << "a resumed showing writes nothing";
        // The showing uses the flag up. Left set, it would still mark the run as resumed for the
        // next showing.
        EXPECT_FALSE(RunData::ResumedFromState);
    }
    // The base teardown runs first while the resumed run still exists. The current-run pointer is
    // then cleared, since resumed is destroyed with the fixture and would leave it dangling.
    void TearDown() override {
        BackpackFixture::TearDown();
        if (resumed) RunData::SetIns(nullptr);
    }
    std::unique_ptr<RunData> resumed;
};

TEST_F(BackpackSnapshot, ARunResumesWithItsGridRowBagPiecesAndAllowances) {
    SaveHooks::Get().LevelUpActivityRunning = [] { return true; };
    save->BuyLevelCard(true);  // today's level-up card: an extra bag piece in the first row
    screen->BagAppearRate[0] = 1;
    screen->BagRate1 = {1, 1, 1};   // a large bag piece...
    screen->BagTemplates.pop_back();  // ...of the ones that wait for an ad
    run.AddWeapon(Card(20069), true);
    run.AddWeapon(Card(20049), true);
    screen->Show(true);
    Settle();
    EXPECT_EQ(GridCards(), (std::vector<int>{20049, 20069})) << "the starting weapons lie on the grid";
    ASSERT_NE(screen->ADBagItem(), nullptr);
    ASSERT_TRUE(screen->CurBagAd);
    ASSERT_NE(screen->ExtraBagItem(), nullptr);
    EXPECT_FALSE(screen->ExtraBagItem()->AdButtonShown());
    // The offered bag piece took one of the three weapon places; the extra piece takes none.
    EXPECT_EQ(screen->ShopItems().size(), 2u);
    UIDragItemView* offer = screen->ShopItems()[0].get();
    // The offer is a random weapon, so the grid is asked for a place that fits its shape.
    const auto spot = screen->Bag->FindFreeSpot(offer);
    ASSERT_FALSE(spot.empty());
    DragToCell(offer, spot.front()->Id);
    EXPECT_TRUE(screen->Bag->ContainsItem(offer));

    // The extra piece (one or two squares) on locked cells at the top of the grid.
    UIDragItemView* extra = screen->ExtraBagItem();
    const auto footprint = extra->FootprintCells();
    // A two-square piece is upright when its second square lies one row down. It is dropped one
    // column further left than a flat one, so that both of its squares meet locked cells.
    const bool upright = footprint.size() == 2 && footprint[1].y == 1;
    const int drop = upright ? 1 : 2;
    std::vector<int> opened;
    // Cell ids run row by row, so a square at (x, y) lands on drop + x + y * BagLineNum. A flat
    // pair dropped on 2 opens 2 and 3.
    for (const auto& c : footprint) opened.push_back(drop + c.x + c.y * UIBackPack::BagLineNum);
    DragToCell(extra, drop);
    EXPECT_EQ(run.BagUnLocks, opened);
    EXPECT_NE(screen->CurBagIndex, -1) << "placing the extra piece leaves the offered one as it is";
    EXPECT_TRUE(screen->CurBagAd);

    // The two counters are set by hand just before the start writes, so the resumed layout has to
    // show exactly these values.
    run.FreeRefreshTime = 0;
    RunData::RefreshTimes[1] = 2;
    Press(screen->StartBtn);
    ASSERT_EQ(starts, 1);
    const std::string expected = Layout(*screen, run);
    // Makes sure the comparison covers the harder case: the bag piece still waits for its ad and
    // the extra one is already used.
    EXPECT_NE(expected.find(" ad extra -1"), std::string::npos) << expected;

    Resume();
    EXPECT_EQ(Layout(*screen, *resumed), expected);
    EXPECT_EQ(RunWeapons(), GridCards()) << "the run's weapons are the grid's";
    ASSERT_NE(screen->ADBagItem(), nullptr);
    EXPECT_TRUE(screen->ADBagItem()->AdButtonShown());
    for (int id : opened) EXPECT_TRUE(Cell(id)->gameObject()->activeSelf()) << id;
    // The next wave's showing rolls a row of its own and writes again.
    const std::string before = Stored();
    // With the resumed flag used up, this showing counts the wave up to 1 and rolls anew.
    screen->Show(false);
    EXPECT_EQ(RunData::GameWave, 1);
    EXPECT_NE(Stored(), before);
}

TEST_F(BackpackSnapshot, TheExtraBagPieceAndAWatchedBagAdAreKeptAtOnce) {
    SaveHooks::Get().LevelUpActivityRunning = [] { return true; };
    save->BuyLevelCard(true);
    screen->Show(true);
    Settle();
    ASSERT_NE(screen->ExtraBagItem(), nullptr);
    const int extra = screen->ExtraBagItem()->BagIndex;
    auto stored = SaveManager::DeserializeGameSave(Stored());
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->ExtraBagIndex, extra) << "the showing that made it stored it";

    screen->RefreshShopsTeach({20021, 20069}, 3);
    // Sets up by hand a bag piece that waits for its ad and stores it that way, so the unlock that
    // follows has a locked state to overwrite.
    screen->ADBagItem()->ShowAdButton(true);
    screen->CurBagAd = true;
    screen->SaveSnapshot();
    // Nothing saves explicitly after this, so the unlocked state read back below must have been
    // written by the unlock itself.
    screen->SetBagAdUnLock();
    stored = SaveManager::DeserializeGameSave(Stored());
    EXPECT_EQ(stored->CurBagIndex, 3);
    EXPECT_FALSE(stored->CurBagAD) << "an app closed right after the ad keeps the piece unlocked";

    // Resumed, the unlocked bag piece can be placed at once.
    Resume();
    ASSERT_NE(screen->ADBagItem(), nullptr);
    EXPECT_FALSE(screen->ADBagItem()->AdButtonShown());
    DragToCell(screen->ADBagItem(), 2);
    EXPECT_EQ(resumed->BagUnLocks, (std::vector<int>{2, 3, 4}));
    // Placing the piece brought up no ad offer, and its three squares dropped on 2 opened 2, 3 and
    // 4.
    EXPECT_TRUE(bagOffers.empty());
}

TEST_F(BackpackSnapshot, OnlyAShowingARefreshAndTheStartWrite) {
    const std::string none = Stored();
    screen->Show(true);
    Settle();
    EXPECT_NE(Stored(), none);
    struct Case {
        const char* what;
        std::function<void()> act;
        bool writes;
    };
    Row({20069, 20069, 20021});
    // The order matters, as each action works on what the one before left: 20021 is placed on 8,
    // moved to 10, then the two 20069 meet on 14.
    const std::vector<Case> cases = {
        {"placing", [&] { DragToCell(RowPiece(20021), 8); }, false},
        {"moving", [&] { DragToCell(Cell(8)->CurItem(), 10); }, false},
        {"merging", [&] { DragToCell(RowPiece(20069), 14); DragToCell(RowPiece(20069), 14); }, false},
        {"a refresh", [&] { Press(screen->RefreshBtn); }, true},
        {"the start", [&] { Press(screen->StartBtn); }, true},
    };
    for (const auto& c : cases) {
        // Deleting the key first means that finding it afterwards proves this action wrote, even
        // if the text would be the same as before.
        platform::PlayerPrefs::DeleteKey("GameSave");
        c.act();
        EXPECT_EQ(platform::PlayerPrefs::HasKey("GameSave"), c.writes) << c.what;
    }
    // The two 20069 became one 21069, so the actions that wrote nothing did take effect.
    EXPECT_EQ(GridCards(), (std::vector<int>{20021, 21069}));
}

TEST_F(BackpackSnapshot, AStoredRunNamingUnknownCardsOrCellsResumesWithTheRest) {
    GameSave stored;
    stored.NumberofWaves = 20;
    stored.GameWave = 3;
    stored.CurrentCharacterID = 0;
    stored.FreeRefreshTime = 1;
    stored.BuySliverTimes = 1;
    stored.RefreshTimes = {1, 3, 3};
    stored.AdRefreshTimes = {1, 1, 2};
    stored.Weapons = {};
    // One sound entry and three damaged ones: a known card on cell 99, an unknown card, and a
    // known card whose cells do not fit its shape. The known cards must survive on other cells;
    // the unknown one is dropped.
    stored.BagItems = {SaveDragItem{8, 20021, {8}}, SaveDragItem{99, 20069, {99}}, SaveDragItem{9, 999999, {9}},
                       SaveDragItem{10, 20037, {10, 16, 40}}};
    stored.ShopItems = {999998, 20049};
    // Matches no bag piece of the view, so the run resumes without one.
    stored.CurBagIndex = 42;
    stored.BagUnLocks = {2, 3};
    // Goes through the real save, because Resume reads the stored text and not this object.
    save->SaveGameData(std::make_shared<GameSave>(stored));
    platform::LogCapture log;
    Resume();
    EXPECT_EQ(Cell(8)->CurItem()->WeaponCard()->CardNumber, 20021);
    EXPECT_EQ(GridCards(), (std::vector<int>{20021, 20037, 20069})) << "misplaced pieces find a free spot";
    EXPECT_EQ(RunWeapons(), GridCards());
    ASSERT_EQ(screen->ShopItems().size(), 1u);
    EXPECT_EQ(screen->ShopItems()[0]->WeaponCard()->CardNumber, 20049);
    EXPECT_EQ(screen->ADBagItem(), nullptr);
    EXPECT_EQ(RunData::GameWave, 3);
    EXPECT_TRUE(Cell(2)->gameObject()->activeSelf());
    // Each skipped card and the bad cell must be named in a warning, so a damaged save can be
    // traced.
    for (const char* named : {"999999", "999998", "cell 99"})
        EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, named)) << named;
}

} // namespace
} // namespace bagfire
