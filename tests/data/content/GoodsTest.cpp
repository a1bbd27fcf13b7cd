/*
 * Checks what granting goods does to currencies, held counts, weapon locks, gifts and missions.
 * The fixture writes a small content folder, points the content database at it, and replaces the
 * services with recorders: plain counts go to a map, while currency and gift calls become text
 * lines in a log. A test looks up a GoodsConfig by id, grants it, and compares the returned list
 * with those records and the stored lock values. Drawn goods also depend on the scripted random
 * source, which has to be installed before the grant.
 */
#include <gtest/gtest.h>

#include "ContentTestSupport.h"
#include "data/content/ContentDatabase.h"
#include "data/content/ContentServices.h"
#include "data/content/GameData.h"
#include "data/content/ItemServiceContent.h"
#include "data/content/MissionData_SO.h"

namespace bagfire {
namespace {

using nlohmann::json;
using testing::ScriptedRandom;

// For a fragment, prop is the CardNumber of the weapon it belongs to. Other goods here leave it at
// 0.
json Goods(int id, int type, int prop = 0, int quality = 1) {
    return {{"Id", id}, {"GoodsType", type}, {"Name", "Txt_Goods_" + std::to_string(id)}, {"Prop", prop}, {"Quality", quality}};
}

json Weapon(int number, const std::string& name, int rarity, bool unlocked, int level = 1) {
    return {{"kind", "WeaponCard"}, {"CardNumber", number}, {"ItemName", name}, {"EquipLevel", level}, {"Rarity", rarity},
            {"WeaponDefaultLock", unlocked}, {"IconPath", "icons/" + name}};
}

class GoodsGrants : public ::testing::Test {
protected:
    void SetUp() override {
        dir.Write("goods/goods.json", json{{"Gold", Goods(1000, 101)}, {"Gem", Goods(1001, 102)}, {"Stamina", Goods(1002, 103)},
                                           {"Exp", Goods(1003, 104)}, {"Book", Goods(1, 0)}, {"Ticket", Goods(5, 4)},
                                           {"Ticket2", Goods(6, 4)}, {"RandomDraw", Goods(13, 2)}, {"Box3", Goods(17, 13)},
                                           {"Box4", Goods(18, 8)}, {"Select", Goods(15, 6)},
                                           {"DebrisA", Goods(120001, 12, 20001)}, {"DebrisB", Goods(120002, 12, 20002)},
                                           {"DebrisD", Goods(120004, 12, 20004)},
                                           {"DebrisC", Goods(120003, 12, 20003)}, {"DebrisMissing", Goods(120099, 12, 20099)}});
        json refs = json::array();
        for (const char* k : {"Gold", "Gem", "Stamina", "Exp", "Book", "Ticket", "Ticket2", "RandomDraw", "Box3", "Box4", "Select",
                              "DebrisA", "DebrisB", "DebrisC", "DebrisD", "DebrisMissing"})
            refs.push_back(std::string("goods/goods:") + k);
        dir.Write("Singletons/ItemService.json", json{{"GoodsConfigs", refs}});
        // Two weapons share rarity 3, one locked and one open. The common weapon is locked but
        // below the rarity that brings a gift, and no weapon has rarity 4.
        dir.Write("Singletons/GameData.json",
                  json{{"AllWeapon", {Weapon(20001, "Rare", 3, false), Weapon(20002, "Rare2", 3, true), Weapon(20003, "Common", 1, false),
                                              Weapon(20004, "Sword", 2, true, 3)}}});
        dir.Write("Singletons/GiftPackData.json", json{{"LimitTimeGifts", {{{"Id", 1}, {"LimitTime", 24}}}}});
        dir.Write("Singletons/MissionData_SO.json",
                  json{{"DailyMissionConfig", {{{"MissionName", 2002}, {"missionID", 77}, {"Value", 10}, {"OperateType", 3}}}}});
        // The folder is complete before the database is pointed at it, so no reference can be
        // resolved against a half-written set of files.
        ContentDatabase::SetContentDir(dir.Path());

        ContentServices& s = Services();
        s.AddGoods = [this](int id, int n) { counts[id] += n; };
        s.UpdateGolds = [this](int n) { log.push_back("gold " + std::to_string(n)); };
        s.UpdateCurrency = [this](int n) { log.push_back("gem " + std::to_string(n)); };
        s.UpdateStrength = [this](int n, bool reward) { log.push_back("stamina " + std::to_string(n) + (reward ? " reward" : "")); };
        s.AddLevelExp = [this](int n) { log.push_back("exp " + std::to_string(n)); };
        s.Save = [this] { ++saves; };
        // A fixed clock makes the expiry time of a gift an exact number.
        s.NowUnix = [] { return int64_t{1000}; };
        s.AddGiftData = [this](int id, const std::string& name, int64_t expire) {
            log.push_back("gift " + std::to_string(id) + " " + name + " " + std::to_string(expire));
        };
        // The stub writes the same name_LOCK key that the tests read back, so an unlock shows up
        // as a stored 1.
        s.UpdateLockState = [](const std::string& name, int v) { StoreInt(name + "_LOCK", v); };
    }

