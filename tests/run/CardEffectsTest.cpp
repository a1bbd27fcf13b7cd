/*
 * Checks what cards and equipment pieces add to a run's stats when they are taken, and that giving
 * them up takes the same amount back. Cards are built in memory from simple key and value effects
 * and equipped on the fixture's run, whose totals are then read by key. Equipment levels come from
 * hooks shared by all cards, which some tests replace with lambdas. The remaining tests cover
 * effect texts and the merging of appearance parts.
 */
#include <gtest/gtest.h>

#include "data/content/CharacterCard.h"
#include "data/content/EquipCard.h"
#include "data/content/PropCard.h"
#include "data/content/WeaponCard.h"
#include "data/save/EquipData.h"
#include "run/CardEffects.h"
#include "run/effects/EffectKinds.h"
#include "run/RunData.h"
#include "run/effects/WeaponEffect.h"
#include "RunTestSupport.h"

namespace bagfire {
namespace {

// Returned as a shared pointer so that a test can put the effect on a card and still query the
// same object afterwards.
std::shared_ptr<Effect> Plain(const char* key, int value) {
    auto e = std::make_shared<Effect>();
    e->Key = key;
    e->value = value;
    return e;
}

class CardEffects : public ::testing::Test {
protected:
    // The run is also made the global instance, so code that goes through RunData's instance works
    // on the same object the tests read.
    void SetUp() override {
        RegisterEffectKinds();
        run.Reset(false);
        RunData::SetIns(&run);
    }
    // The hooks survive the global reset; tests that replace them put the real ones back.
    void TearDown() override { RegisterEffectKinds(); }

    std::shared_ptr<WeaponCard> Weapon(int maxHp, std::vector<float> upgradeValues) {
        auto w = std::make_shared<WeaponCard>();
        w->ItemName = "Txt_Weapon_Test";
        w->Effects.push_back(Plain("stat_max_hp", maxHp));
        w->UpgradeValues = std::move(upgradeValues);
        return w;
    }
    // Applied to the run itself and not to a card, so discarding a weapon does not remove the
    // gain.
    void GlobalMaxHpGain(int value) {
        auto e = std::make_shared<WeaponEffect>();
        e->EffectKey = "weapon_effect";
        e->Key = "gain_stat_max_hp";
        e->value = value;
        e->Apply(run);
    }

