/*
 * Plays scripted waves, sends the run through its stored text, resumes it into a second RunData
 * and demands the same state. PlayWave drives the rules, Stored writes and rereads the save,
 * Resume rebuilds the run and its backpack, and Fingerprint turns a run into comparable text.
 * Random numbers are seeded again for each wave, so a run resumed midway meets the same offers as
 * one played straight through. Fingerprint also reads RunData's statics, so the expected text must
 * be taken before another run is resumed. Further tests feed edited saves to see what resuming
 * skips, keeps or overrides.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "data/save/GameSave.h"
#include "data/save/SaveManager.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "RunRulesFixture.h"
#include "RunTestSupport.h"
#include "run/backpack/BagGrid.h"
#include "run/effects/LevelUpEffect.h"

namespace bagfire {
namespace {

using test::ListStat;
using test::Plain;

/// Every field of a run state that a snapshot is meant to carry, as text.
std::string Fingerprint(RunData& run) {
    std::ostringstream out;
    // The table dump prints effect addresses, so two runs match only if they hold the very same
    // effect objects from the shared content. The text means nothing outside this process.
    out << test::Snapshot(run.GetEffects());
    auto ids = [&](const char* name, const auto& cards) {
        out << name << ':';
        // A missing card prints -1, so a null entry shows up as a difference instead of crashing
        // the comparison.
        for (const auto& c : cards) out << (c ? c->CardNumber : -1) << ' ';
        out << '\n';
    };
    ids("weapons", run.Weapons);
    ids("items", run.Items);
    ids("levelups", run.LevelUpItems);
    out << "character " << (run.CurrentCharacter ? run.CurrentCharacter->CardNumber : -1) << '\n';
    out << "gold " << run.Gold << " silver " << run.GameGold << " wood " << run.Wood << " banked " << run.BonusGold
        << " diamonds " << run.DiamondNumber << '\n';
    out << "level " << run.CurrentLevel << " xp " << run.CurrentXp << " next " << run.NextLevelXp() << '\n';
    out << "refresh " << run.FreeRefreshTime << ' ' << run.BuySliverTimes << '\n';
    for (const auto& e : run.ElitesSpawn)
        out << "elite " << e.Wave << ' ' << static_cast<int>(e.Type) << ' ' << e.CardNumber << ' ' << e.UnitStats.get()
            << '\n';
    for (const auto& [number, offer] : run.LockedShopItems)
        out << "locked " << number << ' ' << offer.Card.get() << ' ' << offer.WaveValue << '\n';
    for (const auto& u : run.UniqueEffects) out << "unique " << u.Key << ' ' << u.Value << '\n';
    for (const auto& a : run.AdditionalWeaponEffects) out << "additional " << a.Key << ' ' << a.Value << '\n';
    for (const auto& s : run.ActiveSetEffects) out << "set " << s.get() << '\n';
    for (int v : run.WeaponLevels()) out << v << ',';
    for (int v : run.HomeLevels()) out << v << ',';
    for (int v : run.MinerLevels()) out << v << ',';
    for (int v : run.SpeedLocks()) out << v << ',';
    out << '\n';
    // Pieces are followed without a null check, so DragWeapons must hold real ones here. Cells are
    // written by Id, which lets pieces on two separate grids compare equal.
    for (const UIDragItem* piece : run.DragWeapons) {
        out << "piece " << piece->WeaponCard->CardNumber << " at";
        for (const UIBagItem* cell : piece->CurBagItems) out << ' ' << cell->Id;
        out << '\n';
    }
    for (int v : run.BagUnLocks) out << "unlock " << v << '\n';
    out << "statics " << RunData::NumberofWaves << ' ' << RunData::GameWave << ' ' << RunData::ShopBuyAssetCount << ' '
        << RunData::IsEndLessRun << ' ' << (RunData::Difficulty ? RunData::Difficulty->ID : -1) << '\n';
    return out.str();
}

class RunSnapshot : public test::RunRulesFixture {
protected:
    void SetUp() override {
        // The base goes first: it creates the content and items objects that everything below
        // fills.
        RunRulesFixture::SetUp();
        // The order of these calls fixes the IDs tests rely on: index 0 is this blade, 1 its
        // second level, 3 the first-level gun.
        auto blade1 = AddWeaponCard(20001, "Txt_Blade", 1, AttackType::SWEEP, {CardType::Blade});
        AddWeaponCard(20002, "Txt_Blade", 2, AttackType::SWEEP, {CardType::Blade});
        AddWeaponCard(20011, "Txt_Saber", 1, AttackType::THRUST, {CardType::Blade});
        AddWeaponCard(20021, "Txt_Gun", 1, AttackType::SHOOT, {CardType::Gun});
        AddWeaponCard(20022, "Txt_Gun", 2, AttackType::SHOOT, {CardType::Gun});
        for (auto& w : content->AllWeapon) {
            w->SetIsEquiped(true);
            // Level 1 costs 16 and level 2 costs 20 before the wave's own pricing, low enough for
            // the scripted gold to buy some.
            w->BaseWeaponPrice = 12 + w->EquipLevel * 4;
            w->Effects.push_back(Plain("stat_max_hp", 2));
        }
        // Added after the loop, so this blade carries two effects and a weapon with more than one
        // is covered.
        blade1->Effects.push_back(Plain("stat_percent_damage", 3));
        for (int level = 1; level <= 4; ++level)
            for (int i = 0; i < 3; ++i) {
                // Props land at index (level - 1) * 3 + i, so AllProp[3] is the first prop of
                // level 2. The first of each trio gives armor, the other two luck.
                auto prop = AddPropCard(100000 + level * 100 + i, level, Plain(i == 0 ? "stat_armor" : "stat_luck", level));
                prop->BasePropPrice = 8 + level * 5;
            }
        // A prop whose effect lasts until the next wave, and one counted once per weapon.
        content->AllProp[1]->Effects.push_back(ListStat("stats_next_wave", "stat_speed", 5));
        content->AllProp[2]->Effects.push_back(ListStat("additional_weapon_effects", "stat_dodge", 1));
        content->AllProp[3]->Effects.push_back(ListStat("unique_weapon_effects", "stat_armor", 2));
        for (int level = 1; level <= 4; ++level)
            for (int i = 0; i < 3; ++i) AddLevelUpCard(level * 100 + i, level, Plain(i == 1 ? "stat_dodge" : "xp_gain", level));
        AddCharacterCard(1001, Plain("stat_max_hp", 10));
        AddCharacterCard(1002, Plain("stat_luck", 5));
        AddDifficultyCard(0);
        AddDifficultyCard(4);
        for (int n : {501, 502, 503, 504}) AddElite(n);
        SetContent blades;
        blades.WeaponClass = CardType::Blade;
        // Five bonuses rising from 1 to 5, so the melee value in the table shows which step is
        // active.
        for (int i = 0; i < 5; ++i) blades.SetBonuses.push_back({{Plain("stat_melee_damage", i + 1)}});
        items->Sets.push_back(blades);
        // The base handed this object over while it was still empty; it is given again now that
        // elites and sets are in place.
        ItemService::ins().SetContent(items);
    }

    /// Starts a fresh run the way the battle page does.
    void StartRun(RunData& r) {
        // Registered before Reset, so that Reset also clears the statics of the run before. The
        // wave numbers are assigned after it for the same reason: they must be the last word.
        RunData::SetIns(&r);
        RunData::Difficulty = content->AllDifficulty[1];
        r.Reset(false);
        RunData::NumberofWaves = 20;
        RunData::GameWave = 0;
        r.AddCharacter(content->AllCharacter[0]);
        r.SetDifficulty(content->AllDifficulty[1]);
        // Seeded right before the elite schedule is drawn, so each started run gets the same one.
        platform::Random::InitState(77);
        r.InitElitesSpawn(10, 0.4f);
    }

    /// One wave of the run through the rules alone: experience and level-up picks,
    /// gold, a shop row bought in order while the gold lasts, a crate, silver and wood.
    void PlayWave(RunData& r, BagGrid& grid, int wave) {
        RunData::GameWave = wave;
        // The seed depends on the wave alone. A run resumed at wave 5 therefore draws what the
        // uninterrupted run drew there, however many numbers were used before.
        platform::Random::InitState(1000 + static_cast<uint64_t>(wave));
        ItemService& service = ItemService::ins();
        const int before = r.CurrentLevel;
        r.AddXP(9 + wave * 6);
        // One pick for each level crossed: going from 0 to 2 asks for level 1 and then level 2. An
        // empty first offer is passed over.
        for (int level = before + 1; level <= r.CurrentLevel; ++level) {
            auto picks = service.GetUpgrades(level, {});
            if (picks[0]) r.AddLevelUpItem(picks[0]);
        }
        r.AddGold(20 + wave * 4);

        // Held offers are copied out and the map emptied before the shop rolls. That lets offers
        // locked again below be numbered from 0.
        std::vector<ShopItem> locked;
        for (const auto& [number, offer] : r.LockedShopItems) locked.push_back(offer);
        r.LockedShopItems.clear();
        auto row = service.GetShopItems(wave, 4, {}, &locked, wave == 0);
        // Held offers go to the front, so they get first call on the gold.
        row.insert(row.begin(), locked.begin(), locked.end());
        for (auto& offer : row) {
            auto weapon = std::dynamic_pointer_cast<WeaponCard>(offer.Card);
            const int price = service.GetValue(wave, offer.Card->CardPrice(), true, weapon != nullptr);
            if (r.GetCurrency() < price) {
                // The shop locks by offer slot; locked offers fill the first slots.
                if (wave % 2 == 1) r.LockedShopItems[static_cast<int>(r.LockedShopItems.size())] = offer;
                continue;
            }
            if (weapon) {
                // A weapon with no slot is passed over before a piece is made, so neither grid nor
                // gold changes.
                if (!r.HasWeaponSlotAvailable(static_cast<int>(weapon->AttackType))) continue;
                UIDragItem* piece = grid.AddPiece(weapon);
                // The piece must have a place before the run learns of the weapon. With no room it
                // is taken off the grid again and nothing is paid.
                if (!PlaceAnywhere(grid, piece)) {
                    grid.RemovePiece(piece);
                    continue;
                }
                r.AddWeapon(piece);
            } else {
                r.AddItem(offer.Card);
            }
            r.RemoveCurrency(price);
            offer.IsBought = true;
        }
        if (auto crate = service.ProcessItemBox(wave, wave == 7 ? PickupType::LegendaryBox : PickupType::Box))
            r.AddItem(crate);
        r.AddGameGold(2.5f);
        r.AddWood(1);
        r.AddBonusGold(wave % 3);
        // The extras fall on both sides of the resume after wave 4: waves 3 and 4 must come back
        // from the save, while 6 and 8 are applied on top of a resumed run.
        if (wave == 4) r.AddMinerLevel(2);
        if (wave == 6) r.AddHomeLevel(1);
        if (wave == 8) r.AddWeaponLevel(1, GameData::WeaponsList[2]);
        if (wave == 3) r.BagUnLocks.push_back(12);
    }

    static bool PlaceAnywhere(BagGrid& grid, UIDragItem* piece) {
        // Takes the first free cell with a one-cell shape and returns what Place says about it,
        // without trying further cells. A full grid gives false.
        for (const auto& cell : grid.Cells())
            if (!cell->CurItem) return grid.Place(piece, cell->Position, {{0, 0}});
        return false;
    }

    static void MakeGrid(BagGrid& grid) { grid.AddCells({0, 0}, 4, 4); }

    /// Writes the run's snapshot through its stored form and reads it back.
    static std::unique_ptr<GameSave> Stored(RunData& r) {
        // Going through text matters: a field that GetState fills but the serializer drops would
        // otherwise pass unnoticed.
        auto save = r.GetState({}, 2, false);
        std::string text = SaveManager::Serialize(*save);
        auto read = SaveManager::DeserializeGameSave(text);
        // This records a failure without stopping, so a null save still reaches the caller.
        EXPECT_NE(read, nullptr);
        return read;
    }

    /// Resumes into `r` and lays the pieces back into `grid` as the backpack does.
    void Resume(RunData& r, BagGrid& grid, const GameSave& save) {
        // Registered first, so that the statics in the save are restored to the local run.
        RunData::SetIns(&r);
        r.ResumeFromState(save);
        // BagItems is filled by ResumeFromState, so the pieces can only be laid afterwards. One
        // that finds no place comes back null and is left out of DragWeapons.
        for (const auto& saved : r.BagItems) {
            auto card = content->GetWeaponCard(saved->CardNumber);
            if (UIDragItem* piece = grid.PlaceSaved(*saved, card)) r.DragWeapons.push_back(piece);
        }
    }
};

TEST_F(RunSnapshot, MidRunRoundTripRestoresEveryFieldAndTheTableOrder) {
    RunData original;
    BagGrid grid;
    MakeGrid(grid);
    StartRun(original);
    for (int wave = 0; wave < 6; ++wave) PlayWave(original, grid, wave);
    RunData::ShopBuyAssetCount = 2;
    // These guard against an empty comparison: a run without weapons, picks or elites could match
    // without proving anything.
    ASSERT_GE(original.Weapons.size(), 2u);
    ASSERT_FALSE(original.LevelUpItems.empty());
    ASSERT_FALSE(original.ElitesSpawn.empty());
    const std::string expected = Fingerprint(original);
    auto save = Stored(original);

    RunData resumed;
    BagGrid resumedGrid;
    MakeGrid(resumedGrid);
    // The counter is static and still holds 2; clearing it means the matching fingerprint can only
    // get that 2 from the save.
    RunData::ShopBuyAssetCount = 0;
    Resume(resumed, resumedGrid, *save);
    EXPECT_TRUE(RunData::ResumedFromState);
    EXPECT_EQ(Fingerprint(resumed), expected);
    // Saving the resumed run again must give the same text, which also covers saved fields that
    // the fingerprint does not print.
    EXPECT_EQ(SaveManager::Serialize(*resumed.GetState({}, 2, false)), SaveManager::Serialize(*save));
}

TEST_F(RunSnapshot, TenWavesWithAResumeFromTheFifthEndTheSame) {
    RunData straight;
    BagGrid grid;
    MakeGrid(grid);
    StartRun(straight);
    std::vector<std::unique_ptr<GameSave>> snapshots;
    for (int wave = 0; wave < 10; ++wave) {
        PlayWave(straight, grid, wave);
        snapshots.push_back(Stored(straight));
    }
    // Both expected texts are taken now because the resume below overwrites the statics the
    // fingerprint reads.
    const std::string expected = Fingerprint(straight);
    const std::string expectedSave = SaveManager::Serialize(*snapshots.back());
    ASSERT_GE(straight.CurrentLevel, 4);
    ASSERT_GE(straight.Weapons.size(), 3u);

    RunData resumed;
    BagGrid resumedGrid;
    MakeGrid(resumedGrid);
    // Index 4 was stored after wave 4 was complete, so play goes on with wave 5 and no wave is
    // repeated or missed.
    Resume(resumed, resumedGrid, *snapshots[4]);
    for (int wave = 5; wave < 10; ++wave) PlayWave(resumed, resumedGrid, wave);
    EXPECT_EQ(Fingerprint(resumed), expected);
    EXPECT_EQ(SaveManager::Serialize(*resumed.GetState({}, 2, false)), expectedSave);
}

TEST_F(RunSnapshot, CopiesCharactersAndLevels) {
    RunData r;
    StartRun(r);
    auto gun = content->AllWeapon[3];
    // Added by card and not by piece, so the backpack stays empty and a throwaway grid without
    // cells is enough for the resume below.
    r.AddWeapon(gun, false);
    r.AddWeapon(gun, false);
    r.AddItem(content->AllProp[2]);
    r.CurrentLevel = 6;
    r.CurrentXp = 20;
    auto save = Stored(r);
    // The save holds list positions, not card numbers: the gun numbered 20021 is stored as 3, once
    // per copy.
    EXPECT_EQ(save->Weapons, (std::vector<int>{3, 3}));
    EXPECT_EQ(save->Items, std::vector<int>{2});
    EXPECT_EQ(save->CurrentOtherCharacterID, -1);
    EXPECT_EQ(save->StartingWeapon, -1);

    RunData back;
    Resume(back, *std::make_unique<BagGrid>(), *save);
    EXPECT_EQ(back.Weapons.size(), 2u);
    // The prop's effect is counted once per weapon, so two guns must give two entries after the
    // rebuild.
    EXPECT_EQ(back.AdditionalWeaponEffects.size(), 2u);
    EXPECT_EQ(back.CurrentCharacter, content->AllCharacter[0]);
    // The character counts among the run's items but not among the saved ones, so one saved prop
    // comes back as two.
    EXPECT_EQ(back.Items.size(), 2u);
    EXPECT_EQ(back.CurrentLevel, 6);
    EXPECT_FLOAT_EQ(back.CurrentXp, 20);
    // The threshold is not a leftover from the fresh run's 16; it follows the restored level: (6 +
    // 4) squared is 100.
    EXPECT_EQ(back.NextLevelXp(), 100);
}

TEST_F(RunSnapshot, UnknownIdsAreSkippedAndALockedOfferKeepsItsKind) {
    RunData r;
    StartRun(r);
    auto save = Stored(r);
    save->Weapons = {0, 99};
    save->Items = {-1, 1};
    save->LevelUpItems = {50};
    // Each entry reads wave#type#number. The horde entry carries number 0 and is kept, while the
    // third names an elite that is not in the list and the last cannot be split; both are dropped
    // with a log line.
    save->ElitesSpawn = {"16#2#0", "12#1#502", "13#1#999", "garbage"};
    // The first number picks the card list and the second the position in it: 2 is level-up cards
    // and 0 is weapons. No card answers to 77, so two of the three offers remain, renumbered 0 and
    // 1.
    save->LockedShopItems = {{2, 4, 3}, {0, 1, 3}, {1, 77, 3}};
    platform::LogCapture log;
    RunData back;
    Resume(back, *std::make_unique<BagGrid>(), *save);
    EXPECT_EQ(back.Weapons.size(), 1u);
    // The character plus prop 1; the -1 is skipped.
    EXPECT_EQ(back.Items.size(), 2u);
    EXPECT_TRUE(back.LevelUpItems.empty());
    ASSERT_EQ(back.ElitesSpawn.size(), 2u);
    EXPECT_EQ(back.ElitesSpawn[0].Wave, 16);
    EXPECT_EQ(back.ElitesSpawn[0].Type, ElitesSpawn::EliteType::HORDE);
    EXPECT_EQ(back.ElitesSpawn[1].CardNumber, 502);
    EXPECT_NE(back.ElitesSpawn[1].UnitStats, nullptr);
    // The locked offers take the shop's first slots in their stored order.
    ASSERT_EQ(back.LockedShopItems.size(), 2u);
    EXPECT_EQ(back.LockedShopItems.at(0).Card, content->AllLevelUpCards[4]);
    EXPECT_EQ(back.LockedShopItems.at(1).Card, content->AllWeapon[1]);
    EXPECT_TRUE(log.Contains("AllWeapon has no card 99"));
    EXPECT_TRUE(log.Contains("elite 999 of wave 13 is not in the monster list"));
    EXPECT_TRUE(log.Contains("'garbage'"));
}

TEST_F(RunSnapshot, SavedIntegersWinOverRebuiltBonusesAndStaleEffectsAreDropped) {
    RunData r;
    StartRun(r);
    auto blade = content->AllWeapon[0];
    r.AddWeapon(blade, false);
    r.AddWeapon(blade, false);
    // Two blades bring the set bonus to 1, which gives the edit below a value to differ from.
    ASSERT_EQ(r.GetInt("stat_melee_damage"), 1);
    r.AddItem(content->AllProp[1]);
    auto save = Stored(r);
    for (auto& [key, value] : save->Effects)
        if (key == "stat_melee_damage") value = 40;
    // A next-wave effect that the rebuilt cards do not give is dropped.
    save->StatsNextWave.emplace_back("stat_speed", 99);
    RunData back;
    Resume(back, *std::make_unique<BagGrid>(), *save);
    EXPECT_EQ(back.GetInt("stat_melee_damage"), 40);
    EXPECT_EQ(test::ListSize(back, "stats_next_wave"), 1u);
    std::vector<std::string> keys, backKeys;
    for (const auto& [key, value] : r.GetEffects().Entries()) keys.push_back(key);
    for (const auto& [key, value] : back.GetEffects().Entries()) backKeys.push_back(key);
    // Keys are compared in sequence, since the order of the table is part of what a resume must
    // restore.
    EXPECT_EQ(keys, backKeys);
}

TEST_F(RunSnapshot, SavedPiecesSkipCellsTheGridLacks) {
    BagGrid grid;
    MakeGrid(grid);
    SaveDragItem saved;
    saved.CardNumber = 20001;
    saved.PlaceId = 5;
    saved.BagItems = {5, 6, 99};
    platform::LogCapture log;
    UIDragItem* piece = grid.PlaceSaved(saved, content->AllWeapon[0]);
    ASSERT_NE(piece, nullptr);
    // Cells 5 and 6 exist in the 4 by 4 grid and 99 does not; the piece is still placed, on the
    // two that remain.
    EXPECT_EQ(piece->CurBagItems.size(), 2u);
    EXPECT_EQ(piece->PlaceBagItem->Id, 5);
    EXPECT_TRUE(log.Contains("cell 99"));
    saved.BagItems = {5};
    // Cell 5 still holds the first piece, so a second one saved there is refused with null.
    EXPECT_EQ(grid.PlaceSaved(saved, content->AllWeapon[0]), nullptr);
}

} // namespace
} // namespace bagfire