    // Returns the config loaded from the content folder, so an id has to be among the goods
    // written in SetUp.
    std::shared_ptr<GoodsConfig> G(int id) { return GoodsConfig::Find(id); }

    testing::TempContentDir dir;
    std::map<int, int> counts;
    std::vector<std::string> log;
    int saves = 0;
};

TEST_F(GoodsGrants, CurrenciesGoThroughTheirServicesAndCountedGoodsToTheSave) {
    struct Case {
        int id;
        std::string line;
    } cases[] = {{1000, "gold 50"}, {1001, "gem 50"}, {1002, "stamina 50 reward"}, {1003, "exp 50"}};
    for (const Case& c : cases) {
        // The log is cleared for each case, so the comparison also proves that no second service
        // was called.
        log.clear();
        auto granted = G(c.id)->AddGoods(50, true);
        ASSERT_EQ(granted.size(), 1u);
        EXPECT_EQ(granted[0].Config, G(c.id));
        EXPECT_EQ(granted[0].Value, 50);
        EXPECT_EQ(log, std::vector<std::string>{c.line});
    }
    // Currencies must not be counted as held goods as well, or a grant would be booked twice.
    EXPECT_TRUE(counts.empty());
    for (int id : {1, 5, 15}) G(id)->AddGoods(2, false);
    EXPECT_EQ(counts[1], 2);
    EXPECT_EQ(counts[5], 2);
    EXPECT_EQ(counts[15], 2);
    EXPECT_EQ(saves, 4);  // only the grants asked to save
    EXPECT_TRUE(G(15)->CanUse());
    EXPECT_FALSE(G(1)->CanUse());
}

// The configs are built directly, without a content folder, because a counted type needs only its
// id and type to be granted.
TEST(GoodsCounted, EveryCountedTypeRaisesItsHeldCount) {
    std::map<int, int> counts;
    Services().AddGoods = [&](int id, int n) { counts[id] += n; };
    const GoodsType counted[] = {GoodsType::ExpBook,    GoodsType::RareExpBook, GoodsType::SelectDraw,  GoodsType::Draw,
                                 GoodsType::RisingStar, GoodsType::SelectBox3,  GoodsType::SelectBox4,  GoodsType::RefreshEquip,
                                 GoodsType::RefreshSkill, GoodsType::Revive};
    // Each type gets its own id, so a count added for one type cannot hide a missing one for
    // another.
    int id = 1;
    for (GoodsType type : counted) {
        auto goods = std::make_shared<GoodsConfig>();
        goods->Id = id;
        goods->GoodsType = type;
        auto granted = goods->AddGoods(3, false);
        ASSERT_EQ(granted.size(), 1u) << static_cast<int>(type);
        EXPECT_EQ(granted[0].Value, 3);
        EXPECT_EQ(counts[id], 3) << static_cast<int>(type);
        ++id;
    }
}

TEST_F(GoodsGrants, RandomDrawRollsTicketsAndMergesRepeats) {
    // The tickets are goods 5 and 6, in that order. Draws 1, 0, 1 pick 6, 5, 6, which merge into
    // two of 6 and one of 5.
    ScriptedRandom::Install({}, {1, 0, 1});
    auto granted = G(13)->AddGoods(3, false);
    ASSERT_EQ(granted.size(), 2u);
    EXPECT_EQ(granted[0].Config->Id, 6);  // first drawn first
    EXPECT_EQ(granted[0].Value, 2);
    EXPECT_EQ(granted[1].Config->Id, 5);
    EXPECT_EQ(granted[1].Value, 1);
    EXPECT_EQ(counts[6], 2);
    EXPECT_EQ(counts[5], 1);
    // The draw item is turned into tickets at once and is not added to the held count itself.
    EXPECT_EQ(counts[13], 0);
}

TEST_F(GoodsGrants, BoxesRollFragmentsOfTheirRarityWithoutUnlocking) {
    // Three draws of 0 pick the same fragment each time, so they merge into one entry with a value
    // of 3.
    ScriptedRandom::Install({}, {0, 0, 0});
    auto granted = G(17)->AddGoods(3, false);
    ASSERT_EQ(granted.size(), 1u);
    EXPECT_EQ(granted[0].Value, 3);
    EXPECT_EQ(granted[0].Config->Rarity(), 3);
    // Drawing a fragment from a box only counts it. The unlock, gift and mission steps belong to a
    // fragment granted directly.
    EXPECT_EQ(StoredInt("Rare_LOCK", 0), 0);
    EXPECT_TRUE(log.empty());
    // No rarity-4 weapon: nothing to draw, nothing granted.
    EXPECT_TRUE(G(18)->AddGoods(2, false).empty());
}

TEST_F(GoodsGrants, FragmentOfALockedRareWeaponUnlocksItOffersAGiftAndCountsTheMission) {
    auto granted = G(120001)->AddGoods(4, false);
    ASSERT_EQ(granted.size(), 1u);
    EXPECT_EQ(counts[120001], 4);
    EXPECT_EQ(StoredInt("Rare_LOCK", 0), 1);
    // The limit is in hours and the clock in seconds, so the gift expires at 1000 + 24 * 3600 =
    // 87400. Its id comes from the gift pack entry and its name from the weapon.
    EXPECT_EQ(log, std::vector<std::string>{"gift 1 Rare " + std::to_string(1000 + 24 * 3600)});
    EXPECT_EQ(MissionData_SO::Instance()->DailyMissionConfig[0].CurValue(), 1);
    // Again, now unlocked: only counted.
    log.clear();
    // The lock stored by the first grant is what makes this one skip the gift and the mission, so
    // both stay as they were.
    G(120001)->AddGoods(1, false);
    EXPECT_EQ(counts[120001], 5);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(MissionData_SO::Instance()->DailyMissionConfig[0].CurValue(), 1);
    // A common weapon unlocks without a gift.
    G(120003)->AddGoods(1, false);
    EXPECT_EQ(StoredInt("Common_LOCK", 0), 1);
    EXPECT_TRUE(log.empty());
}

TEST_F(GoodsGrants, FragmentDuringTheTutorialIsOnlyCountedAndADanglingOneIsRefused) {
    // While the tutorial runs, the fragment is still held but the weapon stays locked.
    Services().IsTeachRunning = [] { return true; };
    G(120001)->AddGoods(1, false);
    EXPECT_EQ(counts[120001], 1);
    EXPECT_EQ(StoredInt("Rare_LOCK", 0), 0);
    // Fragment 120099 points to weapon 20099, which is not in the list. The grant returns nothing
    // and leaves the count at 0.
    EXPECT_TRUE(G(120099)->AddGoods(1, false).empty());
    EXPECT_EQ(counts[120099], 0);
}

TEST_F(GoodsGrants, FragmentNamesIconsAndRarityComeFromTheWeapon) {
    // The brackets mark what went through translation. The weapon name and the goods name do,
    // while the numeral is added untouched.
    Services().Translate = [](const std::string& key) { return "[" + key + "]"; };
    auto debris = G(120001);
    // "{0} {1}": the weapon's name and the level's numeral, which level 1 does without.
    EXPECT_EQ(debris->ItemName(), "[Rare] ");
    EXPECT_EQ(G(120004)->ItemName(), "[Sword] Ⅲ");
    EXPECT_EQ(debris->ItemIcon(), "icons/Rare");
    // The fragment's own Quality is 1, so a rarity of 3 can come only from the linked weapon.
    EXPECT_EQ(debris->Rarity(), 3);
    EXPECT_EQ(G(1)->ItemName(), "[Txt_Goods_1]");
    EXPECT_EQ(G(1)->Rarity(), 1);
}

TEST_F(GoodsGrants, RewardListsGrantInOrderAndPreviewsGrantNothing) {
    RewardDatas rewards;
    // The last entry has no config. The preview still lists it, giving 3 entries, while granting
    // skips it and returns 2.
    rewards.Datas = {RewardData{G(1000), 10}, RewardData{G(1), 3}, RewardData{nullptr, 9}};
    auto preview = rewards.GetGoods();
    ASSERT_EQ(preview.size(), 3u);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(counts.empty());
    auto granted = rewards.AddGoods(false);
    ASSERT_EQ(granted.size(), 2u);
    EXPECT_EQ(granted[0].Config->Id, 1000);
    EXPECT_EQ(granted[1].Config->Id, 1);
    EXPECT_EQ(counts[1], 3);
}

} // namespace
} // namespace bagfire
