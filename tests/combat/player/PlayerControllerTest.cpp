// The common player: stats from the run state, regeneration and health loss, the
// invincibility timer, the gold-per-second rules, the live-mode circle, poses and the
// weapons made from the backpack.
#include "PlayerFixture.h"

#include "combat/player/PlayerLifeBar.h"
#include "data/content/AppearanceData.h"
#include "platform/anim/ArmatureComponent.h"
#include "platform/render/Image.h"
#include "platform/render/SpriteRenderer.h"
#include "run/effects/OtherEffects.h"
#include "run/effects/StatEffect.h"

namespace bagfire::test {
namespace {

using platform::Vector2;

class PlayerControllerTest : public PlayerFixture {};

// A stat of 0 or below is raised to 1, and 500 under a cap of 120 is cut to 120. The cap is
// changed after the player is made, so the refresh is what brings it into effect.
TEST_F(PlayerControllerTest, MaximumHealthIsTheStatHeldBetweenOneAndTheCap) {
    struct Case {
        int stat, cap, expected;
    };
    for (const Case c : {Case{0, 999999, 1}, Case{-5, 999999, 1}, Case{40, 999999, 40}, Case{500, 120, 120}}) {
        FirstPlayerController* p = MakePlayer(c.stat);
        run->UpdateEffectValue("hp_cap", c.cap);
        p->UpdatePlayerStats();
        EXPECT_EQ(p->MaxStats.health, c.expected) << "stat " << c.stat << " cap " << c.cap;
        platform::Object::Destroy(p->gameObject());
        Frames(1);
    }
}

TEST_F(PlayerControllerTest, StatsComeFromTheRunStateAndARefreshKeepsTheShield) {
    FirstPlayerController* p = StartedPlayer(100);
    // The stats arrive in different units: speed 20 is a percentage on top of the base of 450,
    // armour is copied as it is, and dodge is a percentage stored as a fraction, so min(80, 60)
    // becomes 0.6.
    run->UpdateEffectValue("stat_speed", 20);
    run->UpdateEffectValue("stat_armor", 7);
    run->UpdateEffectValue("stat_dodge", 80);
    run->UpdateEffectValue("dodge_cap", 60);
    p->CurrentStats.def = 12;
    p->UpdatePlayerStats();
    EXPECT_EQ(p->MaxStats.speed, 540) << "450 x 1.2";
    EXPECT_EQ(p->CurrentStats.armor, 7);
    EXPECT_FLOAT_EQ(p->CurrentStats.dodge, 0.6f) << "the cap holds";
    EXPECT_FLOAT_EQ(p->CurrentStats.def, 12) << "a refresh never touches the shield";
}

TEST_F(PlayerControllerTest, ARefreshThatLowersTheMaximumLowersTheHealthToIt) {
    FirstPlayerController* p = StartedPlayer(100);
    ASSERT_EQ(p->CurrentStats.health, 100);
    run->UpdateEffectValue("stat_max_hp", 60);
    p->UpdatePlayerStats();
    EXPECT_EQ(p->MaxStats.health, 60);
    EXPECT_EQ(p->CurrentStats.health, 60) << "never more health than the maximum allows";
    // Going from 60 to 80 tells a refresh from a heal: only the limit moves, and the 20 extra
    // points have to be healed. Otherwise changing the maximum down and up again would restore
    // health.
    run->UpdateEffectValue("stat_max_hp", 80);
    p->UpdatePlayerStats();
    EXPECT_EQ(p->CurrentStats.health, 60) << "a higher maximum leaves the health as it is";
}

TEST_F(PlayerControllerTest, HealingNeverRaisesHealthAboveTheMaximum) {
    FirstPlayerController* p = StartedPlayer(50);
    p->CurrentStats.health = 45;
    // The return value is the health really gained, 50 - 45 = 5, not the 20 asked for. A dead
    // player gains nothing, so the last call returns 0 although there is room for the heal.
    EXPECT_EQ(p->Heal(20, false), 5) << "what was restored";
    EXPECT_EQ(p->CurrentStats.health, 50);
    p->CurrentStats.health = 40;
    p->OnHealingEffect(100, false);
    EXPECT_EQ(p->CurrentStats.health, 50);
    p->IsDead = true;
    EXPECT_EQ(p->Heal(5, false), 0);
}

// A tick heals 1, doubled by the first rule and doubled again strictly below half health. With a
// maximum of 20, health 9 gains 4, while 10 is exactly half and gains 2. From 19 the gain is cut
// to 1, and reaching the maximum stops the timer.
TEST_F(PlayerControllerTest, RegenerationHealsByTheRulesAndStopsAtFullHealth) {
    struct Case {
        int health;
        int expectedAfterOneTick;
        bool timerStops;
    };
    run->UpdateEffectValue("stat_hp_regeneration", 5);
    run->UpdateEffectValue("double_hp_regen", 1);
    run->UpdateEffectValue("double_hp_regen_below_half_health", 1);
    for (const Case c : {Case{9, 13, false}, Case{10, 12, false}, Case{19, 20, true}}) {
        FirstPlayerController* p = StartedPlayer(20);
        p->CurrentStats.health = c.health;
        // Writing the health directly does not start the timer, so the check is called by hand
        // once there is something to heal.
        p->CheckHpRegen();
        ASSERT_FALSE(p->HealthRegenTimer().isDone()) << c.health;
        const float period = p->m_HealthRegenDuration;
        EXPECT_FLOAT_EQ(period, RunData::GetHpRegenerationTime(5));
        // Half a frame is added so that the tick surely falls within the step despite rounding,
        // while a second tick is still far away.
        platform::Engine::StepSeconds(period + FRAME / 2);
        EXPECT_EQ(p->CurrentStats.health, c.expectedAfterOneTick) << "from " << c.health;
        EXPECT_EQ(p->HealthRegenTimer().isDone(), c.timerStops) << "from " << c.health;
        platform::Object::Destroy(p->gameObject());
        Frames(1);
    }
}

TEST_F(PlayerControllerTest, TortureHealsOnlyFromItsOwnTicks) {
    FirstPlayerController* p = StartedPlayer(100);
    run->UpdateEffectValue("stat_hp_regeneration", 3);
    run->UpdateEffectValue("torture", 1);
    p->CheckHpRegen();
    EXPECT_FLOAT_EQ(p->m_HealthRegenDuration, RunData::GetHpRegenerationTime(3)) << "torture 1 keeps the period";
    // From 2 upwards the fixed period of one second replaces the one worked out from the
    // regeneration stat, which stays at 3 throughout.
    run->UpdateEffectValue("torture", 4);
    p->CheckHpRegen();
    EXPECT_FLOAT_EQ(p->m_HealthRegenDuration, 1.0f) << "torture above 1 ticks every second";

    p->CurrentStats.health = 50;
    p->OnHealingEffect(10, false);
    EXPECT_EQ(p->CurrentStats.health, 50) << "a heal not from torture heals nothing while torture holds";
    // The timeout is called directly instead of waiting for the timer. It heals 4, the torture
    // value, and gets past the block that has just stopped the ordinary heal of 10.
    p->OnHealthRegenTimerTimeout();
    EXPECT_EQ(p->CurrentStats.health, 54) << "a torture tick heals the torture value";
}

TEST_F(PlayerControllerTest, HealthLossTicksEverySecondAndTheLatestRefreshRestartsThePerHealthLoss) {
    // The loss is set before the player starts, so the start itself sets the timer going and no
    // check has to be called for the first tick.
    run->UpdateEffectValue("lose_hp_per_second", 2);
    FirstPlayerController* p = StartedPlayer(100);
    platform::Engine::StepSeconds(1.0 + FRAME / 2);
    EXPECT_EQ(p->CurrentStats.health, 98) << "the flat loss bypasses invincibility";
    // The per-health loss takes the same slot; each regeneration check restarts it.
    run->UpdateEffectValue("lose_perhp_per_second", 3);
    p->CheckHpRegen();
    platform::Engine::StepSeconds(0.6);
    p->CheckHpRegen();
    platform::Engine::StepSeconds(0.6);
    EXPECT_EQ(p->CurrentStats.health, 98) << "restarted at 0.6 s: nothing yet";
    // This is 1.1 s after the latest check, so one loss of 3 is due: 98 - 3 = 95. Had the flat
    // loss kept its own timer, it would have ticked again by now and taken another 2.
    platform::Engine::StepSeconds(0.5);
    EXPECT_EQ(p->CurrentStats.health, 95) << "1 s after the latest check, and the flat loss is gone";
    SetMatch(MatchState::Pause);
    platform::Engine::StepSeconds(1.1);
    EXPECT_EQ(p->CurrentStats.health, 95) << "the per-health loss waits for Playing";
}

TEST_F(PlayerControllerTest, RestartedInvincibilityAddsWhatWasLeft) {
    FirstPlayerController* p = StartedPlayer();
    p->StartInvincibilityTimer(0.5f);
    platform::Engine::StepSeconds(0.2);
    // Of the first 0.5 s, 0.3 s are left at this point, and the new 0.2 s are added to them,
    // giving 0.5 s again. Replacing the rest would have shortened the protection. After 0.45 s
    // about 0.05 s remain, and the last step runs them out.
    p->StartInvincibilityTimer(0.2f);
    EXPECT_NEAR(p->InvincibilityTimer().GetTimeRemaining(), 0.5f, 0.021f);
    platform::Engine::StepSeconds(0.45);
    EXPECT_TRUE(p->m_IsInvincible);
    platform::Engine::StepSeconds(0.1);
    EXPECT_FALSE(p->m_IsInvincible);
}

// A change smaller than 1 becomes a whole 1 in its own direction: 10 % of 5 is 0.5 and gains 1,
// and -10 % loses 1. A gain of 10 is cut to the entry's maximum of 3, and with no gold the minimum
// step must not apply in either direction.
TEST_F(PlayerControllerTest, GoldPerSecondGainsAtLeastOneAndANegativeRuleNeverGains) {
    struct Case {
        int percent;
        int gold;
        int maxValue;  // 0: a plain stat effect
        int expected;
    };
    const Case cases[] = {
        {10, 5, 0, 6},     // 0.5 rounds up to the minimum of 1
        {-10, 5, 0, 4},    // loses 1
        {10, 100, 3, 103},  // capped by the entry's maximum
        {-10, 0, 0, 0},    // nothing to lose, and nothing gained
        {50, 40, 0, 60},
    };
    for (const Case& c : cases) {
        // The run state is shared by all the rows, so a fresh list replaces the previous row's
        // entry; otherwise the percentages would add up from row to row.
        run->UpdateEffectValue("temp_stats_while_not_moving", EffectList{});
        std::shared_ptr<Effect> entry;
        if (c.maxValue > 0) {
            // The limit exists only on this effect type. A plain StatEffect has no maximum, so the
            // two kinds of entry have to be made as different types.
            auto capped = std::make_shared<StatWithMaxEffect>();
            capped->MaxValue = c.maxValue;
            entry = capped;
        } else {
            entry = std::make_shared<StatEffect>();
        }
        entry->Key = "percent_materials";
        entry->value = c.percent;
        // The entry is in the list before the player starts, because a new player stands still and
        // the standing rules apply from the start.
        run->GetEffects().GetList("temp_stats_while_not_moving")->push_back(entry);
        run->Gold = c.gold;
        FirstPlayerController* p = StartedPlayer();
        platform::Engine::StepSeconds(1.0 + FRAME / 2);
        EXPECT_EQ(run->Gold, c.expected) << c.percent << "% of " << c.gold;
        platform::Object::Destroy(p->gameObject());
        Frames(1);
    }
}

TEST_F(PlayerControllerTest, StandingBonusesGoOnWhileStandingAndRestartTheCooldowns) {
    AddToList("temp_stats_while_not_moving", "stat_attack_speed", 30);
    FirstPlayerController* p = StartedPlayer();
    EXPECT_EQ(run->mTempStats->GetStat("stat_attack_speed"), 30);
    EXPECT_TRUE(p->m_NotMovingBonusesApplied);
    // Any direction other than zero counts as moving. The bonus is taken out of the temporary
    // stats in the same call, so it cannot carry over into the movement.
    p->UpdateAnimation({1, 0});
    EXPECT_EQ(run->mTempStats->GetStat("stat_attack_speed"), 0) << "moving takes them off";
    EXPECT_EQ(p->CurrentMoveState, MoveState::Move);
}

TEST_F(PlayerControllerTest, OutsideTheLiveCircleEveryWholeSecondCostsTheWaveNumber) {
    FirstPlayerController* p = StartedPlayer();
    // Waves count from 0, so 3 means wave 4 and each whole second outside costs 4: after 2.1 s
    // that is 8, and 100 becomes 92.
    RunData::GameWave = 3;
    p->SetIsInMoveArea(false);
    platform::Engine::StepSeconds(2.1);
    EXPECT_EQ(p->CurrentStats.health, 92) << "4 per whole second in wave 4";
    // By now 0.7 s of the third second have gone by. If stepping in did not clear them, the next
    // 0.6 s would complete the second and cost another 4. Counted from anew, the second is full
    // only after 0.6 + 0.45 = 1.05 s.
    platform::Engine::StepSeconds(0.6);
    p->SetIsInMoveArea(true);
    p->SetIsInMoveArea(false);
    platform::Engine::StepSeconds(0.6);
    EXPECT_EQ(p->CurrentStats.health, 92) << "stepping back in and out restarts the count";
    platform::Engine::StepSeconds(0.45);
    EXPECT_EQ(p->CurrentStats.health, 88);
}

TEST_F(PlayerControllerTest, PosesPlayFromTheFigureAndAMissingOneFallsBackToIdle) {
    FirstPlayerController* p = StartedPlayer();
    EXPECT_FLOAT_EQ(p->PlayCutscene(MoveState::CutsceneWin, 0), 1.2f);
    EXPECT_EQ(p->ArmatureAnimation()->lastAnimationName(), "Win_02_Hand");
    EXPECT_EQ(p->CurrentMoveState, MoveState::CutsceneWin);
    // Move has no cutscene pose, so the idle animation plays and its length is returned. The state
    // is left alone; setting it to Move here would overwrite the win pose with a state that was
    // not really entered.
    EXPECT_FLOAT_EQ(p->PlayCutscene(MoveState::Move, 1), 0.6f);
    EXPECT_EQ(p->ArmatureAnimation()->lastAnimationName(), "Idle");
    EXPECT_EQ(p->CurrentMoveState, MoveState::CutsceneWin) << "no pose, no new state";
}

// A worn part in a slot of the figure is drawn by the figure (posed, at its size); a part
// the figure has no slot for stands on the body as a picture of its own.
TEST_F(PlayerControllerTest, AppearancePartsInAFigureSlotAreWornByTheFigure) {
    FirstPlayerController* p = StartedPlayer();
    platform::ArmatureComponent* figure = p->ArmatureComponent();
    ASSERT_NE(figure, nullptr);
    ASSERT_NE(figure->GetSlot("Body"), nullptr);
    // The figure's own picture name is remembered so that clearing can be checked against it
    // instead of against a fixed name.
    const std::string before = figure->pictureName();
    platform::Transform* body = p->transform()->Find("BoneContainer");
    ASSERT_NE(body, nullptr);

    AppearanceData skin;
    skin.Position = "Body";
    skin.SpritePath = "Image/Game/Role/Brawler_body";
    AppearanceData badge;
    badge.Position = "Badge";
    badge.SpritePath = "Image/UI/Goods/Goods_1001";
    for (int round = 0; round < 2; ++round) {  // wearing again reuses what the first time made
        p->UpdatePlayerSkin(skin);
        p->UpdatePlayerSkin(badge);
        EXPECT_EQ(figure->pictureName(), skin.SpritePath);
        EXPECT_EQ(body->Find("Appearance_Body"), nullptr) << "no second body beside the figure";
        // The badge gets a child of the body named after its position. That name is how a second
        // round can find the same child again instead of making another.
        platform::Transform* worn = body->Find("Appearance_Badge");
        ASSERT_NE(worn, nullptr);
        auto* picture = worn->GetComponent<platform::SpriteRenderer>();
        ASSERT_NE(picture, nullptr);
        ASSERT_NE(picture->sprite(), nullptr);
        EXPECT_EQ(picture->sprite()->name, badge.SpritePath);

        p->ClearAppeareance();
        EXPECT_EQ(figure->pictureName(), before) << "the character's own look returns";
        // Clearing empties the picture but keeps its object, which is why the pointer taken before
        // the call can still be read here and why the next round can fill it again.
        EXPECT_EQ(picture->sprite(), nullptr);
    }
}

TEST_F(PlayerControllerTest, WithoutBackpackPiecesTheWeaponRowIsStillRebuilt) {
    int rebuilt = 0;
    // The hook is set before the player starts, since the rebuild belongs to the start. A count of
    // exactly 1 also rules out a rebuild in every frame.
    PlayerHooks::Get().RefreshWeaponIcons = [&](PlayerController&) { ++rebuilt; };
    FirstPlayerController* p = StartedPlayer();
    Frames(3);
    EXPECT_EQ(rebuilt, 1);
    EXPECT_TRUE(p->CurrentWeapons.empty());
}

TEST_F(PlayerControllerTest, StatDamagesRollNothingWithoutEnemies) {
    auto entry = AddToList<ChanceStatDamageEffect>("dmg_when_heal", "stat_armor", 100);
    // At chance 100 the roll cannot fail, so if no enemy is asked for in the first call, the
    // reason is the count of living enemies. That count comes from the hook, not from the enemy
    // that stands in the scene.
    entry->Chance = 100;
    FirstPlayerController* p = StartedPlayer();
    PlayerTestEnemy* enemy = MakeEnemy({300, 0}, 50);
    int asked = 0;
    PlayerHooks::Get().LivingEnemies = [&]() -> std::optional<int> { return 0; };
    PlayerHooks::Get().RandomEnemy = [&](const Unit*) -> Unit* {
        ++asked;
        return enemy;
    };
    p->HandleStatDamages("dmg_when_heal");
    EXPECT_EQ(asked, 0);
    PlayerHooks::Get().LivingEnemies = [&]() -> std::optional<int> { return 1; };
    run->UpdateEffectValue("stat_armor", 10);
    p->HandleStatDamages("dmg_when_heal");
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(enemy->CurrentStats.health, 40) << "100 % of armour 10, armour 0 on the enemy";
}

TEST_F(PlayerControllerTest, TheLifeBarFollowsTheHealthAndFlashesOnADrop) {
    FirstPlayerController* p = StartedPlayer(40);
    // The player hands out its life bar through a more general type; the cast reaches the fill and
    // the flash, and a null result would mean a different kind of bar.
    auto* bar = dynamic_cast<PlayerLifeBar*>(p->LifeBar());
    ASSERT_NE(bar, nullptr);
    p->TakeDamage(10, nullptr, false, false, nullptr, 1, true, true);
    // No time passes between the hit and this check, so the bar follows at once: 30 of 40 is 0.75.
    EXPECT_FLOAT_EQ(bar->Fill(), 0.75f);
    EXPECT_TRUE(bar->Flashing());
    p->CleanUp();
    EXPECT_FALSE(bar->Shown());
}

} // namespace
} // namespace bagfire::test
