/*
 * Checks the XML form of PlayerSave and GameSave, byte for byte against stored texts and by value
 * after reading back. The two Full builders fill the documents with values that are easy to lose,
 * and Serialize and Deserialize carry them to text and back. Further tests feed in partial or
 * broken text: absent members keep their defaults, while a document that cannot be parsed, has the
 * wrong root or is nil gives an empty result. The last test covers how PlayerSave merges pass
 * boosts.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "data/save/Prefs.h"
#include "data/save/SaveManager.h"
#include "platform/core/Log.h"

using namespace bagfire;
using platform::LogCapture;
using platform::LogLevel;

namespace {
// Binary mode keeps line endings as stored, since the comparison is byte for byte. A file that
// cannot be opened only marks the test as failed here; the caller still gets an empty string.
std::string Golden(const char* name) {
    const auto path = std::filesystem::path(__FILE__).parent_path() / "golden" / name;
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << path;
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

PlayerSave FullPlayerSave() {
    PlayerSave p;
    EquipData ring;
    ring.ExtraEffects = {{"stat_luck", 25}, {"stat_lifesteal", 6}};
    ring.Id = 3;
    ring.CardNumber = 2104;
    ring.IsEquip = true;
    ring.Level = 2;
    EquipData weapon;
    weapon.ExtraEffects = {{"stat_percent_damage", 0}, {"stat_attack_speed", 0}};
    weapon.Id = 1;
    weapon.CardNumber = 1001;
    EquipData dropped;
    dropped.Id = 4;
    dropped.CardNumber = 2201;
    p.EquipDatas = {std::make_shared<EquipData>(ring), std::make_shared<EquipData>(weapon)};
    p.TempEquipDatas = {std::make_shared<EquipData>(dropped)};
    // 9007199254740993 is 2^53 + 1, which a double would round to 9007199254740992, so this expiry
    // shows whether the value passes through floating point. The first gift has no name, which
    // must read back as absent.
    p.GiftDatas = {GiftData{2, 1893456000, 50, std::nullopt}, GiftData{1, 9007199254740993LL, 0, "Weapon_Bow"}};
    p.GoodsDatas = {GoodsInfo(7), GoodsInfo(12)};
    p.GoodsDatas[0].Num = 1;
    p.passDataValues = {PlayerSave::PassDataValue("stat_max_hp", 5)};
    p.Level = 3;
    p.Exp = 40;
    p.GoldsNumber = 200;
    p.DiamondNumber = -5;
    p.StrengthNumber = 115;
    p.ShowPing = true;
    // Differs from the default of true, so a dropped member would show.
    p.ShowFrameRate = false;
    p.LanguageCode = "zh-CN";
    p.WeaponLocks = {1, 1, 0};
    p.LockState = std::vector<int>(25, 1);
    p.FundState.back() = 2;
    p.SpeedLocks[0] = 1;
    return p;
}

GameSave FullGameSave() {
    GameSave g;
    g.ElitesSpawn = {"3#1#2101", "5#2#2102"};
    g.Weapons = {4, 9};
    g.Items = {12};
    g.Equips = {3};
    g.Effects = {{"stat_max_hp", 15}, {"stat_luck", -3}};
    g.StatsNextWave = {{"stat_armor", 2}};
    g.LevelUpItems = {7, 7, 2};
    g.LockedShopItems = {{1, 9, 4}, {2, 12, 4}};
    g.ShopItems = {2101, 2202};
    g.BoxItems = {5};
    g.UpgradeCards = {3, 4, 5, 6};
    g.BagItems = {SaveDragItem{0, 2101, {1, 2, 3}}, SaveDragItem{7, 2202, {}}};
    g.BagUnLocks = {0, 1, 2, 3};
    // Set but empty, as opposed to unset, which is what a document without this member gives. The
    // two have to read back differently.
    g.UpgradesToProcess = std::vector<int>{};
    g.NumberofWaves = 20;
    g.GameWave = 6;
    g.IsEndLessRun = true;
    g.Gold = 37;
    g.GameGold = 12.5f;
    // 0.1 has no exact binary form, unlike 12.5 or 3.75, so it tests whether enough digits are
    // written.
    g.Wood = 0.1f;
    g.CurrentLevel = 4;
    g.CurrentXp = 3.75f;
    g.GameCombatTime = 301.25f;
    g.CurrentOtherCharacterID = -1;
    g.EquipId = -1;
    g.StartingWeapon = 2101;
    g.CurBagIndex = 1;
    g.CurBagAD = true;
    return g;
}

struct DocumentFixture : ::testing::Test {
    LogCapture log;
};
} // namespace

TEST(SaveDocumentTest, GoldenTextsRoundTrip) {
    struct Case {
        const char* file;
        std::string written;
    };
    PlayerSave newPlayer;
    PlayerSave fullPlayer = FullPlayerSave();
    GameSave newGame;
    GameSave fullGame = FullGameSave();
    const Case cases[] = {{"PlayerSave_new.xml", SaveManager::Serialize(newPlayer)},
                          {"PlayerSave_full.xml", SaveManager::Serialize(fullPlayer)},
                          {"GameSave_new.xml", SaveManager::Serialize(newGame)},
                          {"GameSave_full.xml", SaveManager::Serialize(fullGame)}};
    for (const auto& c : cases) {
        const std::string golden = Golden(c.file);
        EXPECT_EQ(c.written, golden) << c.file;
        // Reading the stored text rather than the fresh one shows that it can be loaded, and
        // writing it again shows that nothing in it was lost.
        std::string again;
        if (std::string(c.file).rfind("PlayerSave", 0) == 0) {
            auto read = SaveManager::Deserialize<PlayerSave>(golden);
            ASSERT_TRUE(read) << c.file;
            again = SaveManager::Serialize(*read);
        } else {
            auto read = SaveManager::Deserialize<GameSave>(golden);
            ASSERT_TRUE(read) << c.file;
            again = SaveManager::Serialize(*read);
        }
        EXPECT_EQ(again, golden) << c.file;
    }
}

TEST(SaveDocumentTest, ReadBackKeepsValuesAndListOrder) {
    PlayerSave p = FullPlayerSave();
    auto read = SaveManager::DeserializePlayerSave(SaveManager::Serialize(p));
    ASSERT_TRUE(read);
    ASSERT_EQ(read->EquipDatas.size(), 2u);
    ASSERT_TRUE(read->EquipDatas[0]);
    // The list holds shared pointers, so comparing the lists would compare addresses; the pieces
    // themselves have to be compared.
    EXPECT_TRUE(read->EquipDatas[0]->SameStoredValues(*p.EquipDatas[0]));
    EXPECT_EQ(read->GiftDatas, p.GiftDatas);
    EXPECT_EQ(read->GiftDatas[1].ExpireTime, 9007199254740993LL);
    EXPECT_FALSE(read->GiftDatas[0].Name);
    EXPECT_EQ(read->WeaponLocks, (std::vector<int>{1, 1, 0}));
    EXPECT_EQ(read->LanguageCode, "zh-CN");

    GameSave g = FullGameSave();
    auto game = SaveManager::DeserializeGameSave(SaveManager::Serialize(g));
    ASSERT_TRUE(game);
    EXPECT_EQ(game->LockedShopItems, g.LockedShopItems);
    EXPECT_EQ(game->BagItems, g.BagItems);
    EXPECT_EQ(game->Effects, g.Effects);
    EXPECT_FLOAT_EQ(game->Wood, 0.1f);
    ASSERT_TRUE(game->UpgradesToProcess);
    EXPECT_TRUE(game->UpgradesToProcess->empty());
}

TEST(SaveDocumentTest, MissingMembersKeepConstructorDefaults) {
    // The text is held in single bytes although its header names utf-16, and the unknown Bogus
    // element is skipped.
    const std::string text =
        "<?xml version=\"1.0\" encoding=\"utf-16\"?>\n<PlayerSave>\n  <Level>4</Level>\n  <Bogus>1</Bogus>\n"
        "</PlayerSave>";
    auto read = SaveManager::DeserializePlayerSave(text);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Level, 4);
    EXPECT_TRUE(read->ShowFrameRate);
    EXPECT_FALSE(read->LanguageCode);
    EXPECT_EQ(read->FundState.size(), 900u);

    auto game = SaveManager::DeserializeGameSave("<GameSave><GameWave>3</GameWave></GameSave>");
    ASSERT_TRUE(game);
    EXPECT_FALSE(game->UpgradesToProcess);
    EXPECT_EQ(game->GameWave, 3);
}

TEST(SaveDocumentTest, UnparsableAndNilDocumentsAreRefused) {
    LogCapture log;
    std::string error;
    // Cut off inside a closing tag. The next two are well formed, but one has the wrong root and
    // the other is nil.
    EXPECT_FALSE(SaveManager::DeserializePlayerSave("<PlayerSave><Level>1</Lev", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(SaveManager::DeserializePlayerSave("<GameSave />", &error));
    EXPECT_FALSE(SaveManager::DeserializePlayerSave(
        "<PlayerSave xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:nil=\"true\" />", &error));
    EXPECT_NE(error.find("nil"), std::string::npos);
}

TEST(PlayerSaveTest, PassBoostsSumPerKeyInFirstUseOrder) {
    PlayerSave p;
    p.AddPassDatavalueItem("stat_armor", 2);
    p.AddPassDatavalueItem("stat_armor", 3);
    EXPECT_EQ(p.passDataValues, (std::vector<PlayerSave::PassDataValue>{{"stat_armor", 5}}));
    p.AddPassDatavalueItem("stat_luck", 1);
    // A negative amount lowers the sum, 5 - 1 = 4, and the entry keeps its place ahead of
    // stat_luck.
    p.AddPassDatavalueItem("stat_armor", -1);
    EXPECT_EQ(p.passDataValues, (std::vector<PlayerSave::PassDataValue>{{"stat_armor", 4}, {"stat_luck", 1}}));
}
