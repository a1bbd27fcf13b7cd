// A seeded run through the backpack between waves, played with the pointer the way a
// player plays it: place what fits, merge equal pieces, open cells with bag pieces,
// re-roll while silver lasts, start. The battle in between only pays silver.
#include <gtest/gtest.h>

#include <sstream>

#include "BackpackFixture.h"
#include "data/save/GameSave.h"
#include "platform/core/Log.h"
#include "platform/store/PlayerPrefs.h"

namespace bagfire {
namespace {

using test::BackpackFixture;

class BackpackRunThrough : public BackpackFixture {
protected:
    struct Tally {
        int placed = 0, merged = 0, opened = 0, rerolled = 0;
    };

    /// One wave's backpack.
    void PlayBackpack(Tally& tally) {
        for (int round = 0; round < 3; ++round) {
            bool moved = true;
            while (moved) {
                moved = false;
                // Held as Refs, since a drag can destroy pieces; an entry that has gone is skipped
                // below.
                std::vector<platform::Ref<UIDragItemView>> row;
                for (UIDragItemView* p : screen->RowPieces()) row.emplace_back(p);
                for (const auto& ref : row) {
                    UIDragItemView* piece = ref.get();
                    if (!piece || piece->Gone()) continue;
                    if (piece->DragType == DragType::Bag) {
                        if (OpenCells(piece)) {
                            ++tally.opened;
                            moved = true;
                            break;
                        }
                        continue;
                    }
                    // Merging comes before placing, so an equal piece does not use up free cells.
                    // Partner requires the same footprint, so a drop on its anchor cell covers it
                    // completely, as a merge demands.
                    if (UIDragItemView* partner = Partner(piece)) {
                        const int before = partner->WeaponCard()->CardNumber;
                        DragToCell(piece, partner->PlaceBagItem()->Id);
                        EXPECT_NE(partner->WeaponCard()->CardNumber, before);
                        ++tally.merged;
                        moved = true;
                        break;
                    }
                    const auto spot = screen->Bag->FindFreeSpot(piece);
                    if (spot.empty()) continue;
                    DragToCell(piece, spot.front()->Id);
                    EXPECT_TRUE(screen->Bag->ContainsItem(piece));
                    ++tally.placed;
                    moved = true;
                    break;
                }
            }
            // Stops when the silver is below the price and no free re-roll is left; either one is
            // enough to go on.
            if (run.GameGold < static_cast<float>(screen->RefreshSilverPrice) && run.FreeRefreshTime <= 0) break;
            Press(screen->RefreshBtn);
            Settle();  // the new offers glide to their places
            ++tally.rerolled;
        }
    }
    UIDragItemView* Partner(UIDragItemView* piece) const {
        for (UIDragItemView* p : screen->Bag->GetAllWeapon())
            if (p->WeaponCard()->CardNumber == piece->WeaponCard()->CardNumber && p->WeaponCard()->HigherLevelCard &&
                p->FootprintCells() == piece->FootprintCells())
                return p;
        return nullptr;
    }
    /// Tries the locked cells next to unlocked ones, in id order, until the piece goes in.
    bool OpenCells(UIDragItemView* bag) {
        if (bag->AdButtonShown()) screen->SetBagAdUnLock();  // the player watches the ad
        for (int id = 1; id <= 36; ++id) {
            UIBagItemView* cell = Cell(id);
            if (cell->Active()) continue;
            const size_t before = run.BagUnLocks.size();
            DragToCell(bag, id);
            if (run.BagUnLocks.size() > before) return true;
        }
        return false;
    }
    // Sums up the end state as text, for example "20069@9, | silver 30 unlocked 2 wave 5". The
    // order of the pieces counts, while opened cells enter as a number and not by id.
    std::string Fingerprint() const {
        std::ostringstream out;
        for (UIDragItemView* p : screen->Bag->GetAllWeapon()) {
            out << p->WeaponCard()->CardNumber << '@';
            for (auto* c : p->CurBagItems()) out << c->Id << ',';
            out << ' ';
        }
        out << "| silver " << run.GameGold << " unlocked " << run.BagUnLocks.size() << " wave " << RunData::GameWave;
        return out.str();
    }
    // Expects GameWave and starts to be 0 on entry, since both are compared with the loop counter.
    // The starting pistol is added before the first showing.
    std::string PlayRun(Tally& tally) {
        for (auto& rate : screen->BagAppearRate) rate = 0.6f;
        // Takes the place of the battle: it counts the start and pays 30 silver, which funds
        // re-rolls in the next wave.
        BackpackBattleLink::Get().ContinueStartGame = [this] {
            ++starts;
            run.AddGameGold(30);  // what a wave pays
        };
        run.AddWeapon(Card(20069), true);
        platform::LogCapture log;
        for (int wave = 0; wave < 6; ++wave) {
            screen->Show(wave == 0);
            Settle();
            EXPECT_EQ(RunData::GameWave, wave);
            PlayBackpack(tally);
            EXPECT_EQ(RunWeapons(), GridCards()) << "wave " << wave;
            Press(screen->StartBtn);
            EXPECT_EQ(starts, wave + 1) << "wave " << wave;
            // Reads the save back from its stored text, so the check covers what was written at
            // the start of the wave and not just the data in memory.
            auto stored = SaveManager::DeserializeGameSave(platform::PlayerPrefs::GetString("GameSave"));
            EXPECT_EQ(stored->BagItems.size(), screen->Bag->GetAllWeapon().size());
            EXPECT_EQ(stored->GameWave, wave);
        }
        EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
        return Fingerprint();
    }
};

TEST_F(BackpackRunThrough, SixWavesOfPlacingMergingOpeningAndRerollingRepeatWithTheSeed) {
    Tally first;
    const std::string end = PlayRun(first);
    // Without these lower bounds, two runs in which nothing happened would also match.
    EXPECT_GT(first.placed, 3);
    EXPECT_GT(first.merged, 0);
    EXPECT_GT(first.opened, 0);
    EXPECT_GT(first.rerolled, 3);

    // The same seed again, from a fresh battle scene: the same board.
    platform::Object::DestroyImmediate(screen->gameObject());
    // Seeded before the new screen is created, so that its random draws start from the same point.
    // The wave number and the start counter are reset too, as PlayRun checks both from 0.
    platform::Random::InitState(Seed());
    run.Reset(false);
    RunData::GameWave = 0;
    starts = 0;
    screen = UIBackPack::Create();
    Step();
    Tally second;
    EXPECT_EQ(PlayRun(second), end);
    // The fingerprint shows where the run ended, not how it got there, so the number of merges is
    // compared as well.
    EXPECT_EQ(second.merged, first.merged);
}

} // namespace
} // namespace bagfire
