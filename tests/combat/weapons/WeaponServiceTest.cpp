// The weapon stat service: a stat asset prepared for a run (meta upgrades, class
// bonuses, card effects, attack speed, damage, crit, life steal, range, knockback,
// piercing and bounce), the burn rule, the scaling texts and the hooks it answers.
#include <gtest/gtest.h>

#include <memory>

#include "combat/player/PlayerServices.h"
#include "combat/weapons/WeaponService.h"
#include "data/content/ContentServices.h"
#include "data/content/GameData.h"
#include "data/content/WeaponCard.h"
#include "data/content/WeaponStats.h"
#include "run/RunData.h"
#include "run/RunHooks.h"
#include "run/effects/NullEffect.h"
#include "run/effects/OtherEffects.h"

namespace bagfire::test {
namespace {

// Checks by hand-worked numbers what the service turns a stat asset into for a given run. The
// usual path is to write effect values into the fixture's run, pass a small asset through Prepare
// or one of the melee and ranged variants, and read the prepared result. SetUp makes that run the
// current one, which the meta upgrades depend on, and TearDown withdraws it before the member is
// destroyed. Writing a value again replaces the earlier one, so a test can walk through several
// cases on one run.
class WeaponServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The global points at a member of this fixture. The framework builds a new fixture for
        // each test, so effect values don't leak from one test to the next.
        RunData::SetIns(&run);
        PlayerServices::Install();
    }
    // The pointer is cleared while the run still exists; left in place it would dangle as soon as
    // the fixture is destroyed.
    void TearDown() override { RunData::SetIns(nullptr); }

    // An asset with round numbers and no crit of its own, so that a crit chance in the result has
    // to come from the run or from the test.
    static MeleeWeaponStats Melee(int cooldown = 60, int damage = 10, int maxRange = 100) {
        MeleeWeaponStats s;
        s.coolDown = cooldown;
        s.damage = damage;
        s.maxRange = maxRange;
        s.critChance = 0;
        return s;
    }
    // The optional arguments come here as effects, then classes, while the service takes classes
    // first. The asset is often a temporary that dies at the end of the calling statement, so the
    // result must stand on its own and not refer back to it.
    std::shared_ptr<WeaponStats> Prepare(const WeaponStats& asset, bool structure = false,
                                         const EffectList* effects = nullptr,
                                         const WeaponService::ClassList* classes = nullptr) {
        return WeaponService::InitBaseStats(run, &asset, -1, -1, -1, classes, effects, structure, nullptr);
    }

    RunData run;
};

// With g = attack speed / 100, a positive g divides: 60 / 1.5 = 40, and the recoil 25 / 1.5 =
// 16.67 is cut to 16. A negative g multiplies the cooldown by 1 - g instead: at -50 that is 60 x
// 1.5 = 90, not 60 / 0.5 = 120. At 5000 the quotient 60 / 51 is about 1.2, so the lower limit of 2
// applies, while the recoil 25 / 51 is cut to 0.
TEST_F(WeaponServiceTest, AttackSpeedDividesTheCooldownAndTheRecoil) {
    struct Case {
        int attackSpeed;
        int cooldown, expected, recoil;
        float recoilDuration;
    };
    const Case cases[] = {
        {50, 60, 40, 16, 0.1f / 1.5f},  // g = 0.5
        {-50, 60, 90, 25, 0.1f},        // a slower weapon keeps its recoil
        {0, 60, 60, 25, 0.1f},
        {5000, 60, 2, 0, 0.1f / 51},    // never below 2
    };
    for (const Case& c : cases) {
        // This replaces the value of the previous case. If it added up, the second case would end
        // at 50 - 50 = 0 and leave the cooldown at 60.
        run.UpdateEffectValue("stat_attack_speed", c.attackSpeed);
        auto x = Prepare(Melee(c.cooldown));
        EXPECT_EQ(x->CoolDown(), c.expected) << "attack speed " << c.attackSpeed;
        EXPECT_EQ(x->Recoil, c.recoil) << "attack speed " << c.attackSpeed;
        EXPECT_NEAR(x->RecoilDuration, c.recoilDuration, 1e-6) << "attack speed " << c.attackSpeed;
    }
}