    RunData run;
};

// The expected sums are the run's base of 10, the weapon's 10 and an extra. Without gains the
// extra is the level value 2.5 cut to 2. The second case fits a gain of 50 percent: 12.5 * 1.5 =
// 18.75, cut to 18, which is 10 + 8.
TEST_F(CardEffects, WeaponMaxHealthBonusFromItsLevelsAndTheRunsGains) {
    struct Case {
        int gains;
        int expected;
    } cases[] = {{0, 10 + 10 + 2}, {50, 10 + 10 + 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gains);
        run.Reset(false);
        if (c.gains) GlobalMaxHpGain(c.gains);
        auto weapon = Weapon(10, {2.5f});
        weapon->EquipThis(run, -1);
        EXPECT_EQ(weapon->CartState, CartState::Equip);
        EXPECT_EQ(run.GetInt("stat_max_hp"), c.expected);
        weapon->DiscardThis(run, -1);
        EXPECT_EQ(weapon->CartState, CartState::Discard);
        // The base of 10 is left in both cases, so the gain does not raise the run's own maximum
        // health.
        EXPECT_EQ(run.GetInt("stat_max_hp"), 10);
    }
}

// The gain arrives while the weapon is held. Discarding must take back the 12 that were added, not
// a newly worked out 18, which would leave 22 - 18 = 4.
TEST_F(CardEffects, GivingAWeaponUpTakesBackWhatTakingItAdded) {
    auto weapon = Weapon(10, {2.5f});
    weapon->EquipThis(run, -1);
    EXPECT_EQ(run.GetInt("stat_max_hp"), 22);
    GlobalMaxHpGain(50);
    weapon->DiscardThis(run, -1);
    EXPECT_EQ(run.GetInt("stat_max_hp"), 10);
}

TEST_F(CardEffects, UpgradeRecordsApplyUpToTheCardsLevel) {
    auto character = std::make_shared<CharacterCard>();
    character->ItemName = "Txt_Role_Test";
    character->Effects.push_back(Plain("stat_armor", 1));
    for (int i = 0; i < 3; ++i) {
        auto upgrade = std::make_shared<UpgradeData>();
        upgrade->Effects.push_back(Plain("stat_armor", 10));
        character->UpgradeDatas.push_back(upgrade);
    }
    // A character's upgrade level starts at 1.
    character->EquipThis(run, -1);
    // Only the first of the three records counts at level 1: 1 + 10 = 11, where all of them would
    // give 31.
    EXPECT_EQ(run.GetInt("stat_armor"), 11);
    character->DiscardThis(run, -1);
    EXPECT_EQ(run.GetInt("stat_armor"), 0);
}

TEST_F(CardEffects, EquipmentAddsItsLevelBonusTruncated) {
    // This is a reference to the shared hooks, so the lambdas stay in force for every card until
    // TearDown registers the real ones again.
    CardRunHooks& hooks = CardBase::RunHooks();
    hooks.EquipLevel = [](int id) { return id == 5 ? 3 : -1; };
    hooks.EquipLevelBonus = [](int, const Effect&, int level) { return 0.8f * static_cast<float>(level); };
    auto ring = std::make_shared<EquipCard>();
    ring->EquipType = EquipType::Ring;
    ring->Effects.push_back(Plain("stat_lifesteal", 4));
    ring->EquipThis(run, 5);
    // Instance 5 has level 3, so the bonus is 0.8 * 3 = 2.4, cut to 2 and added to the card's 4.
    EXPECT_EQ(run.GetInt("stat_lifesteal"), 6);
    ring->DiscardThis(run, 5);
    EXPECT_EQ(run.GetInt("stat_lifesteal"), 0);
    ring->EquipThis(run, 9);  // no such instance
    // The level hook answers -1 for an unknown instance; the card's own effect still counts, but
    // no bonus is added.
    EXPECT_EQ(run.GetInt("stat_lifesteal"), 4);
}

TEST_F(CardEffects, EffectValueOnACard) {
    auto prop = std::make_shared<PropCard>();
    auto own = Plain("stat_luck", 5);
    prop->Effects.push_back(own);
    auto upgrade = std::make_shared<UpgradeData>();
    auto upgradeOnly = Plain("stat_speed", 3);
    upgrade->Effects.push_back(Plain("stat_luck", 2));
    upgrade->Effects.push_back(upgradeOnly);
    prop->UpgradeDatas.push_back(upgrade);
    // At level 1 the matching stat_luck effect of the first upgrade record is added, 5 + 2; at
    // level 0 no record is reached.
    EXPECT_EQ(own->GetValue(&run, prop.get(), 1, 0), 7);
    EXPECT_EQ(own->GetValue(&run, prop.get(), 0, 0), 5);
    // This effect belongs to an upgrade record and not to the card's own list, so it gives its
    // plain value whatever the level.
    EXPECT_EQ(upgradeOnly->GetValue(&run, prop.get(), 1, 0), 3);
    EXPECT_EQ(upgradeOnly->GetValue(&run, prop.get(), -1, 0), 3);

    CardRunHooks& hooks = CardBase::RunHooks();
    hooks.EquipLevel = [](int id) { return id == 5 ? 2 : -1; };
    hooks.EquipLevelBonus = [](int, const Effect&, int level) { return 1.6f * static_cast<float>(level); };
    auto head = std::make_shared<EquipCard>();
    // For equipment the level comes from the hook: 1.6 * 2 = 3.2 is cut to 3. Instance 6 is
    // unknown and gets no bonus.
    EXPECT_EQ(own->GetValue(&run, head.get(), 2, 5), 5 + 3);
    EXPECT_EQ(own->GetValue(&run, head.get(), 2, 6), 5);
}

TEST_F(CardEffects, EquipmentPiecesBuildAndApplyTheirAffixes) {
    EquipData piece;
    piece.Id = 3;
    piece.ExtraEffects = {{"stat_lifesteal", 2}, {"stat_dodge", 1}};
    // Turns the key and value pairs into effect objects; EquipThis works on these, so this call
    // comes first.
    piece.InitEffect();
    ASSERT_EQ(piece.Effects.size(), 2u);
    EXPECT_STREQ(piece.Effects[0]->KindName(), "Effect");
    piece.EquipThis(run);
    EXPECT_EQ(run.GetInt("stat_lifesteal"), 2);
    EXPECT_EQ(run.GetInt("stat_dodge"), 1);
    piece.DiscardThis(run);
    EXPECT_EQ(run.GetInt("stat_lifesteal"), 0);
    EXPECT_EQ(run.GetInt("stat_dodge"), 0);
}

TEST_F(CardEffects, WithoutASaveManagerNoEquipmentInstanceExists) {
    // No SaveManager is created in this test, so the registered hooks have no equipment to look in
    // and answer with level -1 and a bonus of 0.
    RegisterEffectKinds();
    EXPECT_EQ(CardBase::RunHooks().EquipLevel(3), -1);
    EXPECT_EQ(CardBase::RunHooks().EquipLevelBonus(3, *Plain("stat_luck", 1), 2), 0.0f);
}

std::shared_ptr<AppearanceData> Part(const char* position, int priority) {
    auto p = std::make_shared<AppearanceData>();
    p->Position = position;
    p->DisplayPriority = priority;
    return p;
}

TEST_F(CardEffects, CharacterAndPropCardsMergeTheirLook) {
    auto character = std::make_shared<CharacterCard>();
    auto head = Part("head", 5);
    // The null entry is skipped, which leaves two parts on the run.
    character->AppearanceDatas = {head, Part("body", 1), nullptr};
    character->EquipThis(run, -1);
    ASSERT_EQ(run.AppearanceData.size(), 2u);

    auto prop = std::make_shared<PropCard>();
    auto lowHat = Part("head", 4);
    auto highBody = Part("body", 1);
    prop->AppearanceDatas = {lowHat, highBody};
    prop->EquipThis(run, -1);
    ASSERT_EQ(run.AppearanceData.size(), 2u);
    // For each position the higher priority wins and a tie goes to the newcomer: the hat with 4
    // loses to the head with 5, while the second body replaces the first at 1 against 1.
    EXPECT_EQ(run.AppearanceData[0], head);
    EXPECT_EQ(run.AppearanceData[1], highBody);
}

TEST_F(CardEffects, EffectTextsOfACardGoThroughTheEffects) {
    // The capture must be in place before the text is built; the reference then shows the request
    // that GetEffectsText made.
    auto& request = test::CaptureText();
    auto prop = std::make_shared<PropCard>();
    prop->Effects.push_back(Plain("stat_luck", 5));
    std::string text = prop->GetEffectsText(-1, 0);
    EXPECT_EQ(request.key, "stat_luck");
    // The arguments are the effect's value as text, followed by its stat key.
    EXPECT_EQ(request.args, (std::vector<std::string>{"5", "stat_luck"}));
    EXPECT_NE(text.find("stat_luck"), std::string::npos);
}

} // namespace
} // namespace bagfire
