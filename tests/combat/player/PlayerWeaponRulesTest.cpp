// The rules between a player and its weapons: weapons made from the backpack and
// destroyed at a wave's end, the weapons' temporary stats, the buff one weapon gives
// another, the weapon's invincibility window and its heal, the level-up invincibility
// and health loss of the equipped weapons, the pickup circle, and what a costly hit
// sets off (the item explosion, temporary stats) and the alien-eyes volley.
#include "combat/weapons/WeaponFixture.h"

#include <cmath>

#include "combat/projectiles/PlayerExplosion.h"
#include "combat/projectiles/PlayerProjectile.h"
#include "combat/projectiles/ProjectileMoveBehavior.h"
#include "combat/projectiles/ProjectilesPool.h"
#include "combat/units/TriggerRelay.h"
#include "framework/core/UpdateManager.h"
#include "framework/helpers/ExtensionsStatic.h"
#include "platform/fx/ParticleSystem.h"
#include "run/effects/NullEffect.h"
#include "run/effects/ProjectileEffect.h"

namespace bagfire::test {
namespace {

using platform::Vector2;

// The derived fixture adds nothing of its own; it gives these tests their suite name, while the
// player, weapon and pool helpers come from the base.
class PlayerWeaponRulesTest : public WeaponFixture {};

// Follows two backpack pieces through a wave: Init queues the weapons, later frames make them one
// at a time in DragWeapons order, and CleanUp takes them away from the back. The frame counts
// matter, since the list is checked at its half-way size in both directions.
TEST_F(PlayerWeaponRulesTest, TheBackpacksPiecesBecomeWeaponsOneAFrameAndGoOneAFrameAtTheWavesEnd) {
    auto sword = MeleeCard();
    auto gun = RangedCard();
    WeaponEffect(gun, "stat_attack_speed", 12);  // a key of the temporary stat layer
    WeaponEffect(gun, "effect_extra_crit", 5);   // not one
    // A strip of three cells in one row: the sword takes cell 0, the gun cell 1, and the last
    // stays free.
    grid.AddCells({0, 0}, 3, 1);
    UIDragItem* a = grid.AddPiece(sword);
    UIDragItem* b = grid.AddPiece(gun);
    ASSERT_TRUE(grid.Place(a, {0, 0}, {{0, 0}}));
    ASSERT_TRUE(grid.Place(b, {1, 0}, {{0, 0}}));
    run->DragWeapons = {a, b};
    int rebuilt = 0;
    // Counts the calls of the icon hook, to show that the icons are refreshed once for the whole
    // batch and not once per weapon.
    PlayerHooks::Get().RefreshWeaponIcons = [&](PlayerController&) { ++rebuilt; };
    FirstPlayerController* p = MakePlayer();
    p->Init();
    EXPECT_TRUE(p->CurrentWeapons.empty()) << "made at the end of the frame";
    Frames(1);
    ASSERT_EQ(p->CurrentWeapons.size(), 1u);
    Frames(2);
    ASSERT_EQ(p->CurrentWeapons.size(), 2u);
    EXPECT_EQ(rebuilt, 1);
    // The order follows DragWeapons, so index 0 is the sword's weapon and index 1 the gun's. The
    // raw pointer to the first is compared again after CleanUp, when the second has gone.
    WeaponBase* first = p->CurrentWeapons[0].get();
    WeaponBase* second = p->CurrentWeapons[1].get();
    EXPECT_NE(dynamic_cast<MeleeWeapon*>(first), nullptr);
    EXPECT_NE(dynamic_cast<RangeWeapon*>(second), nullptr);
    EXPECT_EQ(second->DragItem, b);
    EXPECT_EQ(second->tempEffectData.effects, b->tempEffects) << "the piece's very list";
    // The gun's 12 reaches the run's temporary stats because its key belongs to that layer.
    EXPECT_EQ(run->mTempStats->GetStat("stat_attack_speed"), 12);
    EXPECT_EQ(first->transform()->localPosition(), platform::Vector3(8, -30, 0)) << "laid out at the grip";

    p->CleanUp();
    Frames(1);
    EXPECT_EQ(p->CurrentWeapons.size(), 1u) << "the last goes first";
    EXPECT_EQ(p->CurrentWeapons[0].get(), first);
    Frames(2);
    EXPECT_TRUE(p->CurrentWeapons.empty());
}

// With a single weapon in hand the choice of whom to buff has one possible outcome, so the buffing
// weapon can be checked as the one that receives the buff.
TEST_F(PlayerWeaponRulesTest, ABuffingWeaponStrengthensOneOfItsOwnersWeaponsForFiveSeconds) {
    FirstPlayerController* p = StartedPlayer();
    auto card = MeleeCard();
    WeaponEffect(card, "effect_weapon_buff_every_5s", 40);
    UIDragItem* piece = Piece(card);
    // Both level-ups are in place before Shoot, and their results are read from the buffed weapon:
    // 15 as temporary crit, and a burn that lasts 6.
    LevelUp("effect_crit_chance_bonus_from_buffs", 15, WeaponType::Sword);
    LevelUp("effect_buffs_apply_burn", 1, WeaponType::Sword);
    WeaponBase* buffer = Give(p, card, piece);
    buffer->Shoot();
    EXPECT_TRUE(buffer->isStrenByJiuHu) << "its owner's only weapon is itself";
    EXPECT_FLOAT_EQ(buffer->tempAttackSpeed, 40);
    EXPECT_FLOAT_EQ(buffer->tempCrit, 15);
    ASSERT_NE(buffer->tempBurndata, nullptr);
    EXPECT_EQ(buffer->tempBurndata->Duration, 6);
    const float full = buffer->MaxCooldown;
    // The 40 attack speed takes 40 percent off: 65 × 0.6 = 39 is the upper bound, and the 0.001
    // absorbs float rounding.
    EXPECT_LE(full, 65 * 0.6f + 1e-3f) << "the buff's attack speed shortens the next cooldown";
    // Just past the five seconds, so that the buff's end has been handled whichever frame it falls
    // in.
    platform::Engine::StepSeconds(5.05);
    EXPECT_FALSE(buffer->isStrenByJiuHu);
    EXPECT_EQ(buffer->tempBurndata, nullptr);
}

// Traces 100 health through two hits: the first costs 30 and opens the window, the second, of 12,
// is absorbed, and the window's end gives 12 back, so 100 goes to 70 and then 82. The first 30 is
// not returned, because it was taken before the window was open.
TEST_F(PlayerWeaponRulesTest, AWeaponsInvincibilityHealsWhatItAbsorbedWithTheBonus) {
    FirstPlayerController* p = StartedPlayer(100);
    auto card = MeleeCard();
    WeaponEffect(card, "effect_invincibility_on_hit", 1);
    UIDragItem* piece = Piece(card);
    LevelUp("effect_heal_after_invincibility_damage", 1, WeaponType::Sword);
    LevelUp("effect_extended_invincibility_duration", 1, WeaponType::Sword);
    WeaponBase* w = Give(p, card, piece);
    // A cooldown below zero leaves the weapon ready, so the very first hit can open the window.
    w->invincibleCoolDownTime = -1;
    // The enemy stands far from the player and serves as the source of the hits; the damage comes
    // from the two TakeDamage calls.
    PlayerTestEnemy* e = MakeEnemy({500, 500});
    p->TakeDamage(30, MakeHit(30, e), false, false, nullptr, 1, false, true);
    EXPECT_EQ(p->CurrentStats.health, 70);
    EXPECT_FLOAT_EQ(w->invincibleTime, 1.0f) << "extended to a second";
    EXPECT_FLOAT_EQ(w->invincibleCoolDownTime, 15);
    p->TakeDamage(12, MakeHit(12, e), false, false, nullptr, 1, false, true);
    EXPECT_EQ(p->CurrentStats.health, 70);
    // Runs 0.05 s beyond the one-second window, so the heal that comes with its end has happened.
    platform::Engine::StepSeconds(1.05);
    EXPECT_FALSE(w->IsInvincible());
    EXPECT_EQ(p->CurrentStats.health, 82) << "the 12 absorbed come back";
}

// Checks that effects of the same kind add up across entries. The weapons and level-ups are put in
// the run before the player starts, because the sums and the timer are checked straight after
// that.
TEST_F(PlayerWeaponRulesTest, EquippedWeaponsBringPeriodicInvincibilityAndAHealthLoss) {
    auto cassock = MeleeCard();
    cassock->WeaponType = WeaponType::Cassock;
    auto hoop = MeleeCard();
    hoop->WeaponType = WeaponType::GoldenHoop;
    run->Weapons = {cassock, hoop};
    // The three entries differ by CustomKey: the first sets cooling 2 and duration 0.5, the second
    // adds 1 to the cooling, the third adds 0.25 to the duration. That makes a period of 3 s and a
    // window of 0.75 s.
    auto base = LevelUp<InvincibleLevelUpEffect>("invincible", 0, WeaponType::Cassock);
    base->CustomKey = "invincible";
    base->Cooling = 2;
    base->Duration = 0.5f;
    auto extra = LevelUp<InvincibleLevelUpEffect>("invincible", 0, WeaponType::Cassock);
    extra->CustomKey = "invincible_cooling1";
    extra->Cooling = 1;
    auto longer = LevelUp<InvincibleLevelUpEffect>("invincible", 0, WeaponType::Cassock);
    longer->CustomKey = "invincible_duration";
    longer->Duration = 0.25f;
    // Two entries, 2 and 3, give the 5 health per second expected below.
    for (int perHp : {2, 3}) {
        auto loss = LevelUp<LoseHPLevelUpEffect>("gain_stat_def", 0, WeaponType::GoldenHoop);
        loss->LosePerHP = perHp;
    }
    FirstPlayerController* p = StartedPlayer(100);
    EXPECT_EQ(run->GetInt("lose_perhp_per_second"), 5);
    EXPECT_NEAR(p->InvincibilityLevelUpTimer().duration(), 3, 1e-5) << "cooling 2 + 1";
    platform::Engine::StepSeconds(3.05);
    EXPECT_TRUE(p->m_IsInvincible);
    // The window opened at 3 s and 3.05 s have passed, so about 0.70 s of the 0.75 remain; the
    // tolerance of 0.03 is wider than one frame of 0.02 s.
    EXPECT_NEAR(p->InvincibilityTimer().GetTimeRemaining(), 0.75f - 0.05f, 0.03f);
    EXPECT_LT(p->CurrentStats.health, 100) << "the golden hoop costs health every second";
}

TEST_F(PlayerWeaponRulesTest, TheAttractCircleGrowsWithThePickupRange) {
    run->UpdateEffectValue("pickup_range", 50);
    FirstPlayerController* p = StartedPlayer();
    auto* circle = dynamic_cast<platform::CircleCollider2D*>(p->ItemAttractArea->Collider());
    ASSERT_NE(circle, nullptr);
    // 225 is 150 × 1.5, a pickup range of 50 read as 50 percent more.
    EXPECT_FLOAT_EQ(circle->radius(), 225);
    run->UpdateEffectValue("pickup_range", -95);
    // The new range is applied by an explicit call, and the same collider is resized in place. At
    // -95 percent, 150 would shrink to 7.5, so the floor of 30 decides.
    p->SetPickRange();
    EXPECT_FLOAT_EQ(circle->radius(), 30) << "never below 30";
}

// Compares a hit of 0 with a hit of 10 on the same player, so the health cost is what separates
// silence from the explosion and the armor. Both list entries are added before the player starts,
// as the explosion's stats are already expected right after it.
TEST_F(PlayerWeaponRulesTest, ACostlyHitSetsOffTheItemExplosionAndTheStatsOnHit) {
    AddPools("test/Eye");
    auto item = AddToList<ItemExplodingEffect>("explode_on_hit", "explode_on_hit", 0);
    auto stats = std::make_shared<WeaponStats>();
    stats->damage = 20;
    item->WeaponStats = stats;
    AddToList("temp_stats_on_hit", "stat_armor", 3);
    FirstPlayerController* p = StartedPlayer(100);
    ASSERT_NE(p->m_ExplodeOnHitStats, nullptr);
    EXPECT_EQ(p->m_ExplodeOnHitStats->Damage(), 20);
    p->TakeDamage(0, nullptr, true, false, nullptr, 1, false, true);
    EXPECT_EQ(pool->IdleExplosionCount(), 0);
    EXPECT_EQ(run->mTempStats->GetStat("stat_armor"), 0) << "a hit that costs nothing sets off nothing";
    // Clears any invincibility left from the first hit; otherwise the second could be absorbed and
    // set off nothing.
    p->m_IsInvincible = false;
    p->TakeDamage(10, nullptr, true, false, nullptr, 1, false, true);
    EXPECT_EQ(run->mTempStats->GetStat("stat_armor"), 3);
    const std::vector<PlayerExplosion*> blasts = ActiveAreas<PlayerExplosion>();
    ASSERT_EQ(blasts.size(), 1u);
    PlayerExplosion* blast = blasts.front();
    // The blast carries the item's own 20 and not the 10 of the hit that set it off.
    EXPECT_EQ(blast->GetHitBox()->Damage, 20);
    EXPECT_EQ(Vector2(blast->transform()->position()), Vector2(p->transform()->position()));
}

TEST_F(PlayerWeaponRulesTest, TheAlienEyesVolleyLeavesEvenlyAroundThePlayerEveryThreeSeconds) {
    AddPools("test/Eye");
    // Two entries of 2 make a volley of 4, which puts the headings a quarter turn apart.
    for (int count : {2, 2}) {
        auto eye = AddToList<AlienEyesEffect>("alien_eyes", "alien_eyes", count);
        auto stats = std::make_shared<RangedWeaponStats>();
        stats->ProjectileTemplatePath = "test/Eye";
        stats->ProjectileSpeed = 500;
        stats->damage = 3;
        // At speed 500 a range of 5000 is ten seconds of flight, so the first volley is still in
        // the air at the last check and the counts can be compared.
        stats->maxRange = 5000;
        eye->WeaponStats = stats;
    }
    FirstPlayerController* p = StartedPlayer();
    // The frame already run by StartedPlayer counts too: this stops at about 2.92 s, before the
    // volley, and the next step goes to about 3.07 s, after it.
    platform::Engine::StepSeconds(2.9);
    EXPECT_TRUE(LiveShots().empty());
    platform::Engine::StepSeconds(0.15);
    const auto shots = LiveShots();
    ASSERT_EQ(shots.size(), 4u) << "every entry counts its value";
    std::vector<float> headings;
    for (const PlayerProjectile* s : shots) {
        EXPECT_EQ(s->From.get(), p);
        // Turns radians into degrees; atan2 gives values from -180 to 180.
        headings.push_back(std::atan2(s->m_Velocity.y, s->m_Velocity.x) * 57.29578f);
    }
    std::sort(headings.begin(), headings.end());
    // 90, 180 and -90 degrees; the first leaves at 0 radians, which asks for a random heading.
    EXPECT_TRUE(std::count_if(headings.begin(), headings.end(), [](float h) { return std::fabs(h - 90) < 0.01f; }) >= 1);
    // A heading straight left can come out as 180 or -180 depending on the sign of a tiny y, hence
    // the inner absolute value.
    EXPECT_TRUE(std::count_if(headings.begin(), headings.end(), [](float h) { return std::fabs(std::fabs(h) - 180) < 0.01f; }) >= 1);
    EXPECT_TRUE(std::count_if(headings.begin(), headings.end(), [](float h) { return std::fabs(h + 90) < 0.01f; }) >= 1);
    p->CleanUp();
    // Long enough for another volley to fall due; an unchanged count shows that CleanUp stopped
    // the timer, while the shots already flying stay.
    platform::Engine::StepSeconds(3.1);
    EXPECT_EQ(LiveShots().size(), shots.size()) << "the volley ends with the wave";
}

} // namespace
} // namespace bagfire::test