// One asset is prepared twice under the same run, first as a structure and then as a weapon, so
// that the differences come from the flag alone.
TEST_F(WeaponServiceTest, StructureModeKeepsOnlyTheScalingStatsAndTheRunsKnockback) {
    run.UpdateEffectValue("stat_attack_speed", 100);
    run.UpdateEffectValue("stat_percent_damage", 100);
    run.UpdateEffectValue("stat_crit_chance", 20);
    run.UpdateEffectValue("stat_lifesteal", 30);
    run.UpdateEffectValue("stat_range", 50);
    run.UpdateEffectValue("stat_engineering", 8);
    run.UpdateEffectValue("knockback", 3);
    MeleeWeaponStats asset = Melee(60, 10, 100);
    asset.ScalingStats = {{"stat_engineering", 0.5f}};
    auto turret = Prepare(asset, true);
    EXPECT_EQ(turret->CoolDown(), 60);
    EXPECT_EQ(turret->Damage(), 14) << "10 + half of engineering 8, no percent damage";
    EXPECT_FLOAT_EQ(turret->CritChance(), 0);
    EXPECT_FLOAT_EQ(turret->LifeSteal(), 0);
    EXPECT_EQ(turret->MaxRange(), 100);
    EXPECT_EQ(turret->Knockback(), 3);

    // The scaling is added before the percentage: (10 + 8 x 0.5) x 2 = 28. Attack speed 100 halves
    // the cooldown, and crit and life steal turn from percent into fractions. The range grows by
    // the full 50 here, since the halving for melee belongs to InitMeleeStats and not to this base
    // step.
    auto weapon = Prepare(asset, false);
    EXPECT_EQ(weapon->CoolDown(), 30);
    EXPECT_EQ(weapon->Damage(), 28);
    EXPECT_FLOAT_EQ(weapon->CritChance(), 0.2f);
    EXPECT_FLOAT_EQ(weapon->LifeSteal(), 0.3f);
    EXPECT_EQ(weapon->MaxRange(), 150);
}

TEST_F(WeaponServiceTest, DamageNeverFallsBelowOneAndCritRoundsToTwoDecimalsTiesToEven) {
    // At -100 percent the product is 1 x 0 = 0, which is lifted to 1.
    run.UpdateEffectValue("stat_percent_damage", -100);
    EXPECT_EQ(Prepare(Melee(60, 1))->Damage(), 1);
    run.UpdateEffectValue("stat_percent_damage", 0);
    struct Case {
        float crit, expected;
    };
    // In hundredths the inputs are 12.5, 13.5 and 3.1. The first tie goes down to the even 12 and
    // the second up to the even 14; rounding halves up would give 0.13 for the first, so that case
    // tells the two rules apart.
    for (const Case c : {Case{0.125f, 0.12f}, Case{0.135f, 0.14f}, Case{0.031f, 0.03f}}) {
        MeleeWeaponStats asset = Melee();
        asset.critChance = c.crit;
        EXPECT_FLOAT_EQ(Prepare(asset)->CritChance(), c.expected) << c.crit;
    }
}

