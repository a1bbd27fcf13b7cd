/*
 * Checks the equipment pieces of the account, from rolling and dropping them to wearing,
 * levelling, recycling and saving, together with the gifts, goods and weapon fragments that grant
 * them. Cards come from JSON content written by the fixture; the save manager turns a card into a
 * piece with its own id, bonuses and level, and the piece builds its effects from both. Random
 * results are made exact by replacing the random source just before a draw. Effects act on a run
 * only through hooks, which the fixture points at a simple table. Content must be in place before
 * the save manager wakes.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "../content/ContentTestSupport.h"
#include "data/content/ContentDatabase.h"
#include "data/content/GameData.h"
#include "data/save/CurrentSettings.h"
#include "data/save/EquipData.h"
#include "data/save/Prefs.h"
#include "data/save/SaveManager.h"
#include "platform/core/Random.h"

using namespace bagfire;
using nlohmann::json;
namespace bt = bagfire::testing;

namespace {

/// Scripted unit draws in order (then 0); integer draws follow from them.
class ScriptedSource final : public platform::RandomSource {
public:
    explicit ScriptedSource(std::vector<float> values) : m_values(std::move(values)) {}
    // An integer draw scales this value by the size of its range, so 7.5 / 9 gives 7 out of 0..8.
    // The added half keeps the result in the middle of its step, away from rounding errors.
    float Value() override { return m_next < m_values.size() ? m_values[m_next++] : 0.0f; }
    // Seeding is ignored, so the scripted order cannot be disturbed by code that reseeds.
    void Seed(uint64_t) override {}

private:
    std::vector<float> m_values;
    std::size_t m_next = 0;
};

/// A run stand-in: the integer table the pieces write into.
struct FakeRun {
    // Reading an absent key with operator[] creates it as 0, so effects can add to a value that
    // was never set.
    std::map<std::string, int> values;
};

// Builds the JSON of one weapon card. The slot is fixed at 0, and upgrades holds the bonus values
// level after level.
json Weapon(int number, const std::string& name, int level, json effects = json::array(),
            std::vector<float> upgrades = {}) {
    return {{"kind", "WeaponCard"}, {"CardNumber", number},       {"ItemName", name},
            {"EquipLevel", level},  {"EquipType", 0},            {"Effects", std::move(effects)},
            {"UpgradeValues", upgrades}};
}

// Builds the JSON of one armour card; unlike a weapon, it is given its slot by the caller.
json Equip(int number, const std::string& name, int slot, int level, json effects = json::array(),
           std::vector<float> upgrades = {}) {
    return {{"kind", "EquipCard"}, {"CardNumber", number}, {"ItemName", name},           {"EquipLevel", level},
            {"EquipType", slot},   {"Effects", effects},   {"UpgradeValues", upgrades}};
}

// Loads a small set of cards, goods and activities, wires the effect hooks and wakes both
// services. The content folder is declared before the services, so it outlives them.
struct EquipmentFixture : ::testing::Test {
    bt::FakeEffectKinds kinds;
    bt::TempContentDir dir;
    std::unique_ptr<SaveManager> sm;
    std::unique_ptr<CurrentSettings> cs;

    void SetUp() override {
        // The tests depend on the gaps in this data: there are weapons of levels 1, 2 and 4 but
        // none of level 3, the Monk starts locked, and the Staff exists only as the Monk's first
        // weapon.
        json data = {
            {"AllCharacter",
             json::array({{{"kind", "CharacterCard"}, {"CardNumber", 1001}, {"ItemName", "Knight"},
                           {"DefaultLockState", true}, {"FirstWeapons", json::array({Weapon(20001, "Bow", 1)})}},
                          {{"kind", "CharacterCard"}, {"CardNumber", 1002}, {"ItemName", "Monk"},
                           {"DefaultLockState", false}, {"FirstWeapons", json::array({Weapon(20005, "Staff", 1)})}}})},
            {"AllWeapon",
             json::array({Weapon(20001, "Bow", 1, json::array(), {5, 2, 5, 2, 10, 3}),
                          Weapon(20002, "Turret", 1, json::array({{{"kind", "TurretEffect"}, {"Key", "turret"}}})),
                          Weapon(20003, "Axe", 2), Weapon(20004, "Gun", 4)})},
            {"AllEquips", json::array({Equip(30001, "Ring3", 4, 3), Equip(30002, "Helmet2", 1, 2),
                                       Equip(30003, "Armor4", 2, 4,
                                             json::array({{{"kind", "StatEffect"}, {"Key", "stat_armor"}}}),
                                             {1.5f, 9, 2.5f, 9})})},
            {"AllDifficulty", json::array({{{"kind", "DifficultyCard"}, {"CardNumber", 5000}, {"DifficultyLevel", 0}},
                                           {{"kind", "DifficultyCard"}, {"CardNumber", 5001}, {"DifficultyLevel", 1}},
                                           {{"kind", "DifficultyCard"}, {"CardNumber", 5002}, {"DifficultyLevel", 2}}})},
        };
        dir.Write("Singletons/GameData.json", data);
        dir.Write("Singletons/ActivityData.json", json{{"Activitys", json::array({{{"Id", 4}}, {{"Id", 6}}})}});
        dir.Write("Singletons/ItemService.json",
                  json{{"GoodsConfigs", json::array({{{"Id", 1}, {"GoodsType", 101}},
                                                     {{"Id", 5}, {"GoodsType", 4}},
                                                     {{"Id", 7}, {"GoodsType", 3}},
                                                     {{"Id", 40}, {"GoodsType", 12}, {"Prop", 20001}},
                                                     {{"Id", 41}, {"GoodsType", 12}, {"Prop", 20003}}})}});
        // The folder has to be set before the first use of GameData below, which loads from it.
        ContentDatabase::SetContentDir(dir.Path());
        ASSERT_TRUE(GameData::Instance()) << "fixture content did not load";

        EquipEffectHooks::Get().MakePlainEffect = [](const std::string& key, int value) {
            return bt::FakeEffectKinds::Make("Effect", key, value);
        };
        // Applying and removing share one function with opposite signs, so removing a piece takes
        // back exactly what it added.
        auto add = [](Effect& e, RunData& run, int sign) {
            auto* d = bt::FakeEffectKinds::Data(&e);
            // The run is really a FakeRun passed under the RunData type. That works because these
            // hooks cast it back before touching it; code that used a RunData member directly
            // would read the wrong memory.
            reinterpret_cast<FakeRun&>(run).values[d->Key] += sign * d->value;
        };
        EquipEffectHooks::Get().Apply = [add](Effect& e, RunData& run) { add(e, run, 1); };
        EquipEffectHooks::Get().UnApply = [add](Effect& e, RunData& run) { add(e, run, -1); };
        EquipEffectHooks::Get().GetIntValue = [](RunData& run, const std::string& key) {
            return reinterpret_cast<FakeRun&>(run).values[key];
        };
        // Replaces the value instead of adding to it, unlike Apply.
        EquipEffectHooks::Get().UpdateEffectValue = [](RunData& run, const std::string& key, int v) {
            reinterpret_cast<FakeRun&>(run).values[key] = v;
        };
        sm = std::make_unique<SaveManager>();
        ASSERT_TRUE(sm->Awake());
        cs = std::make_unique<CurrentSettings>();
        ASSERT_TRUE(cs->Awake());
    }
    // The hooks are global, so they are emptied again to keep this fixture's functions out of
    // later tests.
    void TearDown() override { EquipEffectHooks::Get() = EquipEffectHooks{}; }

    // Callers dereference the result without a check, so the number must be one of the cards in
    // the fixture data.
    std::shared_ptr<EquipCard> Card(int number) { return GameData::Instance()->GetEquipCard(number); }
};

} // namespace

TEST_F(EquipmentFixture, RingsGetTwoAscendingAffixesOtherArmourOne) {
    // GetRandomN draws 7 then 2 (from 0..8): sorted, the ring takes both.
    platform::Random::SetSource(std::make_unique<ScriptedSource>(std::vector<float>{7.5f / 9, 2.5f / 9}));
    EquipData* ring = sm->DropEquip(*Card(30001));
    // The sorted draws 2 and 7 pick stat_luck and stat_lifesteal. With the same draws the helmet
    // below keeps only the first, and its luck is 10 instead of 25, so the amount depends on the
    // card as well as on the draw.
    EXPECT_EQ(ring->ExtraEffects, (std::vector<std::pair<std::string, int>>{{"stat_luck", 25}, {"stat_lifesteal", 6}}));
    EXPECT_EQ(ring->Effects.size(), 2u);

    platform::Random::SetSource(std::make_unique<ScriptedSource>(std::vector<float>{7.5f / 9, 2.5f / 9}));
    EquipData* helmet = sm->DropEquip(*Card(30002));
    EXPECT_EQ(helmet->ExtraEffects, (std::vector<std::pair<std::string, int>>{{"stat_luck", 10}}));
    EXPECT_EQ(helmet->Id, ring->Id + 1);
    // EquipId holds the next free id, one above the piece handed out last.
    EXPECT_EQ(sm->EquipId(), helmet->Id + 1);
}

TEST_F(EquipmentFixture, WeaponPiecesGetTheirTwoFixedBonuses) {
    EquipData* turret = sm->DropEquip(*Card(20002));
    // A weapon whose card carries a turret effect gets engineering where others get percent
    // damage; attack speed is the second bonus in both cases. No random draw is involved, and both
    // start at 0.
    EXPECT_EQ(turret->ExtraEffects,
              (std::vector<std::pair<std::string, int>>{{"stat_engineering", 0}, {"stat_attack_speed", 0}}));
    EquipData* axe = sm->DropEquip(*Card(20003));
    EXPECT_EQ(axe->ExtraEffects,
              (std::vector<std::pair<std::string, int>>{{"stat_percent_damage", 0}, {"stat_attack_speed", 0}}));
}

TEST_F(EquipmentFixture, LevelBonusesFollowTheTablesAndTheCardUpgrades) {
    EquipData armour;
    armour.CardNumber = 30002;  // a level-2 helmet
    armour.ExtraEffects = {{"stat_lifesteal", 4}};
    armour.Level = 3;
    // Builds the effects from the card and the extra bonuses, so both have to be set first.
    armour.InitEffect();
    EXPECT_FLOAT_EQ(armour.GetLevelUpProp(0, 3), 2.4f);
    FakeRun run;
    armour.EquipThis(reinterpret_cast<RunData&>(run));
    // The level bonus of 2.4 is cut to a whole 2 before it joins the base value of 4, giving 6.
    EXPECT_EQ(run.values["stat_lifesteal"], 4 + 2);
    armour.DiscardThis(reinterpret_cast<RunData&>(run));
    // Removing the piece must subtract the level bonus as well as the base value, or some of it
    // would stay in the run.
    EXPECT_EQ(run.values["stat_lifesteal"], 0);

    EquipData bow;
    bow.CardNumber = 20001;
    bow.ExtraEffects = {{"stat_percent_damage", 0}, {"stat_attack_speed", 0}};
    bow.InitEffect();
    // The card's upgrade values 5, 2, 5, 2, 10, 3 are pairs, one pair per level. Up to level 3 the
    // first bonus sums 5 + 5 + 10 = 20 and the second 2 + 2 + 3 = 7.
    EXPECT_FLOAT_EQ(bow.GetLevelUpProp(0, 3), 20.0f);
    EXPECT_FLOAT_EQ(bow.GetLevelUpProp(1, 3), 7.0f);

    // An armour card's own authored effect sums the card's upgrade values at its position.
    EquipData plate;
    plate.CardNumber = 30003;
    auto cardEffect = Card(30003)->Effects[0];
    // The effect is first on its card, so it takes the first value of each pair: 1.5 + 2.5 = 4 at
    // level 2. An effect that does not belong to the card has no position and gets 0.
    EXPECT_FLOAT_EQ(plate.GetLevelUpProp(*cardEffect, 2), 4.0f);
    EXPECT_FLOAT_EQ(plate.GetLevelUpProp(*bt::FakeEffectKinds::Make("Effect", "stat_x", 1), 2), 0.0f);
}

TEST_F(EquipmentFixture, StatsTextShowsTheGainToTheTargetLevel) {
    // Returns just the key, so what follows it in the text comes from GetStatsText itself.
    EquipEffectHooks::Get().EffectText = [](const Effect& e, CardBase*, int, int) {
        return bt::FakeEffectKinds::Data(&e)->Key;
    };
    EquipData armour;
    armour.CardNumber = 30002;
    armour.ExtraEffects = {{"stat_lifesteal", 4}};
    armour.Level = 1;
    armour.InitEffect();
    // The gain is the difference between two levels: 2.4 at level 3 minus 0.8 at level 1 is 1.6.
    // At the target level there is no gain, and the coloured part is left out.
    EXPECT_EQ(armour.GetStatsText(3), "stat_lifesteal<color=#FFB800>  (+1.6)</color>\r\n");
    armour.Level = 3;
    EXPECT_EQ(armour.GetStatsText(3), "stat_lifesteal\r\n");
}

TEST_F(EquipmentFixture, FirstStartEquipsUnlockedCharactersAndGrantsTheGift) {
    sm->InitEquipData();
    ASSERT_EQ(sm->state.EquipDatas.size(), 1u);  // the Monk is locked
    const EquipData& bow = *sm->state.EquipDatas[0];
    EXPECT_EQ(bow.CardNumber, 20001);
    EXPECT_TRUE(bow.IsEquip);
    // The worn piece is recorded per character and slot, both in the piece's own flag and as an id
    // in the prefs.
    EXPECT_EQ(sm->GetEquipWeaponId(1001, EquipType::Weapon), bow.Id);
    EXPECT_EQ(prefs::GetInt("EquipWeaponId_1001_Weapon"), bow.Id);
    EXPECT_EQ(sm->GetEquipData(1001, EquipType::Weapon), sm->state.EquipDatas[0].get());
    EXPECT_EQ(sm->GetEquipData(1002, EquipType::Weapon), nullptr);
    EXPECT_EQ(sm->state.GoldsNumber, 200);
    EXPECT_EQ(sm->GetGoodsNum(7), 1);

    // Reloaded, the pieces rebuild their effects.
    SaveManager::ResetStatics();
    SaveManager again;
    ASSERT_TRUE(again.Awake());
    ASSERT_EQ(again.state.EquipDatas.size(), 1u);
    // Both effects come from the weapon's two fixed bonuses, since the Bow card has none of its
    // own.
    EXPECT_EQ(again.state.EquipDatas[0]->Effects.size(), 2u);
}

TEST_F(EquipmentFixture, WearRecycleAndSorting) {
    // CreateEquip puts the piece in both the owned and the dropped list, while DropEquip fills
    // only the dropped one.
    EquipData* owned = sm->CreateEquip(*Card(30002));
    const int ownedId = owned->Id;
    EXPECT_EQ(sm->state.TempEquipDatas.size(), 1u);
    EXPECT_EQ(sm->GetEquipData(ownedId), sm->state.EquipDatas.back().get());
    // The owned piece is the dropped one itself.
    EXPECT_EQ(sm->state.EquipDatas.back(), sm->state.TempEquipDatas.back());

    // This is a copy, so setting its level does not touch the piece in the dropped list.
    EquipData low = *sm->DropEquip(*Card(30002));
    low.Level = 0;
    sm->AddDropEquip(low);
    sm->state.EquipDatas[0]->Level = 4;
    EquipData worn = *sm->DropEquip(*Card(30002));
    worn.IsEquip = true;
    sm->AddDropEquip(worn);
    auto list = sm->GetAllNoEquipData(EquipType::Head);
    // Of the three owned helmets the worn one is left out, and the other two are listed with the
    // higher level first.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->Level, 4);
    EXPECT_TRUE(sm->GetAllNoEquipData(EquipType::Ring).empty());

    // A dropped piece picked up at the end of a wave is owned as the same piece.
    EquipData* picked = sm->DropEquip(*Card(30001));
    sm->AddDropEquip(picked->Id);
    EXPECT_EQ(sm->state.EquipDatas.back().get(), picked);

    // Only the dropped list is emptied. Pieces that are also owned stay alive because both lists
    // share them, so the picked pointer is still valid afterwards.
    sm->ClearTempEquipDatas();
    EXPECT_TRUE(sm->state.TempEquipDatas.empty());
    EXPECT_EQ(sm->GetEquipData(picked->Id), picked);
    const std::size_t before = sm->state.EquipDatas.size();
    sm->RemoveEquipData(ownedId);
    EXPECT_EQ(sm->state.EquipDatas.size(), before - 1);
    // An unknown id is ignored and removes nothing.
    sm->RemoveEquipData(99999);
    EXPECT_EQ(sm->state.EquipDatas.size(), before - 1);
    // The removal has reached the stored save, not only the list in memory.
    EXPECT_EQ(SaveManager::DeserializePlayerSave(prefs::GetString("save", ""))->EquipDatas.size(), before - 1);
    // Ids are never handed out twice.
    EXPECT_GT(sm->DropEquip(*Card(30002))->Id, worn.Id);
}

TEST_F(EquipmentFixture, DrawCounterGuaranteesTheTopLevel) {
    sm->ShopTimes(9);
    platform::Random::SetSource(std::make_unique<ScriptedSource>(std::vector<float>{0.1f}));
    // The three numbers are cumulative limits: below 0.5 is level 1, below 0.8 level 2, below 0.95
    // level 3, and the rest level 4. A roll of 0.1 would give level 1, but with the counter at 9
    // this counting draw is raised to level 4 and the counter starts over.
    EquipData* piece = sm->CreateEquipData(true, true, {0.5f, 0.8f, 0.95f}, 0);
    ASSERT_TRUE(piece);
    EXPECT_EQ(piece->CardNumber, 20004);
    EXPECT_EQ(sm->ShopTimes(), 0);

    sm->ShopTimes(9);
    platform::Random::SetSource(std::make_unique<ScriptedSource>(std::vector<float>{0.1f}));
    piece = sm->CreateEquipData(true, false, {0.5f, 0.8f, 0.95f}, 0);
    ASSERT_TRUE(piece);
    // Two weapons have level 1; the script has run out by then, so the second draw is 0 and picks
    // the first of them.
    EXPECT_EQ(piece->CardNumber, 20001);  // level 1, the counter untouched
    EXPECT_EQ(sm->ShopTimes(), 9);

    // A default level wins, but a counting draw that rolled 4 still resets the counter.
    sm->ShopTimes(3);
    // 0.99 lies above the last limit and rolls level 4, while the default level of 2 decides which
    // card is handed out.
    platform::Random::SetSource(std::make_unique<ScriptedSource>(std::vector<float>{0.99f}));
    piece = sm->CreateEquipData(false, true, {0.5f, 0.8f, 0.95f}, 2);
    ASSERT_TRUE(piece);
    EXPECT_EQ(piece->CardNumber, 20003);
    EXPECT_EQ(sm->ShopTimes(), 0);
    EXPECT_EQ(sm->state.EquipDatas.back()->CardNumber, 20003);

    // No weapon card of the rolled level: nothing.
    platform::Random::SetSource(std::make_unique<ScriptedSource>(std::vector<float>{0.9f}));
    EXPECT_EQ(sm->CreateEquipData(true, false, {0.5f, 0.8f, 0.95f}, 0), nullptr);
}

TEST_F(EquipmentFixture, PassedLevelsAndCarriedEquipment) {
    // -1 means that no level has been passed yet, since 0 is itself a valid level.
    EXPECT_EQ(sm->GetMaxPassLevel(), -1);
    EXPECT_EQ(SaveManager::MaxTakeEquipNumber(), 6);
    sm->UpdateCharacterMaxLevel("Knight", 0);
    EXPECT_EQ(sm->GetMaxPassLevel(), 0);
    EXPECT_EQ(SaveManager::MaxTakeEquipNumber(), 6);
    sm->UpdateCharacterMaxLevel("Monk", 2);
    // The result is the best over all characters: the Monk's 2 counts although the Knight has only
    // reached 0.
    EXPECT_EQ(sm->GetMaxPassLevel(), 2);  // level 1 counts as passed too
    EXPECT_EQ(SaveManager::MaxTakeEquipNumber(), 7);
}

TEST_F(EquipmentFixture, TowerWeaponLevelsByListPosition) {
    sm->AddWeaponLevel(2, GameData::WeaponsList[3]);
    // The levels of all tower weapons share one flat list with four entries each: position 3 and
    // level 2 give 3 x 4 + 2 = 14. The locks have a single entry per weapon.
    EXPECT_EQ(sm->state.WeaponLevels[14], 1);
    sm->SetWeaponUnLock(GameData::WeaponsList[5]);
    EXPECT_EQ(sm->state.WeaponLocks[5], 1);
    // A weapon that is not a tower weapon has no entry: nothing is written, least of
    // all into the first weapon's levels or lock.
    platform::LogCapture log;
    // Copies taken before the calls, so the comparison covers the whole lists and not just the
    // first entries.
    const auto levels = sm->state.WeaponLevels;
    const auto locks = sm->state.WeaponLocks;
    sm->AddWeaponLevel(1, 424242);
    sm->SetWeaponUnLock(424242);
    EXPECT_EQ(sm->state.WeaponLevels, levels);
    EXPECT_EQ(sm->state.WeaponLocks, locks);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "424242"));
}

#include "framework/config/ClientStaticConfig.h"
#include "framework/helpers/GameClock.h"
#include "platform/core/Log.h"

TEST_F(EquipmentFixture, RoleGiftUnlocksALockedCharacterWithItsWeapon) {
    ClientStaticConfig config;
    GiftConfig role;
    role.Id = 3;
    role.TypeId = GiftType::Role;
    role.Name = "Gift_Role";
    GiftConfig gold;
    gold.Id = 4;
    gold.TypeId = GiftType::NotLevel;
    // Pairs of an amount and its weight: 10 with weight 30 and 20 with weight 70. The limit is
    // inclusive, so a draw of exactly 30 still takes the first amount.
    gold.Items = {10, 30, 20, 70};
    config.Gifts = {role, gold};
    ClientStaticConfig::SetInstance(config);

    auto monk = GameData::Instance()->GetCharacter(1002);
    // The gift only has something to unlock while the Monk is locked, so this is checked before it
    // is granted.
    ASSERT_TRUE(monk && monk->IsLock());
    platform::LogCapture log;
    sm->AddGiftGoods(*SaveManager::GetGiftConfig(3), 0);
    EXPECT_TRUE(log.Contains("UnLock:Monk"));
    EXPECT_EQ(prefs::GetInt("Monk_LOCK"), 1);
    EXPECT_FALSE(monk->IsLock());  // the card reads the same store
    ASSERT_EQ(sm->state.EquipDatas.size(), 1u);
    // The new piece is the Staff, the first weapon named on the Monk's own card, although the
    // general weapon list does not hold it.
    EXPECT_EQ(sm->state.EquipDatas[0]->CardNumber, 20005);
    log.Clear();
    sm->AddGiftGoods(*SaveManager::GetGiftConfig(3), 0);  // nobody left to unlock
    EXPECT_FALSE(log.Contains("UnLock:"));
    EXPECT_EQ(sm->state.EquipDatas.size(), 1u);

    // Draw 30 of 0..99 picks the first amount: 5 x 10 gold.
    platform::Random::SetSource(std::make_unique<ScriptedSource>(std::vector<float>{30.5f / 100}));
    const int before = sm->state.GoldsNumber;
    sm->AddGiftGoods(*SaveManager::GetGiftConfig(4), 5);
    EXPECT_EQ(sm->state.GoldsNumber, before + 50);
    EXPECT_TRUE(log.Contains("GetGiftEquip:10"));
}

TEST_F(EquipmentFixture, TimedGiftFromAConfigurationExpiresAfterItsHours) {
    ClientStaticConfig config;
    GiftConfig timed;
    timed.Id = 8;
    timed.Name = "Gift_Timed";
    // Counted in hours: 24 x 3600 = 86400 seconds are added to the current time to get the expiry.
    timed.LimitTime = 24;
    GiftConfig sameName = timed;
    sameName.Id = 9;
    config.Gifts = {timed, sameName};
    ClientStaticConfig::SetInstance(config);
    GameClock::SetDeviceClock([] { return 2'000'000.0 * 1000.0; });

    sm->AddGiftData(*SaveManager::GetGiftConfig(8), 60);
    ASSERT_EQ(sm->GetGiftDataCount(), 1);
    EXPECT_EQ(sm->state.GiftDatas[0].ExpireTime, 2'000'000 + 86400);
    EXPECT_EQ(sm->state.GiftDatas[0].Value, 60);
    // The name is not stored with a gift that has a configuration. Gift 9 still counts as present,
    // because names are compared through the configurations and both say Gift_Timed.
    EXPECT_FALSE(sm->state.GiftDatas[0].Name);
    EXPECT_TRUE(sm->GiftContainsName(9));
    sm->AddGiftData(*SaveManager::GetGiftConfig(9), 60);  // same configured name: not twice
    EXPECT_EQ(sm->GetGiftDataCount(), 1);

    // Exactly the expiry second; a gift is already gone at that moment, not one second later.
    GameClock::SetDeviceClock([] { return (2'000'000.0 + 86400.0) * 1000.0; });
    sm->RemoveExpireGiftData();
    EXPECT_EQ(sm->GetGiftDataCount(), 0);
}

#include "data/content/GoodsConfig.h"
#include "data/content/WeaponCard.h"

TEST_F(EquipmentFixture, GoodsByTypeAndWeaponFragments) {
    auto bow = GameData::Instance()->GetWeaponCard(20001);
    auto axe = GameData::Instance()->GetWeaponCard(20003);
    ASSERT_TRUE(bow && axe);
    // Goods the account has never held give a null entry, a count of 0 and a refused reduction.
    EXPECT_EQ(sm->GetGoods(GoodsType::Draw), nullptr);
    EXPECT_EQ(sm->GetGoodsNum(GoodsType::Draw), 0);
    EXPECT_FALSE(sm->ReduceGoods(GoodsType::Draw, 1));
    // Goods 5 is the content row whose type matches Draw, so what is added by id can be read and
    // spent by type.
    sm->AddGoods(5, 3, false);
    EXPECT_EQ(sm->GetGoodsNum(GoodsType::Draw), 3);
    // Asking for more than is held takes nothing, so the full 3 are still there for the next call.
    EXPECT_FALSE(sm->ReduceGoods(GoodsType::Draw, 4));
    EXPECT_TRUE(sm->ReduceGoods(GoodsType::Draw, 3));
    EXPECT_EQ(sm->GetGoodsNum(5), 0);

    // Fragments are ordinary goods found by the weapon number in their Prop field: Bow fragments
    // are goods 40, Axe fragments goods 41.
    EXPECT_TRUE(sm->AddWeaponDebris(*bow, 6));
    EXPECT_EQ(sm->GetWeaponDebrisCount(*bow), 6);
    EXPECT_EQ(sm->GetWeaponDebrisCount(*axe), 0);
    // Taking 7 from 6 would go below zero, so the whole change is refused and the count stays at
    // 6.
    EXPECT_FALSE(sm->AddWeaponDebris(*bow, -7));
    EXPECT_EQ(sm->GetWeaponDebrisCount(*bow), 6);
    EXPECT_TRUE(sm->AddWeaponDebris(*bow, -6));
    EXPECT_EQ(sm->GetWeaponDebrisCount(*bow), 0);
    auto gun = GameData::Instance()->GetWeaponCard(20004);  // no fragment goods in the content
    platform::LogCapture log;
    EXPECT_FALSE(sm->AddWeaponDebris(*gun, 1));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "20004"));
}

TEST_F(EquipmentFixture, ContentGrantsReachTheAccount) {
    auto gold = GoodsConfig::Find(1);
    ASSERT_TRUE(gold);
    const int before = sm->state.GoldsNumber;
    // Goods of the gold kind go straight into the balance, while goods 7 is kept as a counted
    // entry of the account.
    gold->AddGoods(25, true);
    EXPECT_EQ(sm->state.GoldsNumber, before + 25);
    GoodsConfig::Find(7)->AddGoods(2, false);
    EXPECT_EQ(sm->GetGoodsNum(7), 2);
    // The saved entry finds its content row again and returns the very object the content lookup
    // gives.
    EXPECT_EQ(sm->state.GoodsDatas[0].Config(), GoodsConfig::Find(7));
}

#include "framework/clock/DailyReset.h"

TEST_F(EquipmentFixture, ClockDailyResetClearsEveryActivityPassFlag) {
    SaveManager::SetActivityPassState(4, 1);
    SaveManager::SetActivityPassState(6, 1);
    // The reset goes through the activities of the content, so a flag with an unknown id is not
    // reached and stays set.
    SaveManager::SetActivityPassState(9, 1);  // not an activity of the content
    DailyReset::Run(DailyResetStep::Activities);
    EXPECT_FALSE(SaveManager::ActivityPassState(4));
    EXPECT_FALSE(SaveManager::ActivityPassState(6));
    EXPECT_TRUE(SaveManager::ActivityPassState(9));
}
