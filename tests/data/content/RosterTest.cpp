/*
 * Checks the player roster and bot creation against a tiny content set written to a temporary
 * folder, and ends with plain checks of match settings and lobby records. The fixture writes the
 * JSON, points ContentDatabase at it, loads GameData and then swaps the roster's run hooks for
 * recorders, so a test can read back in order what the roster did to a run. PlayerManager and
 * ServerGameConfig are shared singletons, so the roster tests call InitMyPlayer before they add
 * bots and enter a mode before they expect that mode's equipment. TearDown puts the saved hooks
 * back.
 */
#include <gtest/gtest.h>

#include "ContentTestSupport.h"
#include "data/content/ContentDatabase.h"
#include "data/content/ContentServices.h"
#include "data/content/GameData.h"
#include "data/content/LobbyContent.h"
#include "data/content/PlayerManager.h"
#include "data/content/RandomNames.h"
#include "data/content/ServerGameConfig.h"

namespace bagfire {
namespace {

using nlohmann::json;
using testing::ScriptedRandom;

/// A stand-in run state: the roster only passes it to the run hooks.
struct FakeRun {
    int maxHp = 10;
    std::vector<std::string> calls;
};
// Valid only for a RunData that came from the MakeRunData hook below, because that object really
// is a FakeRun. The cast undoes the one made there.
FakeRun& Fake(RunData& run) { return *reinterpret_cast<FakeRun*>(&run); }

class Roster : public ::testing::Test {
protected:
    void SetUp() override {
        json weapons = json::array();
        // Only these three numbers exist as weapons, so any other number in a weapon list has no
        // card to resolve to.
        for (int n : {20001, 20002, 20003})
            weapons.push_back({{"kind", "WeaponCard"}, {"CardNumber", n}, {"ItemName", "W" + std::to_string(n)}, {"EquipLevel", 1}});
        dir.Write("Singletons/GameData.json",
                  json{{"AllWeapon", weapons},
                       {"AllCharacter", {{{"kind", "CharacterCard"}, {"CardNumber", 1001}, {"ItemName", "A"},
                                          {"FirstWeapons", {"cards:W1", "cards:W2"}}},
                                         {{"kind", "CharacterCard"}, {"CardNumber", 1018}, {"ItemName", "B"}}}},
                       {"AIWeapon", {{{"CardNumber", 1018}, {"WeaponIds", {"20001,x,20003,99", ""}}}}}});
        // Targets of the "cards:W1" and "cards:W2" references in character 1001. Character 1018
        // has no FirstWeapons at all, which gives the tests a case without a starting weapon.
        dir.Write("cards.json", json{{"W1", {{"kind", "WeaponCard"}, {"CardNumber", 20001}, {"ItemName", "W20001"}}},
                                     {"W2", {{"kind", "WeaponCard"}, {"CardNumber", 20002}, {"ItemName", "W20002"}}}});
        ContentDatabase::SetContentDir(dir.Path());
        ASSERT_TRUE(GameData::Instance());

        // The hooks are reached by reference, so assigning to them changes what PlayerManager
        // calls. The copy has to be taken before the first assignment or TearDown would restore
        // the recorders.
        RosterRunHooks& hooks = PlayerManager::RunHooks();
        saved = hooks;
        hooks.MakeRunData = [this](UserInfo&) {
            runs.push_back(std::make_shared<FakeRun>());
            // The aliasing constructor shares ownership with the FakeRun while exposing a RunData
            // pointer, so the last release destroys a FakeRun and never runs a RunData destructor
            // on it.
            return std::shared_ptr<RunData>(runs.back(), reinterpret_cast<RunData*>(runs.back().get()));
        };
        hooks.Reset = [](RunData& r) { Fake(r).calls.push_back("reset"); };
        hooks.AddCharacter = [](RunData& r, CharacterCard& c) { Fake(r).calls.push_back("character " + std::to_string(c.CardNumber)); };
        hooks.AddWeapon = [](RunData& r, WeaponCard& w, bool starting) {
            Fake(r).calls.push_back("weapon " + std::to_string(w.CardNumber) + (starting ? " starting" : ""));
        };
        hooks.MultiplyMaxHp = [](RunData& r, int factor) { Fake(r).maxHp *= factor; };
        // Reads the member at call time, so a test can move to another wave simply by assigning to
        // it.
        hooks.GameWave = [this] { return wave; };
    }
    // Two of the recorders capture this fixture, so they must be gone before it is destroyed.
    void TearDown() override { PlayerManager::RunHooks() = saved; }