// From the same base of 100, a range stat of 40 gives melee 100 + 20 = 120 and ranged 100 + 40 =
// 140.
TEST_F(WeaponServiceTest, AMeleeWeaponKeepsHalfOfTheRangeStat) {
    run.UpdateEffectValue("stat_range", 40);
    MeleeWeaponStats melee = Melee(60, 10, 100);
    melee.AlternateAttackType = true;
    auto m = WeaponService::InitMeleeStats(run, &melee, -1, -1, -1, nullptr, nullptr, false, nullptr);
    EXPECT_EQ(m->MaxRange(), 120);
    // The flag exists on melee stats alone, so this also shows that the melee variant carries over
    // fields the base step doesn't know.
    EXPECT_TRUE(m->AlternateAttackType);
    RangedWeaponStats ranged;
    ranged.maxRange = 100;
    EXPECT_EQ(WeaponService::InitRangedStats(run, &ranged, -1, -1, -1, nullptr, nullptr, false, nullptr)->MaxRange(),
              140);
    // Half of -500 would take the reach to 100 - 250 = -150; the service holds it at its minimum.
    run.UpdateEffectValue("stat_range", -500);
    EXPECT_EQ(WeaponService::InitMeleeStats(run, &melee, -1, -1, -1, nullptr, nullptr, false, nullptr)->MaxRange(),
              WeaponService::MIN_RANGE);
}

// The weapon being prepared counts as one of the copies, so the bonus is 3 for each copy beyond
// the first: three copies give 10 + 2 x 3 = 16. With no copy owned the count stays at 0 and
// doesn't turn into -1, which would lower the damage to 7.
TEST_F(WeaponServiceTest, AStackingEffectCountsTheOtherCopiesOwned) {
    auto stack = std::make_shared<WeaponStackEffect>();
    stack->value = 3;
    // The effect finds its copies by comparing this text with the card's ItemName, so the two
    // strings have to be identical.
    stack->WeaponStackedID = "Txt_Weapon_Dagger";
    const EffectList effects{stack};
    auto dagger = std::make_shared<WeaponCard>();
    dagger->ItemName = "Txt_Weapon_Dagger";
    struct Case {
        int copies, expected;
    };
    for (const Case c : {Case{1, 10}, Case{3, 16}, Case{0, 10}}) {
        // The whole list is replaced by the given number of references to one card, so the cases
        // don't add to each other. Sharing the card is enough, as a slot counts by its name.
        run.Weapons.assign(static_cast<size_t>(c.copies), dagger);
        EXPECT_EQ(Prepare(Melee(), false, &effects)->Damage(), c.expected) << c.copies << " copies";
    }
}

// Bonuses live in the run's list and name their target field by text. A weapon takes those whose
// class is in its own class list, and a name that leads to no field is passed over without
// disturbing the rest.
TEST_F(WeaponServiceTest, ClassBonusesRaiseTheNamedStatAndAnUnknownNameIsIgnored) {
    auto add = [&](CardType type, const char* stat, int value) {
        auto bonus = std::make_shared<ClassBonusEffect>();
        bonus->CardType = type;
        bonus->StatName = stat;
        bonus->value = value;
        run.GetEffects().GetList("weapon_class_bonus")->push_back(bonus);
    };
    add(CardType::Blade, "Damage", 4);
    add(CardType::Blade, "LifeSteal", 25);
    add(CardType::Blade, "CritDamage", 1);
    add(CardType::Blade, "NoSuchStat", 99);
    add(CardType::Gun, "Damage", 100);
    const WeaponService::ClassList blade{CardType::Blade};
    auto x = Prepare(Melee(60, 10), false, nullptr, &blade);
    EXPECT_EQ(x->Damage(), 14) << "only the weapon's own class counts";
    EXPECT_FLOAT_EQ(x->LifeSteal(), 0.25f) << "life steal is written in percent";
    // The bonus of 1 is added as it is, taking 1.5 to 2.5; unlike life steal it isn't read as a
    // percentage.
    EXPECT_FLOAT_EQ(x->CritDamage(), 2.5f);
    // The lookup answers null for a name it doesn't know, and its second argument decides whether
    // the ranged fields take part. A caller has to test the result before using it.
    EXPECT_EQ(WeaponService::FindStatField("NoSuchStat", false), nullptr);
    EXPECT_EQ(WeaponService::FindStatField("FinalProjectileSpeed", false), nullptr) << "a ranged stat only";
    EXPECT_NE(WeaponService::FindStatField("FinalProjectileSpeed", true), nullptr);
}

