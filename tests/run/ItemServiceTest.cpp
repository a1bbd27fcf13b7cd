#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "RunRulesFixture.h"

namespace bagfire {
namespace {

using test::Plain;
using test::ScriptedRandom;

// The tier index is the card level minus one, so the swords and common props share tier 0 and the
// legend sits in tier 3. Within a tier the cards keep the order of registration, which is why
// index 0 means swordA or common1 below.
class Offers : public test::RunRulesFixture {
protected:
    void SetUp() override {
        RunRulesFixture::SetUp();
        swordA = Weapon(20001, "Txt_SwordA", 1);
        swordB = Weapon(20002, "Txt_SwordB", 1);
        rifle = Weapon(20003, "Txt_Rifle", 2);
        cannon = Weapon(20004, "Txt_Cannon", 3);
        common1 = AddPropCard(100001, 1);
        common2 = AddPropCard(100002, 1);
        common3 = AddPropCard(100003, 1);
        legend = AddPropCard(100900, 4);
        up1 = AddLevelUpCard(101, 1, Plain("stat_armor", 1));
        up2 = AddLevelUpCard(201, 2, Plain("stat_dodge", 3));
        up3 = AddLevelUpCard(301, 3, Plain("stat_luck", 3));
        up4 = AddLevelUpCard(401, 4, Plain("stat_luck", 5));
        // This reset fills the pools, so the cards have to be registered before it; a card added
        // later needs InitUnlockedPool, as in the wall test below.
        run.Reset(false);
        rnd = &ScriptedRandom::Install();
    }
    std::shared_ptr<WeaponCard> Weapon(int number, const char* name, int level) {
        auto w = AddWeaponCard(number, name, level, AttackType::SWEEP);
        w->SetIsEquiped(true);
        return w;
    }
    ItemService& service() { return ItemService::ins(); }

