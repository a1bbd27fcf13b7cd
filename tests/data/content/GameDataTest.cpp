/*
 * Checks how GameData answers lookups, applies lock state and live-mode lists, builds extra wave
 * groups and restores run values. The first fixture fills a small catalogue by hand with
 * deliberate clashes, such as a shared card number and a weapon of type Money, so that each lookup
 * rule has something to reject. The second fixture has one template of each sort, which makes the
 * generated groups depend on the arguments and the scripted draws alone. Stored locks, the random
 * source, the service hooks and the server mode are shared state outside GameData, so tests set
 * them up before the call that reads them.
 */
#include <gtest/gtest.h>

#include "ContentTestSupport.h"
#include "data/content/ContentDatabase.h"
#include "data/content/ContentServices.h"
#include "data/content/GameData.h"
#include "data/content/ServerGameConfig.h"
#include "platform/core/Log.h"

namespace bagfire {
namespace {

using testing::ScriptedRandom;

// Cards start unlocked, since WeaponDefaultLock set to true means open by default. A test that
// needs a locked weapon has to clear the flag.
std::shared_ptr<WeaponCard> Weapon(int number, const std::string& name, int level, WeaponType type = WeaponType::Pistol,
                                   int rarity = 1) {
    auto card = std::make_shared<WeaponCard>();
    card->CardNumber = number;
    card->ItemName = name;
    card->EquipLevel = level;
    card->WeaponType = type;
    card->Rarity = rarity;
    card->WeaponDefaultLock = true;
    return card;
}

class GameDataLookups : public ::testing::Test {
protected:
    void SetUp() override {
        game.AllWeapon = {Weapon(20001, "Gun", 1), Weapon(21001, "Gun", 2), Weapon(20002, "Coin", 1, WeaponType::Money),
                          Weapon(20003, "Bow", 1, WeaponType::BowArrow, 3), Weapon(20004, "Axe", 1, WeaponType::Axe, 3)};
        // The axe is the one locked weapon, which separates lookups that ask for unlocked cards
        // from those that take all.
        game.AllWeapon[4]->WeaponDefaultLock = false;
        auto equip = std::make_shared<EquipCard>();
        equip->CardNumber = 20003;  // shares a number with a weapon on purpose
        auto helmet = std::make_shared<EquipCard>();
        helmet->CardNumber = 30101;
        game.AllEquips = {equip, helmet};
        for (int i = 0; i < 3; ++i) {
            auto d = std::make_shared<DifficultyCard>();
            d->ID = d->DifficultyLevel = i;
            d->ItemName = "Diff" + std::to_string(i);
            game.AllDifficulty.push_back(d);
        }
        for (int n : {1001, 1018}) {
            auto c = std::make_shared<CharacterCard>();
            c->CardNumber = n;
            c->ItemName = "Role" + std::to_string(n);
            game.AllCharacter.push_back(c);
        }
        // Role 1001 is open by default, while 1018 keeps the default state and counts as locked
        // until a stored value opens it.
        game.AllCharacter[0]->DefaultLockState = true;
        // The list has a stray space and an entry that is no number. Both valid ids must still be
        // found around them.
        game.LimitWeaponIds = "20001, x,20003";
    }
    GameData game;
};

TEST_F(GameDataLookups, WeaponLookupsByNumberNameLevelAndType) {
    EXPECT_EQ(game.GetWeaponCard(21001)->Level(), 2);
    EXPECT_EQ(game.GetWeaponCard(99999), nullptr);
    EXPECT_EQ(game.GetWeaponCard("Gun", 2)->CardNumber, 21001);
    EXPECT_EQ(game.GetWeaponCard("Gun", 3), nullptr);
    EXPECT_EQ(game.GetWeaponCardByType(WeaponType::Axe)->CardNumber, 20004);
    // Money weapons never come out of level lookups, though their level matches.
    auto level1 = game.GetWeaponCards(1, false);
    // The three are the level 1 gun, the bow and the axe. Gun 21001 is level 2 and the coin is
    // money.
    ASSERT_EQ(level1.size(), 3u);
    EXPECT_TRUE(std::none_of(level1.begin(), level1.end(), [](auto& w) { return w->WeaponType == WeaponType::Money; }));
    EXPECT_EQ(game.GetWeaponCards(1, true).size(), 2u);  // the axe is locked
    EXPECT_EQ(game.GetWeaponCardsByRarity(3, false).size(), 2u);
    // The name and level both match the coin, so null shows that the lookup by name also leaves
    // money weapons out.
    EXPECT_EQ(game.GetWeaponCardByName("Coin", 1), nullptr);
    // Kind 0 searches the weapons and returns both levels of the gun. Kind 7 matches no card list,
    // so the result is empty even though the name exists.
    EXPECT_EQ(game.GetCardsFromItemName(0, "Gun").size(), 2u);
    EXPECT_TRUE(game.GetCardsFromItemName(7, "Gun").empty());
}

TEST_F(GameDataLookups, EquipCardPrefersTheWeaponWithTheSameNumber) {
    // Both lists hold 20003, so the cast succeeds only if the weapon list takes precedence over
    // the equips.
    EXPECT_TRUE(std::dynamic_pointer_cast<WeaponCard>(game.GetEquipCard(20003)));
    EXPECT_EQ(game.GetEquipCard(30101), game.AllEquips[1]);
    EXPECT_EQ(game.GetEquipCard(1), nullptr);
}

TEST_F(GameDataLookups, RandomWeaponByRarityUsesTheSharedSourceAndHandlesNone) {
    // Rarity 3 matches the bow and then the axe, so the scripted index 1 picks 20004. For rarity 4
    // there are no candidates and the result must be null.
    ScriptedRandom::Install({}, {1});
    EXPECT_EQ(game.GetRandomWeaponCardByRarity(3, false)->CardNumber, 20004);
    EXPECT_EQ(game.GetRandomWeaponCardByRarity(4, false), nullptr);
}

TEST_F(GameDataLookups, LiveModeExclusionListsApplyOnlyInLiveMode) {
    // The same id is accepted here before live mode is entered and refused after it, so the list
    // alone does not block anything.
    EXPECT_TRUE(game.CheckPropCanUse(0, 20001));
    ServerGameConfig::ins().EnterMode(ServerGameConfig::GameMode::Live, true, true);
    EXPECT_FALSE(game.CheckPropCanUse(0, 20001));
    EXPECT_FALSE(game.CheckPropCanUse(0, 20003));
    EXPECT_TRUE(game.CheckPropCanUse(0, 20002));
    EXPECT_TRUE(game.CheckPropCanUse(1, 20001));  // empty list allows all
    EXPECT_TRUE(game.CheckPropCanUse(5, 20001));  // any other kind
}

TEST_F(GameDataLookups, LockedRolesAndHighestUnlockedDifficulty) {
    auto locked = game.GetLockRoles();
    ASSERT_EQ(locked.size(), 1u);
    EXPECT_EQ(locked[0]->CardNumber, 1018);
    // The stored key is the item name followed by _LOCK, and the value 1 means open. It overrides
    // the card's own default.
    StoreInt("Role1018_LOCK", 1);
    EXPECT_TRUE(game.GetLockRoles().empty());

    // First and third unlocked, second locked: the highest unlocked position wins.
    EXPECT_EQ(game.GetCurMaxLevel(), 0);
    // Difficulty 1 stays locked, so a result of 2 shows that the search does not stop at the first
    // locked entry.
    StoreInt("Diff2_LOCK", 1);
    EXPECT_EQ(game.GetCurMaxLevel(), 2);
}

TEST_F(GameDataLookups, LevelTextColourFallsBackToTheFirstEntry) {
    game.LevelTextColors = {platform::Color{1, 0, 0, 1}, platform::Color{0, 1, 0, 1}};
    // Index 1 gives the green entry, and the alpha comes from the argument instead of the stored
    // colour. Indexes -1 and 9 are out of range and fall back to red.
    EXPECT_FLOAT_EQ(game.GetLevelTextColor(1, 0.5f).g, 1);
    EXPECT_FLOAT_EQ(game.GetLevelTextColor(1, 0.5f).a, 0.5f);
    EXPECT_FLOAT_EQ(game.GetLevelTextColor(-1, 1).r, 1);
    EXPECT_FLOAT_EQ(game.GetLevelTextColor(9, 1).r, 1);
}

TEST_F(GameDataLookups, MetaLevelsBySourceAndUnknownWeaponsGetZeros) {
    // The stub encodes its arguments in the result, so each expected number tells which source and
    // index were asked for. Source 2, kind 0, index 4 gives 204, for example.
    Services().GetMetaLevel = [](int source, int kind, int index) { return kind == 0 ? source * 100 + index : source * 10 + index; };
    auto levels = game.GetWeaponLevels(20048, 1);  // position 1: entries 4..7
    EXPECT_EQ(levels, (std::array<int, 4>{104, 105, 106, 107}));
    // Source 0 adds sources 1 and 2: 104 + 204 = 308, 105 + 205 = 310, and so on. An unknown
    // source such as 7 gives zeros without a sum.
    EXPECT_EQ(game.GetWeaponLevels(20048, 0), (std::array<int, 4>{308, 310, 312, 314}));
    EXPECT_EQ(game.GetWeaponLevels(20048, 7), (std::array<int, 4>{0, 0, 0, 0}));
    platform::LogCapture log;
    EXPECT_EQ(game.GetWeaponLevels(12345, 1), (std::array<int, 4>{0, 0, 0, 0}));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "12345 is not a meta weapon"));
    // This property reads index 3 of source 2, so 2 * 10 + 3 = 23.
    EXPECT_EQ(game.GetMinerLevel(MinerProp::Speed, 2), 23);
    // Source 0 again sums both sources, here at index 5: 15 + 25 = 40. Source 3 is unknown and
    // gives 0.
    EXPECT_EQ(game.GetHomeLevel(HomeProp::Wait, 0), 10 + 5 + 20 + 5);
    EXPECT_EQ(game.GetHomeLevel(HomeProp::Wait, 3), 0);
}