// Burn and explosion both start from an effect on the card, and the run's values then raise them.
TEST_F(WeaponServiceTest, CardEffectsGiveTheBurnRuleAndTheExplosionDamage) {
    auto burning = std::make_shared<BurningEffect>();
    burning->BurningData = BurningData(1.0f, 4, 4, 0, BurningType::Burning);
    run.UpdateEffectValue("stat_elemental_damage", 2);
    run.UpdateEffectValue("burning_spread", 1);
    const EffectList burns{burning};
    auto x = Prepare(Melee(), false, &burns);
    ASSERT_NE(x->BurningData, nullptr);
    EXPECT_FLOAT_EQ(x->BurningData->Chance, 1);
    // The rule's own 4 plus the elemental stat of 2. The result has a rule of its own; changing
    // the one on the effect would make the bonus grow with each preparation.
    EXPECT_FLOAT_EQ(x->BurningData->Damage, 6) << "plus the elemental damage";
    EXPECT_EQ(x->BurningData->Spread, 1);
    EXPECT_FLOAT_EQ(burning->BurningData.Damage, 4) << "the authored rule is left alone";

    run.UpdateEffectValue("explosion_damage", 50);
    const EffectList exploding{std::make_shared<ExplodingEffect>()};
    // An explosion bonus of 50 percent gives 10 x 1.5 = 15. The elemental 2 is still set on the
    // run and doesn't enter the hit's damage.
    EXPECT_EQ(Prepare(Melee(60, 10), false, &exploding)->Damage(), 15);
    EXPECT_EQ(Prepare(Melee(60, 10))->Damage(), 10) << "only an exploding copy gains it";
}

// The flags after the rule are plain and structure. The first case passes no rule of the weapon's
// own, so chance and duration come from the run, and a damage of 0 is lifted to 1.
TEST_F(WeaponServiceTest, ABurnRuleWithoutChanceTakesTheRunsAndNeverDealsLessThanOne) {
    // This is a pointer into the run's own effects, so assigning through it changes what the
    // service reads on its next call.
    BurningData* runBurn = run.GetEffects().GetBurning("burn_chance");
    ASSERT_NE(runBurn, nullptr);
    *runBurn = BurningData(0.3f, 0, 5, 0, BurningType::Burning);
    run.UpdateEffectValue("stat_percent_damage", -90);
    const BurningData y = WeaponService::InitBurningData(run, nullptr, false, false);
    EXPECT_FLOAT_EQ(y.Chance, 0.3f);
    EXPECT_EQ(y.Duration, 5);
    EXPECT_FLOAT_EQ(y.Damage, 1);
    const BurningData own(0.5f, 10, 2, 0, BurningType::Burning);
    *runBurn = BurningData(0.3f, 3, 5, 0, BurningType::Burning);
    run.UpdateEffectValue("stat_percent_damage", 0);
    // With both rules present the weapon's chance of 0.5 is kept, not added to the run's 0.3,
    // while the damages add up to 10 + 3 = 13.
    const BurningData merged = WeaponService::InitBurningData(run, &own, false, false);
    EXPECT_FLOAT_EQ(merged.Chance, 0.5f);
    EXPECT_FLOAT_EQ(merged.Damage, 13);
    EXPECT_FLOAT_EQ(WeaponService::InitBurningData(run, &own, true, false).Damage, 10) << "plain: no run rule";
    EXPECT_FLOAT_EQ(WeaponService::InitBurningData(run, &own, false, true).Damage, 13) << "structure: no scaling";
}