    testing::TempContentDir dir;
    RosterRunHooks saved;
    std::vector<std::shared_ptr<FakeRun>> runs;
    int wave = 0;
};

TEST_F(Roster, AddGetRemoveAndTheLocalPlayer) {
    PlayerManager& pm = PlayerManager::ins();
    // Stored before InitMyPlayer, which takes the local player's name from this key.
    StoreString("PlayerName", "小明");
    auto me = pm.InitMyPlayer();
    EXPECT_EQ(me->AccountID, 10000);
    EXPECT_EQ(me->UserName, "小明");
    EXPECT_TRUE(me->HasControl());
    EXPECT_EQ(pm.GetMyPlayer(), me);
    ASSERT_TRUE(me->RunData);
    // The local player gets a run that was only reset: no character or weapon has been added yet.
    EXPECT_EQ(Fake(*me->RunData).calls, std::vector<std::string>{"reset"});
    auto dup = std::make_shared<UserInfo>();
    dup->AccountID = 10000;
    // A second user with a known id is not inserted. The call hands back the existing player, and
    // the size stays at one.
    EXPECT_EQ(pm.AddPlayer(dup), me);
    EXPECT_EQ(pm.players.size(), 1u);
    pm.RemovePlayer(424242);  // tolerated
    EXPECT_FALSE(pm.ContainsKey(5));
    pm.RemovePlayer(10000);
    EXPECT_EQ(pm.GetMyPlayer(), nullptr);
}

TEST_F(Roster, BotsGetGrowingIdsThatNeverCollideAfterRemovals) {
    PlayerManager& pm = PlayerManager::ins();
    pm.InitMyPlayer();
    auto a = pm.InitPlayer();
    auto b = pm.InitPlayer();
    auto c = pm.InitPlayer();
    EXPECT_EQ(a->AccountID, 10001);
    EXPECT_EQ(b->AccountID, 10002);
    EXPECT_FALSE(a->HasControl());
    pm.RemovePlayer(a->AccountID);
    // The roster now holds the local player, b and c, while the highest id given so far is 10003.
    auto d = pm.InitPlayer();
    // Counting the roster would give 10003 again, which c still carries.
    EXPECT_EQ(d->AccountID, 10004);
    EXPECT_NE(d->AccountID, c->AccountID);
    // Starting over with a new local player also restarts the numbering, so the next bot gets
    // 10001 instead of 10005.
    pm.InitMyPlayer();
    EXPECT_EQ(pm.InitPlayer()->AccountID, 10001);
}

TEST_F(Roster, CooperationBotStartsWithOneOfItsFirstWeaponsAndACopiedCard) {
    PlayerManager& pm = PlayerManager::ins();
    pm.InitMyPlayer();
    ServerGameConfig::ins().EnterMode(ServerGameConfig::GameMode::Cooperation, false, false);
    // Draws: the nickname, the character, the first weapon.
    ScriptedRandom::Install({}, {5, 0, 1});
    // Draw 5 picks the nickname, 0 the first character (1001), and 1 the second of its first
    // weapons, "cards:W2", which is weapon 20002.
    auto bot = pm.InitPlayer();
    EXPECT_EQ(bot->UserName, RandomNames::RandomNameArray()[5]);
    ASSERT_TRUE(bot->Card);
    EXPECT_EQ(bot->Card->CardNumber, 1001);
    EXPECT_NE(bot->Card, GameData::Instance()->AllCharacter[0]);  // a private copy
    EXPECT_EQ(Fake(*bot->RunData).calls, (std::vector<std::string>{"reset", "character 1001", "weapon 20002 starting"}));
    // A character without first weapons starts with none.
    ScriptedRandom::Install({}, {0, 1});
    // Draw 1 picks the second character, 1018. Two scripted values are enough, because without
    // first weapons there is no weapon to draw.
    auto bare = pm.InitPlayer();
    EXPECT_EQ(Fake(*bare->RunData).calls, (std::vector<std::string>{"reset", "character 1018"}));
}

TEST_F(Roster, LiveBotUsesAWeaponSetTenTimesTheHealthAndTheWavesWeapons) {
    PlayerManager& pm = PlayerManager::ins();
    pm.InitMyPlayer();
    ServerGameConfig::ins().EnterMode(ServerGameConfig::GameMode::Live, true, true);
    EXPECT_TRUE(ServerGameConfig::ins().OpenFriendHurt());
    auto bot = pm.InitPlayer();
    EXPECT_EQ(bot->Card->CardNumber, 1018);
    // The fake run starts at 10 health and the live bot multiplies it by ten.
    EXPECT_EQ(Fake(*bot->RunData).maxHp, 100);
    // Wave 0 reads "20001,x,20003,99": x is not a number and 99 has no card, so both are skipped
    // and the rest is still added. These weapons are not flagged as starting ones.
    EXPECT_EQ(Fake(*bot->RunData).calls,
              (std::vector<std::string>{"reset", "character 1018", "weapon 20001", "weapon 20003"}));
    wave = 1;  // an empty entry: nothing
    pm.AIPlayerAddWeapon(*bot);
    wave = 7;  // past the list: nothing, with a warning
    pm.AIPlayerAddWeapon(*bot);
    // Still the four calls recorded while the bot was created, so neither wave added anything.
    EXPECT_EQ(Fake(*bot->RunData).calls.size(), 4u);
}

TEST(MatchSettings, DefaultsAndModeEntries) {
    ServerGameConfig& config = ServerGameConfig::ins();
    EXPECT_EQ(config.mGameMode, ServerGameConfig::GameMode::Single);
    EXPECT_EQ(config.CurActivityId, 0);
    EXPECT_EQ(config.ShowLevelUpActivityId, -1);
    EXPECT_FALSE(config.RoleCanMove);
    config.EnterMode(ServerGameConfig::GameMode::Challenge, false, false);
    config.CurActivityId = 1;
    EXPECT_EQ(config.mGameMode, ServerGameConfig::GameMode::Challenge);
    EXPECT_FALSE(config.OpenFriendHurt());
}

TEST(LobbyRecords, LookupsByIdAndStockRules) {
    GiftPackData gifts;
    GiftPackData::GiftPack pack;
    pack.Id = 1;
    pack.LimitTime = 24;
    gifts.LimitTimeGifts = {pack};
    gifts.CommonGifts = {pack};
    EXPECT_EQ(gifts.GetGiftPackByID(1)->LimitTime, 24);
    EXPECT_EQ(gifts.GetGiftPackByID(2), nullptr);
    EXPECT_EQ(gifts.GetCommonGiftPackByID(3), nullptr);
    ShopData::ShopItem row;
    // Minus one stands for unlimited stock in a shop row, whereas a new gift pack below starts
    // with a stock of one.
    EXPECT_EQ(row.Inventory, -1);
    EXPECT_FALSE(row.HasStockLimit());
    GiftPackData::GiftPack fresh;
    EXPECT_EQ(fresh.Inventory, 1);
    PassLevelData pass;
    // The first two values of a row are its big level and its level within it. GetLevelReward
    // needs both to match, while GetBigLevelReward(1) collects the two rows that share big level
    // 1.
    pass.LevelData = {{1, 1, {}}, {1, 2, {}}, {2, 1, {}}};
    EXPECT_NE(pass.GetLevelReward(1, 2), nullptr);
    EXPECT_EQ(pass.GetLevelReward(3, 1), nullptr);
    EXPECT_EQ(pass.GetBigLevelReward(1).size(), 2u);
    EXPECT_EQ(ActivityData::GetActivityConfigById(999), nullptr);
}

} // namespace
} // namespace bagfire