class AdditionalGroups : public ::testing::Test {
protected:
    // With a single entry in each template list, whatever the random picks are, they land on that
    // entry.
    void SetUp() override {
        WaveGroupData g;
        g.repeating = 10;
        game.EndlessGroups = {g};
        game.EndlessUnitGroups = {std::make_shared<WaveUnitData>()};
        game.EndlessEnemy = {std::make_shared<MonsterSettings>()};
    }
    GameData game;
};

TEST_F(AdditionalGroups, CountFollowsNOverFiveRoundedToEven) {
    struct Case {
        int n, groups, minNumber, maxNumber;
    } cases[] = {{2, 0, 0, 0}, {3, 1, 2, 3}, {12, 2, 3, 5}, {13, 3, 4, 7}, {0, 0, 0, 0}};
    for (const Case& c : cases) {
        auto groups = game.GetAdditionalGroups(c.n, 60);
        ASSERT_EQ(static_cast<int>(groups.size()), c.groups) << c.n;
        for (const auto& g : groups) {
            ASSERT_EQ(g.wave_units_data.size(), 1u);
            EXPECT_EQ(g.wave_units_data[0]->min_number, c.minNumber);
            EXPECT_EQ(g.wave_units_data[0]->max_number, c.maxNumber);
            // This compares pointers: the generated unit refers to the same MonsterSettings object
            // as the template list, not to a copy.
            EXPECT_EQ(g.wave_units_data[0]->UnitData, game.EndlessEnemy[0]);
        }
    }
    EXPECT_TRUE(game.EndlessGroups[0].wave_units_data.empty());  // the template is untouched
    // Unit templates are held by shared pointer, so each group needs its own copy of the unit.
    // Writing the new numbers through the shared pointer would change this 1.
    EXPECT_EQ(game.EndlessUnitGroups[0]->min_number, 1);
}