// The run's reductions are written in percent and taken off the asset's fractions: 0.3 - 0.5 would
// be negative and stops at 0, and 0.5 - 0.2 leaves 0.3.
TEST_F(WeaponServiceTest, RangedStatsTakeTheRunsPiercingBounceAndSpeed) {
    RangedWeaponStats asset;
    asset.PiercingDmgReduction = 0.3f;
    asset.BounceDmgReduction = 0.5f;
    asset.ProjectileSpeed = 3000;
    asset.InCreaseProjectileSpeedWithRange = true;
    run.UpdateEffectValue("piercing", 2);
    run.UpdateEffectValue("piercing_damage", 50);
    run.UpdateEffectValue("bounce", 1);
    run.UpdateEffectValue("bounce_damage", 20);
    run.UpdateEffectValue("stat_range", 100);
    auto x = WeaponService::InitRangedStats(run, &asset, -1, -1, -1, nullptr, nullptr, false, nullptr);
    EXPECT_EQ(x->Piercing, 2);
    EXPECT_FLOAT_EQ(x->PiercingDmgReduction, 0) << "held at 0";
    EXPECT_EQ(x->Bounce, 1);
    EXPECT_FLOAT_EQ(x->BounceDmgReduction, 0.3f);
    // A range stat of 100 raises the speed by 33 percent, 3000 x 1.33 = 3990. At ten times that
    // stat the speed ends at 6000, well short of ten times the gain, so the growth has a ceiling.
    EXPECT_EQ(x->FinalProjectileSpeed(), 3990);
    run.UpdateEffectValue("stat_range", 1000);
    EXPECT_EQ(WeaponService::InitRangedStats(run, &asset, -1, -1, -1, nullptr, nullptr, false, nullptr)->FinalProjectileSpeed(),
              6000);
}

TEST_F(WeaponServiceTest, MetaUpgradesFollowTheCardsStoredLevel) {
    // The shipped pistol: its records add 1 damage every second level and take a tick
    // of cooldown every third; its level-up health bonus is 0.25 a level.
    std::shared_ptr<GameData> content = GameData::Instance();
    ASSERT_NE(content, nullptr);
    std::shared_ptr<WeaponCard> pistol;
    // Empty entries are skipped before their number is read. The assertion after the loop ends the
    // test when the content has no such card.
    for (const auto& c : content->AllWeapon)
        if (c && c->CardNumber == 20069) pistol = c;
    ASSERT_NE(pistol, nullptr);
    struct Case {
        int level, damage, cooldown;
    };
    // The damage is written as records plus health bonus. At level 6 the records give 6 / 2 = 3
    // and the bonus 2 more, with 6 / 3 = 2 ticks off the cooldown; at level 1 neither has reached
    // a whole step.
    for (const Case c : {Case{1, 0, 0}, Case{3, 1 + 1, -1}, Case{6, 3 + 2, -2}}) {
        // The level is read from storage under the card's ItemName with this suffix, so the key
        // must be built the same way as in the service.
        StoreInt(pistol->ItemName + "_LevelUp", c.level);
        RangedWeaponStats bare;
        bare.damage = 10;
        bare.coolDown = 60;
        bare.critChance = 0;
        bare.ScalingStats = {};
        auto x = WeaponService::InitRangedStats(run, &bare, 20069, -1, -1, nullptr, nullptr, false, nullptr);
        EXPECT_EQ(x->Damage(), 10 + c.damage) << "level " << c.level;
        EXPECT_EQ(x->CoolDown(), 60 + c.cooldown) << "level " << c.level;
    }
    // This run was not made the current one. Level 6 is still stored from the last case, so a
    // damage of 10 shows that the upgrades were held back and not merely absent.
    RunData other;
    RangedWeaponStats bare;
    bare.damage = 10;
    bare.critChance = 0;
    EXPECT_EQ(WeaponService::InitRangedStats(other, &bare, 20069, -1, -1, nullptr, nullptr, false, nullptr)->Damage(), 10)
        << "meta upgrades are the local player's";
}