    std::shared_ptr<WeaponCard> swordA, swordB, rifle, cannon;
    std::shared_ptr<PropCard> common1, common2, common3, legend;
    std::shared_ptr<LevelUpCard> up1, up2, up3, up4;
    ScriptedRandom* rnd = nullptr;
};

TEST_F(Offers, PoolsSortTheUnlockedCardsByLevel) {
    EXPECT_EQ(service().Tier(0).AllCard.at(TierData::WEAPONS).size(), 2u);
    EXPECT_EQ(service().Tier(1).AllCard.at(TierData::WEAPONS).size(), 1u);
    EXPECT_EQ(service().Tier(0).AllCard.at(TierData::ITEMS).size(), 3u);
    EXPECT_EQ(service().Tier(3).AllCard.at(TierData::ITEMS).size(), 1u);
    EXPECT_EQ(service().Tier(0).AllCard.at(TierData::ALL_ITEMS).size(), 6u);
    // A weapon that the account does not carry is not offered.
    swordB->SetIsEquiped(false);
    EXPECT_EQ(service().GetPool(0, TierData::WEAPONS), std::vector<CardPtr>{swordA});
}

TEST_F(Offers, RarityRollAtWaveTen) {
    // The values stand close to either side of the limits at wave 10: below about 0.007 gives tier
    // 3, below about 0.14 tier 2, below about 0.54 tier 1, and higher rolls tier 0.
    struct {
        float r;
        int tier;
    } cases[] = {{0.0f, 3}, {0.0069f, 3}, {0.0071f, 2}, {0.1399f, 2}, {0.141f, 1}, {0.539f, 1}, {0.541f, 0}, {1.0f, 0}};
    for (const auto& c : cases) {
        rnd->V(c.r);
        EXPECT_EQ(service().GetTierFormWave(10), c.tier) << c.r;
    }
    // Luck doubles only the growth, and never beyond the cap.
    run.UpdateEffectValue("stat_luck", 100);
    rnd->V(0.59f).V(0.27f);
    // Without luck 0.59 would miss the tier 1 limit near 0.54 and give tier 0. The second roll
    // guards the other side: doubling the whole tier 2 limit of about 0.14 would reach 0.28 and
    // turn 0.27 into tier 2.
    EXPECT_EQ(service().GetTierFormWave(10), 1);
    EXPECT_EQ(service().GetTierFormWave(10), 1);
}

TEST_F(Offers, ShopRowOfWeaponsDrawsInOrder) {
    RunData::GameWave = 1;
    // Per weapon slot: the draw r, the rarity roll, the pick.
    for (int i = 0; i < 4; ++i) rnd->V(0.9f).V(0.9f).I(0);
    auto row = service().GetShopItems(1, 4, {}, nullptr, false);
    ASSERT_EQ(row.size(), 4u);
    // Offers already in the row are avoided while others are left.
    EXPECT_EQ(row[0].Card, swordA);
    EXPECT_EQ(row[1].Card, swordB);
    // By now both swords are in the row, so nothing is left to prefer; the tier is drawn from as
    // if neither were there, and index 0 is swordA again.
    EXPECT_EQ(row[2].Card, swordA);
    for (const auto& s : row) {
        EXPECT_EQ(s.WaveValue, 1);
        EXPECT_FALSE(s.IsBought);
    }
    EXPECT_EQ(rnd->Left(), 0u);

    RunData::GameWave = 5;
    for (int i = 0; i < 4; ++i) rnd->V(0.99f).V(0.9f).V(0.9f).I(0);
    row = service().GetShopItems(5, 4, {}, nullptr, false);
    EXPECT_EQ(row.size(), 4u);
    EXPECT_EQ(rnd->Left(), 0u);
}

TEST_F(Offers, LockedWeaponsLeavePropSlots) {
    RunData::GameWave = 1;
    // Two locked weapons count towards the weapons of a wave 1 row, so two slots are drawn as
    // weapons and the other two as props. The list handed in does not keep common1 out of the row,
    // unlike an entry in run.LockedShopItems, which the crate test covers.
    std::vector<ShopItem> locked = {{swordA, 1, false}, {rifle, 1, false}, {common1, 1, false}};
    rnd->V(0.9f).V(0.9f).I(0);
    rnd->V(0.9f).V(0.9f).I(0);
    // Prop slots also draw the wanted-tag chance.
    rnd->V(0.9f).V(0.9f).V(0.9f).I(0);
    rnd->V(0.9f).V(0.9f).V(0.9f).I(0);
    auto row = service().GetShopItems(1, 4, {}, &locked, false);
    ASSERT_EQ(row.size(), 4u);
    EXPECT_TRUE(std::dynamic_pointer_cast<WeaponCard>(row[0].Card));
    EXPECT_TRUE(std::dynamic_pointer_cast<WeaponCard>(row[1].Card));
    EXPECT_EQ(row[2].Card, common1);
    EXPECT_EQ(row[3].Card, common2);
    EXPECT_EQ(rnd->Left(), 0u);

    run.UpdateEffectValue("weapon_slot", 0);
    for (int i = 0; i < 2; ++i) rnd->V(0.9f).V(0.9f).V(0.9f).I(0);
    row = service().GetShopItems(1, 2, {}, nullptr, false);
    for (const auto& s : row) EXPECT_TRUE(std::dynamic_pointer_cast<PropCard>(s.Card));
}

TEST_F(Offers, WeaponTierFromTheRarityRoll) {
    struct {
        float roll;
        int maxTier;
        CardPtr expected;
    } cases[] = {
        {0.9f, 99, nullptr},  // roll 0: tier index 0
        {0.1f, 99, nullptr},  // roll 2: tier index 1
        {0.001f, 99, nullptr}, // roll 3: back to tier index 0, as the offers are written
        {0.1f, 2, nullptr},   // roll 2 limited to 1: tier index 0
    };
    cases[0].expected = swordA;
    cases[1].expected = rifle;
    cases[2].expected = swordA;
    cases[3].expected = swordA;
    for (const auto& c : cases) {
        run.UpdateEffectValue("max_weapon_tier", c.maxTier);
        rnd->V(0.9f).V(c.roll).I(0);
        EXPECT_EQ(service().GetRandItemFromWave(10, TierData::WEAPONS, {}, nullptr, PickupType::None, 0, false),
                  c.expected)
            << c.roll << " max " << c.maxTier;
    }
}

TEST_F(Offers, CratesAndLevelUpPicks) {
    // Floats of 0.9 stand for common rarity, but the crate kind overrules them and the level 4
    // prop comes out. The draws are still taken, so they belong in the script.
    rnd->V(0.9f).V(0.9f).V(0.9f).I(0);
    EXPECT_EQ(service().ProcessItemBox(3, PickupType::LegendaryBox), legend);

    run.LockedShopItems[common1->CardNumber] = ShopItem(common1, 2, false);
    rnd->V(0.9f).V(0.9f).V(0.9f).I(0);
    EXPECT_EQ(service().ProcessItemBox(3, PickupType::Box), common2);

    run.LockedShopItems.clear();
    for (int i = 0; i < 3; ++i) rnd->V(0.9f).V(0.9f).V(0.9f).I(0);
    auto picks = service().GetSelectShopItems(3, 3);
    ASSERT_EQ(picks.size(), 3u);
    // The script asks for index 0 three times; a card that was picked leaves the candidates, so
    // the next one moves up to the front.
    EXPECT_EQ(picks[0].Card, common1);
    EXPECT_EQ(picks[1].Card, common2);
    EXPECT_EQ(picks[2].Card, common3);
    EXPECT_EQ(rnd->Left(), 0u);
}

TEST_F(Offers, LimitsAndMissingFrontCardsGiveWayOnlyWhenNothingElseIsLeft) {
    // The three cards of the tier are blocked in three ways: common1 by its limit once two copies
    // are owned, common2 by a front card that is not owned, and common3 by being unique and owned.
    common1->CardTypes = {CardType::Astrict};
    common1->NumberLimit = 2;
    common2->FrontCardNumber = "100777";
    common3->CardTypes = {CardType::Unique};
    run.AddItem(common1);
    run.AddItem(common1);
    run.AddItem(common3);
    // Candidates are empty; the fallback keeps only the card whose front card is missing.
    rnd->V(0.9f).V(0.9f).V(0.9f).I(0);
    EXPECT_EQ(service().GetRandItemFromWave(3, TierData::ITEMS, {}, nullptr, PickupType::None, 0, false), common2);

    // With the fallback empty too the tier's whole pool is drawn from.
    common2->FrontCardNumber.clear();
    common2->CardTypes = {CardType::Unique};
    run.AddItem(common2);
    rnd->V(0.9f).V(0.9f).V(0.9f).I(0);
    // common1 comes out although its limit is reached: the last resort drops the ownership rules,
    // so that the draw still yields a card.
    EXPECT_EQ(service().GetRandItemFromWave(3, TierData::ITEMS, {}, nullptr, PickupType::None, 0, false), common1);
}

TEST_F(Offers, LevelNpcTiersByLevel) {
    // The rarity roll is drawn and not used at levels 5 and 20.
    rnd->V(0.0f).I(0).V(1.0f).I(0);
    // The queued floats are the two extremes, 0.0 for the rarest tier and 1.0 for the commonest,
    // yet levels 5 and 20 give tiers 1 and 3.
    EXPECT_EQ(service().GetUpgradeData(5), up2);
    EXPECT_EQ(service().GetUpgradeData(20), up4);

    // Dodge at its cap: a dodge card is drawn again, a bounded number of times.
    run.UpdateEffectValue("stat_dodge", 60);
    rnd->V(0.0f);
    // up2 is the sole card of its tier, so a redraw meets the same refusal. The rarity float is
    // drawn once and just the index repeats, until the bound is hit and the result is null.
    for (int i = 0; i < ItemService::MAX_UPGRADE_DRAWS; ++i) rnd->I(0);
    platform::LogCapture log;
    EXPECT_EQ(service().GetUpgradeData(5), nullptr);
    EXPECT_TRUE(log.Contains("were all refused"));
}

TEST_F(Offers, LevelNpcRedrawsRepeatsAFixedNumberOfTimes) {
    // Level 1 rolls tier 0, which holds one card: slot 1 takes it, each later slot
    // redraws 50 times and keeps the repeat.
    rnd->V(1.0f).I(0);
    // Counting i up to and including 50 gives 51 rounds per slot, the first draw and 50 redraws,
    // and here a round takes a new rarity float as well.
    for (int slot = 1; slot < 4; ++slot)
        for (int i = 0; i <= 50; ++i) rnd->V(1.0f).I(0);
    auto choice = service().GetUpgrades(1, {});
    for (const auto& c : choice) EXPECT_EQ(c, up1);
    EXPECT_EQ(rnd->Left(), 0u);
}

TEST_F(Offers, PricesAtSeveralWaves) {
    // The prices fit base + wave + base * wave / 10: for base 20, wave 5 gives 20 + 5 + 10 = 35
    // and wave 10 gives 20 + 10 + 20 = 50. Base 0 at wave 0 would be 0 and is raised to 1.
    struct {
        int wave, base;
        bool affected, weapon;
        int price;
    } cases[] = {{5, 20, true, false, 35}, {1, 20, true, false, 23}, {10, 20, true, true, 50},
                 {0, 0, true, false, 1},   {5, 20, false, false, 35}};
    for (const auto& c : cases)
        EXPECT_EQ(service().GetValue(c.wave, c.base, c.affected, c.weapon), c.price) << c.wave << " " << c.base;
    run.UpdateEffectValue("weapons_price", 50);
    run.UpdateEffectValue("items_price", 100);
    // weapons_price raises the base first, from 20 to 30, and the wave share grows with it;
    // items_price then doubles the finished sum, for weapons too. An unaffected price skips both
    // and stays at 35.
    EXPECT_EQ(service().GetValue(5, 20, true, true), 2 * (30 + 5 + 15));
    EXPECT_EQ(service().GetValue(5, 20, true, false), 70);
    EXPECT_EQ(service().GetValue(5, 20, false, true), 35);

    EXPECT_EQ(service().GetRerollPrice(5, 0), 2);
    EXPECT_EQ(service().GetRerollPrice(0, 3), 4);

    run.UpdateEffectValue("items_price", 0);
    run.UpdateEffectValue("weapons_price", 0);
    RunData::GameWave = 4;
    EXPECT_EQ(service().GetRecyclingValue(5, 20, false, true), 3);
    run.UpdateEffectValue("recycling_gains", 50);
    EXPECT_EQ(service().GetRecyclingValue(5, 20, false, true), 3);
    run.UpdateEffectValue("recycling_gains", -24);
    EXPECT_EQ(service().GetRecyclingValue(5, 20, false, true), 1);
}

TEST_F(Offers, SetsAndPictureLookups) {
    SetContent blade;
    blade.WeaponClass = CardType::Blade;
    blade.SetBonuses.resize(5);
    items->Sets.push_back(blade);
    items->WeaponLevelSprite = {"lv1", "lv2"};
    service().SetContent(items);
    ASSERT_NE(service().GetSet(CardType::Blade), nullptr);
    EXPECT_EQ(service().GetSet(CardType::Blade)->SetBonuses.size(), 5u);
    EXPECT_EQ(service().GetSet(CardType::Gun), nullptr);
    EXPECT_EQ(service().GetWeaponLevelSprite(0), "lv1");
    EXPECT_EQ(service().GetWeaponLevelSprite(9), "lv2");
    EXPECT_EQ(service().GetWeaponRarityPlatform(1), "");

    // The service shares this content object, so the new list shows up without another SetContent
    // call.
    items->PropSprites = {"atk", "hp", "heal", "def", "range", "money"};
    EXPECT_EQ(service().PropSprites(PropSprite::Attack), "atk");
    EXPECT_EQ(service().PropSprites(PropSprite::Money), "money");
    items->PropSprites.resize(2);
    platform::LogCapture log;
    EXPECT_EQ(service().PropSprites(PropSprite::Range), "") << "a short list is a content fault, logged";
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "stat icon 4"));
}

} // namespace
} // namespace bagfire