TEST_F(AdditionalGroups, TimingEdgeAreaAndIntervalFollowTheDraws) {
    // Per group: group pick, edge draw, area draw, [area radius], interval, unit pick, enemy pick.
    ScriptedRandom::Install({0.9f, 0.2f, 0.1f, 0.8f}, {0, 250, 6, 0, 0, 0, 7, 0, 0});
    auto groups = game.GetAdditionalGroups(12, 60);
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].spawn_timing, 1);
    EXPECT_EQ(groups[1].spawn_timing, 5);
    EXPECT_TRUE(groups[0].spawn_edge_of_map);
    EXPECT_EQ(groups[0].area, 250);
    EXPECT_EQ(groups[0].repeating_interval, 6);
    EXPECT_FALSE(groups[1].spawn_edge_of_map);
    EXPECT_EQ(groups[1].area, -1);
    EXPECT_EQ(groups[1].repeating_interval, 7);
    EXPECT_EQ(groups[0].repeating, 10);
}

TEST_F(AdditionalGroups, EmptyTemplateListsGiveNoGroupsAndAWarning) {
    // One empty list out of the three is enough to stop generation, because a group cannot be
    // completed without an enemy.
    game.EndlessEnemy.clear();
    platform::LogCapture log;
    EXPECT_TRUE(game.GetAdditionalGroups(12, 60).empty());
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "empty"));
}

TEST(GameDataRunValues, CurMaxEnemiesAndCartStateGoBackAtRunStart) {
    GameData game;
    auto d = std::make_shared<DifficultyCard>();
    d->CurMaxEnemies = 120;
    game.AllDifficulty = {d};
    auto w = std::make_shared<WeaponCard>();
    game.AllWeapon = {w};
    // The authored values must be kept before a run changes them, since ResetRunValues goes back
    // to what was recorded here.
    game.KeepAuthoredValues();
    d->CurMaxEnemies = 300;
    w->CartState = CartState::Equip;
    game.ResetRunValues();
    EXPECT_EQ(d->CurMaxEnemies, 120);
    EXPECT_EQ(w->CartState, CartState::Show);
}

TEST(GameDataGift, ShowGiftRoleOpensOnlyWithLockedRolesAndAWinningDraw) {
    GameData game;
    auto role = std::make_shared<CharacterCard>();
    role->ItemName = "Locked";
    game.AllCharacter = {role};
    int opened = 0, granted = 0, called = 0;
    // Id 2000 has a rate of 40, and other ids get -1.
    Services().GetGiftRate = [](int id) { return id == 2000 ? 40 : -1; };
    Services().OpenGiftMenu = [&](int, std::function<void(int)> done) {
        ++opened;
        // The menu stub finishes at once, so the grant and the callback have already happened when
        // ShowGiftRole returns.
        done(1);
    };
    Services().AddGiftGoods = [&](int) { ++granted; };
    // The comparison is inclusive: a draw of 40 against a rate of 40 wins, and 41 loses.
    ScriptedRandom::Install({}, {40, 41});
    game.ShowGiftRole(2000, [&] { ++called; });
    game.ShowGiftRole(2000, [&] { ++called; });  // 41 > rate: nothing
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(called, 1);
    role->DefaultLockState = true;  // every role unlocked: no menu, no callback
    game.ShowGiftRole(2000, [&] { ++called; });
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(called, 1);
}

} // namespace
} // namespace bagfire