// A stat is shown as its share followed by its icon number in brackets. The list form puts one
// colour tag around everything, writes a share of 1 as 100% and keeps the given order without
// separators. The single form colours the percentage alone and leaves it out at a share of 1.
TEST_F(WeaponServiceTest, ScalingTextsNameTheStatsByTheirIcons) {
    EXPECT_EQ(WeaponService::GetScalingStatsIcons({{"stat_melee_damage", 0.5f}}), "<color=white>50%[11]</color>");
    EXPECT_EQ(WeaponService::GetScalingStatsIcons({}), "<color=white></color>");
    EXPECT_EQ(WeaponService::GetScalingStatsIcons({{"stat_max_hp", 0.25f}, {"stat_armor", 1.0f}}),
              "<color=white>25%[9]100%[0]</color>");
    EXPECT_EQ(WeaponService::GetScalingStatsText("stat_range", 1), "[12]");
    EXPECT_EQ(WeaponService::GetScalingStatsText("stat_speed", 0.8f), "<color=white>80%</color>[15]");
    run.UpdateEffectValue("stat_luck", 30);
    // A stat listed twice counts twice: 30 x 0.5 + 30 x 0.1 = 18.
    EXPECT_FLOAT_EQ(WeaponService::GetScalingStatsValue(run, {{"stat_luck", 0.5f}, {"stat_luck", 0.1f}}), 18);
}

// The hooks let other code ask for prepared numbers without calling the service itself, so these
// answers have to follow the same arithmetic as the direct calls.
TEST_F(WeaponServiceTest, TheRunStatesHooksAnswerWithThePreparedStats) {
    RunHooks& hooks = RunHooks::Get();
    run.UpdateEffectValue("stat_percent_damage", 50);
    RangedWeaponStats asset;
    asset.damage = 10;
    asset.Bounce = 2;
    asset.ScalingStats = {{"stat_ranged_damage", 1.0f}};
    run.UpdateEffectValue("stat_ranged_damage", 4);
    const PreparedStats prepared = hooks.PrepareRangedStats(run, &asset, nullptr, false);
    EXPECT_EQ(prepared.Damage, 21) << "(10 + 4) x 1.5";
    EXPECT_EQ(prepared.Bounce, 2);
    EXPECT_EQ(prepared.ScalingIcons, "<color=white>100%[13]</color>");
    EXPECT_FLOAT_EQ(prepared.ScalingValue, 4);

    auto item = std::make_shared<ItemExplodingEffect>();
    auto itemStats = std::make_shared<WeaponStats>();
    itemStats->damage = 20;
    item->WeaponStats = itemStats;
    run.UpdateEffectValue("explosion_damage", 100);
    const EffectList fresh{std::make_shared<ExplodingEffect>()};
    // The damage and explosion percentages are added before they multiply. Applied one after the
    // other they would give 20 x 1.5 x 2 = 60.
    EXPECT_EQ(hooks.ItemExplosionDamage(run, *item, fresh), 50) << "20 x (1.5 + 1)";
    EXPECT_EQ(hooks.ScalingStatsText("stat_dodge", 1), "[5]");

    auto card = std::make_shared<WeaponCard>();
    card->Stats = std::make_shared<MeleeWeaponStats>(Melee(60, 10, 100));
    auto tooltip = WeaponStats::Hooks().PrepareForCard(&run, *card, 1, -1);
    // The caller gets a base pointer, but the object behind it must keep the melee type, or the
    // melee fields would be lost.
    ASSERT_NE(dynamic_cast<MeleeWeaponStats*>(tooltip.get()), nullptr);
    EXPECT_EQ(tooltip->Damage(), 15);
    // Without a run there is nothing to apply, so the answer is null and the caller has to fall
    // back to the card's own stats.
    EXPECT_EQ(WeaponStats::Hooks().PrepareForCard(nullptr, *card, 1, -1), nullptr) << "no run: the asset as it is";
}

} // namespace
} // namespace bagfire::test