namespace bagfire {
namespace {

class OfferPreferences : public Offers {};

TEST_F(OfferPreferences, FirstShopHasNoDefenceAndEarlyWavesPreferOwnedClasses) {
    auto wall = AddWeaponCard(20050, "Txt_Wall", 1, AttackType::SWEEP, {CardType::Defense});
    wall->WeaponAttackType = WeaponAttackType::Defense;
    wall->SetIsEquiped(true);
    swordA->CardTypes = {CardType::Blade};
    // The wall was registered after the fixture's reset, so the pools have to be built again to
    // hold it.
    ItemService::ins().InitUnlockedPool();
    // Tier 0 weapons: swordA, swordB, wall. The first shop keeps the wall out.
    rnd->V(0.9f).V(0.9f).I(1);
    EXPECT_EQ(service().GetRandItemFromWave(1, TierData::WEAPONS, {}, nullptr, PickupType::None, 0, true), swordB);
    // With a Blade owned and r below 0.175 at wave index 0, only Blades are offered...
    run.AddWeapon(swordA, false);
    RunData::GameWave = 0;
    rnd->V(0.17f).V(0.9f).I(0);
    EXPECT_EQ(service().GetRandItemFromWave(1, TierData::WEAPONS, {}, nullptr, PickupType::None, 0, false), swordA);
    // ...but from wave index 7 on the preference is gone.
    RunData::GameWave = 7;
    rnd->V(0.0f).V(0.9f).I(2);
    // Index 2 needs all three weapons as candidates, so drawing the wall shows that even the
    // lowest r no longer narrows the list. The wave argument is 1 in both calls; the preference
    // follows RunData::GameWave.
    EXPECT_EQ(service().GetRandItemFromWave(1, TierData::WEAPONS, {}, nullptr, PickupType::None, 0, false), wall);
    EXPECT_EQ(rnd->Left(), 0u);
}

TEST(ShippedOffers, PoolsSetsAndElitesOfTheShippedContent) {
    auto content = GameData::Instance();
    ASSERT_NE(content, nullptr);
    ASSERT_FALSE(content->AllDifficulty.empty());
    RunData run;
    RunData::SetIns(&run);
    RunData::Difficulty = content->AllDifficulty.back();
    platform::LogCapture log;
    run.Reset(false);
    EXPECT_FALSE(ItemService::ins().Tier(0).AllCard.at(TierData::ITEMS).empty());
    EXPECT_FALSE(ItemService::ins().Tier(0).AllCard.at(TierData::UPGRADES).empty());
    EXPECT_FALSE(log.Contains("has no rarity tier"));
    if (RunData::Difficulty->Level() >= 4) {
        EXPECT_EQ(run.ElitesSpawn.size(), 3u);
    }
    auto items = ItemServiceContent::Instance();
    ASSERT_NE(items, nullptr);
    for (const auto& set : items->Sets) {
        const SuitCardEffect* found = ItemService::ins().GetSet(set.WeaponClass);
        ASSERT_NE(found, nullptr);
        EXPECT_GE(found->SetBonuses.size(), 5u) << static_cast<int>(set.WeaponClass);
    }
    RunData::GameWave = 5;
    auto row = ItemService::ins().GetSelectShopItems(5, 3);
    EXPECT_EQ(row.size(), 3u);
    auto npc = ItemService::ins().GetUpgrades(3, {});
    for (const auto& c : npc) EXPECT_NE(c, nullptr);
    // The run is a local of this test, so the shared pointer must be cleared before it goes out of
    // scope.
    RunData::SetIns(nullptr);
}

} // namespace
} // namespace bagfire
