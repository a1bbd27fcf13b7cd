/*
 * Checks card rules through stored integers, lock answers, upgrade costs, stat sums and effect
 * text. Progress such as level, stars and the equipped flag lives in a key-value store under names
 * built from ItemName, so a test sets ItemName before it touches a key. Facts about the game
 * arrive through replaceable functions in Services(), and run actions and effect texts through
 * CardBase::RunHooks(). Both are shared state, so a replacement stays in force for later steps
 * until it is set again.
 */
#include <gtest/gtest.h>

#include "ContentTestSupport.h"
#include "data/content/ContentDatabase.h"
#include "data/content/ContentServices.h"
#include "platform/core/Log.h"
#include "data/content/GameData.h"

namespace bagfire {
namespace {

using testing::FakeEffectKinds;

TEST(CardKeys, PropertiesReadTheKeysFormedFromTheItemName) {
    CharacterCard role;
    role.ItemName = "Txt_Character_Ranger";
    WeaponCard gun;
    gun.ItemName = "Txt_Weapon_Pistol";
    gun.EquipLevel = 2;
    EquipCard helmet;
    helmet.ItemName = "Txt_Equip_Helmet";
    // Defaults when nothing is stored.
    EXPECT_EQ(role.Level(), -1);
    EXPECT_EQ(role.LevelUp(), 1);
    EXPECT_EQ(role.EndLessLevel(), -1);
    EXPECT_EQ(role.EndLessDiff(), -1);
    EXPECT_EQ(gun.LevelUp(), 1);
    EXPECT_EQ(gun.StarUp(), 0);
    EXPECT_FALSE(gun.IsEquiped());
    // Level() of a weapon comes from EquipLevel, while Level() of a character comes from the
    // store, so the same method name has two sources.
    EXPECT_EQ(gun.Level(), 2);  // the authored level, not a key
    StoreInt("Txt_Character_Ranger_Level", 4);
    StoreInt("Txt_Character_Ranger_LevelUp", 7);
    StoreInt("Txt_Character_Ranger_EndLessLevel", 33);
    StoreInt("Txt_Character_Ranger_EndLessDiff", 2);
    StoreInt("Txt_Weapon_Pistol_LevelUp", 12);
    StoreInt("Txt_Equip_Helmet_LevelUp", 3);
    gun.SetStarUp(2);
    gun.SetIsEquiped(true);
    // This key has no underscore between the item name and its suffix, unlike the others: the
    // value lands under "Txt_Character_RangerTodayADPro". Changing the join would lose values
    // already stored.
    role.SetADPro(5);
    EXPECT_EQ(role.Level(), 4);
    EXPECT_EQ(role.LevelUp(), 7);
    EXPECT_EQ(role.EndLessLevel(), 33);
    EXPECT_EQ(role.EndLessDiff(), 2);
    EXPECT_EQ(gun.LevelUp(), 12);
    EXPECT_EQ(helmet.LevelUp(), 3);
    EXPECT_EQ(StoredInt("Txt_Weapon_Pistol_StarUp", 0), 2);
    EXPECT_EQ(StoredInt("Txt_Weapon_Pistol_Equiped", 0), 1);
    EXPECT_EQ(StoredInt("Txt_Character_RangerTodayADPro", 0), 5);
    EXPECT_EQ(role.GetADPro(), 5);
    StoreInt("Txt_Weapon_Pistol_Equiped", 2);
    EXPECT_FALSE(gun.IsEquiped());  // only 1 counts
}

TEST(CardLocks, CharacterRule) {
    CharacterCard role;
    role.ItemName = "R";
    EXPECT_TRUE(role.IsLock());
    Services().EnableLockRole = [] { return true; };
    EXPECT_FALSE(role.IsLock());
    // Back to false so that the default flag is the only thing that can open the character in the
    // next check.
    Services().EnableLockRole = [] { return false; };
    // Despite its name, true means the card is open from the start; WeaponDefaultLock and
    // PropDefaultLock work the same way.
    role.DefaultLockState = true;
    EXPECT_FALSE(role.IsLock());
    role.DefaultLockState = false;
    // A stored 1 under the _LOCK key means unlocked, not locked.
    StoreInt("R_LOCK", 1);
    EXPECT_FALSE(role.IsLock());
}

TEST(CardLocks, WeaponUnlocksByPassedLevelDefaultOrKey) {
    WeaponCard gun;
    gun.ItemName = "G";
    gun.UnLockCondition = 3;
    EXPECT_TRUE(gun.IsLock());
    Services().HasSaveManager = [] { return true; };
    Services().GetMaxPassLevel = [] { return 2; };
    EXPECT_TRUE(gun.IsLock());
    // Reaching the condition is enough: with UnLockCondition 3, a highest passed level of 2 keeps
    // the weapon locked and 3 opens it.
    Services().GetMaxPassLevel = [] { return 3; };
    EXPECT_FALSE(gun.IsLock());
    // The save manager goes away here so that the default flag and the stored key are tried
    // without it.
    Services().HasSaveManager = [] { return false; };
    gun.WeaponDefaultLock = true;
    EXPECT_FALSE(gun.IsLock());
    gun.WeaponDefaultLock = false;
    StoreInt("G_LOCK", 1);
    EXPECT_FALSE(gun.IsLock());
}

TEST(CardLocks, PropMixRunPropAndLevelUpCards) {
    PropCard mixed;
    mixed.ItemName = "Mixed";
    mixed.CardNumber = PropCard::MIX_RUN_PROP;
    EXPECT_TRUE(mixed.IsLock());
    Services().IsMixRun = [] { return true; };
    EXPECT_FALSE(mixed.IsLock());
    PropCard other;
    other.ItemName = "Other";
    other.CardNumber = 100001;
    EXPECT_TRUE(other.IsLock());  // the mixed run only frees 100170
    other.PropDefaultLock = true;
    EXPECT_FALSE(other.IsLock());
    LevelUpCard upgrade;
    // Upgrade and equipment cards are open even with no name, flag or stored key set.
    EXPECT_FALSE(upgrade.IsLock());
    EquipCard equip;
    EXPECT_FALSE(equip.IsLock());
}

TEST(CardLocks, DifficultyNeedsThePreviousOnePassed) {
    testing::TempContentDir dir;
    dir.Write("Singletons/GameData.json", nlohmann::json{{"AllDifficulty", {
        {{"kind", "DifficultyCard"}, {"ItemName", "D0"}, {"DifficultyLevel", 0}, {"MaxWave", 20}},
        {{"kind", "DifficultyCard"}, {"ID", 1}, {"ItemName", "D1"}, {"DifficultyLevel", 1}, {"MaxWave", 20}},
        {{"kind", "DifficultyCard"}, {"ID", 2}, {"ItemName", "D2"}, {"DifficultyLevel", 2}, {"MaxWave", 10}}}}});
    // The directory has to be set before Instance() is called, because that call loads
    // GameData.json from it.
    ContentDatabase::SetContentDir(dir.Path());
    auto game = GameData::Instance();
    ASSERT_TRUE(game);
    const auto& d = game->AllDifficulty;
    int best[3] = {-1, -1, -1};
    // best is captured by reference, so the later writes to best[0] change the answer without
    // setting the service again.
    Services().GetBestWave = [&](int level) { return best[level]; };
    EXPECT_FALSE(d[0]->IsLock());
    // The first difficulty has no predecessor, so this check is false for it although the card is
    // open; IsLock() must not rest on this check alone.
    EXPECT_FALSE(d[0]->CheckPreLevelPass());
    EXPECT_TRUE(d[1]->IsLock());
    best[0] = 19;
    EXPECT_TRUE(d[1]->IsLock());
    // The previous difficulty counts as passed once its best wave reaches its own MaxWave: D0 has
    // 20, so 19 keeps D1 locked and 20 opens it.
    best[0] = 20;
    EXPECT_FALSE(d[1]->IsLock());
    EXPECT_TRUE(d[2]->IsLock());
    // The stored key opens D2 by itself, while best[1] is still -1 and D1 has not been passed.
    StoreInt("D2_LOCK", 1);
    EXPECT_FALSE(d[2]->IsLock());
    EXPECT_EQ(d[0]->GetLevelTime(3), 20);
}

TEST(CardCosts, FormulasWithoutTablesAndTablesWhenAsked) {
    WeaponCard gun;
    gun.ItemName = "C";
    // The rows sit around the steps of both formulas. Debris fits 5 * (level / 5 + 1) in whole
    // numbers: level 4 gives 5, level 5 gives 10, level 12 gives 15. Draws stay at 1 through level
    // 6, then fit 4 + 2 * (level - 7): level 7 gives 4, level 10 gives 10, level 12 gives 14.
    struct Row {
        int levelUp, debris, draw;
    } rows[] = {{1, 5, 1}, {4, 5, 1}, {5, 10, 1}, {6, 10, 1}, {7, 10, 4}, {10, 15, 10}, {12, 15, 14}};
    for (const Row& r : rows) {
        StoreInt("C_LevelUp", r.levelUp);
        EXPECT_EQ(gun.GetLvUpCostDebris(false), r.debris) << r.levelUp;
        EXPECT_EQ(gun.GetLvUpCostDraw(false), r.draw) << r.levelUp;
    }
    EXPECT_EQ(gun.GetStarUpCostDebris(), 90);
    EXPECT_EQ(gun.GetStarUpCostStars(false), 5);
    gun.SetStarUp(2);
    EXPECT_EQ(gun.GetStarUpCostDebris(), 110);
    gun.UpgradeDebris = {1, 2, 3};
    gun.UpgradeBlueprints = {9, 8, 7};
    gun.UpgradeStars = {4, 4, 6};
    // Tables are indexed from 0 by the stored level itself, so level 2 reads the third entry: 3
    // debris and 7 blueprints.
    StoreInt("C_LevelUp", 2);
    EXPECT_EQ(gun.GetLvUpCostDebris(true), 3);
    EXPECT_EQ(gun.GetLvUpCostDraw(true), 7);
    EXPECT_EQ(gun.GetStarUpCostStars(true), 6);
    StoreInt("C_LevelUp", 3);  // past the table: the formula again
    EXPECT_EQ(gun.GetLvUpCostDebris(true), 5);
}

TEST(CardEffects, LevelUpPropStatAndKindQueries) {
    FakeEffectKinds effects;
    WeaponCard gun;
    gun.ItemName = "P";
    gun.UpgradeValues = {2.5f, 1.0f, 0.5f};
    gun.Effects = {FakeEffectKinds::Make("WeaponBonusEffect", "stat_max_hp", 10),
                   FakeEffectKinds::Make("BurningEffect", "", 0)};
    EXPECT_EQ(gun.GetLevelUpProp(), 2);  // 2.5 rounds to even
    // The effect's own 10 plus the level-up bonus of 2. A stat that no effect carries stays 0, so
    // the bonus is not handed out on its own.
    EXPECT_EQ(gun.GetStat("stat_max_hp"), 12);
    EXPECT_EQ(gun.GetStat("stat_armor"), 0);
    // The bonus adds up the first LevelUp entries of UpgradeValues: level 1 takes 2.5, level 3
    // takes 2.5 + 1.0 + 0.5 = 4.
    StoreInt("P_LevelUp", 3);
    EXPECT_EQ(gun.GetLevelUpProp(), 4);
    EXPECT_TRUE(gun.EffectContainStat("stat_max_hp"));
    EXPECT_TRUE(gun.EffectContainType("BurningEffect"));
    // Kinds are compared as whole names; "Effect" being the tail of "BurningEffect" is no match.
    EXPECT_FALSE(gun.EffectContainType("Effect"));
    // Both share the key "k", so only the kind can tell them apart; the last check shows that the
    // key must match as well.
    gun.WeaponEffects = {FakeEffectKinds::Make("WeaponEffect", "k", 1), FakeEffectKinds::Make("WeaponStackEffect", "k", 2)};
    EXPECT_EQ(EffectFactory::Describe(gun.GetWeaponEffect("WeaponStackEffect", "k").get()).value, 2);
    EXPECT_EQ(gun.GetWeaponEffect("WeaponStackEffect", "other"), nullptr);
}

TEST(CardEffects, UpgradeSumsAndEffectsTextListUpgradeOnlyEffectsOnce) {
    FakeEffectKinds effects;
    PropCard prop;
    prop.ItemName = "Prop";
    auto armor = FakeEffectKinds::Make("WeaponBonusEffect", "stat_armor", 2);
    prop.Effects = {armor};
    for (int i = 0; i < 3; ++i) {
        auto rec = std::make_shared<UpgradeData>();
        rec->Effects = {FakeEffectKinds::Make("WeaponBonusEffect", "stat_armor", 1)};
        // stat_speed appears only in the second upgrade record and not among the card's own
        // effects, so the text has to pick it up from the upgrades.
        if (i == 1) rec->Effects.push_back(FakeEffectKinds::Make("WeaponBonusEffect", "stat_speed", 5));
        prop.UpgradeDatas.push_back(rec);
    }
    EXPECT_EQ(prop.GetUpgradeData(armor.get(), 0), 0);
    // The second argument is how many upgrade records to add up, 1 armor from each: 0 gives 0 and
    // 2 gives 2.
    EXPECT_EQ(prop.GetUpgradeData(armor.get(), 2), 2);
    EXPECT_EQ(prop.GetUpgradeData(armor.get(), 9), 3);  // levels past the table count what exists

    // Returning just the key keeps the expected text down to what GetEffectsText adds itself: the
    // growth, the colour tag and the line ends.
    CardBase::RunHooks().EffectText = [](const Effect& e, CardBase*, int, int) {
        return EffectFactory::Describe(&e).Key;
    };
    // LevelUp of a prop is its plain value 0: every upgrade level above shows growth.
    const std::string text = prop.GetEffectsText(3, -1);
    EXPECT_EQ(text, "stat_armor<color=#FFB800>  (+3)</color>\r\nstat_speed<color=#FFB800>  (+5)</color>\r\n");
    // An exception from the hook must not leave GetEffectsText; it ends up as an error in the log
    // that names the card.
    CardBase::RunHooks().EffectText = [](const Effect&, CardBase*, int, int) -> std::string {
        throw std::runtime_error("no text");
    };
    platform::LogCapture log;
    prop.GetEffectsText(0, -1);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Prop"));
    // The hooks outlive this test, so the throwing one is removed before other tests ask for
    // effect text.
    CardBase::RunHooks().EffectText = nullptr;
}

TEST(CharacterCards, FirstWeaponsPutRecommendedOnesFirst) {
    CharacterCard role;
    for (int n : {1, 2, 3, 4}) {
        auto w = std::make_shared<WeaponCard>();
        w->CardNumber = n;
        role.FirstWeapons.push_back(w);
    }
    // The recommendations give the order, so 3 comes before 1. "x" is not a number and "9" matches
    // no first weapon; both are skipped and not counted, which leaves 2. The remaining weapons 2
    // and 4 follow in their original order.
    role.RecommendWeapons = {"3", "x", "9", "1"};
    int recommended = 0;
    auto list = role.GetFirstWeapons(recommended);
    EXPECT_EQ(recommended, 2);
    std::vector<int> order;
    for (auto& w : list) order.push_back(w->CardNumber);
    EXPECT_EQ(order, (std::vector<int>{3, 1, 2, 4}));
    // The "Txt_Character_" prefix is cut off for the event name; a name without it passes through
    // unchanged.
    role.ItemName = "Txt_Character_Ranger";
    EXPECT_EQ(role.GetReporterEventName(), "Ranger");
    role.ItemName = "Ranger";
    EXPECT_EQ(role.GetReporterEventName(), "Ranger");
}

TEST(CardRunHooks, TakingAndGivingUpSetsTheSharedStateAndPassesTheEquipmentId) {
    std::vector<int> ids;
    CardBase::RunHooks().Equip = [&](CardBase&, RunData&, int id) { ids.push_back(id); };
    // The offset of -100 tells discards from equips in the one list: discarding id 7 is recorded
    // as -93.
    CardBase::RunHooks().Discard = [&](CardBase&, RunData&, int id) { ids.push_back(-100 + id); };
    RunData* run = reinterpret_cast<RunData*>(&ids);  // never used as a run by the hooks above
    WeaponCard gun;
    EquipCard helmet;
    gun.EquipThis(*run, 7);
    EXPECT_EQ(gun.CartState, CartState::Equip);
    helmet.EquipThis(*run, 7);
    helmet.DiscardThis(*run, 7);
    EXPECT_EQ(helmet.CartState, CartState::Discard);
    // The weapon was given 7 but hands -1 to the hook, while the equipment card passes its id on
    // for both actions.
    EXPECT_EQ(ids, (std::vector<int>{-1, 7, -93}));
    // The lambdas refer to the local ids, which ends with this test, so they must not stay
    // installed.
    CardBase::RunHooks() = CardRunHooks{};
}

} // namespace
} // namespace bagfire
