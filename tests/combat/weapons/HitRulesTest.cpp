// What a weapon's kills and hits do: stats every so many kills, armour per kill from
// the neighbouring pieces, the cooldown cut, burning spread near a kill; statuses, the
// same-target streak, slowing and freezing on projectile hits; life steal and one hit
// per stroke on melee hits.
#include "combat/weapons/WeaponFixture.h"

#include <algorithm>

#include "combat/units/HitBox.h"
#include "run/effects/NullEffect.h"
#include "run/effects/WeaponEffect.h"

namespace bagfire::test {
namespace {

using platform::Vector2;

// Calls a weapon's kill and hit handlers directly and reads the result from the run's stats, the
// player, the weapon or the enemy. Most tests build a card, give it effects, hand the weapon to a
// started player and then report kills or hits by hand, so no real fight is needed. Rules that
// belong to a bag piece need the weapon to be given together with that piece; the same card
// without one serves as the counter-example. Level-ups are matched to a piece by its weapon type.
class HitRulesTest : public WeaponFixture {
protected:
    // Looks through both lists, the statuses waiting to be added and those already running, so the
    // answer does not depend on whether a frame has passed since the hit.
    static bool Holds(const Unit& u, BurningType type) {
        for (const BurningData& d : u.needAddBurningDatas)
            if (d.BurningType == type) return true;
        for (const BurningData& d : u.burningDatas)
            if (d.BurningType == type) return true;
        return false;
    }
    // Searches the waiting list only. The pointer leads into the unit's own list, so read it
    // before a frame or another hit changes that list; null means no such status is waiting.
    static const BurningData* Pending(const Unit& u, BurningType type) {
        for (const BurningData& d : u.needAddBurningDatas)
            if (d.BurningType == type) return &d;
        return nullptr;
    }
    // Returns the same object the card holds, so a test can still adjust the effect after it has
    // been attached.
    template <class E>
    static std::shared_ptr<E> StatusEffect(const std::shared_ptr<WeaponCard>& card, const char* key, BurningType type) {
        auto e = std::make_shared<E>();
        e->Key = key;
        e->burningData = BurningData(1, 3, 4, 0, type);
        card->WeaponEffects.push_back(e);
        return e;
    }
};

TEST_F(HitRulesTest, StatsAreGainedOnEveryNthKillAndNeverForAnAuthoredZero) {
    struct Case {
        int every;
        std::vector<int> statAfterKills;  // the stat after kills 1, 2, ... 9
    };
    // With 3, the stat rises by 2 on kills 3, 6 and 9 and ends at 6. Zero and negative intervals
    // pay nothing, and zero must not end up as a divisor.
    const Case cases[] = {
        {3, {0, 0, 2, 2, 2, 4, 4, 4, 6}},
        {1, {2, 4, 6, 8, 10, 12, 14, 16, 18}},
        {0, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {-2, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    FirstPlayerController* p = StartedPlayer();
    // One living enemy serves for every reported kill: the handler is called directly and nothing
    // here needs the enemy to die.
    PlayerTestEnemy* e = MakeEnemy({500, 500});
    for (const Case& c : cases) {
        // The run is shared by all cases, so the stat goes back to 0 before each of them.
        run->UpdateEffectValue("stat_luck", 0);
        auto card = MeleeCard();
        auto gain = std::make_shared<GainStatEveryKilledEnemiesEffect>();
        gain->value = c.every;
        gain->Stat = "stat_luck";
        gain->StatNumber = 2;
        card->Effects.push_back(gain);
        // A new weapon for each case starts its kill count at zero, which the check for 9 after
        // the loop relies on.
        WeaponBase* w = Give(p, card);
        for (size_t kill = 0; kill < c.statAfterKills.size(); ++kill) {
            w->OnKilledSomething(e);
            EXPECT_EQ(run->GetInt("stat_luck"), c.statAfterKills[kill]) << "every " << c.every << " kill " << kill + 1;
        }
        EXPECT_EQ(w->NumberEnmiesKilledThisWave, 9);
    }
}

TEST_F(HitRulesTest, AKillCutsTheCooldownButLeavesAtLeastOneFrame) {
    FirstPlayerController* p = StartedPlayer();
    auto card = MeleeCard();
    WeaponEffect(card, "effect_kill_reduces_cooldown", 30);
    WeaponBase* w = Give(p, card, Piece(card));
    PlayerTestEnemy* e = MakeEnemy({500, 500});
    // The first kill takes 30 from 50 and leaves 20. The second would give -10, so the cooldown is
    // held at one frame time instead.
    w->CurrentCooldown = 50;
    w->OnKilledSomething(e);
    EXPECT_FLOAT_EQ(w->CurrentCooldown, 20);
    w->OnKilledSomething(e);
    EXPECT_FLOAT_EQ(w->CurrentCooldown, platform::Time::deltaTime()) << "one frame time, not 0 or below";
    EXPECT_GT(w->CurrentCooldown, 0);

    // Uses the very same card, effect included, so the missing piece is the only difference.
    WeaponBase* bots = Give(p, card);
    bots->CurrentCooldown = 50;
    bots->OnKilledSomething(e);
    EXPECT_FLOAT_EQ(bots->CurrentCooldown, 50) << "a weapon without a piece has no card rules";
}

TEST_F(HitRulesTest, ArmourPerKillComesFromTheLastNeighbourThatHasItAndStopsAtTheCap) {
    FirstPlayerController* p = StartedPlayer(100);
    grid.AddCells({0, 0}, 4, 4);
    auto card = MeleeCard();
    UIDragItem* piece = grid.AddPiece(card);
    ASSERT_TRUE(grid.Place(piece, {1, 1}, {{0, 0}}));
    // Neighbours are met up, down, left, right: the one above first, the one to the right last.
    auto above = MeleeCard();
    above->WeaponType = WeaponType::Dagger;
    ASSERT_TRUE(grid.Place(grid.AddPiece(above), {1, 2}, {{0, 0}}));
    auto right = MeleeCard();
    right->WeaponType = WeaponType::Hammer;
    ASSERT_TRUE(grid.Place(grid.AddPiece(right), {2, 1}, {{0, 0}}));
    // At first only the dagger above has the effect, so the hammer to the right, though met last,
    // must not reset the value to 0.
    LevelUp("effect_near_def_after_kill", 7, WeaponType::Dagger);
    WeaponBase* w = Give(p, card, piece);
    EXPECT_EQ(w->GetDefAndHpAfterKill(), 7) << "the last neighbour lacks it: the one before counts";
    // Now both neighbours have it. The result is 4, not 7 + 4 = 11: the later one replaces the
    // earlier one.
    LevelUp("effect_near_def_after_kill", 4, WeaponType::Hammer);
    EXPECT_EQ(w->GetDefAndHpAfterKill(), 4) << "the last neighbour that has it";

    PlayerTestEnemy* e = MakeEnemy({500, 500});
    p->CurrentStats.def = 0;
    w->OnKilledSomething(e);
    EXPECT_FLOAT_EQ(p->CurrentStats.def, 4);
    // 98 + 4 would be 102, so the gain is cut to reach exactly 100.
    p->CurrentStats.def = 98;
    w->OnKilledSomething(e);
    EXPECT_FLOAT_EQ(p->CurrentStats.def, 100) << "never above 1 x maximum health";
    p->CurrentStats.def = 130;
    w->OnKilledSomething(e);
    EXPECT_FLOAT_EQ(p->CurrentStats.def, 100) << "an armour above the cap is lowered to it";
}

TEST_F(HitRulesTest, TheSameTargetStreakCountsHitsOnOneLivingUnit) {
    FirstPlayerController* p = StartedPlayer();
    WeaponBase* w = Give(p, RangedCard());
    PlayerTestEnemy* a = MakeEnemy({300, 0});
    PlayerTestEnemy* b = MakeEnemy({-300, 0});
    for (int i = 0; i < 3; ++i) w->SetHitboxHitSomething(a);
    EXPECT_EQ(w->AttackSameTargetTimes, 3);
    // A change of target starts the streak at 1, not 0, because the hit on the new unit already
    // counts.
    w->SetHitboxHitSomething(b);
    EXPECT_EQ(w->AttackSameTargetTimes, 1);
    // Kills b before the next hit is reported; on a living b that hit would have raised the streak
    // to 2.
    b->TakeDamage(1000, nullptr, false, false, nullptr, 1, false, true);
    w->SetHitboxHitSomething(b);
    EXPECT_EQ(w->AttackSameTargetTimes, 0) << "a hit that finds it dead";
    // Builds the streak up to 2 again so that the clearing below has something to reset.
    w->SetHitboxHitSomething(a);
    w->SetHitboxHitSomething(a);
    w->ClearHitbox();
    EXPECT_EQ(w->AttackSameTargetTimes, 0) << "a shot that hit nothing";
    w->SetHitboxHitSomething(a);
    EXPECT_EQ(w->AttackSameTargetTimes, 1);
}

TEST_F(HitRulesTest, ProjectileHitsApplyThePiecesStatusesSlowsAndFreezes) {
    FirstPlayerController* p = StartedPlayer();
    auto card = RangedCard();
    StatusEffect<WeaponBurningEffect>(card, "effect_bleed_on_hit", BurningType::Bleeding);
    StatusEffect<WeaponBurningEffect>(card, "effect_burn_on_hit", BurningType::Burning);
    auto slow = StatusEffect<WeaponBurningEffect>(card, "effect_bullet_hit_slow", BurningType::Slowing);
    // Changes the effect already on the card, through the shared pointer the helper returned.
    slow->burningData.m_BurningTimerRate = 2;
    UIDragItem* piece = Piece(card);
    LevelUp("effect_deceleration_on_hit", 3, WeaponType::Pistol);
    LevelUp("effect_extended_slow_duration", 1, WeaponType::Pistol);
    LevelUp("enemy_speed", -40, WeaponType::Pistol);
    auto freeze = LevelUp<TwoParamLevelUpEffect>("frozen", 100, WeaponType::Pistol);
    // The second value is the freezing time, and it is what FrozenTime is compared with below.
    freeze->TwoParams = 2;
    WeaponBase* w = Give(p, card, piece);
    PlayerTestEnemy* e = MakeEnemy({300, 0});
    e->CurrentStats.speed = 100;
    w->SetHitboxHitSomething(e);
    EXPECT_TRUE(Holds(*e, BurningType::Bleeding));
    EXPECT_TRUE(Holds(*e, BurningType::Burning));
    EXPECT_TRUE(Holds(*e, BurningType::Deceleration));
    EXPECT_TRUE(Holds(*e, BurningType::Slowing));
    EXPECT_EQ(e->FrozenSlowDownSpeed, -40) << "the piece's enemy speed";
    EXPECT_FLOAT_EQ(e->FrozenTime, 2) << "frozen for the effect's second value";

    PlayerTestEnemy* plain = MakeEnemy({-300, 0});
    // Shares the card and its three status effects with the first weapon, so this shows that even
    // statuses on the card are applied through the piece.
    Give(p, card)->SetHitboxHitSomething(plain);
    EXPECT_TRUE(plain->needAddBurningDatas.empty()) << "without a piece: none of the piece's rules";
    EXPECT_FLOAT_EQ(plain->FrozenTime, 0);
}

TEST_F(HitRulesTest, BurningSpreadsToTheEnemiesNearAKill) {
    FirstPlayerController* p = StartedPlayer();
    auto card = MeleeCard();
    UIDragItem* piece = Piece(card);
    auto spread = LevelUp<BurningLevelUpEffect>("effect_near_burning", 150, WeaponType::Sword);
    spread->BurningData = BurningData(1, 2, 3, 0, BurningType::Burning);
    WeaponBase* w = Give(p, card, piece);
    PlayerTestEnemy* killed = MakeEnemy({400, 400});
    // 100 away from the kill, inside the effect's value of 150; the far enemy is 200 away and
    // outside it.
    PlayerTestEnemy* near = MakeEnemy({500, 400});
    PlayerTestEnemy* far = MakeEnemy({400, 600});
    Frames(1);
    // The enemy is really killed before the weapon hears of it, so the last check can show that
    // the dead unit itself catches no fire.
    killed->TakeDamage(1000, nullptr, false, false, nullptr, 1, false, true);
    w->OnKilledSomething(killed);
    // Read with no frame run since the kill, while the new status is still in the waiting list.
    const BurningData* burn = Pending(*near, BurningType::Burning);
    ASSERT_NE(burn, nullptr);
    EXPECT_FLOAT_EQ(burn->Damage, 5) << "the weapon's damage 10 at the burning share 0.5";
    EXPECT_FALSE(Holds(*far, BurningType::Burning));
    EXPECT_FALSE(Holds(*killed, BurningType::Burning));
}

TEST_F(HitRulesTest, AMeleeHitStealsLifeAndHurtsEachUnitOncePerStroke) {
    FirstPlayerController* p = StartedPlayer(100);
    auto card = MeleeCard();
    StatsOf(card).lifeSteal = 1;
    WeaponBase* w = Give(p, card);
    PlayerTestEnemy* e = MakeEnemy({300, 300}, 1000);
    p->CurrentStats.health = 50;
    w->EnableHitbox();
    // Calls the hurt box handler directly, twice within one stroke. Only the first touch takes the
    // weapon's 10 from 1000, and life is stolen once as well, 50 to 51.
    e->OnHurtBoxAreaEntered(w->Hitbox.get(), 1);
    e->OnHurtBoxAreaEntered(w->Hitbox.get(), 1);
    EXPECT_EQ(e->CurrentStats.health, 990) << "touched twice, hurt once";
    EXPECT_EQ(p->CurrentStats.health, 51) << "a sure life steal of 1";
    // Ending the stroke forgets which units it has hurt; without that the third touch would leave
    // the health at 990.
    w->DisableHitbox();
    e->OnHurtBoxAreaEntered(w->Hitbox.get(), 1);
    EXPECT_EQ(e->CurrentStats.health, 980) << "the next stroke hurts again";
}

} // namespace
} // namespace bagfire::test
